/*
 * Decides where the composed wallpaper file goes, remembers in the registry what the next
 * composition needs, and draws the calendar onto a picture and saves it. The Remember functions
 * write the original picture, the composed file, the calendar's place and the month as text.
 * StartingPicture and MonthlyCompositionDue read them back, and go to the original only while the
 * current wallpaper is still the composed file. A value that is missing or does not parse counts
 * as not remembered, and the results of writes are not looked at.
 */
#include "widget/WallpaperComposer.h"

#include "settings/RegistryReader.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <limits>

namespace tulma {

bool PictureTooLarge(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return false;
    // Dividing avoids a product that could wrap in 64 bits. At width 30000 the quotient is 3333,
    // so 3333 rows pass and 3334 are refused. The int limits would begin to matter only if
    // kMaxPicturePixels were raised beyond them.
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
        // A forward slash is added only when the folder has those and no backslash: "D:/Pics" gets
        // "/", "D:\Pics" gets "\". If both folders are empty, nothing is added and the result is
        // the bare file name.
        const bool slashes =
            folder.find(L'\\') == std::wstring::npos && folder.find(L'/') != std::wstring::npos;
        folder.push_back(slashes ? L'/' : L'\\');
    }
    return folder + kComposedFileName;
}

// Compares the text only, one character at a time: "." parts or doubled slashes are not resolved.
// Two empty paths are equal, which is why the readers below test for empty first.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](wchar_t c) {
            return c == L'/' ? L'\\' : static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
        };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

namespace {

std::wstring RememberedPath(RegistryHive& hive, const wchar_t* name) {
    RegValue v;
    if (hive.ReadValue(kSettingsKey, name, v) != HiveStatus::Ok) return {};
    if (v.type != regtype::Sz && v.type != regtype::ExpandSz) return {};
    return RegValueText(v).value_or(std::wstring());
}

} // namespace

std::wstring StartingPicture(RegistryHive& hive, const std::wstring& wallpaper,
                             const std::function<bool(const std::wstring& path)>& fileExists) {
    const std::wstring composed = RememberedPath(hive, kComposedPictureValue);
    if (wallpaper.empty() || composed.empty() || !SamePath(wallpaper, composed)) return wallpaper;
    const std::wstring original = RememberedPath(hive, kOriginalPictureValue);
    // An original equal to the composed file is no use, as last month's calendar is already drawn
    // in it. The file is looked for last, once everything else fits.
    if (original.empty() || SamePath(original, composed) || !fileExists(original)) return wallpaper;
    return original;
}

bool HasRememberedComposition(RegistryHive& hive) {
    return !RememberedPath(hive, kComposedPictureValue).empty();
}

void RememberComposition(RegistryHive& hive, const std::wstring& picture,
                         const std::wstring& composed) {
    // Storing the composed file as its own original would overwrite the only record of the picture
    // without a calendar, and StartingPicture would then reject it.
    if (!SamePath(picture, composed))
        hive.WriteString(kSettingsKey, kOriginalPictureValue, picture);
    hive.WriteString(kSettingsKey, kComposedPictureValue, composed);
}

