// The official Korean lunar months 1900-2050 (tests/data/korean_lunar_months.tsv),
// read once for the tests that check the calendar against them.
#pragma once
#include "core/Date.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tulma::test {

struct GoldenMonth {
    int y, m, d; // first day
    int lunarYear, lunarMonth;
    bool leap;
    int days; // 0 when the month runs past the end of the tables
    CivilDate First() const { return {y, m, d}; }
};

inline const std::vector<GoldenMonth>& GoldenLunarMonths() {
    static const std::vector<GoldenMonth> months = [] {
        std::vector<GoldenMonth> out;
        std::ifstream in(std::string(TULMA_TEST_DATA_DIR) + "/korean_lunar_months.tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            GoldenMonth g{};
            int leap = 0;
            char dash = 0;
            std::istringstream row(line);
            row >> g.y >> dash >> g.m >> dash >> g.d >> g.lunarYear >> g.lunarMonth >> leap >>
                g.days;
            if (!row) continue;
            g.leap = leap != 0;
            out.push_back(g);
        }
        return out;
    }();
    return months;
}

} // namespace tulma::test
