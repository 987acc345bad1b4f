// Scenes of the play-by-play panel, the split bar and the engine's text
// exports, on a game screen opened by the game screen scenes. Texts travel
// in scene arguments with "~" for a blank and "|" for a newline.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "host/hooks.h"
#include "platform/xvt/util/clock.h"
#include "platform/xvt/xvt_api.h"
#include "tests/host/engine/planted_leaders.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/exports.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/split_view.h"
#include "ui/kit/bapp.h"
#include "ui/kit/text.h"

namespace {

std::string decode(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = c == '~' ? ' ' : c == '|' ? '\n' : c;
    return out;
}

std::string encode(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = c == ' ' ? '~' : c == '\n' ? '|' : c;
    return out.empty() ? "-" : out;
}

}  // namespace

// pbp_put FLAG TEXT (- for none): the engine's line through this copy's export; whether
// the caller's buffer came back as it was given.
KV_SCENE(pbp_put) {
    if (args.size() < 2) return "error args";
    std::string text = args[1] == "-" ? "" : decode(args[1]);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    orvendellputs(buffer, std::atoi(args[0].c_str()));
    return std::string("ok same=") + (text == buffer ? "1" : "0");
}

// pbp_lines: the lines of this copy's play-by-play panel, "|" between them.
KV_SCENE(pbp_lines) {
    if (!playByPlayView) return "error no panel";
    TXEDIT tx = playByPlayView->GetTextEdit();
    std::string out = "ok ";
    for (T_PNUM p = 0, n = xvt_tx_get_num_pars(tx); p < n; ++p) {
        int length = 0;
        const char* line = xvt_tx_get_line(tx, p, TX_LINE_READ, 0, &length);
        out.append(p ? "|" : "").append(encode(line ? std::string(line, size_t(length > 0 ? length : 0)) : ""));
    }
    return out;
}

// pbp_clear: an empty panel.
KV_SCENE(pbp_clear) {
    if (!playByPlayView) return "error no panel";
    playByPlayView->Clear();
    return "ok";
}

// pbp_option N V: option byte N of the host set to V.
KV_SCENE(pbp_option) {
    if (args.size() < 2) return "error args";
    option.b[size_t(std::atoi(args[0].c_str()))] = uint8_t(std::atoi(args[1].c_str()));
    return "ok";
}

// pbp_newplay: a play has ended on this copy's screen, as the play road
// marks it on both screens.
KV_SCENE(pbp_newplay) {
    UGameScreen* s = gamedocument(app) ? gamedocument(app)->managerScreen : nullptr;
    if (!s) return "error no screen";
    s->MarkNewPlay();
    if (UGameScreenPeer* peer = s->PeerScreenByDocument()) peer->MarkNewPlay();
    return "ok";
}

// pbp_file: the play-by-play file's name and where it lies.
KV_SCENE(pbp_file) {
    return "ok " + playbyplayfilename() + " " + CurrentPrintDirectory.path;
}

// pbp_describe MSG CODE: the board-game text of a result code appended to
// the host's msg.
KV_SCENE(pbp_describe) {
    if (args.size() < 2) return "error args";
    std::snprintf(msg, sizeof msg, "%s", args[0] == "-" ? "" : decode(args[0]).c_str());
    sadescription(static_cast<unsigned char>(std::atoi(args[1].c_str())));
    return "ok " + encode(msg);
}

// pbp_split CARD FIRST SECOND: splitpbp with the two split texts; the two
// board rows it writes.
KV_SCENE(pbp_split) {
    if (args.size() < 3) return "error args";
    std::memset(splits, 0, sizeof splits);
    std::memset(boardpbp, 0, sizeof boardpbp);
    std::snprintf(splits, 13, "%s", args[1] == "-" ? "" : decode(args[1]).c_str());
    std::snprintf(splits + 13, 13, "%s", args[2] == "-" ? "" : decode(args[2]).c_str());
    splitpbp(std::atoi(args[0].c_str()));
    return "ok " + encode(boardpbp[1]) + " " + encode(boardpbp[2]);
}

// pbp_showsplit VALUE: the split through this copy's export; what the dice
// box shows after it.
KV_SCENE(pbp_showsplit) {
    if (args.empty()) return "error args";
    DisplaySplit(std::atoi(args[0].c_str()));
    return std::string("ok shown=") + (splitView && splitView->IsShown() ? "1" : "0") +
           " number=" + std::to_string(splitView ? splitView->number : -1) + " message=" + encode(diceMessage);
}

// pbp_fakeclock on|off [CLOCK]: on the host user's copy, a fake clock for
// the copy and the host, that moves only when waited on, so that the split
// bar's run and the host's delays pass at once; it answers the clock's
// address, which the remote copy's "on" takes so that both copies and the
// host read one time.
KV_SCENE(pbp_fakeclock) {
    static TslFakeClock fake;
    static TslClock* before = nullptr;
    const bool on = !args.empty() && args[0] == "on";
    const bool host = app && app->GetSide() == 0;
    if (on) {
        TslClock* clock = &fake;
        if (!host) {
            if (args.size() < 2) return "error no clock";
            clock = reinterpret_cast<TslClock*>(std::strtoull(args[1].c_str(), nullptr, 16));
        } else {
            fake.set(tsl_clock().now_ms());
            host_set_clock(&fake);
        }
        before = tsl_set_clock(clock);
        char address[32];
        std::snprintf(address, sizeof address, "%llx",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(clock)));
        return std::string("ok ") + address;
    }
    tsl_set_clock(before);
    if (host) host_set_clock(kv_scene_host_delays());
    return "ok";
}

// pbp_plant: both clubs' season statistics read as the game's set-up reads
// them, then the leaders and streaks planted (tests/host/engine/
// planted_leaders.h).
KV_SCENE(pbp_plant) {
    (void)app;
    readstatsforgame(0);
    enginetest::plant_leaders();
    return "ok";
}
