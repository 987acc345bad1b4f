// The remote copy, loaded on demand, and what the host program tells the
// host library: the host user's hooks and the acting side of its handlers.
#include <dlfcn.h>

#include "host/engine/engine_api.h"
#include "host/hooks.h"
#include "programs/dovovavo/binding/binding.h"
#include "programs/dovovavo/host_program.h"
#include "ui/game/exports.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/kit/message_hooks.h"

namespace dvv {

namespace {

// The dice and the ball's flight reach both game screens from the host
// user's copy: the remote user's through the documents' peer link, then
// this copy's. The calls are virtual, so each screen draws on its own
// display (only the remote user's display animates the flight).
template <class Call>
void on_both_screens(Call call) {
    BApp* app = host_program().application;
    UGameDocument* doc = gamedocument(app);
    if (!doc) return;
    if (UGameScreenPeer* peer = doc->peerDocument ? doc->peerDocument->ManagerScreen() : nullptr) call(peer);
    if (doc->managerScreen) call(doc->managerScreen);
}
void show_die(int which, int value) {
    on_both_screens([&](UGameScreenPeer* s) { s->ShowDie(which, value); });
}
void animate_play(const EngineFlight* flight) {
    on_both_screens([&](UGameScreenPeer* s) { s->AnimatePlay(flight); });
}

// The engine writes its texts through one copy's exports, which reach both
// screens: the remote copy's while it runs, else the host user's copy's.
void install_engine_texts(void* remote_library) {
    EngineScreens table{};
    table.showdie = show_die;
    table.animate = animate_play;
    table.putline = orvendellputs;
    table.showsplit = DisplaySplit;
    table.describe = sadescription;
    table.splitpbp = splitpbp;
    // The park's sounds go through the host's hook, which plays them for
    // the host user and passes them on to the remote user's display.
    table.sound = playsound;
    if (remote_library) {
        auto find = [&](const char* name) { return dlsym(remote_library, name); };
        table.putline = reinterpret_cast<decltype(table.putline)>(find("orvendellputs"));
        table.showsplit = reinterpret_cast<decltype(table.showsplit)>(find("DisplaySplit"));
        table.describe = reinterpret_cast<decltype(table.describe)>(find("sadescription"));
        table.splitpbp = reinterpret_cast<decltype(table.splitpbp)>(find("splitpbp"));
    }
    setenginescreens(&table);
}

}  // namespace

void install_message_routing() {
    installmessagehooks(0, host_program().application);
    binding_set_acting_side_setter(host_set_acting_side);
    install_engine_texts(nullptr);
}

bool run_remote_copy(const std::vector<std::string>& args) {
    HostProgram& h = host_program();
    if (h.remote_running || !h.application) return false;
    if (!h.remote_library) h.remote_library = dlopen(h.remote_library_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h.remote_library) return false;
    using GoAppFunction = BApp* (*)(int, char**, BApp*);
    auto go = reinterpret_cast<GoAppFunction>(dlsym(h.remote_library, "GoApp"));
    if (!go) return false;
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    h.remote_running = true;
    ++h.remote_runs;
    install_engine_texts(h.remote_library);
    BApp* remote = go(int(copy.size()), argv.data(), h.application);
    install_engine_texts(nullptr);
    h.remote_running = false;
    h.remote_application = remote;
    // The remote copy has ended: nothing of it is reached any more.
    h.application->itsPeer = nullptr;
    h.application->itsQuestionBox = nullptr;
    if (UGameDocument* doc = gamedocument(h.application)) doc->peerDocument = nullptr;
    host_set_message_hooks(1, nullptr);
    return remote != nullptr;
}

void remote_sound(int operation, int argument) {
    HostProgram& h = host_program();
    if (!h.remote_library) return;
    using SoundFunction = void (*)(int, int);
    if (auto f = reinterpret_cast<SoundFunction>(dlsym(h.remote_library, "TesselSoundFunction"))) f(operation, argument);
}

BApp* remoteapplication(BApp* host) {
    // Every application of the process is a BApp; the link is typed as the
    // peer interface only so that the copies' own code cannot reach around it.
    return host && host->itsPeer ? static_cast<BApp*>(host->itsPeer) : nullptr;
}

std::string run_remote_scene(const std::vector<std::string>& args_with_name) {
    HostProgram& h = host_program();
    if (!h.remote_running || !h.remote_library || !h.application || !h.application->itsPeer)
        return "error scene: the remote copy is not running";
    using SceneFunction = const char* (*)(BApp*, int, const char**);
    auto scene = reinterpret_cast<SceneFunction>(dlsym(h.remote_library, "KvScene"));
    if (!scene) return "error scene: none in this build";
    std::vector<const char*> argv;
    for (const std::string& a : args_with_name) argv.push_back(a.c_str());
    // The scene acts as the remote user's handlers do.
    int before = host_set_acting_side(1);
    std::string reply = scene(remoteapplication(h.application), int(argv.size()), argv.data());
    host_set_acting_side(before);
    return reply;
}

}  // namespace dvv
