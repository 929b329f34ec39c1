// The wallpaper composer on the real registry, with pictures in a temporary
// folder: loading and stretching the wallpaper, the picture fitted to the
// view and the calendar dragged over it, OK writing the composed bitmap,
// naming it and keeping the monthly switch, the open dialog in the Pictures
// folder, pictures that are refused, and the composition renewed at a new
// month;
// at 144 and 192 dpi (in a process of their own) the calendar drawn at the
// primary monitor's scale.
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "settings/RegistryReader.h"
#include "settings/SettingsStore.h"
#include "widget/BmpFile.h"
#include "feeds/EventDays.h"
#include "win32/app/SystemZones.h"
#include "win32/base/ArgbCanvas.h"
#include "win32/base/Dpi.h"
#include "core/Texts.h"
#include "win32/dialogs/MonthlyWallpaper.h"
#include "win32/dialogs/WallpaperComposerDialog.h"

#include "win/SystemScale.h"
#include "win/TestWindows.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wincodec.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace tulma {
namespace {

using test::Pump;

namespace fs = std::filesystem;

// An empty optional means that the value could not be read as text: it is absent, has another
// type, or does not fit in 1024 characters. Keeping this apart from an empty string matters,
// because WriteDesktop deletes the value for the one and writes text for the other.
std::optional<std::wstring> ReadDesktop(const wchar_t* name) {
    wchar_t buf[1024];
    DWORD size = sizeof buf;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", name, RRF_RT_REG_SZ, nullptr,
                     buf, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buf);
}

// Writes the value, or deletes it when `value` is empty, so that what ReadDesktop returned can be
// put back as it was, absence included. A failed ASSERT leaves only this function; the caller goes
// on.
void WriteDesktop(const wchar_t* name, const std::optional<std::wstring>& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and includes the terminating zero, as REG_SZ expects: the text "2" is
    // stored as (1 + 1) * 2 = 4 bytes. The result of the deletion is ignored, since the value may
    // already be absent.
    if (value)
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                       static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
    else
        RegDeleteValueW(key, name);
    RegCloseKey(key);
}

// A picture whose every pixel is distinct enough to find where things went.
ArgbBitmap Gradient(int w, int h) {
    // Red grows from left to right, green from top to bottom, and blue stays 0x40. In a 1024 x 768
    // picture the pixel (512, 384) gets 512 * 255 / 1024 = 127 and 384 * 255 / 768 = 127, so it is
    // 0xFF7F7F40.
    ArgbBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, 0xFF000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 0x40);
    return b;
}

// PNG or JPEG through the imaging component's encoders.
void EncodePicture(const ArgbBitmap& b, const fs::path& file, const GUID& container) {
    // Needs COM initialised on this thread, which the fixture's SetUp does. The stream opens the
    // file, the encoder writes to the stream and the frame writes to the encoder, so they are
    // created in that order. A failed ASSERT returns to the caller, which then continues without a
    // finished picture.
    IWICImagingFactory* factory = nullptr;
    ASSERT_TRUE(
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))));
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    ASSERT_TRUE(SUCCEEDED(factory->CreateStream(&stream)));
    ASSERT_TRUE(SUCCEEDED(stream->InitializeFromFilename(file.wstring().c_str(), GENERIC_WRITE)));
    ASSERT_TRUE(SUCCEEDED(factory->CreateEncoder(container, nullptr, &encoder)));
    ASSERT_TRUE(SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)));
    ASSERT_TRUE(SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)));
    ASSERT_TRUE(SUCCEEDED(frame->Initialize(nullptr)));
    ASSERT_TRUE(SUCCEEDED(frame->SetSize(b.Width(), b.Height())));
    // SetPixelFormat takes this by address and may replace it with the nearest format that the
    // encoder supports. The rows below are laid out for exactly 24-bit BGR, hence the comparison
    // before WritePixels.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    ASSERT_TRUE(SUCCEEDED(frame->SetPixelFormat(&format)));
    // Rows are packed without padding, so the stride given to WritePixels is Width * 3. In a
    // picture 64 wide the pixel (2, 1) starts at byte (1 * 64 + 2) * 3 = 198. The casts make the
    // product a size_t from the first factor on.
    std::vector<BYTE> rows(static_cast<std::size_t>(b.Width()) * 3 * b.Height());
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const Argb p = b.Pixel(x, y);
            BYTE* d = rows.data() + (static_cast<std::size_t>(y) * b.Width() + x) * 3;
            // The format stores blue first, while an Argb value holds blue in its lowest byte, so
            // the channels are taken from the bottom up. Alpha has no place in 24 bits and is
            // dropped.
            d[0] = p & 0xFF;
            d[1] = (p >> 8) & 0xFF;
            d[2] = (p >> 16) & 0xFF;
        }
    ASSERT_TRUE(format == GUID_WICPixelFormat24bppBGR);
    ASSERT_TRUE(SUCCEEDED(frame->WritePixels(b.Height(), b.Width() * 3,
                                             static_cast<UINT>(rows.size()), rows.data())));
    // The frame has to be committed before the encoder that contains it; only after both commits
    // is the picture complete.
    ASSERT_TRUE(SUCCEEDED(frame->Commit()));
    ASSERT_TRUE(SUCCEEDED(encoder->Commit()));
    // The stream holds the file open until its last reference goes. The tests read, overwrite or
    // load the picture straight after this call, so the references cannot be left for later.
    frame->Release();
    encoder->Release();
    stream->Release();
    factory->Release();
}

// Binary mode keeps every byte as stored, without translating line ends, so two results can be
// compared for byte identity. A file that cannot be opened gives an empty vector.
std::vector<char> ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
void WriteAll(const fs::path& p, const std::vector<char>& bytes) {
    std::ofstream f(p, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One message box the composer asked for, recorded instead of shown. `type` holds the MB_ flags,
// from which the tests read the icon; the caption is not kept.
struct Box {
    std::wstring text;
    UINT type;
};

// The composition the composer remembers in the real registry.
void ForgetComposition() {
    // These four values live in the real registry, although the settings of the tests are in a
    // MemoryHive. Left behind, they would make a composer start from an earlier test's picture,
    // place or month. The return codes are ignored, so a value that does not exist is no error.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, kOriginalPictureValue);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, kComposedPictureValue);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, kCalendarPlaceValue);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, kComposedMonthValue);
}

// Gives an empty string when the folder is unknown. The buffer is freed on both paths, because the
// shell asks for that even after a failure, and CoTaskMemFree accepts null.
std::wstring PicturesFolder() {
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &folder))) path = folder;
    CoTaskMemFree(folder);
    return path;
}

// Like ReadDesktop, but under the program's own key in the real registry. It sees what the
// composer remembers about a composition, not what the fixture's `store` writes, which goes to the
// MemoryHive.
std::optional<std::wstring> ReadSetting(const wchar_t* name) {
    wchar_t buf[512];
    DWORD size = sizeof buf;
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_SZ, nullptr, buf, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buf);
}

