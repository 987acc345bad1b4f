// The statistics reports' row builders: a rate that would fill its column
// keeps a blank before it, so that it never runs into the figure before.
#include "ui/stats/report_rows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/globals.h"

namespace {

TEST(ReportRows, ARateThatWouldFillItsColumnKeepsABlankBeforeIt) {
    struct Case {
        double a, b;
        const char* shown;
    } cases[] = {
            {90, 9, " 10.0"},   // 10.00 would fill the five columns
            {45, 9, " 5.00"},   // room for both decimals
            {899, 9, " 99.9"},  // 99.89 loses its last decimal
            {1, 0, "    -"},    // no innings
    };
    for (const Case& c : cases) {
        std::snprintf(msg, kMsgSize, "GDP|");
        reportrow::spacedratio(c.a, c.b, 5, 3);
        EXPECT_EQ(std::string(msg), std::string("GDP|") + c.shown) << c.a << "/" << c.b;
    }
}

}  // namespace
