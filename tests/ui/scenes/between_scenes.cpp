// Scenes of the between-plays step over a game started by the game screen's
// scenes: the host's game state set to a case, the step run on one copy's
// screen with the engine's call log on, and what it did.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"

namespace between_scenes {

namespace {

UGameScreen* screenof(BApp* app) { return gamedocument(app) ? gamedocument(app)->managerScreen : nullptr; }

// The game as it stood when the first case began: every case starts from it.
struct Saved {
    bool taken = false;
    uint8_t gamelineup[2][9];
    int8_t currentpositions[2][9];
    int16_t currentpitcher[2];
    char batstatus[2][kBatters], pitchstatus[2][kPitchers];
    newplayer batters[2][kBatters], pitchers[2][kPitchers];
    newteamctrl ctrl[2];
    supertobrik tobrik[2];
    teamst stats[2];
    opt options;
    SCH schedule;
};
Saved saved;

template <class T>
void keep(T& to, const T& from) {
    std::memcpy(&to, &from, sizeof to);
}

// Calls copy(kept, game) for each part of the game that a case may change.
template <class Copy>
void bothways(Copy copy) {
    copy(saved.gamelineup, gamelineup);
    copy(saved.currentpositions, currentpositions);
    copy(saved.currentpitcher, currentpitcher);
    copy(saved.batstatus, batstatus);
    copy(saved.pitchstatus, pitchstatus);
    copy(saved.batters, newbatter);
    copy(saved.pitchers, newpitcher);
    copy(saved.ctrl, teamctrl);
    copy(saved.tobrik, teamtobrik);
    copy(saved.stats, teamstats);
    copy(saved.options, option);
    copy(saved.schedule, legschedule);
}

// The first batter or pitcher of team t with status 'E' (0 when none).
int benchcode(int t, char kind) {
    if (kind == 'B') {
        for (int i = 0; i < totbat[t]; ++i)
            if (batstatus[t][i] == 'E' && newbatter[t][i].code()) return newbatter[t][i].code();
    } else {
        for (int i = 0; i < totpitch[t]; ++i)
            if (pitchstatus[t][i] == 'E' && newpitcher[t][i].code()) return newpitcher[t][i].code();
    }
    return 0;
}

int number(const std::string& s) { return std::atoi(s.c_str()); }

}  // namespace

// between_case KEY=VALUE...: the game back at its start (lineups, cards,
// options, the engine's own state), no fixed answers, the step's per-play
// flags cleared, both managers people; then each key in order. Keys:
// inning, half (the batting side follows), outs, home and away (runs), hits
// (the offence's), on=BASES ("13": runners on first and third), hook (the
// host's answer), manage=hc (h or c for the home team, then the visitors),
// E0, E10, allowed, tired (the defence's endure fields), m4, m6, m7
// (matchup bytes; the matchup is then kept), opt.N, ctrl.N (the defence's
// manager record; "E" its first bench batter's code, "P" its first fresh
// pitcher's, "@N" the code of its man at position N), tobrik.N (the same of its computer manager record), dh=SLOT
// (the designated hitter's slot holds a pinch hitter), pitcher.N (the defence's pitcher's card), bullpen=none (no
// bullpen lines), empty=SLOT (the offence's slot empty and due up), nobench
// (the offence has nobody left), endofgame, autogame, checkhalf, display,
// stopinning, noautohold, tiredname=NAME, stack (the play stack's start
// mark spoilt), locked (the league locked by its commissioner), peer (this
// copy's document linked with the other's or not), ask.CALL=V (a fixed
// answer of the engine).
KV_SCENE(between_case) {
    if (!saved.taken) {
        bothways([](auto& kept, auto& game) { keep(kept, game); });
        saved.taken = true;
    }
    bothways([](auto& kept, auto& game) { keep(game, kept); });
    engineanswer(nullptr, 0);
    markstartofgame();
    checkhalf = 0;
    autoHoldPending = 0;
    noautohold = 1;
    displayon = 1;
    autogame = 0;
    stopinning = 0;
    tiredname[0] = 0;
    msg[0] = tempmsg[0] = 0;
    cmdef[2] = cmdef[3] = -1;
    std::memset(testcounts, 0, sizeof testcounts);
    // Both managers are people unless the case says otherwise.
    option.b[opts::kHomeHuman] = option.b[opts::kVisitorHuman] = 1;

    for (const std::string& a : args) {
        size_t eq = a.find('=');
        std::string key = a.substr(0, eq), value = eq == std::string::npos ? "" : a.substr(eq + 1);
        int v = number(value);
        const int d = defense & 1, o = offense & 1;
        if (key == "inning") inning = uint8_t(v);
        else if (key == "half") {
            half = uint8_t(v);
            offense = half ? 0 : 1;
            defense = half ? 1 : 0;
        } else if (key == "outs") outs = uint8_t(v);
        else if (key == "home") totrun[0] = uint8_t(v);
        else if (key == "away") totrun[1] = uint8_t(v);
        else if (key == "hits") tothit[o] = uint8_t(v);
        else if (key == "on") {
            for (int b = 1; b <= 3; ++b) bases[b].b[0] = 0;
            for (char c : value)
                if (c >= '1' && c <= '3') bases[c - '0'].b[0] = uint8_t(gamelineup[o][c - '1']);
        } else if (key == "hook") engineanswer("hooknum", v);
        else if (key == "manage") {
            option.b[opts::kHomeHuman] = value.size() > 0 && value[0] == 'h';
            option.b[opts::kVisitorHuman] = value.size() > 1 && value[1] == 'h';
        } else if (key == "E0") endure[d].b[0] = uint8_t(v);
        else if (key == "E10") le::put16(endure[d].b, 10, uint16_t(v));
        else if (key == "allowed") le::put16(endure[d].b, 18, uint16_t(v));
        else if (key == "tired") le::put16(endure[d].b, 24, uint16_t(v));
        else if (key == "m4" || key == "m6" || key == "m7") {
            engineanswer("batpitchmatchup", 0);
            if (key == "m4") le::put16(matchup.b, 4, uint16_t(v));
            else matchup.b[key == "m6" ? 6 : 7] = uint8_t(v);
        } else if (key.rfind("opt.", 0) == 0) option.b[size_t(number(key.substr(4))) % opt::kSize] = uint8_t(v);
        else if (key.rfind("ctrl.", 0) == 0 || key.rfind("tobrik.", 0) == 0) {
            const bool ctrl = key[0] == 'c';
            int at = int(std::strtol(key.c_str() + (ctrl ? 5 : 7), nullptr, 0));
            uint8_t* record = ctrl ? teamctrl[d].b : teamtobrik[d].b;
            int code = v;
            if (value == "E" || value == "P") code = benchcode(d, value[0] == 'E' ? 'B' : 'P');
            // "@N": the man now at position N.
            for (int slot = 0; slot < 9 && value[0] == '@'; ++slot)
                if (currentpositions[d][slot] == number(value.substr(1))) code = gamelineup[d][slot];
            record[at % (ctrl ? 251 : 2041)] = uint8_t(code);
        } else if (key == "dh") {
            // The defence uses the designated hitter, whose slot holds a man
            // who came in as a pinch hitter.
            // The slot is the lineup's designated hitter's, when it has one.
            int slot = v % 9;
            for (int s = 0; s < 9; ++s)
                if (currentpositions[d][s] == 0) slot = s;
            dhswitch[d] = 1;
            dhslot[d] = uint8_t(slot);
            currentpositions[d][slot] = 10;
        } else if (key.rfind("pitcher.", 0) == 0) {
            int i = matchup.pitcherIndex();
            int at = int(std::strtol(key.c_str() + 8, nullptr, 0)) % 251;
            if (i >= 0 && i < kPitchers) newpitcher[d][i].b[at] = uint8_t(v);
        } else if (key == "empty") {
            batterup[o] = uint8_t(v % 9);
            gamelineup[o][v % 9] = 0;
        } else if (key == "nobench") {
            for (int i = 0; i < kBatters; ++i)
                if (batstatus[o][i] == 'E') batstatus[o][i] = 'I';
            for (int i = 0; i < kPitchers; ++i)
                if (pitchstatus[o][i] == 'E') pitchstatus[o][i] = 'I';
        } else if (key == "endofgame") endofgame = uint8_t(v);
        else if (key == "autogame") autogame = int16_t(v);
        else if (key == "checkhalf") checkhalf = uint8_t(v);
        else if (key == "display") displayon = int16_t(v);
        else if (key == "stopinning") stopinning = int16_t(v);
        else if (key == "noautohold") noautohold = v;
        else if (key == "tiredname") std::snprintf(tiredname, sizeof tiredname, "%s", value.c_str());
        else if (key == "stack") playstack[0].b[0] = 'X';
        else if (key == "bullpen")
            std::memset(teamtobrik[d].b + tobrik_rec::kBullpenLines, 0, 50 * 7);
        else if (key == "locked") {
            // Locked by the commissioner for this league (1) or open (0).
            std::memset(leagueinfo.b + league::kLockName, 0, 16);
            std::memcpy(leagueinfo.b + league::kLockName, currentleague, strnlen(currentleague, 15));
            leagueinfo.b[league::kLockByte] = uint8_t(v);
        } else if (key == "peer") {
            // This copy's document without its peer document (0), or linked
            // again with the other copy's (1).
            UGameDocument* doc = gamedocument(app);
            UGameDocumentPeer* other = peergamedocument(app);
            if (doc) doc->peerDocument = v ? other : nullptr;
        } else if (key.rfind("ask.", 0) == 0) engineanswer(key.substr(4).c_str(), v);
        else return "error key " + key;
    }
    return "ok case";
}

// between_step: this copy's screen runs the step with the call log on.
// The host's error messages and messages about a club go only to the log
// (no box waits for them), unless "shown" is given: then the messages
// about a club are shown as in a game; its questions are asked as ever.
// The result, the state it leaves and the calls; "closed" when the step
// closed the screens.
KV_SCENE(between_step) {
    UGameScreen* s = screenof(app);
    if (!s) return "error no screen";
    const bool clubshown = !args.empty() && args[0] == "shown";
    const HostMessageHooks* shown[2];
    HostMessageHooks logged[2];
    for (int side = 0; side < 2; ++side) {
        shown[side] = host_set_message_hooks(side, nullptr);
        if (!shown[side]) continue;
        logged[side] = *shown[side];
        logged[side].error = [](void*, const char*) {};
        if (!clubshown) logged[side].notice = [](void*, const char*) {};
        host_set_message_hooks(side, &logged[side]);
    }
    enginecalllog(1);
    int result = s->AfterPlay();
    std::string calls = enginecalls();
    enginecalllog(0);
    engineanswer(nullptr, 0);
    for (int side = 0; side < 2; ++side) host_set_message_hooks(side, shown[side]);
    std::ostringstream o;
    o << "ok result=" << result << " winning=" << int(winningrunon) << " cmdef2=" << cmdef[2]
      << " cmdef3=" << cmdef[3] << " hold=" << autoHoldPending << " tired=[" << tiredname << "]"
      << " stopinning=" << stopinning << " changes=" << testcounts[105] << " doubles=" << testcounts[98]
      << " screen=" << (screenof(app) ? "open" : "closed") << " calls: " << calls;
    return o.str();
}

// between_schedule: whether the schedule file marks the game played.
KV_SCENE(between_schedule) {
    if (!currentscheduleio(0)) return "error schedule";
    return "ok status=" + std::to_string(legschedule.status(currentgame)) +
           " played=" + std::to_string(legschedule.status(currentgame) == lgamenumber + 2 ? 1 : 0);
}

// between_msg: the host's msg buffer.
KV_SCENE(between_msg) { return std::string("ok msg=[") + msg + "]"; }

namespace {

// The calls of a whole game up to its end split into words, play-by-play
// lines left out: a screen prints the computer manager's moves, the engine
// alone does not.
std::vector<std::string> gamecalls(const std::string& log) {
    std::vector<std::string> calls;
    std::istringstream in(log);
    for (std::string call; in >> call;) {
        // The game's end records it (the screen also erases its saved game
        // first): what was decided is over by then.
        if (call.rfind("erasefiles(", 0) == 0 || call == "createstatistics()") break;
        if (call.rfind("processpbp(", 0) != 0) calls.push_back(call);
    }
    return calls;
}

size_t countof(const std::vector<std::string>& calls, const std::string& name) {
    size_t n = 0;
    for (const std::string& c : calls) n += c.rfind(name, 0) == 0;
    return n;
}

std::vector<std::string> enginegame;

}  // namespace

// between_game engine|screen SEED: the game from the case's start played to
// its end by the computer on both sides under the random seed: by the
// engine's own driver (begun as autoplay's screen begins a game: the
// league's play options, the computer keeping both sides), whose calls are
// kept, or on autoplay's invisible game screen, whose calls are compared
// with them: "same" with the counts of the decisions, or the first call
// that differs.
KV_SCENE(between_game) {
    if (args.size() != 2 || (args[0] != "engine" && args[0] != "screen")) return "error args";
    const bool onscreen = args[0] == "screen";
    if (onscreen && !app->itsDocument) return "error no document";
    host_fix_random_seeds(std::strtoull(args[1].c_str(), nullptr, 10), 5);
    enginecalllog(1);
    if (onscreen) {
        app->itsDocument->OpenWindow(DocumentWindow::AutoGame, PWR_CRect(0, 0, 640, 442));
    } else {
        const uint8_t managers[2] = {option.b[opts::kHomeHuman], option.b[opts::kVisitorHuman]};
        CopyOptionsFromLeague(0);
        option.b[opts::kHomeHuman] = managers[0];
        option.b[opts::kVisitorHuman] = managers[1];
        playautogame();
    }
    const std::vector<std::string> calls = gamecalls(enginecalls());
    enginecalllog(0);
    const std::string ended = "endofgame=" + std::to_string(endofgame) + " score=" + std::to_string(totrun[1]) + "-" +
                              std::to_string(totrun[0]);
    if (!onscreen) {
        enginegame = calls;
        return "ok kept " + ended + " calls=" + std::to_string(calls.size());
    }
    for (size_t i = 0; i < std::max(calls.size(), enginegame.size()); ++i) {
        const std::string e = i < enginegame.size() ? enginegame[i] : "(none)";
        const std::string s = i < calls.size() ? calls[i] : "(none)";
        if (e == s) continue;
        std::string before;
        for (size_t k = i >= 6 ? i - 6 : 0; k < i; ++k) before += calls[k] + " ";
        return "ok differ " + ended + " at call " + std::to_string(i) + " after [" + before + "] engine " + e +
               " screen " + s;
    }
    return "ok same " + ended + " calls=" + std::to_string(calls.size()) +
           " relievers=" + std::to_string(countof(calls, "tobrikreliever(")) +
           " substitutions=" + std::to_string(countof(calls, "putonsubstack(")) +
           " settings=" + std::to_string(countof(calls, "playersettings("));
}

}  // namespace between_scenes
