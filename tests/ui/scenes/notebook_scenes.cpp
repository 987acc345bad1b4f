// Scenes of the in-game notebook and the game's entry dialogs over a game
// in progress (the game screen's scenes start it): the notebook opened
// without waiting on either copy, its pages and report, the game situation
// the pages read, and each entry dialog run until it closes (the reply
// then carries the result and what the dialog stored).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/document.h"
#include "platform/rw/rwbitvec.h"
#include "platform/xvt/xvt_api.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/entry_dialogs.h"
#include "ui/game/game_document.h"
#include "ui/game/game_notebook.h"
#include "ui/game/game_screen.h"
#include "ui/game/schedule_dialogs.h"
#include "ui/kit/bapp.h"
#include "ui/kit/report_box.h"
#include "ui/kit/text.h"

namespace notebook_scenes {

namespace {

UGameNotebook* notebookof(BApp* app) {
    PWR_CDocument* doc = app ? app->itsDocument : nullptr;
    if (!doc) return nullptr;
    for (PWR_CWindow* w : doc->GetWindows())
        if (auto* n = dynamic_cast<UGameNotebook*>(w)) return n;
    return nullptr;
}

int arg(const std::vector<std::string>& args, size_t i, int fallback) {
    return args.size() > i ? std::atoi(args[i].c_str()) : fallback;
}

}  // namespace

// notebook_open FLAG: the notebook on the first page (0) or the
// out-of-town scoreboard (1), shown with its modal state started without
// waiting.
KV_SCENE(notebook_open) {
    if (!app || !app->itsDocument) return "error no document";
    auto* n = new UGameNotebook(app->itsDocument, arg(args, 0, 0));
    n->ShowOnPage();
    n->RunModal(1);
    return "ok pages=" + std::to_string(n->pageCount) + " page=" + std::to_string(n->currentPage);
}

// notebook_status: the page shown and the out-of-town games listed.
KV_SCENE(notebook_status) {
    UGameNotebook* n = notebookof(app);
    std::ostringstream o;
    o << "ok lastchecked=" << outoftownlastchecked << " gotstats=" << int(gotstats);
    if (!n) return o.str() + " notebook=none";
    o << " page=" << n->currentPage << " pages=" << n->pageCount << " games=";
    for (int k = 0; k + UGameNotebook::kFirstGamePage < n->pageCount; ++k) o << (k ? "," : "") << n->gameNumbers[k];
    return o.str();
}

// notebook_rows: the report's rows, each after a bar and led by its
// colour code and a colon.
KV_SCENE(notebook_rows) {
    UGameNotebook* n = notebookof(app);
    if (!n) return "error no notebook";
    std::string out = "ok";
    for (unsigned r = 0; r < n->reportBox->GetRowCount(); ++r)
        out += "|" + std::to_string(n->reportBox->GetLineCode(int(r))) + ":" + n->reportBox->GetRowText(int(r)).data();
    return out;
}

// notebook_page N: the page chosen as the list would choose it.
KV_SCENE(notebook_page) {
    UGameNotebook* n = notebookof(app);
    if (!n) return "error no notebook";
    n->currentPage = arg(args, 0, 0);
    n->FillPage();
    return "ok page=" + std::to_string(n->currentPage);
}

// notebook_close: Done.
KV_SCENE(notebook_close) {
    UGameNotebook* n = notebookof(app);
    if (!n) return "error no notebook";
    n->DoCommand(UGameNotebook::kDone);
    return notebookof(app) ? "error still open" : "ok closed";
}

// notebook_situation KEY=VALUE...: the game situation the pages read.
// Keys: inning, outs, on1, on2, on3 (runner codes), clutch (option word),
// league (option byte 13), entry (option byte 194).
KV_SCENE(notebook_situation) {
    for (const std::string& a : args) {
        size_t eq = a.find('=');
        if (eq == std::string::npos) return "error " + a;
        const std::string key = a.substr(0, eq);
        const int v = std::atoi(a.c_str() + eq + 1);
        if (key == "inning") inning = uint8_t(v);
        else if (key == "outs") outs = uint8_t(v);
        else if (key == "on1" || key == "on2" || key == "on3") bases[key[2] - '0'].b[baserec::at::runner] = uint8_t(v);
        else if (key == "clutch") le::put16(option.b, opts::kClutch, uint16_t(v));
        else if (key == "league") option.b[opts::kLeagueGame] = uint8_t(v);
        else if (key == "entry") option.b[opts::kEntryMode] = uint8_t(v);
        else return "error key " + key;
    }
    return "ok";
}

// notebook_game: the game's progress and quick mode.
KV_SCENE(notebook_game) {
    std::ostringstream o;
    o << "ok inning=" << int(inning) << " half=" << int(half) << " stopinning=" << stopinning
      << " displayon=" << displayon << " managers=" << int(option.byte(opts::kHomeHuman))
      << int(option.byte(opts::kVisitorHuman)) << " dice=" << int(option.byte(opts::kDice))
      << " splits=" << int(option.byte(opts::kSplits)) << " holds=" << managerhold[0] << managerhold[1] << dicehold
      << splitshold << " pspointer=" << pspointer << " endofgame=" << int(endofgame);
    return o.str();
}

// notebook_quickplay INNING: the Quickplay dialog, run until it closes.
KV_SCENE(notebook_quickplay) {
    auto* d = new UQuickplayDialog(arg(args, 0, 1));
    return "ok result=" + std::to_string(d->Run());
}

// notebook_dice MODE: the dice roll dialog.
KV_SCENE(notebook_dice) {
    auto* d = new UDiceRollDialog(arg(args, 0, 0));
    return "ok result=" + std::to_string(d->Run());
}

// notebook_split: the split result dialog.
KV_SCENE(notebook_split) {
    auto* d = new USplitResultDialog();
    return "ok result=" + std::to_string(d->Run());
}

// notebook_injury TOPIC ITEMS...: the list dialog over the items, every
// mark clear at first; the reply gives the result, the marks and the
// option word it may have saved.
KV_SCENE(notebook_injury) {
    const int topic = arg(args, 0, 0);
    SLIST items = xvt_slist_create();
    for (size_t i = 1; i < args.size(); ++i) xvt_slist_add_at_pos(items, -1, args[i].c_str(), 0);
    RWBitVec marks(args.size() > 1 ? args.size() - 1 : 0);
    auto* d = new UInjuryRestDialog(items, &marks, "Injuries", "Rest Players", topic, 24, 6);
    const int result = d->Run();
    xvt_slist_destroy(items);
    std::string out = "ok result=" + std::to_string(result) + " marks=";
    for (size_t i = 0; i < marks.length(); ++i) out += marks.testBit(i) ? "1" : "0";
    return out + " option=" + std::to_string(option.word(opts::kInjuryRest));
}

// notebook_schedule GAMES DIVISION|null NIGHT SPEED: the schedule
// parameters dialog; the reply gives the result and the four values.
KV_SCENE(notebook_schedule) {
    int games = arg(args, 0, 0), division = args.size() > 1 && args[1] != "null" ? arg(args, 1, 0) : -7,
        night = arg(args, 2, 0), speed = arg(args, 3, 0);
    const bool noDivision = args.size() > 1 && args[1] == "null";
    auto* d = new UScheduleParametersDialog(&games, noDivision ? nullptr : &division, &night, &speed);
    const int result = d->Run();
    std::ostringstream o;
    o << "ok result=" << result << " games=" << games << " division=" << division << " night=" << night
      << " speed=" << speed;
    return o.str();
}

// notebook_subsets BYTES: the subsets dialog over a block of 30 digits
// (missing ones 0); the reply gives the result and the block after it.
KV_SCENE(notebook_subsets) {
    static uint8_t block[30];
    std::memset(block, 0, sizeof block);
    if (!args.empty())
        for (size_t i = 0; i < args[0].size() && i < sizeof block; ++i) block[i] = uint8_t(args[0][i] - '0');
    auto* d = new USubsetsDialog(block);
    d->Run();
    std::string out = "ok block=";
    for (uint8_t b : block) out += char('0' + b);
    return out;
}

// notebook_card: the first bench batter of the side at bat gets a first
// fielding slot of no position (high nibble 1) before a later slot at
// first base; his name as the rows show it.
KV_SCENE(notebook_card) {
    const int side = offense & 1;
    for (int i = 0; i < kBatters; ++i) {
        newplayer& card = newbatter[side][i];
        if (batstatus[side][i] != 'E' || card.code() == 0) continue;
        card.b[card::kFieldSlots] = uint8_t(0x10 | (card.b[card::kFieldSlots] & 0x0F));
        card.b[card::kFieldSlots + 1] = uint8_t(0x30 | (card.b[card::kFieldSlots + 1] & 0x0F));
        char first[20] = {}, last[20] = {};
        card.firstName(first, sizeof first);
        card.lastName(last, sizeof last);
        return "ok name=" + std::string(1, first[0]) + "." + last;
    }
    return "error no bench";
}

// notebook_label: where the first out-of-town score stands on this copy's
// game screen.
KV_SCENE(notebook_label) {
    UGameScreen* s = gamedocument(app) ? gamedocument(app)->managerScreen : nullptr;
    if (!s || !s->outOfTownLabels[0][0]) return "error no label";
    const PWR_CRect& f = s->outOfTownLabels[0][0]->GetFrame();
    return "ok " + std::to_string(int(f.Left() + f.Width() / 2)) + " " + std::to_string(int(f.Top() + f.Height() / 2));
}

namespace {

UInjuryRestDialog* injuryof(BApp* app) {
    PWR_CDocument* doc = app ? app->itsDocument : nullptr;
    if (!doc) return nullptr;
    for (PWR_CWindow* w : doc->GetWindows())
        if (auto* d = dynamic_cast<UInjuryRestDialog*>(w)) return d;
    return nullptr;
}

}  // namespace

// notebook_injury_row R: a click on row R of the open list dialog (the
// list selects the row and sends its command).
KV_SCENE(notebook_injury_row) {
    UInjuryRestDialog* d = injuryof(app);
    if (!d) return "error no dialog";
    d->listBox->ClearSelection();
    d->listBox->SelectRow(arg(args, 0, 0), 1);
    d->DoCommand(d->listBox->GetCommand());
    return "ok";
}

// notebook_injury_rows: the open list dialog's rows.
KV_SCENE(notebook_injury_rows) {
    UInjuryRestDialog* d = injuryof(app);
    if (!d) return "error no dialog";
    std::string out = "ok";
    for (unsigned r = 0; r < d->listBox->GetRowCount(); ++r) out += "|" + std::string(d->listBox->GetRowText(int(r)).data());
    return out;
}

}  // namespace notebook_scenes
