// The calendar window. It owns the settings store: the settings are loaded
// when it is shown and saved when it is closed or destroyed.
#pragma once
#include "settings/SettingsStore.h"
#include "settings/WinRegistryHive.h"
#include "settings/WinWindowPort.h"

#include <windows.h>

#include <functional>

namespace tulma {

class TTimeForm;

class TCalendarForm {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 200;

    // `applicationWindow` carries the program's taskbar button.
    explicit TCalendarForm(HWND applicationWindow);
    ~TCalendarForm();
    TCalendarForm(const TCalendarForm&) = delete;
    TCalendarForm& operator=(const TCalendarForm&) = delete;

    HWND Handle() const { return hwnd_; }
    SettingsStore& Settings() { return settings_; }

    void SetClockWindow(TTimeForm* clock) { clock_ = clock; }
    // Asked to close (Alt+F4 and, later, the close button): the program ends.
    void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    // Loads the settings and the location, then shows the window.
    void Show();
    // Run by every tick.
    void RefreshDisplay();

    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    void FormActivate();
    void ApplyWindowSettings();
    void SaveUnlessSaved();

    HWND hwnd_ = nullptr;
    HWND applicationWindow_;
    TTimeForm* clock_ = nullptr;
    std::function<void()> onClose_;
    bool activated_ = false;
    bool restored_ = false;

    WinRegistryHive registry_;
    WinWindowPort placement_;
    SettingsStore settings_;
};

} // namespace tulma
