// The wallpaper composer: the current wallpaper (or an opened picture) with
// the calendar of the shown month over it as a layer the user drags into
// place; OK draws it into the picture, saves "TulmaCalendar.bmp", makes
// that file the wallpaper and says where it went. A switch below the view
// has it composed again at each new month.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "core/Texts.h"
#include "feeds/EventDays.h"
#include "settings/SettingsStore.h"
#include "widget/WallpaperComposer.h"
#include "win32/base/Dialog.h"
#include "win32/base/Gdi.h"
#include "win32/controls/WinImageView.h"

namespace tulma {

// What the composer uses of the desktop; the system's where left empty.
struct WallpaperComposerServices {
    std::function<int(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type)>
        messageBox;
    // Asks for a picture; false when the user cancels.
    std::function<bool(HWND owner, const wchar_t* filter, const std::wstring& initialFolder,
                       std::wstring& chosen)>
        pickFile;
    std::function<SIZE()> screenSize;
    WallpaperShell* shell = nullptr;
    RegistryHive* hive = nullptr; // remembers the composition's original picture
};

class WallpaperComposerDialog : public DialogBase<WallpaperComposerDialog> {
  public:
    using Services = WallpaperComposerServices;

    static constexpr int kClientWidth = 816, kClientHeight = 649; // at 96 dpi
    static constexpr int kViewId = 100, kOpenId = 101, kLabelId = 102, kMonthlyId = 103;
    static constexpr texts::Text kCaption = texts::kComposerCaption;
    // The filter as the user reads it, '|' separated.
    static constexpr texts::Text kOpenFilter = texts::kComposerOpenFilter;
    static constexpr texts::Text kNoWallpaperText = texts::kNoWallpaper;
    static constexpr texts::Text kWallpaperMissingText = texts::kWallpaperMissing;

    explicit WallpaperComposerDialog(SettingsStore& store, Services services = {});
    static DialogFrame Frame();

    // The month drawn, with the public holidays, `ownDays` and the
    // subscribed calendars' `events` marked in the preview and in what OK
    // writes, as the monthly wallpaper marks them; set before the window is
    // made.
    void SetMonth(const CivilDate& date, std::vector<OwnDay> ownDays = {},
                  const EventDays* events = nullptr);
    // Found at activation; the saved file after OK.
    const std::wstring& WallpaperPath() const { return wallpaperPath_; }
    WinImageView& ImageView() { return imageView_; }
    HWND Control(int id) const { return GetDlgItem(hwnd_, id); }

    void SetUpView();
    void OnFirstActivation();
    void PaintViewBackground(ArgbBitmap& buffer);
    void OnViewMouseDown(const ViewMouseEvent& e);
    void OnViewMouseMove(const ViewMouseEvent& e);
    void OnViewMouseUp(const ViewMouseEvent& e);
    void OpenPicture();          // Open
    void ComposeIntoWallpaper(); // OK
    void CreateCalendarLayer();
    bool HasFrameLayer() { return imageView_.Model().HasFrame(); }
    // "매달 바탕화면 달력 자동 갱신", kept by OK.
    bool MonthlySwitchOn() const;
    FloatRect FrameLocation() { return imageView_.Model().FrameLocation(); }

  private:
    friend class WindowBase<WallpaperComposerDialog>;
    friend class DialogBase<WallpaperComposerDialog>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CreateControls();
    HWND InitialFocus() const { return nullptr; }
    // The design size scaled, but no larger than the work area: at a high
    // scale on a small screen the picture view gives up the room.
    SIZE ClientSize() const;
    // The view takes what the buttons and the help line below it leave.
    void Layout();
    void ApplyDpi();
    struct Places {
        RECT view, ok, cancel, open, label, monthly;
    };
    Places ControlPlaces() const;
    bool LoadIntoView(const std::wstring& path);
    void ErrorBox(const std::wstring& text);
    SIZE ScreenSize() const;

    SettingsStore& store_; // OK keeps the monthly switch
    Services services_;
    CivilDate calendarDate_;
    MonthItems monthItems_;
    std::wstring wallpaperPath_;
    bool activeDesktopOn_ = false;
    bool wallpaperStretched_ = false;
    POINT lastMouse_{};
    WinImageView imageView_;
    std::unique_ptr<WallpaperShell> ownShell_;
    std::unique_ptr<RegistryHive> ownHive_;
    std::wstring picturePath_; // the file the picture in the view came from
    bool activated_ = false;
    std::wstring initialFolder_;
    GdiFont font_;
    GdiBitmap openGlyph_;
};

// The calendar menu's command: the composer, modal over `owner`, for the
// month of the calendar's shown date.
INT_PTR ShowWallpaperComposer(HWND owner, const CivilDate& shownDate,
                              const std::vector<OwnDay>& ownDays, SettingsStore& store,
                              const EventDays* events = nullptr);

} // namespace tulma
