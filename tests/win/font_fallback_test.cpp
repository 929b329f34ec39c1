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

// One builder fills every font record: what is asked is what the font has,
// and a record read back asks for the same font again.
TEST(FontRecord, AskedFieldsReachTheFontAndReadBack) {
    FontSpec plain;
    FontSpec turned;
    turned.face = L"Tahoma";
    turned.height = 13;
    turned.bold = turned.italic = true;
    turned.escapement = turned.orientation = 900;
    turned.pitch = VARIABLE_PITCH;
    FontSpec cell;
    cell.face = L"Arial";
    cell.height = -20; // a cell height
    cell.width = 7;
    cell.underline = cell.strikeOut = true;
    cell.pitch = FIXED_PITCH;
    cell.charset = HANGUL_CHARSET;
    for (const FontSpec& wanted : {plain, turned, cell}) {
        SCOPED_TRACE(testing::PrintToString(wanted.face));
        const LOGFONTW asked = LogFontOf(wanted);
        GdiFont font(CreateFontIndirectW(&asked));
        LOGFONTW got{};
        ASSERT_NE(GetObjectW(font.Get(), sizeof got, &got), 0);
        EXPECT_STREQ(got.lfFaceName, wanted.face.c_str());
        EXPECT_EQ(got.lfHeight, -wanted.height);
        EXPECT_EQ(got.lfWidth, wanted.width);
        EXPECT_EQ(got.lfEscapement, wanted.escapement);
        EXPECT_EQ(got.lfOrientation, wanted.orientation);
        EXPECT_EQ(got.lfWeight, wanted.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(got.lfItalic != 0, wanted.italic);
        EXPECT_EQ(got.lfUnderline != 0, wanted.underline);
        EXPECT_EQ(got.lfStrikeOut != 0, wanted.strikeOut);
        EXPECT_EQ(got.lfCharSet, wanted.charset);
        EXPECT_EQ(got.lfPitchAndFamily, wanted.pitch);

        const FontSpec back = FontSpecOf(got);
        EXPECT_EQ(back.face, wanted.face);
        EXPECT_EQ(back.height, wanted.height < 0 ? -wanted.height : wanted.height);
        EXPECT_EQ(back.bold, wanted.bold);
        EXPECT_EQ(back.italic, wanted.italic);
        EXPECT_EQ(back.underline, wanted.underline);
        EXPECT_EQ(back.strikeOut, wanted.strikeOut);
        EXPECT_EQ(back.charset, wanted.charset);
    }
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
