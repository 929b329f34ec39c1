// The language the real program starts in. Without settings it follows the
// Windows display language (Korean Windows: Korean, any other: English); a
// stored choice ("isEnglish") wins over it, and the program saves what it chose.
#include "win/RunningProgram.h"

#include <gtest/gtest.h>

#include <optional>

namespace tulma {
namespace {

std::optional<std::wstring> StoredEnglishSwitch() {
    wchar_t text[16] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"isEnglish", RRF_RT_REG_SZ, nullptr, text,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

void StoreEnglishSwitch(const wchar_t* value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"isEnglish", REG_SZ, value,
                    static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

// The test runs in the same Windows session as the program, so the session's
// display language tells which language the first start must choose.
TEST(AppLanguage, FirstStartFollowsTheWindowsDisplayLanguage) {
    const bool koreanWindows = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KOREAN;
    struct Case {
        const char* name;
        const wchar_t* stored; // null: no settings at all
        const wchar_t* expected;
    } cases[] = {
        {"nothing stored", nullptr, koreanWindows ? L"FALSE" : L"TRUE"},
        {"Korean stored", L"FALSE", L"FALSE"},
        {"English stored", L"TRUE", L"TRUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ForgetProgramRegistry();
        if (c.stored) StoreEnglishSwitch(c.stored);
        {
            test::RunningProgram program(test::ProgramUnderTest());
            ASSERT_TRUE(program.Started());
            ASSERT_TRUE(program.WaitForWindows(20000));
            PostMessageW(program.Window(test::RunningProgram::kMainWindowClass), WM_CLOSE, 0, 0);
            ASSERT_EQ(program.WaitForExit(20000), 0);
        }
        EXPECT_EQ(StoredEnglishSwitch(), std::optional<std::wstring>(c.expected));
    }
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
