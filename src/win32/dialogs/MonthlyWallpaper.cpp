/*
 * Renews the composed wallpaper for a new month. DayShown reduces a stream of shown days to
 * changes of month and hands the first day of each to ComposeIfDue, which checks the setting and
 * the registry, loads the original picture, draws the month onto it and saves the file. The month
 * is recorded and the desktop told after the save has succeeded. Shell, registry and screen size
 * come from the caller or from system defaults.
 */
#include "win32/dialogs/MonthlyWallpaper.h"

#include <exception>

#include "lunar/DayItems.h"
#include "win32/base/ArgbCanvas.h"
#include "win32/base/Dpi.h"
#include "win32/base/PictureLoader.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/dialogs/WallpaperShell.h"

namespace tulma {

namespace {

// A directory counts as missing; MonthlyCompositionDue gets this as its test for files.
bool FileExists(const std::wstring& path) {
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

MonthlyWallpaper::MonthlyWallpaper(const SettingsStore& store,
                                   std::function<std::vector<OwnDay>()> ownDays, Services services)
    : store_(store), ownDays_(std::move(ownDays)), services_(std::move(services)) {
    // services_ holds plain pointers, so a default object is owned by its unique_ptr member and
    // lives as long as they do.
    if (!services_.shell) {
        ownShell_ = std::make_unique<WinWallpaperShell>();
        services_.shell = ownShell_.get();
    }
    if (!services_.hive) {
        ownHive_ = std::make_unique<WinRegistryHive>();
        services_.hive = ownHive_.get();
    }
    if (!services_.screenSize)
        services_.screenSize = [] {
            return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        };
}

MonthlyWallpaper::~MonthlyWallpaper() = default;

void MonthlyWallpaper::DayShown(const CivilDate& today) {
    // Numbers months in one row so that a new year counts too: December 2024 is 24300, January
    // 2025 is 24301.
    const long long month = static_cast<long long>(today.year) * 12 + today.month;
    if (checkedMonth_ == month) return;
    // Set before composing, so a failed attempt is not repeated on every further day of the month.
    checkedMonth_ = month;
    ComposeIfDue(today);
}

bool MonthlyWallpaper::ComposeIfDue(const CivilDate& today) {
    // Nothing here may stop the program: a failure leaves the wallpaper as it was.
    try {
        const UserSettings& settings = store_.Current();
        if (!settings.wallpaperMonthly) return false;
        const WallpaperState state = services_.shell->Query();
        const std::optional<MonthlyComposition> due =
            MonthlyCompositionDue(*services_.hive, true, state.path, today, FileExists);
        if (!due) return false;
        ArgbBitmap picture;
        if (!LoadPicture(due->original, picture).ok) return false;
        picture.drawMode = ArgbBitmap::DrawMode::Opaque;
        // Stretched to the screen first, so the desktop does not scale the calendar along with the
        // picture.
        if (state.stretched) {
            const SIZE s = services_.screenSize();
            StretchBitmap(picture, s.cx, s.cy);
        }
        // As the composer places the calendar it opens with.
        const int dpi = PrimaryMonitorDpi();
        const Size calendar = CalendarImageSize(dpi, settings.weekNumbers);
        const FloatRect frame =
            FrameAtPlace(due->place, picture.Width(), picture.Height(), calendar.cx, calendar.cy);
        const std::vector<OwnDay> days = ownDays_ ? ownDays_() : std::vector<OwnDay>();
        MonthItems items = ItemsOfMonth(today.year, today.month, days);
        if (events_) events_().AddTo(items);
        const FileResult saved =
            ComposeWallpaper(picture, frame.left, frame.top, today, items, settings,
                             MakeWinBitmapCanvas, due->composed, dpi);
        if (!saved.ok) return false;
        // Comes after the save, so a failed write does not mark the month as composed.
        RememberComposedMonth(*services_.hive, today);
        // The same file again: the desktop reads it anew.
        services_.shell->SetWallpaper(due->composed, state.activeDesktopOn);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace tulma
