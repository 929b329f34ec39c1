// The texts a user reads: every entry of the table in both languages, no
// Korean text in the sources outside it, and the patterns filled in each
// language.
#include "core/Texts.h"
#include "lunar/Holidays.h"
#include "lunar/KoreanCalendar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace tulma {
namespace {

namespace fs = std::filesystem;

bool HasHangul(std::wstring_view s) {
    for (wchar_t c : s)
        if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
            (c >= 0x3130 && c <= 0x318F))
            return true;
    return false;
}

// Sets the language for a test and puts Korean back after it.
class TextsTest : public ::testing::Test {
  protected:
    void TearDown() override { texts::SetLanguage(texts::Language::Korean); }
};

TEST_F(TextsTest, EveryEntryHasAKoreanAndAnEnglishForm) {
    ASSERT_GT(texts::kTableSize, 100u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < texts::kTableSize; ++i) {
        const texts::TableEntry& e = texts::kTable[i];
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second) << "listed twice";
        ASSERT_NE(e.text.korean, nullptr);
        ASSERT_NE(e.text.english, nullptr);
        EXPECT_NE(std::wstring_view(e.text.korean), L"");
        EXPECT_NE(std::wstring_view(e.text.english), L"");
        EXPECT_FALSE(HasHangul(e.text.english)) << "the English form is Korean";
    }
}

// Placeholders are {0}..{9}, numbered from 0 without a gap over both forms
// (a form may leave one out), so the count Format checks at each call is the
// number of things the text shows; a brace is never anything else.
TEST_F(TextsTest, EveryEntryNumbersItsPlaceholdersWithoutAGap) {
    std::size_t patterns = 0;
    for (std::size_t i = 0; i < texts::kTableSize; ++i) {
        const texts::TableEntry& e = texts::kTable[i];
        SCOPED_TRACE(e.name);
        std::set<int> used;
        for (const std::wstring_view form : {e.text.korean, e.text.english}) {
            for (std::size_t k = 0; k < form.size(); ++k) {
                if (form[k] == L'}') ADD_FAILURE() << "a '}' outside a placeholder";
                if (form[k] != L'{') continue;
                if (k + 2 < form.size() && form[k + 1] >= L'0' && form[k + 1] <= L'9' &&
                    form[k + 2] == L'}') {
                    used.insert(form[k + 1] - L'0');
                    k += 2;
                } else {
                    ADD_FAILURE() << "a '{' that is not a placeholder";
                }
            }
        }
        EXPECT_EQ(e.arguments, used.size());
        if (used.empty()) continue;
        EXPECT_EQ(*used.rbegin() + 1, static_cast<int>(used.size())) << "a gap";
        ++patterns;
    }
    EXPECT_GT(patterns, 40u);
}

// The formatter fills each placeholder, as often and in whatever order a form
// names it, with a text or a whole number.
TEST_F(TextsTest, FormatFillsEachPlaceholder) {
    EXPECT_EQ(texts::FormatIn(texts::Language::Korean, texts::kLunarLineLeapMonth, 2033, L"11", 1u),
              L"(음력 : 2033.윤11.1)");
    EXPECT_EQ(texts::FormatIn(texts::Language::English, texts::kSexagenaryDay, L"壬寅", L"임인",
                              std::wstring(L"Imin")),
              L"Day 壬寅 (Imin)");
    EXPECT_EQ(texts::FormatIn(texts::Language::English, texts::kMoreProblems, std::size_t{55}),
              L"and 55 more");
    EXPECT_EQ(texts::FormatIn(texts::Language::Korean, texts::kOk), L"확인");
}

