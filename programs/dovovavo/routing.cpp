// Where the host's messages go: errors to the copy whose handler runs
// (outside any handler: the host user's), questions through the host
// user's application with the peer's box shown, report output to the copy
// whose report box is set (both set: the acting side's; none: dropped).
#include <dlfcn.h>

#include "host/hooks.h"
#include "programs/dovovavo/host_program.h"
#include "programs/dovovavo/binding/binding.h"
#include "ui/game/game_document.h"

namespace dvv {
namespace {

BApp* acting_application() {
    HostProgram& h = host_program();
    if (!h.application) return nullptr;
    if (host_acting_side() == 1 && h.application->itsPeer) return h.application->itsPeer;
    return h.application;
}

void route_error(void*, const char* text) {
    HostProgram& h = host_program();
    BApp* app = acting_application();
    if (app && app != h.application) {
        // The remote user reads it in a box of the remote copy.
        static const char* ok[] = {"OK", nullptr};
        app->AskUser("Error", nullptr, text, ok, 0, 0, 0, 0);
        return;
    }
    if (h.screen) h.screen->post_message("error", text);
}

int route_ask(void*, const char* title, const char* heading, const char* text, const char* const* labels, int cancel,
              int fixed, int hostAnswers) {
    HostProgram& h = host_program();
    if (!h.application) return -1;
    return h.application->AskUser(title, heading, text, const_cast<const char**>(labels), cancel, fixed,
                                  short(hostAnswers != 0), 1);
}

int route_print(void*, int code, int count, const char* text, int colour, int heading) {
    HostProgram& h = host_program();
    BApp* host = h.application;
    BApp* peer = host ? host->itsPeer : nullptr;
    BApp* target = nullptr;
    bool host_box = host && host->itsReportBox, peer_box = peer && peer->itsReportBox;
    if (host_box && peer_box)
        target = acting_application();
    else if (host_box)
        target = host;
    else if (peer_box)
        target = peer;
    if (!target) return code == 5 ? 1 : 0;
    target->PrintIt(code, count, text, colour, heading);
    return 0;
}

void route_idle(void*) { host_pump(); }

}  // namespace

void install_message_routing() {
    static const HostMessageHooks hooks{nullptr, route_error, route_ask, route_print, nullptr, route_idle, nullptr};
    host_set_message_hooks(&hooks);
    binding_set_acting_side_setter(host_set_acting_side);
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
    BApp* remote = go(int(copy.size()), argv.data(), h.application);
    h.remote_running = false;
    h.remote_application = remote;
    // The remote copy has ended: nothing of it is reached any more.
    h.application->itsPeer = nullptr;
    h.application->itsQuestionBox = nullptr;
    if (h.application->itsDocument) h.application->itsDocument->peerDocument = nullptr;
    return remote != nullptr;
}

void remote_sound(int operation, int argument) {
    HostProgram& h = host_program();
    if (!h.remote_library) return;
    using SoundFunction = void (*)(int, int);
    if (auto f = reinterpret_cast<SoundFunction>(dlsym(h.remote_library, "TesselSoundFunction"))) f(operation, argument);
}

}  // namespace dvv