// Runs a composer against the user's real desktop values, which SetUp saves and TearDown puts
// back, while the settings stay in memory and the pictures in a folder of this process. Tests
// usually write pictures into `dir`, name one with SetWallpaper, call MakeComposer and then
// OnFirstActivation, and press OK by sending WM_COMMAND. Each step relies on the one before, since
// the composer picks up the wallpaper at activation.
class WallpaperComposer : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both the imaging component and the shell calls need COM on this thread. It comes first
        // here and is undone last in TearDown, after the composers of the test are gone.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        oldWallpaper = ReadDesktop(L"Wallpaper");
        oldStyle = ReadDesktop(L"WallpaperStyle");
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps this folder apart from that of a child process started by
        // CalendarAtThePrimaryMonitorsScale, whose fixture clears its own folder while the
        // parent's test is still running. Ids are reused, so leftovers under the same name are
        // removed first.
        dir = fs::path(temp) / (L"tulma-composer-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ForgetComposition();
    }
    void TearDown() override {
        // The registry values go back before the desktop is told to reload, so that the style is
        // already the old one when the picture changes.
        WriteDesktop(L"Wallpaper", oldWallpaper);
        WriteDesktop(L"WallpaperStyle", oldStyle);
        // The desktop shows what it showed before, for the tests that follow.
        std::wstring before = oldWallpaper.value_or(L"");
        // Without SPIF_UPDATEINIFILE the call is not asked to store the path, so the registry
        // keeps what WriteDesktop has just restored, including a value that was absent.
        SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, before.data(), SPIF_SENDCHANGE);
        // The overload with an error code does not throw, so a file still held open cannot stop
        // the two clean-up steps that follow.
        std::error_code ec;
        fs::remove_all(dir, ec);
        ForgetComposition();
        CoUninitialize();
    }

    // A composer over the real registry and shell, with boxes recorded and the
    // open dialog answered from `picks`.
    std::unique_ptr<WallpaperComposerDialog> MakeComposer(const EventDays* events = nullptr) {
        // The services capture `this`, so the composer must not outlive the fixture. The month is
        // set before the window is created, and it is fixed to December 2026 so that expected
        // pictures do not depend on the day of the run. Activation is left to the test, which can
        // therefore prepare the registry or look at the untouched dialog first.
        WallpaperComposerServices s;
        s.messageBox = [this](HWND, const std::wstring& text, const std::wstring&, UINT type) {
            // A real box would wait for a click and stop the test, so the text is recorded and the
            // answer is OK.
            boxes.push_back({text, type});
            return IDOK;
        };
        s.pickFile = [this](HWND, const wchar_t* filter, const std::wstring& folder,
                            std::wstring& chosen) {
            // Filter and folder are noted before the answer is chosen, so a test can check them
            // without supplying a file. With `picks` empty the dialog counts as cancelled;
            // otherwise each call uses up the front entry.
            lastFilter = filter;
            lastFolder = folder;
            if (picks.empty()) return false;
            chosen = picks.front();
            picks.pop_front();
            return true;
        };
        auto composer = std::make_unique<WallpaperComposerDialog>(store, s);
        composer->SetMonth({2026, 12, 15}, {}, events);
        composer->Create(nullptr);
        return composer;
    }

    // Changes only the two registry values and does not ask the shell to show the picture. An
    // empty optional removes the value, which is how the tests describe a desktop without a
    // wallpaper or without a style.
    void SetWallpaper(const std::optional<std::wstring>& path,
                      const std::optional<std::wstring>& style) {
        WriteDesktop(L"Wallpaper", path);
        WriteDesktop(L"WallpaperStyle", style);
    }

    // The picture with the calendar drawn at (x, y), as OK should write it:
    // 기독탄신일 in the Sunday colour.
    ArgbBitmap Composed(ArgbBitmap picture, int x, int y, int dpi = kDesignDpi,
                        CivilDate month = {2026, 12, 15}) {
        {
            // The canvas draws into `picture`, so its scope ends before the bitmap is handed back.
            // `picture` is a parameter by value, which leaves the caller's bitmap bare for further
            // comparisons at other places.
            WinBitmapCanvas canvas(picture);
            DrawCalendar(canvas, x, y, month, ItemsOfMonth(month.year, month.month, {}),
                         store.Current(), dpi);
        }
        return picture;
    }

    // Alpha is masked out, so only the visible colours count. Bitmaps of different sizes are
    // unequal at once, which also keeps the second one from being read outside its bounds.
    static bool SamePixels(const ArgbBitmap& a, const ArgbBitmap& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if ((a.Pixel(x, y) & 0xFFFFFF) != (b.Pixel(x, y) & 0xFFFFFF)) return false;
        return true;
    }

    // Empty when the value did not exist before the test; TearDown then deletes it again.
    std::optional<std::wstring> oldWallpaper, oldStyle;
    fs::path dir;
    MemoryHive hive;
    NoWindow window;
    // Members are built in the order of declaration and `store` is given `hive` and `window`, so
    // it has to stay below them.
    SettingsStore store{hive, window, [](const std::wstring&) {}};
    std::vector<Box> boxes;
    std::deque<std::wstring> picks;
    std::wstring lastFilter, lastFolder;
};

TEST_F(WallpaperComposer, LayoutTextsAndTabOrder) {
    auto composer = MakeComposer();
    HWND h = composer->Handle();
    RECT client;
    GetClientRect(h, &client);
    // The margins explain the size: the view ends at 808 and the buttons at 641, and 8 more pixels
    // on each side give 816 and 649.
    EXPECT_EQ(client.right, 816);
    EXPECT_EQ(client.bottom, 649);
    wchar_t text[256];
    GetWindowTextW(h, text, 256);
    EXPECT_STREQ(text, L"바탕화면에 달력 합성");
    // A right edge of -1 means that it is not compared. The monthly switch uses it, because its
    // width goes with the caption; its limits are tested separately below.
    struct Case {
        int id;
        const wchar_t* text;
        RECT rect;
    } cases[] = {
        {WallpaperComposerDialog::kViewId, L"", {8, 8, 808, 603}},
        {WallpaperComposerDialog::kMonthlyId, L"매달 바탕화면 달력 자동 갱신", {8, 608, -1, 624}},
        {WallpaperComposerDialog::kLabelId,
         L"* 달력을 클릭하신 후 합성할 위치로 이동시키고 확인 버튼을 클릭하시면 합성됩니다.",
         {8, 628, 545, 641}},
        {WallpaperComposerDialog::kOpenId, L"열기", {570, 616, 645, 641}},
        {IDCANCEL, L"취소", {652, 616, 727, 641}},
        {IDOK, L"확인", {732, 616, 807, 641}},
    };
    for (const auto& c : cases) {
        HWND control = composer->Control(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        GetWindowTextW(control, text, 256);
        EXPECT_STREQ(text, c.text);
        RECT r;
        GetWindowRect(control, &r);
        // The rectangle is passed as two points, so both corners are moved from screen to client
        // coordinates in one call.
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, c.rect.left) << c.id;
        EXPECT_EQ(r.top, c.rect.top) << c.id;
        if (c.rect.right >= 0) {
            EXPECT_EQ(r.right, c.rect.right) << c.id;
        }
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.id;
    }
    EXPECT_TRUE(GetWindowLongW(composer->Control(IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON);
    // The switch's caption fits between the view and the help line, left
    // of the buttons.
    {
        HWND monthly = composer->Control(WallpaperComposerDialog::kMonthlyId);
        RECT r;
        GetWindowRect(monthly, &r);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
        // 570 is the left edge of the Open button, which the switch overlaps vertically: it spans
        // 608 to 624 and the button 616 to 641.
        EXPECT_LT(r.right, 570);
        HDC dc = GetDC(monthly);
        // A DC fresh from GetDC does not carry the control's font, so the caption would be
        // measured in the wrong one. The previous font goes back before the DC is released.
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(monthly, WM_GETFONT, 0, 0)));
        SIZE extent{};
        const std::wstring caption = texts::kComposerMonthly.Get();
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(monthly, dc);
        // The check mark takes part of the control's width, so text and mark together have to fit,
        // or the caption would be cut off.
        EXPECT_LE(extent.cx + GetSystemMetrics(SM_CXMENUCHECK), r.right - r.left);
    }
    // Tab order: OK, Cancel, view, Open, the monthly switch, and round again.
    HWND order[] = {composer->Control(IDOK),
                    composer->Control(IDCANCEL),
                    composer->Control(WallpaperComposerDialog::kViewId),
                    composer->Control(WallpaperComposerDialog::kOpenId),
                    composer->Control(WallpaperComposerDialog::kMonthlyId),
                    composer->Control(IDOK)};
    // Six entries with OK at both ends give five neighbouring pairs, and the last pair proves that
    // the order closes into a ring.
    for (int i = 0; i + 1 < 6; ++i)
        EXPECT_EQ(GetNextDlgTabItem(h, order[i], FALSE), order[i + 1]) << i;
    // The open dialog's filter, verbatim: only the formats the system's
    // imaging component reads for it, each once.
    SetWallpaper(std::nullopt, std::nullopt);
    // With no wallpaper and no entry in `picks`, OpenPicture ends as if cancelled; the call is
    // made only for the filter that the service records.
    composer->OnFirstActivation();
    composer->OpenPicture();
    EXPECT_EQ(lastFilter,
              L"모든 그림 (*.bmp;*.gif;*.jpg;*.jpeg;*.png)|*.bmp;*.gif;*.jpg;*.jpeg;*.png|"
              L"비트맵 (*.bmp)|*.bmp|GIF 그림 (*.gif)|*.gif|JPEG 그림 (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
              L"PNG 그림 (*.png)|*.png");
}

