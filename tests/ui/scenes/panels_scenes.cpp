// Scenes of the game screen's panels: the host's game state set to a case,
// this copy's field and matchup panels drawn on it, and what they show.
// The host's state is one for both copies; each copy draws its own screen
// (without calling the other), so the same case can be read on both.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/kit/bapp.h"
#include "ui/kit/text.h"

namespace panels_scenes {

namespace {

UGameScreen* screenof(BApp* app) { return gamedocument(app) ? gamedocument(app)->managerScreen : nullptr; }

std::map<std::string, std::string> keys(const std::vector<std::string>& args) {
    std::map<std::string, std::string> out;
    for (const std::string& a : args) {
        size_t eq = a.find('=');
        if (eq != std::string::npos) out[a.substr(0, eq)] = a.substr(eq + 1);
    }
    return out;
}

std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string n; std::getline(in, n, ',');) out.push_back(int(std::strtol(n.c_str(), nullptr, 0)));
    return out;
}

// The offence's batter at bat and the defence's pitcher, as records.
newplayer* batterrecord() {
    const int o = offense & 1, i = matchup.batterIndex();
    return i >= 0 && i < kBatters ? &newbatter[o][i] : nullptr;
}
newplayer* pitcherrecord() {
    const int i = matchup.pitcherIndex();
    return i >= 0 && i < kPitchers ? &newpitcher[defense & 1][i] : nullptr;
}

// Every cell of both sides of a card a single, no flags, no split seconds
// (strikeouts), no triangle or injury cell.
void plaincard(newplayer* c) {
    if (!c) return;
    for (int side = 0; side < 2; ++side) {
        for (int cell = 0; cell < card::kCells; ++cell) {
            c->setResult(side, cell, 14, 0);
            c->setFlags(side, cell, 0);
        }
        for (int k = 0; k < 11; ++k) c->b[card::kSplitSeconds + 2 * k + side] = 23 << 3;
        c->b[card::kInjury + side] = c->b[card::kTriangle + side] = card::kNone;
    }
}

