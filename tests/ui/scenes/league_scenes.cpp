// A small window on either copy whose button makes a league current by its
// key through the host's league list, as the main window's league list
// does when its user picks a row.
#include <cstring>
#include <string>

#include "host/globals.h"
#include "host/hooks.h"
#include "host/league_records.h"
#include "host/lists.h"
#include "platform/pwr/native.h"
#include "platform/pwr/window.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/kit/bapp.h"

namespace {

constexpr long kSelect = 100;
std::string g_key;
std::string g_result = "none";
PWR_CWindow* g_window = nullptr;

class LeaguePicker : public PWR_CWindow {
public:
    using PWR_CWindow::PWR_CWindow;
    void DoCommand(long command, void* data) override {
        if (command != kSelect) {
            PWR_CWindow::DoCommand(command, data);
            return;
        }
        ULeagueList leagues;
        g_result = "missing";
        for (int row = 0; row < leagues.Count(); ++row) {
            char key[kLeagueNameSize] = {};
            if (leagues.GetLeagueName(row, key) && g_key == key)
                g_result = leagues.GetLeague(row) ? "selected" : "refused";
        }
    }
};

}  // namespace

// args: the key of the league the button selects.
KV_SCENE(league_picker) {
    g_key = args.empty() ? "" : args[0];
    g_result = "none";
    auto* w = new LeaguePicker(app->itsDocument, PWR_CRect(30, 30, 250, 130), "League Picker", WSF_CLOSE, W_DOC);
    g_window = w;
    new PWR_NButton(w, PWR_CRect(20, 20, 120, 44), "Select", kSelect);
    return "ok league_picker";
}

// The button's command as the remote copy's dispatcher would run it, had
// the user's click reached it.
KV_SCENE(league_picker_select) {
    if (!g_window) return "error no picker";
    const int previous = host_set_acting_side(app ? app->GetSide() : 0);
    g_window->DoCommand(kSelect, nullptr);
    host_set_acting_side(previous);
    return "picked " + g_result + " current " + std::string(currentleague);
}

// What the button did, the current league, and this copy's input block depth.
KV_SCENE(league_picker_result) {
    return "picked " + g_result + " current " + std::string(currentleague) + " blocked " +
           std::to_string(blockdepth());
}

// The current league's key and the league name its record in memory holds
// (blanks as '_'): a league made current with its record shows both of one
// league.
KV_SCENE(league_record) {
    char name[league::kNameSize + 1] = {};
    leagueinfo.name(name, sizeof name);
    std::string text = name;
    for (char& c : text)
        if (c == ' ') c = '_';
    return "current " + std::string(currentleague) + " record " + text;
}
