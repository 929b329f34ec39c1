// Fonts keep the asked face for text it can show and fall back to a face
// with Hangul for Korean text the asked face cannot show.
#include "win32/base/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace tulma {
namespace {

TEST(FontFallback, KoreanTextGetsAFaceThatHasItsGlyphs) {
    struct Case {
        FontSpec wanted;
        const wchar_t* text;
    } cases[] = {
        {FontSpec{L"MS Sans Serif", 11}, L"환경 설정"},
        {FontSpec{L"MS Sans Serif", 11, true}, L"기본값"},
        {FontSpec{L"굴림", 12, false, false, false, HANGUL_CHARSET}, L"등록 정보"},
        {FontSpec{L"MS Sans Serif", 11}, L"Tulma Calendar"},
    };
    for (const Case& c : cases) {
        GdiFont font = CreateFontFor(c.wanted, c.text);
        ASSERT_TRUE(font);
        EXPECT_TRUE(FontHasGlyphs(font.Get(), c.text))
            << testing::PrintToString(FaceNameOf(font.Get()));
    }
}

TEST(FontFallback, LatinTextKeepsTheAskedFace) {
    GdiFont asked = CreateFontFor(FontSpec{L"Comic Sans MS", 29, true, true}, L"Tulma Calendar");
    LOGFONTW lf{};
    ASSERT_NE(GetObjectW(asked.Get(), sizeof lf, &lf), 0);
    EXPECT_STREQ(lf.lfFaceName, L"Comic Sans MS");
    EXPECT_EQ(lf.lfHeight, -29);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
}

TEST(FontFallback, AFaceWithoutHangulIsToldApart) {
    // Wine's and Windows' bitmap "MS Sans Serif" has no Hangul.
    LOGFONTW lf{};
    lf.lfHeight = -11;
    const wchar_t face[] = L"MS Sans Serif";
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    HFONT plain = CreateFontIndirectW(&lf);
    EXPECT_TRUE(FontHasGlyphs(plain, L"Tulma"));
    EXPECT_FALSE(FontHasGlyphs(plain, L"환경"));
    DeleteObject(plain);
}

} // namespace
} // namespace tulma
