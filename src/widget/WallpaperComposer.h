// What the composer does beyond drawing: where the composed file goes, the
// desktop wallpaper service it talks to, and the composition itself.
#pragma once
#include <cstdint>
#include <string>

#include "widget/BmpFile.h"
#include "widget/CalendarImage.h"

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
    // Where the composed file goes when no wallpaper was found.
    virtual std::wstring FallbackFolder() = 0;
};

// Draws the calendar onto the picture at the frame's truncated top-left and
// saves the picture as a 32-bit BMP at `target`.
FileResult ComposeWallpaper(ArgbBitmap& picture, double frameLeft, double frameTop,
                            const CivilDate& date, const MonthMarks& marks,
                            const UserSettings& settings, const BitmapCanvasMaker& makeCanvas,
                            const std::wstring& target);

} // namespace tulma