// The subscribed calendars' events: marked in the preview the user places
// and in the wallpaper OK writes, by the calendar's one painter, as the
// monthly wallpaper marks them.
TEST_F(WallpaperComposer, PreviewAndWallpaperMarkTheEvents) {
    // A Colour is laid out as a COLORREF, with red in the lowest byte: 0x0000FF is pure red, and
    // 0x909000 has blue and green at 0x90 and no red. ArgbOf turns it round before it is compared
    // with pixels.
    constexpr Colour kRed = 0x0000FF, kTeal = 0x909000;
    // Two all-day events, on the 10th and the 22nd. The same calendar is passed twice to EventDays
    // in different colours, so both days should carry a mark of each.
    const char feed[] = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                        "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20261210\r\n"
                        "SUMMARY:가족 여행\r\nEND:VEVENT\r\n"
                        "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20261222\r\n"
                        "SUMMARY:송년회\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    auto calendar = std::make_shared<const ical::Calendar>(ical::ReadCalendar(feed).calendar);
    const auto local = CurrentSystemZone();
    const EventDays events({{calendar, kRed, false}, {calendar, kTeal, false}}, {2026, 12, 1},
                           {2026, 12, 31}, *local, nullptr);
    MonthItems withEvents = ItemsOfMonth(2026, 12, {});
    // The expected items are put together here from the month's own items plus the events, so the
    // composer's result is measured against something it did not produce.
    events.AddTo(withEvents);
    // The composer draws its layer at the primary monitor's scale, so the expected images have to
    // use the same dpi or they would differ in size.
    const int dpi = PrimaryMonitorDpi();
    const auto preview = [&](const MonthItems& items) {
        ArgbBitmap image;
        PrepareCalendarImage(image, MakeWinBitmapCanvas, {2026, 12, 15}, items, store.Current(),
                             dpi);
        return image;
    };
    // Counts exact matches only, so blended pixels at the edge of a mark do not count. The bare
    // picture is no part of the layer bitmap, so it cannot add any.
    const auto count = [](const ArgbBitmap& b, Colour c) {
        int n = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                n += (b.Pixel(x, y) & 0xFFFFFF) == (ArgbOf(c) & 0xFFFFFF);
        return n;
    };
    const fs::path picture = dir / L"sea.bmp";
    ASSERT_TRUE(SaveBmp32(Gradient(1024, 768), picture).ok);
    SetWallpaper(picture.wstring(), std::nullopt);
    ArgbBitmap shown;
    {
        auto composer = MakeComposer(&events);
        composer->OnFirstActivation();
        ASSERT_TRUE(composer->HasFrameLayer());
        ImageViewModel& m = composer->ImageView().Model();
        // The second comparison gives the first its meaning: if the events left no trace in the
        // drawing, both images would be equal and the first check would prove nothing.
        EXPECT_TRUE(SamePixels(m.LayerBitmap(), preview(withEvents)));
        EXPECT_FALSE(SamePixels(m.LayerBitmap(), preview(ItemsOfMonth(2026, 12, {}))))
            << "no event marked";
        // Both calendars' marks, on both days.
        EXPECT_GT(count(m.LayerBitmap(), kRed), 0);
        EXPECT_GT(count(m.LayerBitmap(), kTeal), 0);
        // Taken before OK, this is the picture without the calendar. The expected wallpaper is
        // drawn onto it after the composer is gone.
        shown = m.Picture();
        m.SetLayerLocation(
            {300, 200, 300.0 + m.LayerBitmap().Width(), 200.0 + m.LayerBitmap().Height()});
        SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
    }
    ArgbBitmap back;
    ASSERT_TRUE(LoadBmp(dir / L"TulmaCalendar.bmp", back).ok);
    {
        WinBitmapCanvas canvas(shown);
        DrawCalendar(canvas, 300, 200, {2026, 12, 15}, withEvents, store.Current(), dpi);
    }
    EXPECT_TRUE(SamePixels(back, shown));
}

