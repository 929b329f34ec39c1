// The clock's and the calendar's texts within their places, in both
// languages, at 96, 144 and 192 dpi (each scale in a process of its own, as
// the system scale is read at a process's start), with the Korean texts in
// the face that draws Hangul where "MS Sans Serif" has none. Widths are
// measured from the drawn pixels, never assumed.
#include "core/Dpi.h"
#include "win/Screenshot.h"
#include "win/SystemScale.h"
#include "win/TestWindows.h"
#include "win/WidgetWindows.h"
#include "win32/base/Font.h"
#include "win32/base/GdiCanvas.h"
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tulma {
namespace {

constexpr wchar_t kScaleVariable[] = L"TULMA_TEXT_FIT_SCALE";
// Set in the processes where a Korean face draws "MS Sans Serif".
constexpr wchar_t kKoreanFaceVariable[] = L"TULMA_TEXT_FIT_KOREAN_FACE";
constexpr wchar_t kSansSerif[] = L"MS Sans Serif";

// The box around the pixels that `belongs` picks, within `area`; empty
// (right <= left) when there is none.
template <class Pick> Rect InkBox(const PixelView& v, const Rect& area, Pick belongs) {
    Rect box{area.right, area.bottom, area.left, area.top};
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, v.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, v.width); ++x)
            if (belongs(v.pixels[y * v.stride + x] & 0xFFFFFF)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

Rect Whole(const PixelView& v) {
    return {0, 0, v.width, v.height};
}

// "MS Sans Serif" drawn in `face` by the processes started while it lives.
class FaceSubstitute {
  public:
    explicit FaceSubstitute(const std::wstring& face) {
        DWORD size = sizeof old_;
        had_ = RegGetValueW(HKEY_LOCAL_MACHINE, kSubstitutes, kSansSerif, RRF_RT_REG_SZ, nullptr,
                            old_, &size) == ERROR_SUCCESS;
        Set(face.c_str());
    }
    ~FaceSubstitute() {
        if (had_)
            Set(old_);
        else
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSubstitutes, kSansSerif);
    }
    FaceSubstitute(const FaceSubstitute&) = delete;
    FaceSubstitute& operator=(const FaceSubstitute&) = delete;

  private:
    static constexpr wchar_t kSubstitutes[] =
        L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
    static void Set(const wchar_t* face) {
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSubstitutes, kSansSerif, REG_SZ, face,
                        static_cast<DWORD>((wcslen(face) + 1) * sizeof(wchar_t)));
    }
    bool had_ = false;
    wchar_t old_[LF_FACESIZE] = {};
};

// Pure channels, so a pixel's part is told by its channel whatever the
// smoothing of the glyphs' edges does to its strength.
constexpr Colour kTimeInk = Rgb(0, 255, 0);
constexpr Colour kMarkInk = Rgb(0, 0, 255);
bool IsTime(std::uint32_t px) { // 0x00RRGGBB
    return (px >> 8 & 0xFF) != 0;
}
bool IsMark(std::uint32_t px) {
    return (px & 0xFF) != 0;
}
bool IsInk(std::uint32_t px) {
    return px != 0;
}

// The ink of `text` drawn alone where nothing can cut it.
Rect FreeInk(const std::wstring& text, int points, int dpi) {
    WinGdiCanvas canvas(400, 80, dpi);
    canvas.DrawTextAt(10, 10, text, Font{kSansSerif, points, true}, kTimeInk);
    return InkBox(canvas.View(), Whole(canvas.View()), IsInk);
}

int ScaleUnderTest() {
    return test::ScaleOfThisRun(kScaleVariable);
}

class TextFitAtScale : public ::testing::Test {
  protected:
    void SetUp() override {
        dpi = ScaleUnderTest();
        if (!dpi) GTEST_SKIP() << "run by TextFit.EveryScaleInAProcessOfItsOwn";
        ASSERT_EQ(SystemDpi(), dpi);
        ASSERT_FALSE(HangulFallbackFace().empty()) << "a face with Hangul";
        koreanFace = GetEnvironmentVariableW(kKoreanFaceVariable, nullptr, 0) > 0;
        WinGdiCanvas canvas(10, 10, dpi);
        // "MS Sans Serif" drawn in the Korean face, Latin letters and digits
        // too, or in its own.
        const std::wstring sample = L"MoTuWe 12:59";
        EXPECT_EQ(canvas.TextExtent(sample, Font{kSansSerif, 9, true}) ==
                      canvas.TextExtent(sample, Font{HangulFallbackFace(), 9, true}),
                  koreanFace);
    }
    int dpi = 0;
    bool koreanFace = false;
    std::string Name(const std::string& what) const {
        return "text-fit-" + what + (koreanFace ? "-korean-face-" : "-") + std::to_string(dpi);
    }
};

