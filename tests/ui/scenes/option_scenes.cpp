// Scenes of the league option dialogs: a dialog opened on either copy as
// the document's menu opens it, and the host's league record and option
// block set and read around it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/functions.h"
#include "host/engine/engine_api.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/park_layout.h"
#include "ui/game/screen_commands.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "platform/pwr/native.h"
#include "ui/league/option_dialogs.h"

namespace {

uint8_t* recordof(const std::string& name, size_t* size) {
    if (name == "league") return *size = sizeof leagueinfo.b, leagueinfo.b;
    if (name == "option") return *size = sizeof option.b, option.b;
    if (name == "park") return *size = sizeof ballpark.b, ballpark.b;
    return *size = 0, nullptr;
}

}  // namespace

// option_league: the sample league current, read from its file.
KV_SCENE(option_league) {
    std::snprintf(currentleague, sizeof currentleague, "%s", "2026DM");
    return readleague(1) && readoptions() ? "ok" : "error read";
}

// option_dialog N: the option dialog of document command N, run on this
// copy until it closes.
KV_SCENE(option_dialog) {
    if (!app || !app->itsDocument || args.empty()) return "error no document";
    short accepted = runoptiondialog(app->itsDocument, std::atol(args[0].c_str()));
    return "ok accepted=" + std::to_string(accepted);
}

// record_set NAME OFF V...: bytes of a host record in memory, then the
// league and the options saved.
KV_SCENE(record_set) {
    if (args.size() < 3) return "error args";
    size_t size = 0;
    uint8_t* r = recordof(args[0], &size);
    size_t at = size_t(std::atol(args[1].c_str()));
    if (!r || at + args.size() - 2 > size) return "error record";
    for (size_t i = 2; i < args.size(); ++i) r[at + i - 2] = uint8_t(std::atoi(args[i].c_str()));
    return writeleague(1) && writeoptions(0) ? "ok" : "error write";
}

// record_lock KEY: the league locked under KEY (saved).
KV_SCENE(record_lock) {
    if (args.empty()) return "error args";
    std::memset(leagueinfo.b + league::kLockName, 0, 16);
    std::memcpy(leagueinfo.b + league::kLockName, args[0].data(), std::min<size_t>(args[0].size(), 15));
    leagueinfo.b[league::kLockByte] = 1;
    return writeleague(1) ? "ok" : "error write";
}

// record_hex NAME OFF N: N bytes of a host record in memory, in hex.
KV_SCENE(record_hex) {
    if (args.size() < 3) return "error args";
    size_t size = 0;
    const uint8_t* r = recordof(args[0], &size);
    size_t at = size_t(std::atol(args[1].c_str())), n = size_t(std::atol(args[2].c_str()));
    if (!r || at + n > size) return "error record";
    std::string out = "ok ";
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", r[at + i]);
        out += buf;
    }
    return out;
}

// option_said: the host's error messages since the last call (the engine's
// call log, which this scene starts again).
KV_SCENE(option_said) {
    std::string calls = enginecalls();
    enginecalllog(1);
    std::string said;
    for (size_t at = calls.find("errormessage("); at != std::string::npos; at = calls.find("errormessage(", at + 1)) {
        size_t end = calls.find(')', at);
        said += "[" + calls.substr(at + 13, end == std::string::npos ? std::string::npos : end - at - 13) + "]";
    }
    return "ok " + said;
}

// option_duringgame N: the host's game-in-progress flag (the document sets
// it when it opens the game screens; the game scenes open them directly).
KV_SCENE(option_duringgame) {
    duringgame = uint8_t(args.empty() ? 1 : std::atoi(args[0].c_str()));
    return "ok";
}

namespace {

UGameScreen* optionscreen(BApp* app) { return gamedocument(app) ? gamedocument(app)->managerScreen : nullptr; }

}  // namespace

// ballpark_prefs: this copy's game screen runs its ballpark preferences
// (item 54) until they close.
KV_SCENE(ballpark_prefs) {
    UGameScreen* s = optionscreen(app);
    if (!s) return "error no screen";
    return "ok accepted=" + std::to_string(runscreenballparkpreferences(*s));
}

// park_layout_hex OFF N: bytes of this copy's screen's park layout record.
KV_SCENE(park_layout_hex) {
    UGameScreen* s = optionscreen(app);
    if (!s || args.size() < 2) return "error no screen";
    size_t at = size_t(std::atol(args[0].c_str())), n = size_t(std::atol(args[1].c_str()));
    if (at + n > sizeof s->layout.b) return "error range";
    std::string out = "ok ";
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", s->layout.b[at + i]);
        out += buf;
    }
    return out;
}

// park_default_hex OFF N: bytes of the park layout file's "Default" record,
// the one every park without its own takes.
KV_SCENE(park_default_hex) {
    if (args.size() < 2) return "error args";
    RWFileManager* file = nullptr;
    RWBTreeOnDisk* index = nullptr;
    SelectDirectory(&DataDirectory);
    if (!openparklayoutfile(std::filesystem::path(DataDirectory.path) / park_layout::kFileName, file, index))
        return "error file";
    ParkLayout record;
    loadparklayout(file, index, park_layout::kDefaultKey, record);
    closeparklayoutfile(file, index);
    size_t at = size_t(std::atol(args[0].c_str())), n = size_t(std::atol(args[1].c_str()));
    if (at + n > sizeof record.b) return "error range";
    std::string out = "ok ";
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", record.b[at + i]);
        out += buf;
    }
    return out;
}

// park_layout_set OFF V...: bytes of this copy's screen's record, in memory.
KV_SCENE(park_layout_set) {
    UGameScreen* s = optionscreen(app);
    if (!s || args.size() < 2) return "error no screen";
    size_t at = size_t(std::atol(args[0].c_str()));
    if (at + args.size() - 1 > sizeof s->layout.b) return "error range";
    for (size_t i = 1; i < args.size(); ++i) s->layout.b[at + i - 1] = uint8_t(std::atoi(args[i].c_str()));
    return "ok";
}

// option_msg: the host's msg buffer on one line (line breaks as '|').
KV_SCENE(option_msg) {
    std::string text = msg;
    std::replace(text.begin(), text.end(), '\n', '|');
    return "ok " + text;
}

// misc_layout: where the open "Miscellaneous" dialog of this copy has its
// buttons and its column of boxes: "ok ok=LEFT,RIGHT cancel=LEFT,RIGHT
// column=RIGHT" (window coordinates, whole pixels).
KV_SCENE(misc_layout) {
    UDocumentBase* document = app ? app->itsDocument : nullptr;
    if (!document) return "error misc_layout: no document";
    for (PWR_CWindow* w : document->GetWindows()) {
        if (!dynamic_cast<UMiscOptionsDialog*>(w)) continue;
        std::string ok, cancel;
        float column = 0;
        for (PWR_CView* v : w->GetSubviews()) {
            const PWR_CRect f = v->GetFrame();
            const std::string place = std::to_string(int(f.Left())) + "," + std::to_string(int(f.Right()));
            if (auto* b = dynamic_cast<PWR_NButton*>(v)) {
                const std::string title = b->GetTitle().data();
                if (title == "OK") ok = place;
                if (title == "Cancel") cancel = place;
            } else if (dynamic_cast<PWR_NCheckBox*>(v)) {
                column = std::max(column, f.Right());
            }
        }
        return "ok ok=" + ok + " cancel=" + cancel + " column=" + std::to_string(int(column));
    }
    return "error misc_layout: no dialog";
}