// The style decides the size: with "2" the 1024 x 768 source is expected at 1280 x 1024, while "0"
// and a missing style leave it as it is. The three file types also take the loader through BMP,
// PNG and JPEG.
TEST_F(WallpaperComposer, StretchedWallpaperComposedAtTheFrame) {
    struct Case {
        const char* name;
        std::optional<std::wstring> style;
        const wchar_t* file;
        int wantW, wantH; // the picture shown and written
    } cases[] = {
        {"stretched", L"2", L"sea.bmp", 1280, 1024},
        {"centred style", L"0", L"sea.png", 1024, 768},
        {"no style", std::nullopt, L"sea.jpg", 1024, 768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path picture = dir / c.file;
        const ArgbBitmap source = Gradient(1024, 768);
        if (picture.extension() == L".bmp") {
            ASSERT_TRUE(SaveBmp32(source, picture).ok);
        } else {
            EncodePicture(source, picture,
                          picture.extension() == L".png" ? GUID_ContainerFormatPng
                                                         : GUID_ContainerFormatJpeg);
        }
        SetWallpaper(picture.wstring(), c.style);
        // Without this the output of the case before could be taken for the output of this one.
        fs::remove(dir / L"TulmaCalendar.bmp");
        ForgetComposition(); // the calendar's place of the case before
        // The listing expected afterwards is the present one plus the composed file. Pictures of
        // earlier cases stay in the folder and are included. Both lists are sorted, because a
        // directory iterator promises no order.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            files.push_back(entry.path());
        files.push_back(dir / L"TulmaCalendar.bmp");
        std::sort(files.begin(), files.end());

        auto composer = MakeComposer();
        composer->OnFirstActivation();
        EXPECT_TRUE(boxes.empty());
        ImageViewModel& m = composer->ImageView().Model();
        EXPECT_EQ(m.Picture().Width(), c.wantW);
        EXPECT_EQ(m.Picture().Height(), c.wantH);
        ASSERT_TRUE(composer->HasFrameLayer());
        EXPECT_TRUE(GetWindowLongW(composer->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
        // The calendar starts centred in the visible part of the view.
        const RECT vp = composer->ImageView().Viewport();
        // The middle of the viewport is converted to picture coordinates, so the check holds at
        // whatever scale the picture is shown. Half of the 150 x 165 calendar is 75 and 82.5,
        // which are subtracted below.
        const FloatPoint centre =
            m.ViewToPicture((vp.left + vp.right) / 2, (vp.top + vp.bottom) / 2);
        const FloatRect start = composer->FrameLocation();
        EXPECT_DOUBLE_EQ(start.left, centre.x - 75.0);
        EXPECT_DOUBLE_EQ(start.top, centre.y - 82.5);
        EXPECT_DOUBLE_EQ(start.Width(), 150.0);
        EXPECT_DOUBLE_EQ(start.Height(), 165.0);
        const ArgbBitmap shown = m.Picture();

        // The fractions are chosen to tell truncation from rounding: 217.5 and 20.9 have to be
        // drawn at 217 and 20. The two negative comparisons further down rule out 218 and 21, and
        // show that a shift of one pixel is noticed.
        m.SetLayerLocation({217.5, 20.9, 367.5, 185.9});
        SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);

        const fs::path written = dir / L"TulmaCalendar.bmp";
        // The user is told where it went.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, L"달력을 합성한 바탕화면을 저장했습니다.\r\n" + written.wstring());
        EXPECT_TRUE(boxes[0].type & MB_ICONINFORMATION);
        boxes.clear();
        ArgbBitmap back;
        ASSERT_TRUE(LoadBmp(written, back).ok);
        const auto bytes = ReadAll(written);
        // The file header takes 14 bytes and the bit count stands 14 bytes into the info header,
        // hence offset 28. It is a 16-bit little-endian number, of which this is the low byte.
        EXPECT_EQ(bytes[28], 32); // bits per pixel
        EXPECT_EQ(back.Width(), c.wantW);
        EXPECT_EQ(back.Height(), c.wantH);
        EXPECT_TRUE(SamePixels(back, Composed(shown, 217, 20)));
        EXPECT_FALSE(SamePixels(back, Composed(shown, 218, 20)));
        EXPECT_FALSE(SamePixels(back, Composed(shown, 217, 21)));
        EXPECT_EQ(ReadDesktop(L"Wallpaper"), written.wstring());
        EXPECT_EQ(ReadDesktop(L"WallpaperStyle"), c.style); // never written
        EXPECT_EQ(composer->WallpaperPath(), written.wstring());
        // Nothing else is left in the folder, no temporary file either.
        std::vector<fs::path> after;
        for (const auto& entry : fs::directory_iterator(dir))
            after.push_back(entry.path());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, files);
    }
}

// The whole picture is shown in the view, so nothing scrolls; the calendar
// dragged over it moves by the picture's pixels under the pointer, and is
// composed where it was seen.
TEST_F(WallpaperComposer, FittedDragLandsInPictureCoordinates) {
    const fs::path picture = dir / L"wide.bmp";
    ASSERT_TRUE(SaveBmp32(Gradient(2000, 1500), picture).ok);
    SetWallpaper(picture.wstring(), std::nullopt);
    auto composer = MakeComposer();
    composer->OnFirstActivation();
    ASSERT_TRUE(composer->HasFrameLayer());
    HWND view = composer->Control(WallpaperComposerDialog::kViewId);
    ImageViewModel& m = composer->ImageView().Model();
    // No scroll bars: the picture fits the view.
    EXPECT_FALSE(GetWindowLongW(view, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    const RECT vp = composer->ImageView().Viewport();
    // The smaller ratio wins, so that both sides fit. In a viewport of 800 x 595, for example, the
    // ratios are 0.4 and about 0.397; the picture is then shown at 0.397 and a drag of 25 view
    // pixels moves the calendar by about 63 picture pixels.
    const double scale = std::min((vp.right - vp.left) / 2000.0, (vp.bottom - vp.top) / 1500.0);
    EXPECT_DOUBLE_EQ(m.Scale(), scale);
    EXPECT_EQ(m.ShownWidth() <= vp.right && m.ShownHeight() <= vp.bottom, true);
    const FloatRect start = composer->FrameLocation();

    struct Step {
        const char* name;
        bool onCalendar;
        int dx, dy; // view pixels, left button held
    } steps[] = {
        // Off the calendar: nothing to pan, nothing moves.
        {"on the picture", false, -60, -30},
        {"drag the calendar", true, 25, -12},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        int l, t, r, b;
        m.LayerViewRect(l, t, r, b);
        // For the step off the calendar the press lands 40 pixels to its left, or to its right
        // when there is too little room on the left. On the calendar it lands in the middle.
        const int fromX = st.onCalendar ? (l + r) / 2 : (l > 60 ? l - 40 : r + 40),
                  fromY = st.onCalendar ? (t + b) / 2 : (t + b) / 2;
        const FloatRect before = composer->FrameLocation();
        // The messages are sent and not posted, so the view has handled the whole drag before the
        // location is read again.
        SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fromX, fromY));
        SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(fromX + st.dx, fromY + st.dy));
        SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(fromX + st.dx, fromY + st.dy));
        EXPECT_EQ(m.ScrollX(), 0);
        EXPECT_EQ(m.ScrollY(), 0);
        const double wantDx = st.onCalendar ? st.dx / scale : 0,
                     wantDy = st.onCalendar ? st.dy / scale : 0;
        EXPECT_NEAR(composer->FrameLocation().left - before.left, wantDx, 1e-9);
        EXPECT_NEAR(composer->FrameLocation().top - before.top, wantDy, 1e-9);
    }
    const ArgbBitmap shown = m.Picture();
    SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
    ArgbBitmap back;
    ASSERT_TRUE(LoadBmp(dir / L"TulmaCalendar.bmp", back).ok);
    // Only the second step moves the calendar, so the expected place is the start plus that one
    // drag, converted to picture pixels. FramePixel then gives the whole pixel at which OK draws.
    const int x = FramePixel(start.left + 25 / scale), y = FramePixel(start.top - 12 / scale);
    EXPECT_TRUE(SamePixels(back, Composed(shown, x, y)));
}

TEST_F(WallpaperComposer, BadPicturesAreRefused) {
    const fs::path good = dir / L"good.bmp";
    ASSERT_TRUE(SaveBmp32(Gradient(640, 480), good).ok);
    // A damaged JPEG: the start of a real one, then noise.
    const fs::path jpeg = dir / L"damaged.jpg";
    EncodePicture(Gradient(64, 64), jpeg, GUID_ContainerFormatJpeg);
    auto jb = ReadAll(jpeg);
    // The first 20 bytes stay, so the file still begins like a JPEG and has to fail while it is
    // being decoded. The others become the low byte of i * 37: at i = 20 that is 740, stored as
    // 228.
    for (std::size_t i = 20; i < jb.size(); ++i)
        jb[i] = static_cast<char>(i * 37);
    WriteAll(jpeg, jb);
    const fs::path png = dir / L"truncated.png";
    EncodePicture(Gradient(64, 64), png, GUID_ContainerFormatPng);
    auto pb = ReadAll(png);
    // Half of the file keeps the PNG's beginning but loses the rest of its data, so the picture
    // starts well and then ends early.
    pb.resize(pb.size() / 2);
    WriteAll(png, pb);
    const fs::path pcx = dir / L"old.pcx";
    WriteAll(pcx, std::vector<char>(128 + 64, 10));
    const fs::path notPicture = dir / L"text.png";
    WriteAll(notPicture, {'h', 'e', 'l', 'l', 'o'});
    // A bitmap header for 12000 x 10000 pixels with almost no pixels behind it.
    const fs::path huge = dir / L"huge.bmp";
    {
        ArgbBitmap one(1, 1);
        auto bytes = EncodeBmp32(one);
        const std::uint32_t w = 12000, h = 10000;
        for (int i = 0; i < 4; ++i) {
            // Width and height are 32-bit little-endian numbers at offsets 18 and 22 of a bitmap
            // file. 12000 is 0x2EE0, so bytes 18 to 21 become E0 2E 00 00. At four bytes a pixel
            // the claimed size would need 480 million bytes, while the file holds a single pixel;
            // the refusal has to come from the header.
            bytes[18 + i] = static_cast<std::uint8_t>(w >> (8 * i));
            bytes[22 + i] = static_cast<std::uint8_t>(h >> (8 * i));
        }
        WriteAll(huge, std::vector<char>(bytes.begin(), bytes.end()));
    }

    // Each message names the picture and says what is wrong with it.
    struct Case {
        fs::path file;
        std::wstring says;
    } cases[] = {
        {jpeg, texts::Format(texts::kPictureDamaged, jpeg.wstring())},
        {png, texts::Format(texts::kPictureDamaged, png.wstring())},
        {pcx, texts::Format(texts::kPictureWithoutReader, pcx.wstring(),
                            texts::Format(texts::kFileWithExtension, L"pcx"))},
        {notPicture, texts::Format(texts::kPictureDamaged, notPicture.wstring())},
        {huge, texts::Format(texts::kPictureTooLargeToCompose, huge.wstring(), 12000, 10000)}};
    for (const auto& c : cases) {
        const fs::path& bad = c.file;
        SCOPED_TRACE(bad.filename().string());
        // Each case starts again from a picture that loads, so there is a calendar for the refused
        // file to take away.
        SetWallpaper(good.wstring(), std::nullopt);
        boxes.clear();
        auto composer = MakeComposer();
        composer->OnFirstActivation();
        ASSERT_TRUE(composer->HasFrameLayer());
        // The file is chosen through the Open button's command, so the path from the button to the
        // error message is tested and not just the loader.
        picks = {bad.wstring()};
        SendMessageW(composer->Handle(), WM_COMMAND, WallpaperComposerDialog::kOpenId, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.says);
        EXPECT_TRUE(boxes[0].type & MB_ICONERROR);
        // The previous picture stays; the calendar is gone, so OK only closes.
        EXPECT_EQ(composer->ImageView().Model().Picture().Width(), 640);
        EXPECT_FALSE(composer->HasFrameLayer());
        SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
        EXPECT_FALSE(fs::exists(dir / L"TulmaCalendar.bmp"));
        EXPECT_EQ(ReadDesktop(L"Wallpaper"), good.wstring());
    }

    // The same at activation: the error, no calendar, nothing written.
    SetWallpaper(pcx.wstring(), std::nullopt);
    // The last pass of the loop left its message in `boxes`, which would spoil the count below.
    boxes.clear();
    auto composer = MakeComposer();
    composer->OnFirstActivation();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(pcx.wstring()), std::wstring::npos);
    EXPECT_FALSE(composer->HasFrameLayer());
    SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(fs::exists(dir / L"TulmaCalendar.bmp"));
}

