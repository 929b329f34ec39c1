// The calendar window. It owns the settings store: the settings are loaded
// when it is shown and saved when it is closed or destroyed.
#pragma once
#include "windows/WinGdiCanvas.h" // first: it keeps TextOut unmapped

#include "controls/WinHoverControls.h"
#include "settings/SettingsStore.h"
#include "settings/WinRegistryHive.h"
#include "settings/WinWindowPort.h"
#include "windows/CalendarBehaviour.h"
#include "windows/CalendarLayout.h"
#include "windows/MonthGrid.h"
#include "windows/WinGdiCanvas.h"

#include <windows.h>

#include <array>
#include <functional>

namespace tulma {

class TTimeForm;

// The calendar's settings as the store holds them now.
CalendarSettings ReadCalendarSettings(const SettingsStore& settings);
// The lunar date of the line under the grid: the precise engine where it
// answers, the model engine elsewhere.
LunarDay LunarLineDate(int year, int month, int day);
LocalDateTime LocalNow();

class TCalendarForm {
public:
    static constexpr int kWidth = kCalendarWidth;
    static constexpr int kHeight = kCalendarHeight;

    // `applicationWindow` carries the program's taskbar button.
    explicit TCalendarForm(HWND applicationWindow);
    ~TCalendarForm();
    TCalendarForm(const TCalendarForm&) = delete;
    TCalendarForm& operator=(const TCalendarForm&) = delete;

    HWND Handle() const { return hwnd_; }
    SettingsStore& Settings() { return settings_; }
    WinGdiCanvas& Image1() { return image_; }

    void SetClockWindow(TTimeForm* clock) { clock_ = clock; }
    // Asked to close (Alt+F4 and the close button): the program ends.
    void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    // Loads the settings and the location, then shows the window.
    void Show();
    // Run by every tick: the clock always, the calendar when it changed.
    void RefreshDisplay();
    // DayGrid for the month of ShownDate; sets NeedsRedraw.
    void BuildMonthGrid();
    // Redraws the picture and reshapes the window; a failure leaves the
    // previous shape until the next repaint.
    void PaintCalendar();

    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    // The buttons, in the order of ButtonRects.
    WinImageButton btnMenu, btnClock, btnMove, btnCalendar, btnClose, btnPrevMonth, btnNextMonth;
    WinImageButton& Button(CalendarButton b);

    void btnClockClick();
    void btnCalendarClick();
    void btnCloseClick();
    void btnMonthClick(MonthStep step);

    LocalDateTime ShownDate;
    tulma::DayGrid DayGrid{};
    std::array<std::array<Rect, 6>, 7> CellRects{}; // [column 0..6][row 0..5]
    std::array<Rect, kCalendarButtonCount> ButtonRects{};
    bool NeedsRedraw = false;

private:
    void CreateButtons();
    void FormActivate();
    void ApplyWindowSettings();
    void SaveUnlessSaved();

    HWND hwnd_ = nullptr;
    HWND applicationWindow_;
    TTimeForm* clock_ = nullptr;
    std::function<void()> onClose_;
    bool activated_ = false;
    bool restored_ = false;
    CalendarRefresh refresh_;

    WinRegistryHive registry_;
    WinWindowPort placement_;
    SettingsStore settings_;
    WinGdiCanvas image_{kWidth, kHeight};
};

} // namespace tulma
