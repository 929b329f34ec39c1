/*
 * Reads the system clock as local time or as UTC and repacks the Windows fields into a
 * LocalDateTime, without the weekday.
 */
#include "win32/base/LocalTime.h"

namespace tulma {

namespace {

LocalDateTime ToDateTime(const SYSTEMTIME& t) {
    return {{t.wYear, t.wMonth, t.wDay}, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

} // namespace

LocalDateTime LocalNow() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return ToDateTime(t);
}

LocalDateTime UtcNow() {
    SYSTEMTIME t{};
    GetSystemTime(&t);
    return ToDateTime(t);
}

} // namespace tulma