// A wallpaper that is not set and one whose file is gone get different warnings, but in both
// situations the dialog stays usable without a picture, and OK changes neither the registry nor
// the folder. No case writes a picture, so `dir` has to be empty at the end of each pass.
TEST_F(WallpaperComposer, NoWallpaperWarnsAndOkWritesNothing) {
    struct Case {
        const char* name;
        std::optional<std::wstring> wallpaper;
        const wchar_t* warning;
    } cases[] = {
        {"none", std::nullopt, WallpaperComposerDialog::kNoWallpaperText},
        {"empty", L"", WallpaperComposerDialog::kNoWallpaperText},
        {"missing file", (dir / L"gone.jpg").wstring(),
         WallpaperComposerDialog::kWallpaperMissingText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetWallpaper(c.wallpaper, std::nullopt);
        boxes.clear();
        auto composer = MakeComposer();
        composer->OnFirstActivation();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.warning);
        EXPECT_TRUE(boxes[0].type & MB_ICONWARNING);
        EXPECT_TRUE(GetWindowLongW(composer->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_TRUE(composer->ImageView().Model().Picture().Empty());
        SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(ReadDesktop(L"Wallpaper"), c.wallpaper);
        EXPECT_TRUE(fs::is_empty(dir));
    }
    // The cases above compare the box with these constants and would pass with any wording. The
    // literal texts here pin down what the user reads.
    EXPECT_STREQ(WallpaperComposerDialog::kNoWallpaperText,
                 L"바탕화면 이미지를 사용하고 있지 않습니다.\r\n"
                 L"열기 버튼을 클릭해서 바탕화면으로 사용할 이미지를 먼저 선택하세요.");
    EXPECT_STREQ(WallpaperComposerDialog::kWallpaperMissingText,
                 L"바탕화면 이미지를 찾을 수 없습니다.\r\n"
                 L"열기 버튼을 클릭해서 바탕화면으로 사용할 이미지를 먼저 선택하세요.");
}

// The result belongs beside the current wallpaper, not beside the picture opened. Two folders, and
// pictures 300 and 500 pixels wide, show both which folder was used and which picture was drawn
// on.
TEST_F(WallpaperComposer, OpenedPictureIsComposedIntoTheWallpaperFolder) {
    const fs::path wallFolder = dir / L"wall", otherFolder = dir / L"other";
    fs::create_directories(wallFolder);
    fs::create_directories(otherFolder);
    ASSERT_TRUE(SaveBmp32(Gradient(300, 200), wallFolder / L"a.bmp").ok);
    EncodePicture(Gradient(500, 400), otherFolder / L"b.png", GUID_ContainerFormatPng);
    SetWallpaper((wallFolder / L"a.bmp").wstring(), std::nullopt);
    auto composer = MakeComposer();
    composer->OnFirstActivation();
    picks = {(otherFolder / L"b.png").wstring()};
    composer->OpenPicture();
    // The open dialog starts where the user keeps pictures.
    EXPECT_EQ(lastFolder, PicturesFolder());
    ASSERT_TRUE(composer->HasFrameLayer());
    EXPECT_EQ(composer->ImageView().Model().Picture().Width(), 500);
    SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
    ArgbBitmap back;
    ASSERT_TRUE(LoadBmp(wallFolder / L"TulmaCalendar.bmp", back).ok);
    EXPECT_EQ(back.Width(), 500);
    EXPECT_FALSE(fs::exists(otherFolder / L"TulmaCalendar.bmp"));
}

// With no wallpaper there is no folder to save beside, so the composed file is expected in the
// user's Pictures folder.
TEST_F(WallpaperComposer, NoWallpaperThenOpenSavesIntoPictures) {
    SetWallpaper(std::nullopt, std::nullopt);
    const fs::path opened = dir / L"b.png";
    EncodePicture(Gradient(200, 100), opened, GUID_ContainerFormatPng);
    auto composer = MakeComposer();
    composer->OnFirstActivation();
    ASSERT_EQ(boxes.size(), 1u); // the no-wallpaper warning
    picks = {opened.wstring()};
    composer->OpenPicture();
    ASSERT_TRUE(composer->HasFrameLayer());
    PWSTR folder = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &folder)));
    const fs::path expected = fs::path(folder) / L"TulmaCalendar.bmp";
    CoTaskMemFree(folder);
    std::error_code ec;
    // A file from an earlier run would let LoadBmp succeed even if OK wrote nothing. The same
    // removal is repeated at the end, because this folder lies outside `dir` and TearDown does not
    // clear it.
    fs::remove(expected, ec);
    SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
    ArgbBitmap back;
    EXPECT_TRUE(LoadBmp(expected, back).ok);
    EXPECT_EQ(back.Width(), 200);
    EXPECT_EQ(ReadDesktop(L"Wallpaper"), expected.wstring());
    EXPECT_FALSE(fs::exists(dir / L"TulmaCalendar.bmp"));
    fs::remove(expected, ec);
}

TEST_F(WallpaperComposer, OldWallpaperThatCannotBeReplacedIsKept) {
    const fs::path picture = dir / L"sea.bmp";
    ASSERT_TRUE(SaveBmp32(Gradient(320, 240), picture).ok);
    const fs::path old = dir / L"TulmaCalendar.bmp";
    // Three bytes that are no bitmap: if they are still there afterwards, the old file was neither
    // replaced nor partly written.
    WriteAll(old, {'o', 'l', 'd'});
    SetWallpaper(picture.wstring(), L"2");
    auto composer = MakeComposer();
    composer->OnFirstActivation();
    ASSERT_TRUE(composer->HasFrameLayer());
    boxes.clear();
    // Open elsewhere without delete sharing, the old file cannot be replaced.
    const HANDLE busy =
        CreateFileW(old.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(busy, INVALID_HANDLE_VALUE);
    SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
    // Released before the checks, so that TearDown can delete the file.
    CloseHandle(busy);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].type & MB_ICONERROR);
    EXPECT_NE(boxes[0].text.find(dir.wstring()), std::wstring::npos);
    EXPECT_EQ(ReadAll(old), (std::vector<char>{'o', 'l', 'd'}));
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir))
        left.push_back(entry.path());
    std::sort(left.begin(), left.end());
    // Paths compare by character code, so the capital T of the composed file sorts before the s of
    // sea.bmp.
    EXPECT_EQ(left, (std::vector<fs::path>{old, picture})); // no temporary file
    EXPECT_EQ(ReadDesktop(L"Wallpaper"), picture.wstring());
    EXPECT_EQ(ReadDesktop(L"WallpaperStyle"), std::optional<std::wstring>(L"2"));
}

