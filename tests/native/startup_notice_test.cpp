// The start-up box's text over an in-memory registry: what a start could
// not read is named once, at the first start that finds it; a later start
// names only what is new, also after the list was saved with its kept
// entries; what is mended and comes back is named again; a registry error
// is named every time.
#include "support/MemoryHive.h"
#include "settings/OwnDaysStore.h"
#include "settings/SettingsStore.h"
#include "settings/StartupNotice.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

const std::wstring kGood = L"lunar\t08-15\t0\t어머니 생신\t1";
const std::wstring kFeb30 = L"solar\t02-30\t0\t없는 날\t-";
const std::wstring kUnknownKind = L"weekly\tMO\t0\t운동\t1";

// One start: the list and the settings as stored now, the box's text.
std::wstring Start(MemoryHive& hive, const std::vector<std::wstring>& unreadSettings = {}) {
    return StartupNotice(hive, unreadSettings, LoadOwnDays(hive));
}

void StoreList(MemoryHive& hive, const std::vector<std::wstring>& lines) {
    std::wstring list = L"TulmaCalendar days 2";
    for (const std::wstring& line : lines)
        list += L"\n" + line;
    hive.Put(kOwnDaysKey, kOwnDaysValue, RegString(list));
}

std::wstring Skipped(int number, const wchar_t* name, const std::wstring& fault) {
    return L"기념일 목록의 " + std::to_wstring(number) + L"번째 항목(" + name +
           L")을 읽을 수 없어 건너뜁니다: " + fault;
}

const std::wstring kKept = L"\r\n\r\n읽지 못한 항목은 지우지 않고 저장된 그대로 보관합니다. 환경 "
                           L"설정의 기념일 목록 끝에서 지울 수 있습니다.";
const std::wstring kFeb30Fault = L"양력 2월은 1일부터 29일까지입니다.";
const std::wstring kKindFault = L"날짜의 종류를 알 수 없습니다.";

TEST(StartupNotice, WhatCannotBeReadIsNamedOnceAndOnlyWhatIsNew) {
    MemoryHive hive;
    hive.Put(kSettingsKey, L"colYear", RegString(L"red"));
    StoreList(hive, {kGood, kFeb30});
    const struct {
        const char* step;
        std::function<void()> change;
        std::vector<std::wstring> unreadSettings;
        std::wstring message;
    } steps[] = {
        {"the first start",
         [] {},
         {L"colYear"},
         L"읽을 수 없는 설정을 기본값으로 바꿉니다: 연도 색상\r\n\r\n" +
             Skipped(2, L"없는 날", kFeb30Fault) + kKept},
        {"the same again", [] {}, {L"colYear"}, L""},
        {"the list saved with its kept entry",
         [&hive] {
             const OwnDaysLoad load = LoadOwnDays(hive);
             ASSERT_EQ(SaveOwnDays(hive, load.days, load.unreadLines), L"");
         },
         {L"colYear"},
         L""},
        {"a new damaged entry and setting",
         [&hive] {
             StoreList(hive, {kGood, kUnknownKind});
             const OwnDaysLoad load = LoadOwnDays(hive);
             ASSERT_EQ(load.unreadLines.size(), 1u);
             ASSERT_EQ(SaveOwnDays(hive, load.days, {{kFeb30, 2}, load.unreadLines[0]}), L"");
             hive.Put(kSettingsKey, L"is24Hour", RegString(L"maybe"));
         },
         {L"is24Hour", L"colYear"},
         L"읽을 수 없는 설정을 기본값으로 바꿉니다: 24시간제로 표시\r\n\r\n" +
             Skipped(3, L"운동", kKindFault) + kKept},
        {"the setting saved over, the first entry removed",
         [&hive] {
             hive.Put(kSettingsKey, L"colYear", RegDword(0xFF8080));
             hive.Put(kSettingsKey, L"is24Hour", RegString(L"TRUE"));
             StoreList(hive, {kGood, kUnknownKind});
         },
         {},
         L""},
        {"the same damage back",
         [&hive] {
             hive.Put(kSettingsKey, L"colYear", RegString(L"red"));
             StoreList(hive, {kGood, kUnknownKind, kFeb30});
         },
         {L"colYear"},
         L"읽을 수 없는 설정을 기본값으로 바꿉니다: 연도 색상\r\n\r\n" +
             Skipped(3, L"없는 날", kFeb30Fault) + kKept},
        {"another bad value of that setting",
         [&hive] { hive.Put(kSettingsKey, L"colYear", RegString(L"blue")); },
         {L"colYear"},
         L"읽을 수 없는 설정을 기본값으로 바꿉니다: 연도 색상"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        EXPECT_EQ(Start(hive, s.unreadSettings), s.message);
    }
    // Nothing damaged any more: nothing remembered.
    hive.Put(kSettingsKey, L"colYear", RegDword(0xFF8080));
    StoreList(hive, {kGood});
    EXPECT_EQ(Start(hive), L"");
    EXPECT_FALSE(hive.Get(kSettingsKey, kReportedDamageValue));
}

// A list of no known format is named once as a whole, and its lines, kept
// under a version-2 header after a save, are not named again one by one.
TEST(StartupNotice, AListOfNoKnownFormatIsNamedOnceBeforeAndAfterASave) {
    MemoryHive hive;
    hive.Put(kOwnDaysKey, kOwnDaysValue, RegString(L"오래된 목록\nsolar\t01-01\t0\t새해\t-"));
    EXPECT_EQ(Start(hive), L"기념일 목록의 형식을 알 수 없어 읽지 않았습니다." + kKept);
    const OwnDaysLoad load = LoadOwnDays(hive);
    ASSERT_EQ(SaveOwnDays(hive, load.days, load.unreadLines), L"");
    EXPECT_EQ(Start(hive), L"");
}

TEST(StartupNotice, ARegistryErrorIsNamedAtEveryStart) {
    MemoryHive hive;
    StoreList(hive, {kGood});
    hive.FailOpenForRead(kOwnDaysKey);
    for (int start = 0; start < 2; ++start)
        EXPECT_EQ(Start(hive), L"기념일 목록을 레지스트리에서 읽지 못했습니다.") << start;
}

} // namespace
} // namespace tulma