// Applies the case to the host's state.
void apply(const std::map<std::string, std::string>& k) {
    auto has = [&](const char* key) { return k.count(key) != 0; };
    auto num = [&](const char* key) { return int(std::strtol(k.at(key).c_str(), nullptr, 0)); };
    if (has("half")) {
        half = uint8_t(num("half"));
        offense = half == 0 ? 1 : 0;
        defense = 1 - offense;
        const int o = offense & 1;
        batpitchmatchup(gamelineup[o][batterup[o] % 9], o, currentpitcher[1 - o], 1 - o);
    }
    if (has("inning")) inning = uint8_t(num("inning"));
    if (has("outs")) outs = uint8_t(num("outs"));
    if (has("endofgame")) endofgame = uint8_t(num("endofgame"));
    const int o = offense & 1, d = defense & 1;
    if (has("bases")) std::memset(bases, 0, sizeof bases);
    // runner=B,SLOT,RATING[,HELD]: the offence's man of lineup SLOT on base B.
    for (const char* key : {"runner", "runner2", "runner3"}) {
        if (!has(key)) continue;
        std::vector<int> v = numbers(k.at(key));
        if (v.size() < 3 || v[0] < 1 || v[0] > 3) continue;
        char kind = 0;
        const int code = gamelineup[o][v[1] % 9];
        const int index = findslot(o, code, &kind);
        baserec& b = bases[v[0]];
        b.clear();
        b.b[baserec::at::runner] = uint8_t(code);
        b.b[baserec::at::isPitcher] = kind == 'P';
        b.b[baserec::at::index] = uint8_t(index);
        b.b[baserec::at::rating] = uint8_t(v[2]);
        b.b[baserec::at::held] = v.size() > 3 ? uint8_t(v[3]) : 0;
    }
    if (has("infield")) infieldpos = k.at("infield")[0];
    if (has("outfield")) outfieldpos = k.at("outfield")[0];
    if (has("clutch")) le::put16(option.b, opts::kClutch, uint16_t(num("clutch")));
    if (has("fatigue")) option.b[opts::kFatigueRule] = uint8_t(num("fatigue"));
    if (has("showend")) option.b[opts::kShowEndurance] = uint8_t(num("showend"));
    if (has("tired")) le::put16(endure[d].b, endurerec::at::tired, uint16_t(num("tired")));
    if (has("left")) {
        le::put16(endure[d].b, endurerec::at::left, uint16_t(num("left")));
        endure[d].b[endurerec::at::battersAllowed] = 1;
    }
    if (has("nopitcher")) currentpitcher[d] = 0;
    if (has("runs")) {  // runs=TEAM,INNING,RUNS
        std::vector<int> v = numbers(k.at("runs"));
        if (v.size() == 3 && v[1] >= 0 && v[1] < kMaxInnings) runinning[v[0] & 1][v[1]] = uint8_t(v[2]);
    }
    newplayer* batter = batterrecord();
    newplayer* pitcher = pitcherrecord();
    if (has("avg") && batter) le::put16(batter->b, card::kAverage, uint16_t(num("avg")));
    if (has("hr") && batter) batter->b[card::kHomeRuns] = uint8_t(num("hr"));
    if (has("bal") && batter) batter->b[card::kBalance] = uint8_t(int8_t(num("bal")));
    if (has("pbal") && pitcher) pitcher->b[card::kPitcherBalance] = uint8_t(int8_t(num("pbal")));
    if (has("plain")) {
        plaincard(batter);
        plaincard(pitcher);
    }
    // cell=COLUMN,ROW,RESULT,FLAGS on both sides of the batter's card.
    if (has("cell") && batter) {
        std::vector<int> v = numbers(k.at("cell"));
        for (int side = 0; side < 2 && v.size() == 4; ++side) {
            batter->b[card::kResults + 2 * newplayer::cell(v[0], v[1]) + side] = uint8_t(v[2]);
            batter->setFlags(side, newplayer::cell(v[0], v[1]), unsigned(v[3]));
        }
    }
    if (has("second") && batter) {  // second=K,CODE: split second result k
        std::vector<int> v = numbers(k.at("second"));
        for (int side = 0; side < 2 && v.size() == 2; ++side) batter->b[card::kSplitSeconds + 2 * v[0] + side] = uint8_t(v[1]);
    }
    if (has("injury") && batter) batter->b[card::kInjury] = batter->b[card::kInjury + 1] = uint8_t(num("injury"));
    if (has("triangle") && batter) {  // triangle=CELL,SECOND,NUMBER
        std::vector<int> v = numbers(k.at("triangle"));
        for (int side = 0; side < 2 && v.size() == 3; ++side) {
            batter->b[card::kTriangle + side] = uint8_t(v[0]);
            batter->b[card::kTriangleSecond + side] = uint8_t(v[1]);
            batter->b[card::kTriangleNumber + side] = uint8_t(v[2]);
        }
    }
    // Cards changed: the odds of the matchup follow them, as after a play.
    for (const char* key : {"plain", "cell", "second", "injury", "triangle", "avg", "hr", "bal", "pbal"})
        if (has(key)) {
            batpitchmatchup(gamelineup[o][batterup[o] % 9], o, currentpitcher[d], d);
            break;
        }
    // The matchup's flags as the case wants them (after any matchup above).
    for (const char* key : {"mu2", "mu6", "mu7", "mu8"})
        if (has(key)) matchup.b[std::atoi(key + 2)] = uint8_t(num(key));
    if (has("cols")) {  // cols=V0,...,V5: each column's reach (power 0)
        std::vector<int> v = numbers(k.at("cols"));
        for (size_t i = 0; i < 6 && i < v.size(); ++i) {
            const float reach = float(v[i]), none = 0.0f;
            std::memcpy(prodmatch[i].b + 8, &reach, 4);
            std::memcpy(prodmatch[i].b + 16, &none, 4);
        }
    }
}

std::string text(UText* view) {
    if (!view) return "-";
    std::string s = view->GetText().data();
    for (char& c : s)
        if (c == '\n') c = '~';
    return s;
}

// Every text of the screen's panels as "|name=text".
std::string shown(UGameScreen* s) {
    std::string out;
    const char* fieldNames[15] = {"p", "c", "1b", "2b", "3b", "ss", "lf", "cf", "rf",
                                  "fatigue", "alignment", "first", "second", "third", "batter"};
    for (int i = 0; i < 15; ++i) out += std::string("|") + fieldNames[i] + "=" + text(s->fieldLabels[i]);
    for (int i = 0; i < 6; ++i) out += "|stat" + std::to_string(i) + "=" + text(s->statLines[i]);
    out += "|visitors=" + text(s->lineScore[1]) + "|home=" + text(s->lineScore[0]) + "|inning=" + text(s->outsText);
    for (int i = 0; i < 9; ++i) out += "|due" + std::to_string(i) + "=" + text(s->dueUpNames[i]) + "|line" + std::to_string(i) + "=" + text(s->dueUpNumbers[i]);
    for (int i = 0; i < 3; ++i) out += "|odds" + std::to_string(i) + "=" + text(s->oddsLines[i]);
    out += "|best=" + text(bestColumnText);
    for (int i = 0; i < 6; ++i) out += "|title" + std::to_string(i) + "=" + text(cardTitles[i]);
    for (int i = 0; i < 66; ++i) out += "|cell" + std::to_string(i) + "=" + text(cardCells[i]);
    out += "|topmark=" + std::to_string(s->battingMarks[0] && s->battingMarks[0]->IsShown());
    out += "|clutchbox=" + std::to_string(s->clutchCheck && s->clutchCheck->IsSelected());
    return out;
}

}  // namespace