// Next month the composer starts from the picture the last composition was
// drawn onto, not from the composed file with its calendar; once that picture
// is gone, from the composed file, as before.
TEST_F(WallpaperComposer, ComposingAgainStartsFromTheOriginalPicture) {
    const fs::path picture = dir / L"sea.bmp", composed = dir / L"TulmaCalendar.bmp";
    const ArgbBitmap source = Gradient(320, 240);
    ASSERT_TRUE(SaveBmp32(source, picture).ok);
    SetWallpaper(picture.wstring(), std::nullopt);
    {
        auto composer = MakeComposer();
        composer->OnFirstActivation();
        ASSERT_TRUE(composer->HasFrameLayer());
        SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
    }
    ASSERT_EQ(boxes.size(), 1u); // where it was saved
    boxes.clear();
    ASSERT_EQ(ReadDesktop(L"Wallpaper"), composed.wstring());
    ArgbBitmap withCalendar;
    ASSERT_TRUE(LoadBmp(composed, withCalendar).ok);
    // If the two pictures were equal, the loop below could not tell which of them the composer had
    // loaded.
    ASSERT_FALSE(SamePixels(withCalendar, source));
    for (bool originalKept : {true, false}) {
        SCOPED_TRACE(originalKept ? "original kept" : "original deleted");
        // The pass with the original has to run first, since this deletion cannot be undone for
        // it.
        if (!originalKept) fs::remove(picture);
        auto composer = MakeComposer();
        composer->OnFirstActivation();
        EXPECT_TRUE(boxes.empty());
        ASSERT_TRUE(composer->HasFrameLayer());
        EXPECT_TRUE(SamePixels(composer->ImageView().Model().Picture(),
                               originalKept ? source : withCalendar));
        // Cancel leaves the composed file and the remembered paths alone, so the second pass finds
        // the same state except for the missing original.
        SendMessageW(composer->Handle(), WM_COMMAND, IDCANCEL, 0);
    }
}

// The composer opens with the calendar where OK last composed it, at the
// same share of the picture on a picture of another size; Cancel keeps the
// place remembered before.
TEST_F(WallpaperComposer, CalendarOpensWhereItWasPlacedLastTime) {
    // The place is kept as a share of the picture. 600 of 800 and 150 of 600 are 0.75 and 0.25,
    // which on 400 x 300 gives 300 and 75; a calendar 150 wide would then end at 450, so its left
    // edge is held at 250. Going back, 10 of 400 and 20 of 300 become 20 and 40 on the large
    // picture.
    const fs::path first = dir / L"wide.bmp", second = dir / L"small.bmp";
    ASSERT_TRUE(SaveBmp32(Gradient(800, 600), first).ok);
    ASSERT_TRUE(SaveBmp32(Gradient(400, 300), second).ok);
    const struct {
        const char* name;
        fs::path picture;
        std::optional<FloatRect> moveTo; // then OK; none: Cancel
        FloatRect opensAt;
    } steps[] = {
        {"placed on the first picture", first, FloatRect{600, 150, 750, 315}, {}},
        {"the same picture again", first, std::nullopt, {600, 150, 750, 315}},
        {"a picture half as large, kept on it",
         second,
         FloatRect{10, 20, 160, 185},
         {250, 75, 400, 240}},
        {"back on the first", first, std::nullopt, {20, 40, 170, 205}},
    };
    // Stays false until the first OK. Before that no place is remembered, so `opensAt` of the
    // first step is left blank and not compared.
    bool placed = false;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        SetWallpaper(s.picture.wstring(), std::nullopt);
        // Forgetting the source picture and the composed one makes each step load the wallpaper it
        // names. The remembered place is kept, since it is what the test is about.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, kOriginalPictureValue);
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, kComposedPictureValue);
        auto composer = MakeComposer();
        composer->OnFirstActivation();
        ASSERT_TRUE(composer->HasFrameLayer());
        if (placed) {
            const FloatRect at = composer->FrameLocation();
            // The small tolerance allows for the conversion to a share and back. The width is
            // compared exactly, because the calendar keeps its size however large the picture is.
            EXPECT_NEAR(at.left, s.opensAt.left, 0.01);
            EXPECT_NEAR(at.top, s.opensAt.top, 0.01);
            EXPECT_DOUBLE_EQ(at.Width(), 150.0);
        }
        if (s.moveTo) {
            composer->ImageView().Model().SetLayerLocation(*s.moveTo);
            SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
            placed = true;
        } else {
            SendMessageW(composer->Handle(), WM_COMMAND, IDCANCEL, 0);
        }
    }
}

// "매달 바탕화면 달력 자동 갱신": on for the first composition, then as the
// user left it; OK keeps it with the month composed.
TEST_F(WallpaperComposer, MonthlySwitchStartsOnAndOkKeepsIt) {
    const fs::path picture = dir / L"sea.bmp";
    ASSERT_TRUE(SaveBmp32(Gradient(320, 240), picture).ok);
    // In each step `kept` is `shown`, reversed if the switch is clicked, and the next step opens
    // with the value kept: on, clicked, off; off, untouched, off; off, clicked, on; on, untouched,
    // on.
    const struct {
        const char* name;
        bool shown, click, kept;
    } steps[] = {
        {"nothing composed yet: on", true, true, false},
        {"as left: off", false, false, false},
        {"switched on again", false, true, true},
        {"as left: on", true, false, true},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        // OK of the step before made the composed file the wallpaper, so each step names the plain
        // picture again.
        SetWallpaper(picture.wstring(), std::nullopt);
        auto composer = MakeComposer();
        composer->OnFirstActivation();
        HWND monthly = composer->Control(WallpaperComposerDialog::kMonthlyId);
        EXPECT_EQ(composer->MonthlySwitchOn(), st.shown);
        if (st.click) test::Click(monthly);
        SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(store.Current().wallpaperMonthly, st.kept);
        // The month is recorded whether the switch is on or off, as the first two steps show.
        EXPECT_EQ(ReadSetting(kComposedMonthValue), L"2026-12");
    }
    // Saved with the settings, not only held.
    RegValue stored;
    // Reads the hive beneath the store directly, which a value held only in memory by `store`
    // would not satisfy.
    ASSERT_EQ(hive.ReadValue(kSettingsKey, L"isWallpaperMonthly", stored), HiveStatus::Ok);
    EXPECT_EQ(RegValueText(stored), L"TRUE");
}

