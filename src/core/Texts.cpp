#include "core/Texts.h"

namespace tulma::texts {

namespace {

std::wstring Quoted(std::wstring_view s) {
    return L"\"" + std::wstring(s) + L"\"";
}

} // namespace

std::wstring OpacityCaption(int position) {
    return L"투명도 (" + std::to_wstring(position) + L")";
}

std::wstring AboutNotice(std::wstring_view host) {
    const std::wstring site(host);
    const std::wstring lines[] = {
        site + L" 에서 제작하여 배포하는 모든 유틸리티는 프리웨어입니다.",
        L"사용이나 배포에 아무런 제한이 없으므로 가정에서 개인적인 편의를 위해",
        L"사용하시거나, 회사나 관공서에서 업무의 편의를 위해 사용하셔도",
        L"아무런 문제가 없습니다.",
        L"다만, 특정 단체나 기관에서 상업적인 목적으로 사용하거나",
        L"재배포하는 것은 허용하지 않습니다.",
        L"",
        L"최신 업데이트 버전이나 관련된 유틸리티가 필요하신 분은",
        site + L" 에 방문하셔서 다운로드 받으시기 바랍니다.",
        L"사용 중 문제가 생기거나 추가되었으면 하는 기능이 있으신 분은",
        L"아래의 카페 그림을 클릭하여 카페에 들어오신 후",
        L"글을 남겨 주시기 바랍니다.",
    };
    std::wstring text;
    for (const std::wstring& line : lines) {
        if (!text.empty()) text += L"\r\n";
        text += line;
    }
    return text;
}

std::wstring PictureWithoutReader(std::wstring_view path, std::wstring_view extension) {
    const std::wstring kind = extension.empty() ? std::wstring(L"확장자가 없는 파일")
                                                : L"." + std::wstring(extension) + L" 파일";
    return L"그림 " + Quoted(path) + L"을(를) 열 수 없습니다: " + kind + L"을 읽을 수 없습니다.";
}

std::wstring PictureNotFound(std::wstring_view path) {
    return L"그림 " + Quoted(path) + L"을(를) 찾을 수 없습니다.";
}

std::wstring PictureDamaged(std::wstring_view path) {
    return L"그림 " + Quoted(path) + L"이(가) 손상되었거나 그 형식의 그림이 아닙니다.";
}

std::wstring PictureWithoutImaging(std::wstring_view path) {
    return L"그림 " + Quoted(path) +
           L"을(를) 열 수 없습니다: 윈도우의 이미지 구성 요소(WIC)가 없습니다.";
}

std::wstring PictureTooLargeToCompose(std::wstring_view path, std::uint32_t width,
                                      std::uint32_t height) {
    return L"그림 " + Quoted(path) + L"이(가) 너무 큽니다: " + std::to_wstring(width) + L" x " +
           std::to_wstring(height) + L" 픽셀. 1억 픽셀까지 합성할 수 있습니다.";
}

std::wstring PictureTooBigForMemory(std::wstring_view path) {
    return L"메모리가 부족해서 그림 " + Quoted(path) + L"을(를) 열 수 없습니다.";
}

std::wstring EmptyPictureNotSaved(std::wstring_view target) {
    return L"빈 그림은 " + Quoted(target) + L"(으)로 저장할 수 없습니다.";
}

std::wstring FileNotCreated(std::wstring_view target) {
    return L"파일 " + Quoted(target) + L"을(를) 만들 수 없습니다.";
}

std::wstring FileNotWritten(std::wstring_view target) {
    return L"파일 " + Quoted(target) + L"을(를) 끝까지 쓰지 못했습니다.";
}

std::wstring FileNotReplaced(std::wstring_view target) {
    return L"파일 " + Quoted(target) + L"을(를) 바꾸지 못했습니다.";
}

std::wstring FileNotOpened(std::wstring_view path) {
    return L"파일 " + Quoted(path) + L"을(를) 열 수 없습니다.";
}

std::wstring FileNotABitmap(std::wstring_view path) {
    return L"파일 " + Quoted(path) + L"은(는) 이 프로그램이 읽을 수 있는 비트맵이 아닙니다.";
}

std::wstring WholeFileNotCreated(std::wstring_view shown) {
    return L"파일을 만들 수 없습니다: " + Quoted(shown);
}

std::wstring WholeFileNotWritten(std::wstring_view shown) {
    return L"파일을 끝까지 쓰지 못했습니다: " + Quoted(shown);
}

std::wstring WholeFileNotReplaced(std::wstring_view shown) {
    return L"파일을 바꾸지 못했습니다: " + Quoted(shown);
}

std::wstring MonthDay(int month, int day) {
    return std::to_wstring(month) + L"월 " + std::to_wstring(day) + L"일";
}

std::wstring YearMonthDay(int year, int month, int day) {
    return std::to_wstring(year) + L"년 " + MonthDay(month, day);
}

std::wstring SolarMonthDay(int month, int day) {
    return L"양력 " + MonthDay(month, day);
}

std::wstring LunarMonthDay(int month, int day, bool leapMonth) {
    return (leapMonth ? L"음력 윤" : L"음력 ") + MonthDay(month, day);
}

std::wstring DateWithWeekday(int year, int month, int day, std::wstring_view weekday) {
    return YearMonthDay(year, month, day) + L" " + std::wstring(weekday);
}

std::wstring SexagenaryDay(std::wstring_view ganji) {
    return std::wstring(ganji) + L"일";
}

std::wstring OwnDayNameTooLong(std::size_t maxLength) {
    return L"이름은 " + std::to_wstring(maxLength) + L"자까지 쓸 수 있습니다.";
}

namespace {

std::wstring DayRange(const std::wstring& monthText, int lastDay) {
    return monthText + L"은 1일부터 " + std::to_wstring(lastDay) + L"일까지입니다.";
}

} // namespace

std::wstring SolarDayRange(int month, int lastDay) {
    return DayRange(L"양력 " + std::to_wstring(month) + L"월", lastDay);
}

std::wstring DateDayRange(int year, int month, int lastDay) {
    return DayRange(std::to_wstring(year) + L"년 " + std::to_wstring(month) + L"월", lastDay);
}

std::wstring OwnDayListLine(std::wstring_view name, std::wstring_view date, bool dayOff) {
    std::wstring line = std::wstring(name) + L" - " + std::wstring(date);
    if (dayOff) line += L" (" + std::wstring(kDayOff) + L")";
    return line;
}

std::wstring NextOccurrence(std::wstring_view date) {
    return L"다음 날짜: " + std::wstring(date);
}

std::wstring ReminderTitle(std::wstring_view name, std::wstring_view date) {
    return std::wstring(name) + L" · " + std::wstring(date);
}

std::wstring HolidayReminderTitle(std::wstring_view names) {
    return std::wstring(names) + L" · 공휴일";
}

std::wstring ReminderText(int daysAhead, std::wstring_view date, bool dayOff) {
    std::wstring text = daysAhead == 0   ? std::wstring(L"오늘")
                        : daysAhead == 1 ? std::wstring(L"내일")
                                         : std::to_wstring(daysAhead) + L"일 뒤";
    text += L" · " + std::wstring(date);
    if (dayOff) text += L" · " + std::wstring(kDayOff);
    return text;
}

std::wstring OwnDayEntrySkipped(int number, std::wstring_view shownName, std::wstring_view fault) {
    std::wstring message = L"기념일 목록의 " + std::to_wstring(number) + L"번째 항목";
    if (!shownName.empty()) message += L"(" + std::wstring(shownName) + L")";
    return message + L"을 읽을 수 없어 건너뜁니다: " + std::wstring(fault);
}

std::wstring OwnDayNotSaved(std::wstring_view shownName, std::wstring_view fault) {
    return L"기념일(" + std::wstring(shownName) + L")을 저장할 수 없습니다: " + std::wstring(fault);
}

std::wstring KeyNotOpenedForRead(std::wstring_view key) {
    return L"Unable to open key \"" + std::wstring(key) + L"\" for read";
}

std::wstring KeyNotCreated(std::wstring_view key) {
    return L"Unable to create key '" + std::wstring(key) + L"'";
}

std::wstring KeyNotOpenedForWrite(std::wstring_view key) {
    return L"Unable to open key \"" + std::wstring(key) + L"\" for write";
}

std::wstring ValueNotAccessed(std::wstring_view key, std::wstring_view value) {
    return L"Unable to open key \"" + std::wstring(key) + L"\" and access value \"" +
           std::wstring(value) + L"\"";
}

} // namespace tulma::texts
