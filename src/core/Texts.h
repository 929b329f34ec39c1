// Every text the program shows a user, in one place: captions, hints,
// messages and the words the calendar draws. A second language is added here
// alone. Registry names, the names of holidays (as the regulation writes
// them) and the lunar engine's naming tables are data, not texts, and stay
// with their code.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tulma::texts {

// --- The calendar and the clock as they are drawn
inline constexpr std::array<const wchar_t*, 12> kMonthNamesEnglish = {
    L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun", L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
inline constexpr wchar_t kMonthSuffix[] = L"월"; // "3월"
// Weekday headers, Sunday first.
inline constexpr std::array<const wchar_t*, 7> kWeekdaysKorean = {L"일", L"월", L"화", L"수",
                                                                  L"목", L"금", L"토"};
inline constexpr std::array<const wchar_t*, 7> kWeekdaysEnglish = {L"Su", L"Mo", L"Tu", L"We",
                                                                   L"Th", L"Fr", L"Sa"};
inline constexpr wchar_t kLunarLineOpen[] = L"(음력 : "; // "(음력 : 2024.01.05)"
inline constexpr wchar_t kLunarLineClose[] = L")";
// The clock's 12-hour marks, read top to bottom: 오전/오후 or am/pm.
inline constexpr wchar_t kMarkKoreanFirst[] = L"오";
inline constexpr wchar_t kMarkKoreanMorning[] = L"전";
inline constexpr wchar_t kMarkKoreanAfternoon[] = L"후";
inline constexpr wchar_t kMarkEnglishMorning[] = L"a";
inline constexpr wchar_t kMarkEnglishAfternoon[] = L"p";
inline constexpr wchar_t kMarkEnglishLast[] = L"m";

// --- The calendar window's buttons (hints) and menu
inline constexpr std::array<const wchar_t*, 7> kCalendarButtonHints = {
    L"메뉴", L"시간 표시", L"위치 이동", L"달력 표시", L"종료", L"이전 달", L"다음 달"};
inline constexpr wchar_t kMenuCompose[] = L"바탕화면에 달력 합성";
inline constexpr wchar_t kMenuOptions[] = L"환경 설정";
inline constexpr wchar_t kMenuHelp[] = L"도움말";
inline constexpr wchar_t kMenuCommunity[] = L"Tulma Utility 카페에 가기";
inline constexpr wchar_t kMenuAbout[] = L"등록 정보";
inline constexpr wchar_t kMenuExit[] = L"종료";
inline constexpr wchar_t kMenuBarCaption[] = L"Tulma Calendar";

// --- Buttons every dialog shares
inline constexpr wchar_t kOk[] = L"확인";
inline constexpr wchar_t kCancel[] = L"취소";

// --- The options dialog
inline constexpr wchar_t kOptionsCaption[] = L"환경 설정";
inline constexpr wchar_t kOptionsDefaults[] = L"기본값";
inline constexpr wchar_t kOptionsDefaultsHint[] =
    L"처음 설치 되었을때의 설정값으로 모든 설정값을 되돌려줍니다.";
struct OptionsPageTexts {
    const wchar_t* button;
    const wchar_t* buttonHint;
    const wchar_t* title;
    const wchar_t* description;
};
inline constexpr OptionsPageTexts kBasicPage = {
    L"기본 환경", L"본 프로그램이 실행될때 사용하는 기본적인 환경값을 설정합니다.", L"기본 설정",
    L"본 프로그램이 실행될때 사용하는 기본적인 환경값을 설정합니다."};
inline constexpr OptionsPageTexts kColourPage = {
    L"색 설정", L"각각의 표기에 사용 할 색상을 선택합니다", L"색 설정",
    L"각각의 표기에 사용 할 색상을 선택합니다."};
struct CaptionAndHint {
    const wchar_t* caption;
    const wchar_t* hint; // lines separated by '\n'
};
inline constexpr CaptionAndHint kSwitchEnglish = {
    L"모든 표기를 영문으로 사용합니다.",
    L"시간과 달력에 표기되는 모든 표기법을 영문으로 표기합니다."};
inline constexpr CaptionAndHint kSwitch24Hour = {
    L"시간 표시를 24시간 형식으로 표기",
    L"시간 표시를 24시간 형식으로 표시 하거나 PM/AM 형식으로 표시하게 해줍니다."};
inline constexpr CaptionAndHint kSwitchStayOnTop = {
    L"항상 상위에 위치", L"항상 다른 윈도우 보다 상위에 위치하도록 합니다."};
inline constexpr CaptionAndHint kSwitchShowTaskbar = {
    L"상태 표시줄에 표시하기", L"상태 표시줄(테스크바)에 Tulma Calendar 를 표시 합니다."};
inline constexpr CaptionAndHint kSwitchAutoToday = {
    L"현재 날짜로 자동 복귀", L"이전 달, 다음 달 버튼을 눌러 각각의 달력을 검색한 후 일정 시간이\n"
                              L"지나면 달력을 현재 날짜로 자동 복귀시켜 보여줍니다."};
inline constexpr CaptionAndHint kSwitchOutline = {
    L"모든 문자에 외각선 사용", L"사용되는 모든 글자의 외곽선에 1Pixel 의 외곽선을 나타내서 \n"
                                L"보다 선명하게  글자를 알아볼 수 있도록 해줍니다."};
inline constexpr CaptionAndHint kSwitchAutoStartUp = {L"윈도우 시작 시 자동 실행",
                                                      L"윈도우 시작 시 자동으로 실행되게 합니다."};
inline constexpr CaptionAndHint kSwitchHolidays = {
    L"공휴일을 일요일 색으로 표시",
    L"설날, 추석 같은 공휴일과 쉬는 날로 정한 기념일을\n일요일과 같은 색으로 표시합니다."};
inline constexpr wchar_t kTemplateLabel[] = L"템플릿 색상 선택";
inline constexpr std::array<const wchar_t*, 6> kTemplateNames = {
    L"(사용 안함)", L"그림자", L"노을빛", L"초원", L"파스텔", L"하늘빛"};
inline constexpr wchar_t kColourAmPm[] = L"AM/PM 표시 색상 선택";
inline constexpr wchar_t kColourTime[] = L"시간 표시 색상 선택";
inline constexpr wchar_t kColourYear[] = L"년도 표시 색상 선택";
inline constexpr wchar_t kColourMonth[] = L"월 표시 색상 선택";
inline constexpr wchar_t kColourWeekday[] = L"평일 표시 색상 선택";
inline constexpr wchar_t kColourSaturday[] = L"토요일 표시 색상 선택";
inline constexpr wchar_t kColourSunday[] = L"일요일 표시 색상 선택";
inline constexpr wchar_t kColourToday[] = L"금일 표시 색상 선택";
inline constexpr wchar_t kColourLunar[] = L"음력 표시 색상 선택";
inline constexpr wchar_t kColourOwnDay[] = L"기념일 표시 색상 선택";
inline constexpr wchar_t kColourButton[] = L"...";
inline constexpr OptionsPageTexts kOwnDaysPage = {
    L"기념일", L"음력 생신, 제사처럼 해마다 돌아오는 날을 정합니다.", L"기념일",
    L"해마다 양력이나 음력으로 돌아오는 날과 한 번뿐인 날을 정하고 다른 달력으로 내보냅니다."};
inline constexpr wchar_t kOwnDayAdd[] = L"추가";
inline constexpr wchar_t kOwnDayChange[] = L"변경";
inline constexpr wchar_t kOwnDayRemove[] = L"삭제";
inline constexpr wchar_t kOwnDaysExport[] = L"내보내기";
inline constexpr wchar_t kOwnDayNameLabel[] = L"이름";
inline constexpr wchar_t kOwnDayKindLabel[] = L"종류";
inline constexpr wchar_t kOwnDayDateLabel[] = L"날짜";
inline constexpr wchar_t kOwnDaySolar[] = L"양력";
inline constexpr wchar_t kOwnDayLunar[] = L"음력";
inline constexpr wchar_t kOwnDayOnce[] = L"한 번";
inline constexpr wchar_t kOwnDayLeapMonth[] = L"윤달";
inline constexpr wchar_t kYearSuffix[] = L"년";
inline constexpr wchar_t kDaySuffix[] = L"일"; // the month's is kMonthSuffix
inline constexpr wchar_t kOwnDaysExportTitle[] = L"기념일 내보내기";
inline constexpr wchar_t kOwnDaysExportFilter[] = L"iCalendar (*.ics)|*.ics";
// "투명도 (255)"
std::wstring OpacityCaption(int position);

// --- The about box
inline constexpr wchar_t kAboutCaption[] = L"등록 정보";
inline constexpr wchar_t kProgramName[] = L"Tulma Calendar";
inline constexpr wchar_t kRights[] = L"Copyright (C) Tulma Utility";
inline constexpr wchar_t kCommunityName[] = L"Tulma Utility 네이버 카페";
inline constexpr wchar_t kCommunityPictureTitle[] = L"Tulma Utility";
inline constexpr wchar_t kCommunityPictureSubtitle[] = L"커뮤니티 카페";
// The notice: twelve lines, the seventh empty; `host` is the maker's site.
std::wstring AboutNotice(std::wstring_view host);

// --- The wallpaper composer
inline constexpr wchar_t kComposerCaption[] = L"바탕화면에 달력 합성";
inline constexpr wchar_t kComposerOpen[] = L"열기";
inline constexpr wchar_t kComposerHelp[] =
    L"* 달력을 클릭 하신 후 합성 시킬 위치로 이동시키고 확인 버튼을 클릭 하시면 합성 됩니다.";
inline constexpr wchar_t kComposerOpenFilter[] =
    L"All (*.gif;*.png;*.pcx;*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.png;*.pcx;*.gif;*.jpg;*.jpeg;*.bmp|"
    L"CompuServe GIF Image (*.gif)|*.gif|Portable Network Graphics (*.png)|*.png|PCX Image "
    L"(*.pcx)|*.pcx|"
    L"CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
    L"(*.jpeg)|*.jpeg|"
    L"Bitmaps (*.bmp)|*.bmp";
inline constexpr wchar_t kNoWallpaper[] =
    L"바탕화면 이미지를 사용하고 있지 않습니다!\r\n열기 버튼을 클릭해서 바탕화면으로 사용할 "
    L"이미지를 먼져 선택 하세요!";
inline constexpr wchar_t kWallpaperMissing[] =
    L"바탕화면 이미지를 찾을 수 없습니다!\r\n열기 버튼을 클릭해서 바탕화면으로 사용할 이미지를 "
    L"먼져 선택 하세요!";
inline constexpr wchar_t kWallpaperKept[] = L"바탕화면은 바뀌지 않았습니다.";
inline constexpr wchar_t kNoDesktopObject[] =
    L"윈도우 셸의 바탕화면 개체(IActiveDesktop)를 쓸 수 없습니다.";

// --- Pictures and files
std::wstring PictureWithoutReader(std::wstring_view path, std::wstring_view extension);
std::wstring PictureNotFound(std::wstring_view path);
std::wstring PictureDamaged(std::wstring_view path);
std::wstring PictureWithoutImaging(std::wstring_view path);
std::wstring PictureTooLargeToCompose(std::wstring_view path, std::uint32_t width,
                                      std::uint32_t height);
std::wstring PictureTooBigForMemory(std::wstring_view path);
std::wstring EmptyPictureNotSaved(std::wstring_view target);
std::wstring FileNotCreated(std::wstring_view target);
std::wstring FileNotWritten(std::wstring_view target);
std::wstring FileNotReplaced(std::wstring_view target);
std::wstring FileNotOpened(std::wstring_view path);
std::wstring FileNotABitmap(std::wstring_view path);

// --- Files written whole (core/AtomicFile.h); `shown` is the file's name
std::wstring WholeFileNotCreated(std::wstring_view shown);
std::wstring WholeFileNotWritten(std::wstring_view shown);
std::wstring WholeFileNotReplaced(std::wstring_view shown);

// --- Dates as the user reads them
std::wstring MonthDay(int month, int day);                      // "9월 25일"
std::wstring YearMonthDay(int year, int month, int day);        // "2026년 5월 1일"
std::wstring SolarMonthDay(int month, int day);                 // "양력 9월 25일"
std::wstring LunarMonthDay(int month, int day, bool leapMonth); // "음력 윤6월 1일"
// "2026년 9월 25일 금요일"; the weekday's name comes from the lunar engine's tables.
std::wstring DateWithWeekday(int year, int month, int day, std::wstring_view weekday);
std::wstring SexagenaryDay(std::wstring_view ganji); // "壬寅일"
inline constexpr wchar_t kNameSeparator[] = L", ";   // names of one day in a line

// --- The user's own days: the editor's checks
inline constexpr wchar_t kOwnDayNameMissing[] = L"이름을 입력하세요.";
std::wstring OwnDayNameTooLong(std::size_t maxLength);
inline constexpr wchar_t kLeapMonthOnlyLunar[] = L"윤달은 음력 날짜에만 있습니다.";
inline constexpr wchar_t kOwnDayYearRange[] = L"연도는 1년부터 9999년까지입니다.";
inline constexpr wchar_t kOwnDayMonthRange[] = L"달은 1월부터 12월까지입니다.";
inline constexpr wchar_t kLunarDayRange[] = L"음력 날짜는 1일부터 30일까지입니다.";
std::wstring SolarDayRange(int month, int lastDay); // "양력 2월은 1일부터 29일까지입니다."
std::wstring DateDayRange(int year, int month, int lastDay); // "2026년 2월은 ..."
inline constexpr wchar_t kDayOff[] = L"쉬는 날";
inline constexpr wchar_t kReminderLeadRange[] = L"알림은 없음, 당일, 1일 전, 3일 전, 7일 전 중 하나입니다.";

// --- The options page of the user's own days
// A line of the list: "어머니 생신 - 음력 8월 15일", "... (쉬는 날)".
std::wstring OwnDayListLine(std::wstring_view name, std::wstring_view date, bool dayOff);
// The selected day's next occurrence: "다음 날짜: 2026년 9월 25일 금요일".
std::wstring NextOccurrence(std::wstring_view date);
inline constexpr wchar_t kNoNextOccurrence[] = L"다음 날짜: 없음";
inline constexpr wchar_t kOwnDaysExportFileName[] = L"TulmaCalendar 기념일.ics";
inline constexpr wchar_t kReminderLabel[] = L"알림";
// In the order of the leads: none, on the day, 1, 3 and 7 days before.
inline constexpr std::array<const wchar_t*, 5> kReminderChoices = {L"없음", L"당일", L"1일 전",
                                                                   L"3일 전", L"7일 전"};
inline constexpr wchar_t kReminderTimeLabel[] = L"알림 시각";
inline constexpr wchar_t kReminderTimeUnreadable[] =
    L"알림 시각은 00:00부터 23:59까지, 시:분으로 입력하세요.";
inline constexpr wchar_t kSwitchHolidayReminder[] = L"공휴일 전날 알림";

// --- Reminders, shown as notifications
inline constexpr wchar_t kReminderTimeRange[] = L"알림 시각은 00:00부터 23:59까지입니다.";
// "어머니 생신 · 음력 3월 15일"
std::wstring ReminderTitle(std::wstring_view name, std::wstring_view date);
// "설날 전날 · 공휴일"
std::wstring HolidayReminderTitle(std::wstring_view names);
// "오늘 · 2027년 4월 21일 수요일", "내일 · ...", "3일 뒤 · ... · 쉬는 날"
std::wstring ReminderText(int daysAhead, std::wstring_view date, bool dayOff);

// --- The user's own days in the registry: why an entry was skipped
inline constexpr wchar_t kEntryFieldCount[] = L"칸의 수가 맞지 않습니다.";
inline constexpr wchar_t kEntryKindUnknown[] = L"날짜의 종류를 알 수 없습니다.";
inline constexpr wchar_t kEntryDateUnreadable[] = L"날짜를 읽을 수 없습니다.";
inline constexpr wchar_t kEntryDayOffUnreadable[] = L"쉬는 날 표시를 읽을 수 없습니다.";
inline constexpr wchar_t kEntryBadEscape[] = L"이름에 잘못된 \\ 표시가 있습니다.";
inline constexpr wchar_t kEntryNameEmpty[] = L"이름이 비어 있습니다.";
inline constexpr wchar_t kEntryReminderUnreadable[] = L"알림 날짜를 읽을 수 없습니다.";
// ... and what became of the list
inline constexpr wchar_t kOwnDaysFormatUnknown[] =
    L"기념일 목록의 형식을 알 수 없어 읽지 않았습니다.";
inline constexpr wchar_t kOwnDaysFromNewerVersion[] =
    L"기념일 목록을 이 프로그램보다 새 버전이 저장해서, 읽을 수 있는 내용만 읽었습니다. "
    L"여기서 저장하면 나머지는 사라집니다.";
// `number` counts from 1; `shownName` is empty when the name could not be read.
std::wstring OwnDayEntrySkipped(int number, std::wstring_view shownName, std::wstring_view fault);
inline constexpr wchar_t kOwnDaysNotRead[] = L"기념일 목록을 레지스트리에서 읽지 못했습니다.";
inline constexpr wchar_t kOwnDaysNotText[] =
    L"기념일 목록의 값이 문자열이 아니어서 읽지 않았습니다.";
std::wstring OwnDayNotSaved(std::wstring_view shownName, std::wstring_view fault);
inline constexpr wchar_t kOwnDaysNotSaved[] =
    L"기념일 목록을 저장하지 못했습니다. 저장되어 있던 목록은 그대로입니다.";

// --- The registry, in the wording of the settings store's engine
std::wstring KeyNotOpenedForRead(std::wstring_view key);
std::wstring KeyNotCreated(std::wstring_view key);
std::wstring KeyNotOpenedForWrite(std::wstring_view key);
std::wstring ValueNotAccessed(std::wstring_view key, std::wstring_view value);

// --- Errors that reach the error box
inline constexpr wchar_t kOutOfMemory[] = L"메모리가 부족합니다.";
inline constexpr wchar_t kUnknownError[] = L"알 수 없는 오류가 발생했습니다.";

} // namespace tulma::texts