// At a new month the composed wallpaper is composed again from the picture
// and at the place of the last composition, through the whole-file writer;
// not in the month it shows, not with the switch off or another wallpaper,
// and a failure keeps the file as it was.
TEST_F(WallpaperComposer, ANewMonthComposesTheWallpaperAgain) {
    const fs::path picture = dir / L"sea.bmp", composed = dir / L"TulmaCalendar.bmp";
    const ArgbBitmap source = Gradient(640, 480);
    ASSERT_TRUE(SaveBmp32(source, picture).ok);
    SetWallpaper(picture.wstring(), std::nullopt);
    {
        auto composer = MakeComposer();
        composer->OnFirstActivation();
        ASSERT_TRUE(composer->MonthlySwitchOn());
        // A quarter in from the left and the top.
        composer->ImageView().Model().SetLayerLocation({160, 120, 310, 285});
        SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
    }
    boxes.clear(); // the composer's word on where it saved
    ASSERT_EQ(ReadDesktop(L"Wallpaper"), composed.wstring());
    const std::vector<char> december = ReadAll(composed);
    ArgbBitmap back;
    ASSERT_TRUE(LoadBmp(composed, back).ok);
    ASSERT_TRUE(SamePixels(back, Composed(source, 160, 120)));

    MonthlyWallpaper monthly(store, {});
    // The tick's days: the month it shows, then the first of the next.
    monthly.DayShown({2026, 12, 31});
    // Comparing the bytes with those of December shows that a day within the composed month leaves
    // the file alone.
    EXPECT_EQ(ReadAll(composed), december);
    monthly.DayShown({2027, 1, 1});
    ASSERT_TRUE(LoadBmp(composed, back).ok);
    // The expected picture is drawn on `source`. Had the composed file been used as the base,
    // December's calendar would still show beneath January's.
    EXPECT_TRUE(SamePixels(back, Composed(source, 160, 120, kDesignDpi, {2027, 1, 1})));
    EXPECT_EQ(ReadSetting(kComposedMonthValue), L"2027-01");
    EXPECT_EQ(ReadDesktop(L"Wallpaper"), composed.wstring());
    const std::vector<char> january = ReadAll(composed);
    // The recorded month is already 2027-01, so a later day of January has nothing to do and the
    // answer is false.
    EXPECT_FALSE(monthly.ComposeIfDue({2027, 1, 20}));
    EXPECT_TRUE(boxes.empty()) << "composed without a word";

    // A file that cannot be replaced stays as it was.
    {
        const HANDLE busy = CreateFileW(composed.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(busy, INVALID_HANDLE_VALUE);
        // The attempt is due, as February follows the recorded January, but the open handle
        // without delete sharing keeps the file from being replaced.
        EXPECT_FALSE(monthly.ComposeIfDue({2027, 2, 1}));
        CloseHandle(busy);
    }
    EXPECT_EQ(ReadAll(composed), january);
    // The month must not move on after a failure. If it did, February would count as composed and
    // the successful attempt at the end of this test would be skipped.
    EXPECT_EQ(ReadSetting(kComposedMonthValue), L"2027-01");
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir))
        left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{L"TulmaCalendar.bmp", L"sea.bmp"}));

    // The switch off, or another wallpaper: nothing is composed.
    store.Set(&UserSettings::wallpaperMonthly, false);
    // The date is the same in this call and the two after it, so the switch and the wallpaper
    // alone decide the outcome.
    EXPECT_FALSE(monthly.ComposeIfDue({2027, 2, 1}));
    store.Set(&UserSettings::wallpaperMonthly, true);
    SetWallpaper(picture.wstring(), std::nullopt);
    EXPECT_FALSE(monthly.ComposeIfDue({2027, 2, 1}));
    EXPECT_EQ(ReadAll(composed), january);
    // Back on the composed file, February comes.
    SetWallpaper(composed.wstring(), std::nullopt);
    EXPECT_TRUE(monthly.ComposeIfDue({2027, 2, 1}));
    ASSERT_TRUE(LoadBmp(composed, back).ok);
    EXPECT_TRUE(SamePixels(back, Composed(source, 160, 120, kDesignDpi, {2027, 2, 1})));
}

// The timer callback is a lambda converted to a plain function pointer and so cannot capture
// anything; it gets the window and the key through these two variables.
HWND keyTarget = nullptr;
WPARAM keyToSend = 0;

TEST_F(WallpaperComposer, ModalKeys) {
    struct Case {
        WPARAM key;
        INT_PTR result;
        bool written;
    } cases[] = {{VK_ESCAPE, IDCANCEL, false}, {VK_RETURN, IDOK, true}};
    const fs::path picture = dir / L"sea.bmp";
    ASSERT_TRUE(SaveBmp32(Gradient(320, 240), picture).ok);
    for (const auto& c : cases) {
        SetWallpaper(picture.wstring(), std::nullopt);
        // Whether the file exists is the measure of `written`, so the case has to begin without
        // it. Removing a file that is not there is no error.
        fs::remove(dir / L"TulmaCalendar.bmp");
        auto composer = MakeComposer();
        // Both keys are posted to the Cancel button, yet Enter is expected to end with IDOK: what
        // counts is the dialog's handling of the key, not the control named in the message.
        keyTarget = composer->Control(IDCANCEL);
        keyToSend = c.key;
        // Pressed once the dialog runs its own loop and has been activated.
        SetTimer(nullptr, 0, 400, [](HWND, UINT, UINT_PTR id, DWORD) {
            // A timer without a window gets its id from the system, and the callback receives it
            // here. Killing it at once makes it fire a single time, so a key is not pressed again
            // in the next case.
            KillTimer(nullptr, id);
            PostMessageW(keyTarget, WM_KEYDOWN, keyToSend, 0);
        });
        // Returns only after the posted key has closed the dialog, with the id of the button the
        // key stands for.
        EXPECT_EQ(composer->ShowModal(nullptr), c.result) << c.key;
        EXPECT_EQ(fs::exists(dir / L"TulmaCalendar.bmp"), c.written) << c.key;
        EXPECT_EQ(composer->Handle(), nullptr);
    }
}

TEST_F(WallpaperComposer, ShowsTheWallpaperWithTheCalendar) {
    const fs::path picture = dir / L"sea.jpg";
    EncodePicture(Gradient(1024, 768), picture, GUID_ContainerFormatJpeg);
    SetWallpaper(picture.wstring(), L"2");
    auto composer = MakeComposer();
    ShowWindow(composer->Handle(), SW_SHOW);
    SetForegroundWindow(composer->Handle());
    // Waits at most 20 rounds of about 20 ms and stops as soon as the calendar is there.
    // OnFirstActivation is not called, so the layer can come only from the window's own messages.
    for (int i = 0; i < 20 && !composer->HasFrameLayer(); ++i) {
        Pump();
        Sleep(20);
    }
    ASSERT_TRUE(composer->HasFrameLayer()); // activation ran from the window's own activation
    // Paints the view now, so that the back buffer read next contains the picture and the
    // calendar.
    composer->ImageView().Repaint();
    Pump();
    const ArgbBitmap& shown = composer->ImageView().BackBuffer();
    int l, t, r, b;
    composer->ImageView().Model().LayerViewRect(l, t, r, b);
    // The whole picture in the view (the checkerboard only beside it), and
    // the year in about its colour inside the calendar's place, shrunk with
    // the picture.
    const ImageViewModel& m = composer->ImageView().Model();
    EXPECT_LT(m.Scale(), 1.0);
    // The picture keeps its proportions, so it fills the view in at least one direction.
    EXPECT_TRUE(m.ShownWidth() == m.ViewWidth() || m.ShownHeight() == m.ViewHeight());
    const Argb year = ArgbOf(store.Current().yearColour) & 0xFFFFFF;
    // Shrinking blends the glyphs with what lies around them, so an exact match would find too
    // little. Each channel may be off by up to 48; a difference of 49 in one of them is enough to
    // reject the pixel.
    auto alike = [](Argb p, Argb q) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((p >> shift) & 0xFF) -
                         static_cast<int>((q >> shift) & 0xFF)) > 48)
                return false;
        return true;
    };
    int yearPixels = 0;
    // Searches only the top quarter of the calendar's place, where the year is expected.
    for (int y = t; y < t + (b - t) / 4; ++y)
        for (int x = l; x < r; ++x)
            if (alike(shown.Pixel(x, y) & 0xFFFFFF, year)) ++yearPixels;
    EXPECT_GT(yearPixels, 10);
    // A point two pixels below the picture's upper edge, halfway across. If the picture were
    // missing or drawn elsewhere, the checkerboard would show here.
    const int middleX = m.OriginX() + m.ShownWidth() / 2, middleY = m.OriginY() + 2;
    EXPECT_NE(shown.Pixel(middleX, middleY) & 0xFFFFFF, kCheckerGrey & 0xFFFFFF);
    EXPECT_NE(shown.Pixel(middleX, middleY) & 0xFFFFFF, kCheckerWhite & 0xFFFFFF);

    // Only when the variable is set: copies the window from the screen, with its frame and
    // controls, which the view's back buffer does not contain, and saves it under the name given.
    if (const char* out = std::getenv("TULMA_SCREENSHOT")) {
        RedrawWindow(composer->Handle(), nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        RECT wr;
        GetWindowRect(composer->Handle(), &wr);
        ArgbBitmap shot(wr.right - wr.left, wr.bottom - wr.top);
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, shot.Width(), shot.Height());
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, shot.Width(), shot.Height(), screen, wr.left, wr.top, SRCCOPY);
        // GetDIBits requires that the bitmap is not selected into a device context, so the old one
        // goes back first.
        SelectObject(mem, old);
        BITMAPINFO bi{};
        // The negative height asks for rows from the top down, the order in which the bitmap is
        // addressed.
        bi.bmiHeader = {
            sizeof(BITMAPINFOHEADER), shot.Width(), -shot.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        GetDIBits(mem, bmp, 0, shot.Height(), shot.Data(), &bi, DIB_RGB_COLORS);
        // A copy from the screen carries no meaningful alpha, so the picture is made opaque before
        // it is saved.
        SetAlpha(shot, 0xFF);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        EXPECT_TRUE(SaveBmp32(shot, out).ok);
    }
}