TEST_F(TextFitAtScale, TheClockShowsAllOfItsTextWithTheMarkApart) {
    test::WidgetWindows w;
    enum Layout { Hour24, Korean12, English12 };
    struct Case {
        Layout layout;
        TimeOfDay time;
    };
    const Case cases[] = {
        {Hour24, {23, 58, 58}}, {Hour24, {10, 0, 0}},     {Korean12, {22, 58, 58}},
        {Korean12, {9, 5, 7}},  {Korean12, {0, 40, 48}},  {English12, {22, 58, 58}},
        {English12, {9, 5, 7}}, {English12, {12, 30, 0}},
    };
    const int gap = ScaleLength(2, dpi);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " at " << c.time.hour << ":" << c.time.minute
                                        << ":" << c.time.second);
        UserSettings s = w.state.Current();
        s.showClock = true;
        s.clock24Hour = c.layout == Hour24;
        s.english = c.layout == English12;
        s.timeColour = kTimeInk;
        s.amPmColour = kMarkInk;
        w.clock.PaintClock(s, c.time);
        const PixelView v = w.clock.Surface().View();
        RECT client{};
        GetClientRect(w.clock.Handle(), &client);
        EXPECT_EQ(client.right, v.width) << "the window as wide as its picture";
        EXPECT_GE(v.width, ScaleLength(kClockWidth, dpi));
        EXPECT_EQ(v.height, ScaleLength(kClockHeight, dpi));

        // Every digit, the last one whole, with room for its outline.
        const Rect time = InkBox(v, Whole(v), IsTime);
        int hour = c.time.hour;
        if (c.layout != Hour24) hour = hour % 12 == 0 ? 12 : hour % 12;
        const std::wstring text = FormatClockTime(hour, c.time.minute, c.time.second,
                                                  LocaleTimeSeparator(), c.layout == Hour24);
        const Rect free = FreeInk(text, 24, dpi);
        EXPECT_EQ(time.right - time.left, free.right - free.left) << "cut at the edge";
        EXPECT_LE(time.right + ScaleLineWidth(1, dpi), v.width);
        EXPECT_LE(time.bottom + ScaleLineWidth(1, dpi), v.height);
        if (c.layout == Hour24) continue;

        // The mark left of the hour with a gap, whole.
        const Rect mark = InkBox(v, Whole(v), IsMark);
        ASSERT_GT(mark.right, mark.left);
        EXPECT_GE(mark.left, ScaleLineWidth(1, dpi));
        EXPECT_LE(mark.right + gap, time.left) << "the mark touches the hour";
        if (c.layout == English12) {
            // "am" or "pm" on one line: no taller than the two letters drawn side by side.
            const std::wstring word = c.time.hour < 12 ? L"am" : L"pm";
            const Rect line = FreeInk(word, 11, dpi);
            EXPECT_EQ(mark.bottom - mark.top, line.bottom - line.top) << "stacked";
            EXPECT_EQ(mark.right - mark.left, line.right - line.left);
        }
        SavePicture(v,
                    Name("clock-" + std::to_string(c.layout) + "-" + std::to_string(c.time.hour)));
    }
}

// The runs of ink columns of the header row, told apart at the six widest
// gaps: one group per header when the headers stand apart.
struct Group {
    int left, right; // ink columns [left, right)
    int gapAfter;    // blank columns to the next group
};
std::vector<Group> HeaderGroups(const PixelView& v, int top, int bottom) {
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    for (int x = 0; x <= v.width; ++x) {
        bool ink = false;
        for (int y = top; x < v.width && y < bottom && !ink; ++y)
            ink = (v.pixels[y * v.stride + x] & 0xFFFFFF) != 0;
        if (ink && start < 0) start = x;
        if (!ink && start >= 0) runs.push_back({start, x}), start = -1;
    }
    std::vector<std::size_t> gaps; // gap i lies after run i
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        gaps.push_back(i);
    std::stable_sort(gaps.begin(), gaps.end(), [&](std::size_t a, std::size_t b) {
        return runs[a + 1].first - runs[a].second > runs[b + 1].first - runs[b].second;
    });
    gaps.resize(std::min<std::size_t>(gaps.size(), 6));
    std::sort(gaps.begin(), gaps.end());
    std::vector<Group> groups;
    std::size_t from = 0;
    for (std::size_t g = 0; g <= gaps.size() && from < runs.size(); ++g) {
        const std::size_t to = g < gaps.size() ? gaps[g] : runs.size() - 1;
        const int gap = to + 1 < runs.size() ? runs[to + 1].first - runs[to].second : 0;
        groups.push_back({runs[from].first, runs[to].second, gap});
        from = to + 1;
    }
    return groups;
}

