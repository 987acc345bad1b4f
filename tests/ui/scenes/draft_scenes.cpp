// The computer draft as the main window holds it on a copy: whether one
// runs, where it stands, and the rows the lists mark red.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/le.h"
#include "host/league_records.h"

#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/list_box.h"
#include "ui/league/draft_state.h"
#include "ui/league/manager_window.h"
#include "ui/resources/menus.h"

namespace draft_scenes {

namespace {

std::string joined(UListBox* list) {
    std::string out;
    for (unsigned r = 0; r < list->GetRowCount(); ++r) {
        std::string n = list->GetRowText(int(r)).data();
        for (char& c : n)
            if (c == ' ') c = '_';
        out.append(r ? "|" : "").append(n);
    }
    return out;
}

}  // namespace

// draft_state: "ok active=0|1 round= position= reverse= order=3,0,1
// leaguered= teamred= teams=ROW|ROW..." (blanks in rows as '_').
KV_SCENE(draft_state) {
    auto* w = app && app->itsDocument
                      ? dynamic_cast<UManagerWindow*>(app->itsDocument->Window(DocumentWindow::Main))
                      : nullptr;
    if (!w) return "error draft_state";
    std::string out = "ok active=" + std::string(w->draft ? "1" : "0");
    if (w->draft) {
        const UDraftState& d = *w->draft;
        out += " round=" + std::to_string(d.round) + " position=" + std::to_string(d.position) +
               " reverse=" + std::to_string(d.reverse) + " order=";
        for (int i = 0; i < d.teamCount; ++i) out.append(i ? "," : "").append(std::to_string(d.order[i]));
    }
    out += " leaguered=" + std::to_string(w->leagueList->itsRedRow) +
           " teamred=" + std::to_string(w->teamList->itsRedRow) + " teams=" + joined(w->teamList);
    return out;
}

// roster_make_room N: every club of the current league loses its last N
// batters and N pitchers (host copy), so that a draft has room to sign.
KV_SCENE(roster_make_room) {
    const int n = args.empty() ? 0 : std::atoi(args[0].c_str());
    if (n <= 0) return "error roster_make_room";
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueinfo.team(slot)->inUse()) continue;
        currentteam[0] = uint8_t(slot);
        if (!readroster(0)) return "error read";
        totbat[0] = int16_t(std::max(0, totbat[0] - n));
        totpitch[0] = int16_t(std::max(0, totpitch[0] - n));
        for (int i = totbat[0]; i < kBatters; ++i) newbatter[0][i].clear();
        for (int i = totpitch[0]; i < kPitchers; ++i) newpitcher[0][i].clear();
        if (!writeroster(0)) return "error write";
    }
    return "ok";
}

// manager_drop_players ROW: the selected players of this copy's main window
// dropped on club row ROW of the team list, as a drag from the player list
// ends there.
KV_SCENE(manager_drop_players) {
    auto* w = app && app->itsDocument
                      ? dynamic_cast<UManagerWindow*>(app->itsDocument->Window(DocumentWindow::Main))
                      : nullptr;
    if (!w || args.empty()) return "error manager_drop_players";
    UListDropData drop{int16_t(std::atoi(args[0].c_str())), int32_t(MANAGER_DRAG_PLAYERS)};
    w->DoCommand(MANAGER_DROP_ON_TEAM, &drop);
    return "ok";
}

// draft_chosen: the free agent the player list has selected on this copy,
// as the recommendations tell them apart: "ok kind=B|P starter= relief=
// closer= fields=2,3,..." (the positions he fields, by their numbers).
KV_SCENE(draft_chosen) {
    auto* w = app && app->itsDocument
                      ? dynamic_cast<UManagerWindow*>(app->itsDocument->Window(DocumentWindow::Main))
                      : nullptr;
    if (!w || w->playerList->GetSelectedCount() != 1) return "error draft_chosen: no player selected";
    const newplayer card = w->players.GetPlayer(w->playerList->GetFirstSelected());
    std::string fields;
    for (int s = 0; s < 8; ++s)
        if (card.isBatter() && card.slotPosition(s))
            fields.append(fields.empty() ? "" : ",").append(std::to_string(card.slotPosition(s)));
    return "ok kind=" + std::string(1, char(card.kind())) + " starter=" + std::to_string(card.starterEndurance()) +
           " relief=" + std::to_string(card.reliefEndurance()) +
           " closer=" + std::to_string(le::bits(card.b[card::kCloserWild], 7, 5)) + " fields=" + fields;
}

}  // namespace draft_scenes
