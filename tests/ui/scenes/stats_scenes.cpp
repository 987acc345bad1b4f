// Scenes of the statistics notebooks on either copy: a player's notebook
// opened through the notebook opener as the main window's command opens
// it, the open notebook's state, its notes text set as a user types it,
// and the notebook closed as its cover closes it.
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/globals.h"
#include "host/lists.h"
#include "platform/pwr/native.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/kit/list_box.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/notebook_window.h"
#include "ui/resources/menus.h"
#include "ui/stats/notes_file.h"
#include "ui/stats/player_notebook.h"
#include "ui/stats/team_notebook.h"

namespace {

UNotebookWindow* openbook(BApp* app) {
    auto* doc = app ? app->itsDocument : nullptr;
    return doc ? doc->notebookWindow : nullptr;
}

PWR_NScrollText* editorof(UNotebookWindow* book) {
    if (auto* p = dynamic_cast<UPlayerNotebook*>(book)) return p->notesEditor;
    if (auto* t = dynamic_cast<UTeamNotebook*>(book)) return t->notesEditor;
    return nullptr;
}

}  // namespace

// stats_player LEAGUE SLOT CODE [nostats]: the notebook of the club's
// player with that card code, his season record from the club's
// statistics (none with "nostats").
KV_SCENE(stats_player) {
    if (args.size() < 3 || !app || !app->itsDocument) return "error stats_player: arguments";
    const int slot = std::atoi(args[1].c_str()), code = std::atoi(args[2].c_str());
    UPlayerList players(args[0].c_str(), slot);
    for (int r = 0; r < players.Count(); ++r) {
        const newplayer card = players.GetPlayer(r);
        if (card.code() != code) continue;
        playerst stats{};
        if (playerst* found = players.GetPlayerStats(card, 1); found && found->type()) stats = *found;
        char first[20] = {}, last[20] = {}, team[8] = {};
        card.firstName(first, sizeof first);
        card.lastName(last, sizeof last);
        card.team(team, sizeof team);
        PlayerNotebookRequest request;
        request.parent = app->itsDocument->Window(DocumentWindow::Main);
        request.title = std::string(first) + " " + last + " from " + team + " " + std::to_string(card.year());
        request.card = &card;
        const bool none = args.size() > 3 && args[3] == "nostats";
        request.stats = stats.type() && !none ? &stats : nullptr;
        request.batter = card.isBatter();
        request.team = slot;
        if (!request.parent || !openplayernotebook(request)) return "error stats_player: no opener";
        return "ok stats_player";
    }
    return "error stats_player: no such player";
}

// stats_book: the copy's open notebook: its title, tab and tab count.
KV_SCENE(stats_book) {
    UNotebookWindow* book = openbook(app);
    if (!book) return "ok book=none";
    std::ostringstream o;
    o << "ok book=open tab=" << book->currentTab << " tabs=" << book->pageCount / 2;
    for (int t = 0; t < book->pageCount; t += 2) {
        auto* title = dynamic_cast<RWCollectableString*>(book->pageTitles.at(size_t(t)));
        o << " tab" << t / 2 << "=" << (title ? title->str() : "");
    }
    return o.str();
}

// stats_notes TEXT...: the notes text replaced, as the user types it; "\n"
// in the text stands for a line break.
KV_SCENE(stats_notes) {
    PWR_NScrollText* editor = editorof(openbook(app));
    if (!editor) return "error stats_notes: no notes";
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) text.append(i ? " " : "").append(args[i]);
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, 1, '\n');
    editor->SetText(PWR_CStringRW(text.c_str()));
    return "ok stats_notes";
}

// stats_notes_text: what the notes editor holds.
KV_SCENE(stats_notes_text) {
    PWR_NScrollText* editor = editorof(openbook(app));
    return editor ? "ok " + editortext(editor) : "error stats_notes_text: no notes";
}

// stats_close: the notebook closed by its cover.
KV_SCENE(stats_close) {
    UNotebookWindow* book = openbook(app);
    if (!book) return "error stats_close: none open";
    book->DoCommand(1);
    return "ok stats_close";
}

// stats_game_row ROW: the game screen's player list row chosen as a click
// chooses it (the list selects it and sends its command, 6002).
KV_SCENE(stats_game_row) {
    UGameScreen* s = gamedocument(app) ? gamedocument(app)->managerScreen : nullptr;
    if (!s || !s->playerList || args.empty()) return "error stats_game_row: no list";
    const int row = std::atoi(args[0].c_str());
    s->playerList->ClearSelection();
    s->playerList->SelectRow(row, 1);
    s->DoCommand(SCREEN_LIST_ROW, nullptr);
    return "ok stats_game_row";
}

// stats_option BYTE VALUE: a byte of the host's option block (shared by
// both copies) set.
KV_SCENE(stats_option) {
    if (args.size() < 2) return "error stats_option: arguments";
    const size_t at = size_t(std::atoi(args[0].c_str()));
    if (at >= sizeof option.b) return "error stats_option: no such byte";
    option.b[at] = uint8_t(std::atoi(args[1].c_str()));
    return "ok stats_option";
}