TEST_F(TextFitAtScale, WeekdayHeadersFitTheirCellsAndOwnDayBarsTheirs) {
    test::WidgetWindows w;
    // 2026-02: the first a Sunday, four full rows; an own day in every
    // cell of the first two rows, each with a day below it, and of the last
    // row, above the lunar line.
    std::vector<OwnDay> days;
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 22, 23, 24, 25, 26, 27, 28})
        days.push_back({L"날 " + std::to_wstring(d), OwnDayKind::Once, 2026, 2, d, false, false});
    w.state.SetOwnDays(days);
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Korean");
        w.state.Store().Set(&UserSettings::english, english);
        w.calendar.ShowDay({2026, 2, 28});
        w.calendar.RequestRedraw();
        w.calendar.RefreshDisplay();
        const PixelView v = w.calendar.Surface().View();
        SavePicture(v, Name(english ? "calendar-en" : "calendar-ko"));
        const Rect first = ScaleRect(CellRect(1, 1), dpi);
        // The header row: from its top to the first row of days.
        const auto groups = HeaderGroups(v, ScaleLength(60, dpi), first.top);
        ASSERT_EQ(groups.size(), 7u);
        for (int c = 1; c <= 7; ++c) {
            const Rect cell = ScaleRect(CellRect(c, 1), dpi);
            EXPECT_GE(groups[c - 1].left, cell.left) << c;
            EXPECT_LE(groups[c - 1].right, cell.right) << c;
            if (c < 7) {
                EXPECT_GE(groups[c - 1].gapAfter, ScaleLength(3, dpi)) << "run together " << c;
            }
        }
        // Each bar and its outline clear of the row below and its outline.
        const UserSettings& s = w.state.Current();
        const int outline = ScaleLineWidth(s.OutlineWidth(), dpi);
        for (int r : {1, 2, 4})
            for (int c = 1; c <= 7; ++c) {
                SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
                const Rect cell = ScaleRect(CellRect(c, r), dpi);
                const Rect bar = InkBox(v, cell, [&](std::uint32_t px) {
                    return px == ((s.ownDayColour & 0xFF) << 16 | (s.ownDayColour & 0xFF00) |
                                  (s.ownDayColour >> 16 & 0xFF));
                });
                ASSERT_GT(bar.right, bar.left) << "a bar";
                // The next row's numbers, or under the last week the lunar line.
                const Rect below = ScaleRect(CellRect(c, r + 1), dpi);
                const Rect ink = InkBox(v, below, IsInk);
                EXPECT_GE(ink.top - outline, bar.bottom + outline)
                    << "the bar touches the row below";
            }
    }
}

} // namespace

TEST(TextFit, EveryScaleInAProcessOfItsOwn) {
    if (ScaleUnderTest()) GTEST_SKIP() << "the scale's own process";
    test::SystemScale restore;
    for (bool korean : {false, true}) {
        std::optional<FaceSubstitute> face;
        if (korean) face.emplace(HangulFallbackFace());
        SetEnvironmentVariableW(kKoreanFaceVariable, korean ? L"1" : nullptr);
        for (int dpi : {96, 144, 192}) {
            SCOPED_TRACE(testing::Message() << dpi << (korean ? " dpi, a Korean face" : " dpi"));
            test::SystemScale::Set(static_cast<DWORD>(dpi));
            EXPECT_EQ(test::RunSelfAtScale(kScaleVariable, dpi, L"TextFitAtScale.*"), 0);
        }
    }
    SetEnvironmentVariableW(kKoreanFaceVariable, nullptr);
}

} // namespace tulma
