// What the card editors' tests read from a copy: the kinds of the player
// list's rows, a card as the league's files hold it now, and the main
// window's chosen player; and a club's roster filled to its limit.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/card_store.h"
#include "host/functions.h"
#include "host/roster_moves.h"
#include "host/globals.h"
#include "host/lists.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/list_box.h"
#include "ui/league/manager_window.h"

namespace card_scenes {

namespace {

UManagerWindow* mainof(BApp* app) {
    return app && app->itsDocument ? dynamic_cast<UManagerWindow*>(app->itsDocument->Window(DocumentWindow::Main))
                                   : nullptr;
}

std::string hex(const newplayer& c) {
    std::string out;
    char two[3];
    for (uint8_t b : c.b) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

std::string blanks(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

}  // namespace

// card_rows: the kind of each row of this copy's player list ("BBP..."),
// and the club slot the team list has chosen.
KV_SCENE(card_rows) {
    UManagerWindow* w = mainof(app);
    if (!w) return "error card_rows";
    std::string kinds;
    for (int r = 0; r < w->players.Count(); ++r) {
        const newplayer c = w->players.GetPlayer(r);
        kinds += c.isBatter() ? 'B' : c.isPitcher() ? 'P' : '-';
    }
    const int row = w->teamList->GetSelectedCount() == 1 ? w->teamList->GetFirstSelected() : -1;
    return "ok kinds=" + kinds + " slot=" + std::to_string(row >= 0 ? w->teams.ConvertIndex(row) : -1);
}

// card_disk SLOT LAST: the first card of club SLOT of the current league
// whose last name is LAST ('_' for blanks), read from its file now: its
// bytes in hex, and the club's number of batters and pitchers.
KV_SCENE(card_disk) {
    if (args.size() < 2) return "error card_disk";
    UPlayerList list(currentleague, std::atoi(args[0].c_str()));
    std::string want = args[1];
    for (char& c : want)
        if (c == '_') c = ' ';
    int batters = 0, pitchers = 0;
    std::string found;
    for (int r = 0; r < list.Count(); ++r) {
        const newplayer c = list.GetPlayer(r);
        (c.isBatter() ? batters : pitchers) += 1;
        char last[16];
        c.lastName(last, sizeof last);
        if (found.empty() && want == last) found = hex(c);
    }
    return "ok batters=" + std::to_string(batters) + " pitchers=" + std::to_string(pitchers) +
           (found.empty() ? "" : " card=" + found);
}

// card_chosen: the rows chosen in this copy's player list and the text of
// the first.
KV_SCENE(card_chosen) {
    UManagerWindow* w = mainof(app);
    if (!w) return "error card_chosen";
    const int row = w->playerList->GetFirstSelected();
    char first[16] = {}, last[16] = {};
    if (row >= 0) {
        const newplayer c = w->players.GetPlayer(row);
        c.firstName(first, sizeof first);
        c.lastName(last, sizeof last);
    }
    return "ok count=" + std::to_string(w->playerList->GetSelectedCount()) + " row=" + std::to_string(row) +
           " text=" + blanks(row >= 0 ? w->playerList->GetRowText(row).data() : "") + " first=" + blanks(first) +
           " last=" + blanks(last);
}

// card_fill SLOT KIND: club SLOT of the current league given new cards of
// KIND ('B' or 'P') until its places are full.
KV_SCENE(card_fill) {
    if (args.size() < 2) return "error card_fill";
    newplayer c{};
    c.b[card::kKind] = uint8_t(args[1][0]);
    std::memcpy(c.b + card::kLastName, "Filler", 7);
    // As many as there is room for: the call past the limit would tell
    // the user so in a box.
    const int slot = std::atoi(args[0].c_str());
    UPlayerList list(currentleague, slot);
    int have = 0;
    for (int r = 0; r < list.Count(); ++r) have += list.GetPlayer(r).isBatter() == (args[1][0] == 'B');
    const int room = (args[1][0] == 'B' ? kBatters : kPitchers) - have;
    int added = 0;
    while (added < room && storeplayercard(&c, slot, -1)) ++added;
    return "ok added=" + std::to_string(added);
}

// card_release SLOT: the last pitcher of club SLOT of the current league
// taken off (every sample club's pitchers are full).
KV_SCENE(card_release) {
    if (args.empty()) return "error card_release";
    currentteam[0] = uint8_t(std::atoi(args[0].c_str()));
    if (!readroster(0) || totpitch[0] < 1) return "error card_release: no pitcher";
    intRWGOrderedVector last{((totpitch[0] - 1) << 8) | 'P'};
    return DeletePlayers(last) ? "ok" : "error card_release";
}

}  // namespace card_scenes