// --- at the primary monitor's scale, in a process of its own

constexpr wchar_t kComposerScaleVariable[] = L"TULMA_COMPOSER_SCALE";

// The box around the pixels of `colour` (a COLORREF) where `drawn` differs
// from `under`, within (x, y, width, height).
Rect InkBox(const ArgbBitmap& drawn, const ArgbBitmap& under, Colour colour, int x, int y,
            int width, int height) {
    const Argb ink = ArgbOf(colour) & 0xFFFFFF;
    // Starts inside out, so that the first match sets all four edges. With no match the left edge
    // stays greater than the right one, which the caller checks. Right and bottom are one past the
    // last pixel, so their difference from left and top is the size.
    Rect box{x + width, y + height, x - 1, y - 1};
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < x + width; ++px) {
            const Argb p = drawn.Pixel(px, py) & 0xFFFFFF;
            // A pixel of the picture that happens to have the ink's colour is not counted, because
            // it is the same in `under`.
            if (p != ink || p == (under.Pixel(px, py) & 0xFFFFFF)) continue;
            box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px + 1),
                   std::max(box.bottom, py + 1)};
        }
    return box;
}

// The same fixture for a child process that runs at another scale. `dpi` stays 0 in an ordinary
// run of the test program, and the tests are then skipped.
class WallpaperComposerAtScale : public WallpaperComposer {
  protected:
    void SetUp() override {
        dpi = test::ScaleOfThisRun(kComposerScaleVariable);
        if (!dpi) GTEST_SKIP() << "run by WallpaperComposer.CalendarAtThePrimaryMonitorsScale";
        WallpaperComposer::SetUp();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skip in SetUp. In that case nothing was saved,
        // and the base class would take the empty optionals for absent values and delete the
        // user's wallpaper settings, as well as release COM without having initialised it.
        if (dpi) WallpaperComposer::TearDown();
    }
    int dpi = 0;
};

// The layer the user moves and the calendar OK draws are the scaled size,
// drawn at the scale (not the 96-dpi calendar stretched), and the place
// remembered as a share of the picture brings it back there.
TEST_F(WallpaperComposerAtScale, CalendarDrawnAtTheScale) {
    // Everything below compares against this scale, so a process that did not pick it up has to
    // stop here and not fail in the pixel checks.
    ASSERT_EQ(PrimaryMonitorDpi(), dpi) << "Wine's LogPixels reaches the program";
    const fs::path picture = dir / L"sea.bmp";
    ASSERT_TRUE(SaveBmp32(Gradient(1024, 768), picture).ok);
    SetWallpaper(picture.wstring(), std::nullopt);
    const int width = ScaleLength(kPreviewWidth, dpi), height = ScaleLength(kPreviewHeight, dpi);
    ArgbBitmap shown;
    {
        auto composer = MakeComposer();
        composer->OnFirstActivation();
        EXPECT_TRUE(boxes.empty());
        ASSERT_TRUE(composer->HasFrameLayer());
        ImageViewModel& m = composer->ImageView().Model();
        EXPECT_EQ(m.LayerBitmap().Width(), width);
        EXPECT_EQ(m.LayerBitmap().Height(), height);
        EXPECT_DOUBLE_EQ(composer->FrameLocation().Width(), width);
        EXPECT_DOUBLE_EQ(composer->FrameLocation().Height(), height);
        shown = m.Picture();
        // The drawing and the memory treat the fractions differently: OK draws at the whole pixels
        // 300 and 200, while the place found when the composer opens again is still 300.5 and
        // 200.7.
        m.SetLayerLocation({300.5, 200.7, 300.5 + width, 200.7 + height});
        SendMessageW(composer->Handle(), WM_COMMAND, IDOK, 0);
    }
    ArgbBitmap back;
    ASSERT_TRUE(LoadBmp(dir / L"TulmaCalendar.bmp", back).ok);
    EXPECT_TRUE(SamePixels(back, Composed(shown, 300, 200, dpi)));
    if (const char* shots = std::getenv("TULMA_SCREENSHOT_DIR")) {
        std::error_code ec;
        // The copy is for looking at only, so its failure is put into `ec` and does not affect the
        // test.
        fs::copy_file(dir / L"TulmaCalendar.bmp",
                      fs::path(shots) / ("composed-" + std::to_string(dpi) + ".bmp"),
                      fs::copy_options::overwrite_existing, ec);
    }

    // The year's glyphs at their size here.
    const ArgbBitmap design = Composed(shown, 300, 200);
    const Colour yearColour = store.Current().yearColour;
    const Rect big = InkBox(back, shown, yearColour, 300, 200, width, height);
    const Rect small = InkBox(design, shown, yearColour, 300, 200, kPreviewWidth, kPreviewHeight);
    // Guards the ratio checks: if no year was found, both boxes would be inside out and their
    // sizes would mean nothing.
    ASSERT_LT(small.left, small.right);
    const double ratio = dpi / 96.0;
    // Glyph outlines do not grow in exact proportion, so some slack is allowed: 3 + 1.5 pixels at
    // 144 dpi and 3 + 2 at 192.
    EXPECT_NEAR(big.right - big.left, (small.right - small.left) * ratio, 3 + ratio);
    EXPECT_NEAR(big.bottom - big.top, (small.bottom - small.top) * ratio, 3 + ratio);
    // Stretched, each drawn pixel would repeat its 96-dpi pixel; drawn at the
    // scale, many do not.
    int drawn = 0, differences = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Argb p = back.Pixel(300 + x, 200 + y) & 0xFFFFFF;
            // Places where the bare picture shows through are left out, as they are equal at any
            // scale and say nothing about the glyphs.
            if (p == (shown.Pixel(300 + x, 200 + y) & 0xFFFFFF)) continue;
            ++drawn;
            // Finds the design pixel that a plain enlargement would repeat here. At 192 dpi, where
            // the width doubles from 150 to 300, x = 7 maps to 7 * 150 / 300 = 3.
            const int dx = x * kPreviewWidth / width, dy = y * kPreviewHeight / height;
            differences += p != (design.Pixel(300 + dx, 200 + dy) & 0xFFFFFF);
        }
    // The minimum makes the share below meaningful; with hardly anything drawn, a few stray pixels
    // could pass as a tenth.
    EXPECT_GT(drawn, 1000);
    EXPECT_GT(differences, drawn / 10) << "of " << drawn << " drawn pixels";

    // Next time on the same picture: where it was put, at the same size.
    auto again = MakeComposer();
    // The composed file is now the wallpaper, yet the composer loads the remembered sea.bmp, so
    // the place refers to the same picture as before.
    again->OnFirstActivation();
    ASSERT_TRUE(again->HasFrameLayer());
    const FloatRect at = again->FrameLocation();
    EXPECT_NEAR(at.left, 300.5, 0.01);
    EXPECT_NEAR(at.top, 200.7, 0.01);
    EXPECT_DOUBLE_EQ(at.Width(), width);
    SendMessageW(again->Handle(), WM_COMMAND, IDCANCEL, 0);
}

// Sets the scale and runs the WallpaperComposerAtScale tests in a new process, since this one
// started at the old scale. `restore` lives until both scales are done.
TEST_F(WallpaperComposer, CalendarAtThePrimaryMonitorsScale) {
    test::SystemScale restore;
    for (int dpi : {144, 192}) {
        SCOPED_TRACE(dpi);
        test::SystemScale::Set(static_cast<DWORD>(dpi));
        // Zero is the exit code of a run without failures. The variable passed along is the one
        // the child's SetUp looks for; without it the tests there would be skipped.
        EXPECT_EQ(test::RunSelfAtScale(kComposerScaleVariable, dpi, L"WallpaperComposerAtScale.*"),
                  0);
    }
}

} // namespace
} // namespace tulma