// panels_draw KEY=VALUE...: the case applied to the host's state, this
// copy's field and matchup panels drawn (this screen only); every text as
// "|name=text" with line ends as '~'. fresh=1 lets the cards be filled
// again for an unchanged matchup.
KV_SCENE(panels_draw) {
    UGameScreen* s = screenof(app);
    if (!s) return "error no screen";
    std::map<std::string, std::string> k = keys(args);
    const int16_t pitcher = currentpitcher[defense & 1];
    apply(k);
    if (k.count("fresh")) cardCacheKey = -1;
    s->DrawField(1);
    s->DrawMatchup(1);
    if (k.count("nopitcher")) {
        currentpitcher[defense & 1] = pitcher;
        const int o = offense & 1;
        batpitchmatchup(gamelineup[o][batterup[o] % 9], o, pitcher, 1 - o);
    }
    std::string out = "ok";
    for (int b = 1; b <= 3; ++b) out += "|steal" + std::to_string(b) + "=" + std::to_string(stealadjust(b + 1, 0));
    return out + shown(s);
}

// panels_shown: the texts of this copy's field and matchup panels as they
// stand, nothing drawn first (as panels_draw gives them).
KV_SCENE(panels_shown) {
    UGameScreen* s = screenof(app);
    if (!s) return "error no screen";
    return "ok" + shown(s);
}

// panels_play RESULT BATTER [R1 R2 R3]: a play entry for the batter at bat
// applied by the host (result number; where the batter and the runners on
// first to third end: -2 none, -1 out, 0 stays, 1-3 a base, 4 scores),
// then the same batter put back at bat. "ok" and his day's line.
KV_SCENE(panels_play) {
    if (args.size() < 2) return "error args";
    const int o = offense & 1, slot = batterup[o];
    int dest[4] = {std::atoi(args[1].c_str()), -2, -2, -2};
    for (int b = 1; b <= 3; ++b) dest[b] = args.size() > size_t(b + 1) ? std::atoi(args[b + 1].c_str()) : (bases[b].runner() ? b : -2);
    playentry& e = playstack[pspointer];
    e.clear();
    e.b[0] = outs;
    e.b[1] = half;
    e.b[2] = gamelineup[o][slot];
    for (int b = 1; b <= 3; ++b) e.b[2 + b] = bases[b].runner();
    e.b[6] = uint8_t(std::atoi(args[0].c_str()));
    uint8_t b9 = 0, b10 = 0;
    int count = 0;
    if (dest[3] == -1) b9 |= 0x40, ++count;
    if (dest[3] == 4) b9 |= 0x80;
    if (dest[2] == -1) b9 |= 0x08, ++count;
    if (dest[2] == 3) b9 |= 0x10;
    if (dest[2] == 4) b9 |= 0x20;
    if (dest[1] == -1) b10 |= 0x80, ++count;
    if (dest[1] == 2) b9 |= 0x01;
    if (dest[1] == 3) b9 |= 0x02;
    if (dest[1] == 4) b9 |= 0x04;
    if (dest[0] == -1) b10 |= 0x04, ++count;
    if (dest[0] == 1) b10 |= 0x08;
    if (dest[0] == 2) b10 |= 0x10;
    if (dest[0] == 3) b10 |= 0x20;
    if (dest[0] == 4) b10 |= 0x40;
    e.b[9] = b9;
    e.b[10] = uint8_t(b10 | (count & 3));
    processplay(0, 0);
    batterup[o] = uint8_t(slot);
    batpitchmatchup(gamelineup[o][slot], o, currentpitcher[defense & 1], defense & 1);
    return "ok";
}

// panels_layout INDEX,X,Y...: before the screens open, the park's layout
// record holds every box (the coming batters, this game's lines and a
// player list of six rows besides the defaults), each where a user would
// have dragged it.
KV_SCENE(panels_layout) {
    RWFileManager* file = nullptr;
    RWBTreeOnDisk* index = nullptr;
    if (!openparklayoutfile(std::filesystem::path(DataDirectory.path) / park_layout::kFileName, file, index))
        return "error layout file";
    const BallparkTry names = ballparktry(0, ballpark.number(), weather.b[1] != 0);
    ParkLayout record;
    loadparklayout(file, index, names.key, record);
    record.setOption(park_layout::kDueUp, 1);
    record.setOption(park_layout::kGameStats, 1);
    record.setOption(park_layout::kListRows, 6);
    for (const std::string& a : args) {
        std::vector<int> v = numbers(a);
        if (v.size() == 3 && v[0] >= 0 && v[0] < park_layout::kBoxes) record.setOrigin(v[0], v[1], v[2]);
    }
    const bool stored = storeparklayout(file, index, names.key, record);
    closeparklayoutfile(file, index);
    return stored ? std::string("ok ") + names.key : "error store";
}

}  // namespace panels_scenes