// A Korean string literal anywhere else in the program is a text that the
// table lacks, so it has no English form. The files allowed here keep data
// with both forms side by side or a name that is not a text.
TEST_F(TextsTest, NoKoreanTextInTheSourcesOutsideTheTable) {
    const fs::path root = TULMA_SOURCE_DIR;
    const std::set<std::string> allowed = {
        "core/TextTable.inc",
        "lunar/Holidays.cpp",       // holiday names, each with its English name
        "lunar/KoreanCalendar.cpp", // solar-term names, each with its English name
        "lunar/ModelEngine.cpp",    // the classic engine's naming tables (data)
        // Its sexagenary tables (data), the readings beside the romanizations.
        "lunar/SexagenaryNames.cpp",
        // Font faces ("굴림", "맑은 고딕"): names, not texts.
        "win32/base/Font.cpp", "win32/dialogs/AboutBox.cpp", "win32/dialogs/DialogArt.cpp"};
    ASSERT_TRUE(fs::is_directory(root)) << root;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        const std::string ext = p.extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".inc" && ext != ".rc") continue;
        const std::string relative = p.lexically_relative(root).generic_string();
        if (allowed.count(relative)) continue;
        ++files;
        std::ifstream in(p, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        // Only string and character literals count; comments are skipped.
        int line = 1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\n') ++line;
            if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
                while (i < text.size() && text[i] != '\n')
                    ++i;
                ++line;
            } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
                for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                    if (text[i] == '\n') ++line;
                ++i;
            } else if (c == '"' || c == '\'') {
                std::string literal;
                for (++i; i < text.size() && text[i] != c; ++i) {
                    if (text[i] == '\\') literal += text[i++];
                    literal += text[i];
                }
                // Hangul syllables and jamo are 3-byte UTF-8 from U+1100 to U+D7A3;
                // checked on the decoded text.
                std::wstring wide;
                for (std::size_t k = 0; k < literal.size(); ++k) {
                    const auto b = static_cast<unsigned char>(literal[k]);
                    if ((b & 0xF0) == 0xE0 && k + 2 < literal.size()) {
                        wide += static_cast<wchar_t>(
                            ((b & 0x0F) << 12) |
                            ((static_cast<unsigned char>(literal[k + 1]) & 0x3F) << 6) |
                            (static_cast<unsigned char>(literal[k + 2]) & 0x3F));
                        k += 2;
                    }
                }
                EXPECT_FALSE(HasHangul(wide))
                    << relative << ":" << line << ": " << literal
                    << " (put it in core/TextTable.inc with its English form)";
            }
        }
    }
    EXPECT_GT(files, 50);
}

TEST_F(TextsTest, TheLanguageSwitchPicksTheForm) {
    EXPECT_EQ(texts::CurrentLanguage(), texts::Language::Korean);
    EXPECT_STREQ(texts::kOk, L"확인");
    texts::SetLanguage(texts::Language::English);
    EXPECT_STREQ(texts::kOk, L"OK");
    EXPECT_STREQ(texts::kMenuOptions, L"Options");
    texts::SetLanguage(texts::Language::Korean);
    EXPECT_STREQ(texts::kMenuOptions, L"환경 설정");
}

