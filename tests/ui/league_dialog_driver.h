// What the league editors' tests do on the remote user's screen: open a
// main window item's dialog, answer a message box, click a button, read
// and type the form's fields, wait for the dialog to go, keep a snapshot;
// and the host's messages said since the last look.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "tests/stream_contents.h"

namespace leaguedialogs {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A file's bytes (none when it is not there).
inline Bytes bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Takes away the clubs' own ballpark and information files from a league
// folder, as a league just made has none: its clubs then play in the
// installation's parks and have an empty information record.
inline void remove_club_files(const fs::path& rosters, const std::string& key) {
    for (int slot = 0; slot < league::kMaxTeams; ++slot)
        for (const char* kind : {".B", ".I"}) fs::remove(rosters / (key + kind + std::to_string(slot)));
}

class Driver {
public:
    explicit Driver(TwoCopies& t) : t_(t) {}

    hs::Screen& screen() { return t_.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }
    ::testing::AssertionResult settle() { return t_.settle(); }

    // The row of the remote user's league list whose name (blanks as '_')
    // holds `part`; -1 for none. Chooses no league.
    int LeagueRow(const std::string& part) {
        SceneValues v = t_.scene(1, "manager_select", "- - - leagues");
        const std::string names = v["names"];
        for (size_t at = 0, row = 0; at <= names.size(); ++row) {
            const size_t bar = names.find('|', at);
            if (has(names.substr(at, bar - at), part)) return int(row);
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        return -1;
    }
    // The remote user's main window: league row `league` and club row
    // `row` chosen, the team list focused; the club's slot.
    int ChooseClub(int league, int row) {
        EXPECT_TRUE(t_.scene(1, "manager_select", std::to_string(league) + " " + std::to_string(row) + " - teams").ok());
        EXPECT_TRUE(settle());
        return std::atoi(t_.scene(1, "card_rows")["slot"].c_str());
    }
    // The host's error messages since the last call, blanks as blanks.
    std::string Said() {
        std::string said = t_.scene(0, "option_said").reply.substr(3);
        std::replace(said.begin(), said.end(), '_', ' ');
        return said;
    }
    // The remote user chooses the item; the dialog of that title, once it
    // takes input (its button `ready` drawn).
    WINDOW Open(MENU_TAG tag, const std::string& title, const std::string& ready = "OK") {
        EXPECT_TRUE(screen().choose_menu(manager(), tag));
        WINDOW w = t_.display().wait_window(title, TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN) << title;
        if (w) { EXPECT_NE(ready_control(t_, w, ready), NULL_WIN); }
        return w;
    }
    // The remote user's answer in the box of that title.
    void Answer(const std::string& title, const std::string& button) {
        WINDOW w = t_.display().wait_window(title, TwoCopies::kWaitMs);
        ASSERT_NE(w, NULL_WIN) << title;
        WINDOW b = ready_control(t_, w, button);
        ASSERT_NE(b, NULL_WIN) << title << " " << button;
        screen().click(b);
        ASSERT_TRUE(t_.display().pump_until([&] { return screen().find(w) == nullptr; }, TwoCopies::kWaitMs));
        ASSERT_TRUE(settle());
    }
    void Click(WINDOW w, const std::string& control) {
        WINDOW c = screen().find_control(w, control);
        ASSERT_NE(c, NULL_WIN) << control;
        screen().click(c);
        ASSERT_TRUE(settle());
    }
    // The texts of the dialog's shown fields, in order.
    std::vector<std::string> Fields(WINDOW w) {
        std::vector<std::string> out;
        for (const std::string& line : screen().describe(w)) {
            if (line.rfind("edit ", 0) != 0 || has(line, "(hidden)")) continue;
            size_t q = line.find('"');
            out.push_back(line.substr(q + 1, line.rfind('"') - q - 1));
        }
        return out;
    }
    WINDOW Field(WINDOW w, int index) {
        int seen = 0;
        for (const std::string& line : screen().describe(w)) {
            if (line.rfind("edit ", 0) != 0 || has(line, "(hidden)")) continue;
            if (seen++ == index) return screen().find_control(w, int16_t(std::atoi(line.c_str() + 5)));
        }
        return NULL_WIN;
    }
    // The shown field's text replaced by the text typed.
    void Type(WINDOW w, int index, const std::string& text) {
        WINDOW f = Field(w, index);
        ASSERT_NE(f, NULL_WIN) << index;
        ASSERT_TRUE(screen().click(f));
        screen().set_text_sel(f, 0, -1);
        ASSERT_TRUE(screen().type(text.empty() ? std::string("\b") : text));
        ASSERT_TRUE(settle());
    }
    // The dialog is gone.
    void Gone(WINDOW w) {
        ASSERT_TRUE(t_.display().pump_until([&] { return screen().find(w) == nullptr; }, TwoCopies::kWaitMs));
        ASSERT_TRUE(settle());
    }
    // The undo item's title ("Can't_Undo", "Undo_...").
    std::string UndoTitle() { return t_.scene(1, "manager_menus")["title32026"]; }
    // A snapshot of the window in the folder `variable` names (else the
    // test's root); its path.
    std::string Png(WINDOW w, const std::string& name, const char* variable) {
        const char* dir = std::getenv(variable);
        fs::path d = dir ? fs::path(dir) : fs::path(t_.root()) / "png";
        fs::create_directories(d);
        EXPECT_TRUE(screen().snapshot(w, (d / name).string()));
        return (d / name).string();
    }

private:
    TwoCopies& t_;
};

}  // namespace leaguedialogs
