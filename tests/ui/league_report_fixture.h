// Both copies on the Northern Circuit's half season with its "League
// Stats" window: a league report chosen by its row, run on the remote
// user's screen or on the host user's, and its lines as the print file
// each user's Save writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

class LeagueReportsFixture : public TwoCopiesFixture<> {
protected:
    LeagueReportsFixture() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}

    void Prepare() override {
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(readleaguerows(t, 1, rows));
        northern = rows.northern;
    }

    hs::Screen& screen() { return t.display().screen(); }
    std::filesystem::path folder(const char* name) const { return std::filesystem::path(t.root()) / "data" / name; }

    static std::vector<std::string> linesof(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    // The remote user's League Stats window on the Northern Circuit.
    WINDOW RemoteWindow() {
        if (WINDOW w = screen().find_window("League Stats")) return w;
        for (int side : {0, 1})
            EXPECT_TRUE(scene(side, "manager_select", std::to_string(northern) + " - - leagues").ok());
        EXPECT_TRUE(settle());
        EXPECT_TRUE(screen().choose_menu(screen().find_window("Manager"), CMD_LEAGUE_REPORTS));
        WINDOW w = t.display().wait_window("League Stats", TwoCopies::kWaitMs);
        EXPECT_TRUE(settle());
        return w;
    }

    // The n-th drop-down of his League Stats window (0 the reports, 1 the
    // leagues).
    WINDOW RemoteList(int n) {
        WINDOW w = RemoteWindow();
        const hs::Window* win = w ? screen().find(w) : nullptr;
        for (WINDOW c : win ? win->children : std::vector<WINDOW>{})
            if (const hs::Window* k = screen().find(c); k && k->type == WC_LISTBUTTON && n-- == 0) return c;
        return NULL_WIN;
    }
    // The remote user chooses report row `row` in his League Stats window.
    void RemoteChoose(int row) {
        EXPECT_TRUE(screen().select_row(RemoteList(0), row)) << row;
        EXPECT_TRUE(settle());
    }
    // ... and the league whose name holds `name`.
    void RemoteLeague(const std::string& name) {
        WINDOW list = RemoteList(1);
        const hs::Window* k = screen().find(list);
        int row = -1;
        for (size_t i = 0; k && i < k->rows.size() && row < 0; ++i)
            if (k->rows[i].text.find(name) != std::string::npos) row = int(i);
        ASSERT_GE(row, 0) << name;
        ASSERT_TRUE(screen().select_row(list, row));
        ASSERT_TRUE(settle());
    }
    // His Save: the print file's lines as they reached his display.
    std::vector<std::string> RemoteSave() {
        const std::filesystem::path saved = std::filesystem::path(t.downloads()) / "Report.prt";
        std::filesystem::remove(saved);
        EXPECT_TRUE(screen().choose_menu(screen().find_window("League Stats"), CMD_FILE_DOCUMENT_ITEM));
        EXPECT_TRUE(settle());
        return linesof(saved);
    }
    std::vector<std::string> RemoteReport(int row) {
        RemoteChoose(row);
        return RemoteSave();
    }

    // The same on the host user's screen: his Save lands in his print
    // folder.
    std::vector<std::string> HostReport(int row) {
        for (int side : {0, 1})
            EXPECT_TRUE(scene(side, "manager_select", std::to_string(northern) + " - - leagues").ok());
        EXPECT_TRUE(settle());
        if (t.host("count-windows \"League Stats\"") == "count 0") {
            EXPECT_EQ(t.host("menu Manager " + std::to_string(CMD_LEAGUE_REPORTS)), "ok menu");
            EXPECT_EQ(t.host("wait-enabled \"League Stats\""), "");
        }
        EXPECT_EQ(t.host("select \"League Stats\" 0 " + std::to_string(row)), "ok select");
        const std::filesystem::path saved = folder("print") / "Report.prt";
        std::filesystem::remove(saved);
        EXPECT_EQ(t.host("menu \"League Stats\" " + std::to_string(CMD_FILE_DOCUMENT_ITEM)), "ok menu");
        EXPECT_TRUE(settle());
        return linesof(saved);
    }

    // The remote user was told `text` since `from` of his posted messages:
    // in a message box answered at once or an "Error" window, clicked away.
    bool RemoteTold(const std::string& text, size_t from) { return remote_told(t, text, from); }

    int northern = -1;
};
