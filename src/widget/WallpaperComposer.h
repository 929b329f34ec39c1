// What the composer does beyond drawing: where the composed file goes, the
// desktop wallpaper service it talks to, and the composition itself.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "settings/RegistryHive.h"

#include "widget/BmpFile.h"
#include "widget/CalendarImage.h"
#include "widget/ImageViewModel.h"

namespace tulma {

inline constexpr wchar_t kComposedFileName[] = L"TulmaCalendar.bmp";
inline constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
// Larger pictures are refused before anything is allocated for them.
constexpr std::uint64_t kMaxPicturePixels = 100'000'000;

bool PictureTooLarge(std::uint64_t width, std::uint64_t height);

// The folder part of a path, delimiter included ("C:\Pics\" of
// "C:\Pics\sea.jpg"); empty when the path names no folder.
std::wstring FolderOf(const std::wstring& path);
// "TulmaCalendar.bmp" in the folder of the wallpaper found at activation, or
// in `fallbackFolder` when that path names no folder.
std::wstring ComposedWallpaperPath(const std::wstring& wallpaperPath,
                                   const std::wstring& fallbackFolder);

// Paths naming one file on Windows: letter case and the kind of slash aside.
bool SamePath(const std::wstring& a, const std::wstring& b);

// REG_SZ values under the settings key, which old versions ignore: the
// picture the last composition was drawn onto and the file it was saved as.
// Composing again (next month) starts from that picture, not from the
// composed file with last month's calendar burnt in.
inline constexpr wchar_t kOriginalPictureValue[] = L"WallpaperOriginal";
inline constexpr wchar_t kComposedPictureValue[] = L"WallpaperComposed";

// The picture the composer opens with: the remembered original when
// `wallpaper` is the file the last composition saved and the original still
// exists; otherwise `wallpaper` itself.
std::wstring StartingPicture(RegistryHive& hive, const std::wstring& wallpaper,
                             const std::function<bool(const std::wstring& path)>& fileExists);
// A composition was saved before (its file is remembered).
bool HasRememberedComposition(RegistryHive& hive);
// After `picture` was composed and saved as `composed`. A picture that is the
// composed file itself (its original was gone) keeps the remembered original.
// Registry errors are ignored, as for the wallpaper's own values.
void RememberComposition(RegistryHive& hive, const std::wstring& picture,
                         const std::wstring& composed);

// Where the user last placed the calendar on the picture (REG_SZ under the
// settings key): its top-left corner as fractions of the picture's width and
// height, "0.625,0.125", so that it fits a picture of another size.
inline constexpr wchar_t kCalendarPlaceValue[] = L"WallpaperCalendarPlace";

struct PicturePlace {
    double x = 0, y = 0; // 0 the picture's left or top edge, 1 its right or bottom
    friend bool operator==(const PicturePlace&, const PicturePlace&) = default;
};

// Nothing when none was remembered or the value is no pair of fractions.
std::optional<PicturePlace> RememberedCalendarPlace(RegistryHive& hive);
// The frame's top-left on a picture of that size; registry errors ignored.
void RememberCalendarPlace(RegistryHive& hive, const FloatRect& frame, int pictureWidth,
                           int pictureHeight);
// The frame of `width` by `height` at that place on a picture of that size,
// moved the least way that keeps it on the picture.
FloatRect FrameAtPlace(const PicturePlace& place, int pictureWidth, int pictureHeight, double width,
                       double height);

// The month the composed file shows (REG_SZ "2027-01" under the settings key).
inline constexpr wchar_t kComposedMonthValue[] = L"WallpaperMonth";
void RememberComposedMonth(RegistryHive& hive, const CivilDate& month);

// What composing the wallpaper again starts from.
struct MonthlyComposition {
    std::wstring original; // the picture the calendar is drawn onto
    std::wstring composed; // the file written, which the desktop shows
    PicturePlace place;    // where the calendar goes on the picture
    friend bool operator==(const MonthlyComposition&, const MonthlyComposition&) = default;
};
// What to compose for `today`'s month, when `on` (the monthly switch), the
// wallpaper is still the composed file, it shows an earlier month (or one
// not remembered), and the original picture and the calendar's place are
// known. Nothing otherwise: nothing composed yet, another wallpaper chosen
// since, the picture gone, a month composed ahead.
std::optional<MonthlyComposition>
MonthlyCompositionDue(RegistryHive& hive, bool on, const std::wstring& wallpaper,
                      const CivilDate& today,
                      const std::function<bool(const std::wstring& path)>& fileExists);

// The frame's edge as the pixel the calendar is drawn at: truncated toward zero.
int FramePixel(double edge);

// The current wallpaper as the system reports it.
struct WallpaperState {
    bool activeDesktopOn = false;
    std::wstring path;
    bool stretched = false; // style "2"
};

// The desktop's wallpaper service; the Win32 one goes through
// IActiveDesktop or the registry and SystemParametersInfo.
class WallpaperShell {
  public:
    virtual ~WallpaperShell() = default;
    // Throws std::runtime_error when the shell's desktop object is unusable.
    virtual WallpaperState Query() = 0;
    virtual void SetWallpaper(const std::wstring& path, bool activeDesktopOn) = 0;
    // The user's Pictures folder: where the open dialog starts, and where
    // the composed file goes when no wallpaper was found.
    virtual std::wstring FallbackFolder() = 0;
};

// Draws the calendar at `dpi` onto the picture at the frame's truncated
// top-left and saves the picture as a 32-bit BMP at `target`.
FileResult ComposeWallpaper(ArgbBitmap& picture, double frameLeft, double frameTop,
                            const CivilDate& date, const MonthItems& marks,
                            const UserSettings& settings, const BitmapCanvasMaker& makeCanvas,
                            const std::wstring& target, int dpi = kDesignDpi);

} // namespace tulma
