// Writes a sample export of own days for check_own_days_ics.py: DIR/days.ics
// through ExportOwnDays, and DIR/expected.json with each day's name and the
// dates the model gives it, which the parsed file must hold exactly.
#include "core/Utf8.h"
#include "lunar/OwnDaysICalendar.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

using namespace tulma;

std::string Json(const std::wstring& text) {
    std::string out = "\"";
    // Unsigned, because the bytes of Korean text are 0x80 and above; as a signed char they would
    // be negative and fall into the control-character branch.
    for (unsigned char c : ToUtf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: own_days_ics_sample DIR\n";
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    // The entries cover separate cases: a leap month, day 30 of a lunar month, 29 February, a date
    // one day before the export starts, and a name full of characters to escape and long enough to
    // need folding.
    const std::vector<OwnDay> days{
        {L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false},
        {L"윤5월 제사", OwnDayKind::Lunar, 0, 5, 10, true, false},
        {L"섣달 그믐", OwnDayKind::Lunar, 0, 12, 30, false, true},
        {L"윤일 생일, 축하!", OwnDayKind::Solar, 0, 2, 29, false, false},
        {L"창립 기념일", OwnDayKind::Once, 2027, 5, 1, false, true},
        {L"지난 행사", OwnDayKind::Once, 2025, 12, 31, false, false},
        {L"탭\t줄\n바꿈 \\역슬래시; 쌍반점, 쉼표: \"따옴표\" 🎂 그리고 접어야 할 만큼 긴 "
         L"이름입니다",
         OwnDayKind::Solar, 0, 12, 31, false, false},
    };
    const CivilDate from{2026, 1, 1};
    const LocalDateTime stamp{{2026, 1, 1}, 8, 30, 0};
    const std::wstring error = ExportOwnDays(dir / "days.ics", days, from, stamp);
    if (!error.empty()) {
        std::cerr << ToUtf8(error) << "\n";
        return 1;
    }
    // The last day is inclusive: whole years counted from 1 January, less one day, end on a 31
    // December.
    const CivilDate last = AddDays(AddMonths(from, 12 * kExportYears), -1);
    std::ofstream json(dir / "expected.json", std::ios::binary);
    json << "[";
    for (std::size_t i = 0; i < days.size(); ++i) {
        json << (i ? ",\n" : "\n") << "{\"name\": " << Json(days[i].name) << ", \"dates\": [";
        const auto dates = OccurrencesBetween(days[i], from, last);
        for (std::size_t k = 0; k < dates.size(); ++k) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", dates[k].year, dates[k].month,
                          dates[k].day);
            json << (k ? ", \"" : "\"") << buf << "\"";
        }
        json << "]}";
    }
    json << "\n]\n";
    // Closing flushes the buffer, so a failed write shows in the stream's state before the exit
    // code is taken from it.
    json.close();
    return json ? 0 : 1;
}
