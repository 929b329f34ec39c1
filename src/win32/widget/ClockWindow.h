// The clock window: the time of day, directly above the calendar window,
// shaped to its drawn digits, at its monitor's scale. The shape is a colour
// key rather than a window region: the digits' shape changes every second,
// and a repaint of the changed digits costs far less than a new region.
#pragma once
#include "widget/ClockLayout.h"
#include "widget/ColourKeyShape.h"
#include "win32/widget/ShapedPictureWindow.h"
#include "win32/widget/UiaProvider.h"
#include "widget/AccessibleTree.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace tulma {

// The user's time separator (":" when the locale has none).
std::wstring LocaleTimeSeparator();
TimeOfDay LocalTimeOfDay();

class ClockWindow : public ShapedPictureWindow<ClockWindow>, public AccessibleSource {
  public:
    static constexpr int kWidth = kClockWidth; // at 96 dpi, when the time fits
    static constexpr int kHeight = kClockHeight;
    static constexpr wchar_t kClassName[] = L"TulmaClockWindow";

    // Created visible at the screen centre; the calendar window places it.
    explicit ClockWindow(HWND owner);
    ~ClockWindow();

    // Draws the time and paints the window where its pixels changed; true
    // when the window was changed. A tick that changes no pixel does nothing
    // to the window, and a hidden window is drawn only when it is shown
    // again. A failure leaves the previous picture until the next paint.
    bool PaintClock(const UserSettings& settings);
    bool PaintClock(const UserSettings& settings, const TimeOfDay& now);

    // The opacity (255 opaque) of what the window shows.
    void SetOpacity(BYTE alpha);
    // What the window shows: Surface() where it is drawn and in its outline,
    // kShapeKeyColour (nothing, clicks go through) everywhere else.
    PixelView Shown() const { return keyed_.View(); }

    // A screen reader hears the time as a Text element (AccessibleTree.h);
    // listening clients are told when the minute changes, not every second.
    UiaProvider& Accessible() { return *uia_; }
    const AccessibleTree& AccessibleNodes() override;
    HWND AccessibleWindow() const override { return hwnd_; }
    void InvokeAccessible(const AccessibleNode&) override {}
    int AccessibleFocus() override { return -1; }
    // How many name changes were told to listening clients.
    int NameChangesTold() const { return nameChangesTold_; }

  private:
    friend class WindowBase<ClockWindow>;
    friend class ShapedPictureWindow<ClockWindow>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void OnFirstActivation() {}
    void OnDpiChanged();
    void PaintWindow(HDC dc);
    bool Redraw(const UserSettings& settings, const TimeOfDay& now);
    void KeyAtDpi();
    // The picture, the keyed picture and the window as wide as `layout`.
    void FitToLayout(const ClockLayout& layout);
    // Follows the drawing with the keyed picture and paints what changed.
    bool ShowDrawing(int grow);

    // What a picture was drawn from; the time only while the clock shows it.
    struct Drawing {
        UserSettings settings;
        TimeOfDay time;
        std::wstring separator;
        int dpi = 0;
        friend bool operator==(const Drawing&, const Drawing&) = default;
    };

    std::optional<UserSettings> painted_; // the settings of the last paint
    std::optional<Drawing> shown_;        // what the window shows
    // The layout and what it was measured for (the time left out).
    ClockLayout layout_;
    std::optional<Drawing> laidOutFor_;
    bool stale_ = false; // a paint was skipped while hidden
    WinGdiCanvas keyed_; // Shown()
    ColourKeyShape keyShape_;
    // What the time's element says: the minute, the clock's form, the language.
    struct Spoken {
        int hour = -1, minute = -1;
        bool hour24 = false, english = false;
        friend bool operator==(const Spoken&, const Spoken&) = default;
    };
    void FollowSpokenTime(const UserSettings& settings, const TimeOfDay& now);
    std::unique_ptr<UiaProvider> uia_;
    AccessibleTree tree_;
    Spoken spoken_;
    int nameChangesTold_ = 0;
};

} // namespace tulma
