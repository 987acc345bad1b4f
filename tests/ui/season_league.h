// The rows of the sample's leagues in a side's league list, and the
// season league loaded beside Demo in both copies' main windows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/two_copies.h"

struct SeasonLeagueRows {
    int demo = -1;
    int northern = -1;
    std::string names;  // the list's names, '|' apart, blanks as '_'
};

// Side's league list read (settled first): the rows of Demo and of the
// season league. Call it inside ASSERT_NO_FATAL_FAILURE.
inline void readleaguerows(TwoCopies& t, int side, SeasonLeagueRows& rows) {
    ASSERT_TRUE(t.settle());
    SceneValues v = t.scene(side, "manager_select", "- - - leagues");
    ASSERT_TRUE(v.ok()) << v.reply;
    rows.names = v["names"];
    int row = 0;
    for (size_t at = 0; at <= rows.names.size(); ++row) {
        const size_t bar = rows.names.find('|', at);
        const std::string n = rows.names.substr(at, bar - at);
        if (n == "2026_Demo") rows.demo = row;
        if (n.find("Northern") != std::string::npos) rows.northern = row;
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    ASSERT_GE(rows.northern, 0) << rows.names;
}

// The season league (a few days of its season played) beside Demo, both
// main windows reloaded, then side's league list read. Call it inside
// ASSERT_NO_FATAL_FAILURE.
inline void loadseasonleague(TwoCopies& t, int side, SeasonLeagueRows& rows) {
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.scene(0, "manager_season", "2").reply, "ok");
    for (int s : {0, 1}) ASSERT_EQ(t.scene(s, "manager_reload").reply, "ok");
    ASSERT_NO_FATAL_FAILURE(readleaguerows(t, side, rows));
    ASSERT_GE(rows.demo, 0) << rows.names;
}