std::optional<PicturePlace> RememberedCalendarPlace(RegistryHive& hive) {
    RegValue v;
    if (hive.ReadValue(kSettingsKey, kCalendarPlaceValue, v) != HiveStatus::Ok) return std::nullopt;
    const std::optional<std::wstring> text = RegValueText(v);
    if (!text) return std::nullopt;
    const std::size_t comma = text->find(L',');
    if (comma == std::wstring::npos) return std::nullopt;
    auto fraction = [](const std::wstring& s) -> std::optional<double> {
        wchar_t* end = nullptr;
        const double d = std::wcstod(s.c_str(), &end);
        // The whole piece must be a number, so empty text or trailing characters fail. The negated
        // range test also turns away NaN, which a plain "less than 0 or greater than 1" would let
        // through.
        if (end == s.c_str() || *end != L'\0' || !(d >= 0.0 && d <= 1.0)) return std::nullopt;
        return d;
    };
    const auto x = fraction(text->substr(0, comma)), y = fraction(text->substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return PicturePlace{*x, *y};
}

void RememberCalendarPlace(RegistryHive& hive, const FloatRect& frame, int pictureWidth,
                           int pictureHeight) {
    // Avoids dividing by zero; the place remembered earlier stays.
    if (pictureWidth <= 0 || pictureHeight <= 0) return;
    // A left edge of 1200 on a width of 1920 is stored as 0.625; an edge off the picture is stored
    // as 0 or 1.
    auto fraction = [](double edge, int size) { return std::clamp(edge / size, 0.0, 1.0); };
    wchar_t text[64];
    std::swprintf(text, 64, L"%.6f,%.6f", fraction(frame.left, pictureWidth),
                  fraction(frame.top, pictureHeight));
    hive.WriteString(kSettingsKey, kCalendarPlaceValue, text);
}

FloatRect FrameAtPlace(const PicturePlace& place, int pictureWidth, int pictureHeight, double width,
                       double height) {
    auto edge = [](double fraction, int size, double length) {
        // Place 0.9 on 1000 pixels with a frame 300 wide gives min(900, 700) = 700. For a frame
        // larger than the picture the limit is negative and the outer max puts it at 0, a case in
        // which std::clamp would be undefined.
        return std::max(0.0, std::min(fraction * size, size - length));
    };
    const double left = edge(place.x, pictureWidth, width),
                 top = edge(place.y, pictureHeight, height);
    return {left, top, left + width, top + height};
}

void RememberComposedMonth(RegistryHive& hive, const CivilDate& month) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%04d-%02d", month.year, month.month);
    hive.WriteString(kSettingsKey, kComposedMonthValue, text);
}

namespace {

// Months counted from year 0: "2027-01" is 2027 * 12.
std::optional<long long> RememberedMonth(RegistryHive& hive) {
    const std::wstring text = RememberedPath(hive, kComposedMonthValue);
    int year = 0, month = 0;
    wchar_t rest = 0;
    // `rest` catches anything after the month: "2027-013" fills three fields and fails. The length
    // test turns away "2027-1", so the text must keep the padded form RememberComposedMonth
    // writes.
    if (std::swscanf(text.c_str(), L"%4d-%2d%lc", &year, &month, &rest) != 2 || month < 1 ||
        month > 12 || text.size() != 7)
        return std::nullopt;
    return static_cast<long long>(year) * 12 + (month - 1);
}

} // namespace

std::optional<MonthlyComposition>
MonthlyCompositionDue(RegistryHive& hive, bool on, const std::wstring& wallpaper,
                      const CivilDate& today,
                      const std::function<bool(const std::wstring& path)>& fileExists) {
    if (!on || wallpaper.empty()) return std::nullopt;
    const std::wstring composed = RememberedPath(hive, kComposedPictureValue);
    if (composed.empty() || !SamePath(wallpaper, composed)) return std::nullopt;
    // For January 2027 (24324), a file showing December 2026 (24323) is due, and one showing
    // February (24325) is not. A month that cannot be read falls through and counts as due.
    // Nothing is written here, so the answer stays the same until the caller remembers the new
    // month.
    if (const auto shown = RememberedMonth(hive))
        if (*shown >= static_cast<long long>(today.year) * 12 + (today.month - 1))
            return std::nullopt;
    const std::wstring original = RememberedPath(hive, kOriginalPictureValue);
    if (original.empty() || SamePath(original, composed) || !fileExists(original))
        return std::nullopt;
    const std::optional<PicturePlace> place = RememberedCalendarPlace(hive);
    if (!place) return std::nullopt;
    return MonthlyComposition{original, composed, *place};
}

int FramePixel(double edge) {
    // Tested before the cast, since converting a double outside int's range is undefined. NaN
    // fails the comparison too and gives 0.
    if (!(edge > std::numeric_limits<int>::min() && edge < std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(std::trunc(edge));
}

// Draws into the caller's bitmap itself, so the calendar stays in `picture` even when saving
// fails; another attempt needs the picture loaded afresh. The result tells of the saving only.
FileResult ComposeWallpaper(ArgbBitmap& picture, double frameLeft, double frameTop,
                            const CivilDate& date, const MonthItems& marks,
                            const UserSettings& settings, const BitmapCanvasMaker& makeCanvas,
                            const std::wstring& target, int dpi) {
    {
        // The inner block destroys the canvas before the picture is saved, so that drawing a
        // canvas completes only on destruction still reaches the file.
        const auto canvas = makeCanvas(picture);
        DrawCalendar(*canvas, FramePixel(frameLeft), FramePixel(frameTop), date, marks, settings,
                     dpi);
    }
    return SaveBmp32(picture, std::filesystem::path(target));
}

} // namespace tulma