TEST_F(TextsTest, PatternsInBothLanguages) {
    struct Case {
        texts::Language language;
        std::wstring got;
        const wchar_t* expected;
    };
    auto in = [](texts::Language l, auto make) {
        texts::SetLanguage(l);
        return make();
    };
    const auto ko = texts::Language::Korean;
    const auto en = texts::Language::English;
    const Case cases[] = {
        {ko, in(ko, [] { return texts::OpacityCaption(200); }), L"불투명도 (78%)"},
        {en, in(en, [] { return texts::OpacityCaption(200); }), L"Opacity (78%)"},
        {ko, in(ko, [] { return texts::OpacityCaption(255); }), L"불투명도 (100%)"},
        {ko, in(ko, [] { return texts::OpacityCaption(10); }), L"불투명도 (4%)"},
        {en, in(en, [] { return texts::Format(texts::kKeyNotOpenedForRead, L"Software\\T"); }),
         L"Unable to open key \"Software\\T\" for reading"},
        {en, in(en, [] { return texts::Format(texts::kKeyNotOpenedForWrite, L"Software\\T"); }),
         L"Unable to open key \"Software\\T\" for writing"},
        {ko,
         in(ko, [] { return texts::Format(texts::kWallpaperSaved, L"C:\\P\\TulmaCalendar.bmp"); }),
         L"달력을 합성한 바탕화면을 저장했습니다.\r\nC:\\P\\TulmaCalendar.bmp"},
        {ko, in(ko, [] { return texts::DateWithWeekday(2026, 9, 25, 5); }),
         L"2026년 9월 25일 금요일"},
        {en, in(en, [] { return texts::DateWithWeekday(2026, 9, 25, 5); }),
         L"Friday, September 25, 2026"},
        {ko, in(ko, [] { return texts::LunarMonthDay(6, 1, true); }), L"음력 윤6월 1일"},
        {en, in(en, [] { return texts::LunarMonthDay(6, 1, true); }), L"Lunar leap month 6, day 1"},
        {ko, in(ko, [] { return texts::Format(texts::kSexagenaryDay, L"壬寅", L"임인", L"Imin"); }),
         L"임인(壬寅)일"},
        {en, in(en, [] { return texts::Format(texts::kSexagenaryDay, L"壬寅", L"임인", L"Imin"); }),
         L"Day 壬寅 (Imin)"},
        {ko, in(ko, [] { return texts::Format(texts::kOwnDayEntrySkipped, 2, L"x"); }),
         L"기념일 목록의 2번째 항목을 읽을 수 없어 건너뜁니다: x"},
        {ko,
         in(ko, [] { return texts::Format(texts::kOwnDayNamedEntrySkipped, 2, L"x", L"제사"); }),
         L"기념일 목록의 2번째 항목(제사)을 읽을 수 없어 건너뜁니다: x"},
        {en, in(en, [] { return texts::Format(texts::kKeyNotCreated, L"Software\\T"); }),
         L"Unable to create key 'Software\\T'"},
        {ko, in(ko, [] { return texts::Format(texts::kKeyNotCreated, L"Software\\T"); }),
         L"레지스트리 키 'Software\\T'을(를) 만들 수 없습니다."},
        {en, in(en, [] { return texts::SolarDayRange(2, 29); }), L"February has days 1 to 29."},
        {ko,
         in(ko,
            [] {
                return texts::Format(texts::kPictureWithoutReader, L"a.pcx",
                                     texts::Format(texts::kFileWithExtension, L"pcx"));
            }),
         L"그림 \"a.pcx\"을(를) 열 수 없습니다: .pcx 파일을 읽을 수 없습니다."},
        {en,
         in(en,
            [] {
                return texts::Format(texts::kPictureWithoutReader, L"a",
                                     texts::kFileWithoutExtension);
            }),
         L"Cannot open the picture \"a\": this program cannot read a file without an "
         L"extension."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

// Captions and labels as the user reads them, in both languages.
TEST_F(TextsTest, CaptionsSayWhatTheyMean) {
    const struct {
        texts::Text text;
        const wchar_t *korean, *english;
    } cases[] = {
        {texts::kMenuAbout, L"프로그램 정보", L"About"},
        {texts::kAboutCaption, L"프로그램 정보", L"About"},
        {texts::kSwitchStayOnTopCaption, L"항상 위에 표시", L"Always on top"},
        {texts::kSwitchShowOnDesktopCaption, L"바탕화면 보기에서도 표시",
         L"Keep on the desktop when it is shown"},
        {texts::kMenuHideWidget, L"위젯 숨기기", L"Hide the widget"},
        {texts::kMenuShowWidget, L"위젯 보이기", L"Show the widget"},
        {texts::kHintClock, L"시간 표시", L"Show the time"},
        {texts::kHintHideClock, L"시간 숨기기", L"Hide the time"},
        {texts::kHintCalendar, L"달력 표시", L"Show the calendar"},
        {texts::kHintHideCalendar, L"달력 숨기기", L"Hide the calendar"},
        {texts::kYearSuffix, L"년", L"Year"},
        {texts::kMonthSuffix, L"월", L"Month"},
        {texts::kDaySuffix, L"일", L"Day"},
        {texts::kDayOff, L"쉬는 날", L"Day off"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.text.korean, c.korean);
        EXPECT_STREQ(c.text.english, c.english);
    }
    // The opacity is "불투명도", never "투명도" (transparency), anywhere.
    for (std::size_t i = 0; i < texts::kTableSize; ++i) {
        const std::wstring_view korean = texts::kTable[i].text.korean;
        for (auto at = korean.find(L"투명도"); at != korean.npos;
             at = korean.find(L"투명도", at + 1))
            EXPECT_TRUE(at > 0 && korean[at - 1] == L'불') << texts::kTable[i].name;
    }
}

// The composer speaks calmly: no sentence of its messages ends in "!".
TEST_F(TextsTest, ComposerSentencesEndWithoutExclamationMarks) {
    const texts::Text composer[] = {texts::kComposerHelp,     texts::kNoWallpaper,
                                    texts::kWallpaperMissing, texts::kWallpaperSaved,
                                    texts::kWallpaperKept,    texts::kNoDesktopObject};
    for (const texts::Text& t : composer)
        for (const wchar_t* form : {t.korean, t.english}) {
            EXPECT_EQ(std::wstring_view(form).find(L'!'), std::wstring_view::npos) << form;
        }
    EXPECT_STREQ(texts::kNoWallpaper.korean,
                 L"바탕화면 이미지를 사용하고 있지 않습니다.\r\n"
                 L"열기 버튼을 클릭해서 바탕화면으로 사용할 이미지를 먼저 선택하세요.");
}

// The about box's notice keeps its shape in both languages: twelve lines,
// the seventh empty, the site named twice.
TEST_F(TextsTest, AboutNoticeHasTwelveLinesInBothLanguages) {
    for (const auto language : {texts::Language::Korean, texts::Language::English}) {
        texts::SetLanguage(language);
        const std::wstring notice = texts::Format(texts::kAboutNotice, L"example.org");
        std::vector<std::wstring> lines;
        std::wstringstream in(notice);
        for (std::wstring line; std::getline(in, line, L'\n');)
            lines.push_back(line);
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[6], L"\r");
        EXPECT_NE(lines[0].find(L"example.org"), std::wstring::npos);
        EXPECT_NE(lines[8].find(L"example.org"), std::wstring::npos);
    }
}

// Every name a holiday of the supported years can have, and every solar
// term, has an English form of its own.
TEST_F(TextsTest, HolidaysAndSolarTermsHaveEnglishNames) {
    std::set<std::wstring> names;
    for (int year = HolidaysFirstYear; year <= 2040; ++year)
        for (const Holiday& h : PublicHolidays(year))
            names.insert(h.name);
    for (int year : {2100, 2500, 2999})
        for (const Holiday& h : PublicHolidays(year))
            names.insert(h.name);
    ASSERT_GT(names.size(), 30u);
    for (const std::wstring& name : names) {
        const std::wstring english = HolidayEnglishName(name);
        EXPECT_FALSE(HasHangul(english)) << english;
        EXPECT_FALSE(english.empty());
    }
    for (int longitude = 0; longitude < 360; longitude += 15) {
        ASSERT_NE(SolarTermEnglishName(longitude), nullptr);
        EXPECT_FALSE(HasHangul(SolarTermEnglishName(longitude)));
    }
    EXPECT_EQ(SolarTermEnglishName(7), nullptr);

    struct Case {
        const wchar_t* korean;
        const wchar_t* english;
    };
    for (const Case& c :
         {Case{L"설날", L"Seollal"}, Case{L"대체공휴일(추석)", L"Substitute holiday (Chuseok)"},
          Case{L"3ㆍ1절", L"Independence Movement Day"},
          Case{L"부처님 오신 날", L"Buddha's Birthday"}, Case{L"임시공휴일", L"Temporary holiday"},
          Case{L"임시공휴일(대통령선거)", L"Temporary holiday (presidential election)"},
          Case{L"한글날", L"Hangeul Day"}, Case{L"노동절", L"Labor Day"}})
        EXPECT_EQ(HolidayEnglishName(c.korean), c.english);
    EXPECT_STREQ(SolarTermEnglishName(285), L"Minor Cold");
    EXPECT_STREQ(SolarTermEnglishName(270), L"Winter Solstice");
}

} // namespace
} // namespace tulma
