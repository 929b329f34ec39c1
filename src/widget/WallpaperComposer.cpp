#include "widget/WallpaperComposer.h"

#include <cmath>
#include <limits>

namespace tulma {

bool PictureTooLarge(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return false;
    return width > kMaxPicturePixels || height > kMaxPicturePixels / width ||
           width > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ||
           height > static_cast<std::uint64_t>(std::numeric_limits<int>::max());
}

std::wstring FolderOf(const std::wstring& path) {
    const auto cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

std::wstring ComposedWallpaperPath(const std::wstring& wallpaperPath,
                                   const std::wstring& fallbackFolder) {
    std::wstring folder = FolderOf(wallpaperPath);
    if (folder.empty()) folder = fallbackFolder;
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') {
        const bool slashes =
            folder.find(L'\\') == std::wstring::npos && folder.find(L'/') != std::wstring::npos;
        folder.push_back(slashes ? L'/' : L'\\');
    }
    return folder + kComposedFileName;
}

int FramePixel(double edge) {
    if (!(edge > std::numeric_limits<int>::min() && edge < std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(std::trunc(edge));
}

FileResult ComposeWallpaper(ArgbBitmap& picture, double frameLeft, double frameTop,
                            const CivilDate& date, const MonthMarks& marks,
                            const UserSettings& settings, const BitmapCanvasMaker& makeCanvas,
                            const std::wstring& target) {
    {
        const auto canvas = makeCanvas(picture);
        DrawCalendar(*canvas, FramePixel(frameLeft), FramePixel(frameTop), date, marks, settings);
    }
    return SaveBmp32(picture, std::filesystem::path(target));
}

} // namespace tulma
