#include "programs/display/app/window.h"

#include <algorithm>
#include <cstdio>

#include "platform/xvt/present/presenter.h"
#include "programs/display/idle_barrier.h"
#include "programs/display/input_answers.h"
#include "programs/display/script.h"

namespace dsp {

int run_window(const Options& options, const WindowRun& run) {
    std::string why;
    // Checked before connecting: no application is left waiting for a
    // display that cannot show anything.
    if (!hs::Presenter::available(&why)) {
        std::fprintf(stderr, "display: %s\n", why.c_str());
        return 2;
    }
    // A person waits for a host program that is still starting (a loaded
    // machine, a large league) as long as a refused connection is waited
    // out, not the scripts' ten seconds.
    Options patient = options;
    patient.handshake_timeout_ms = std::max<int64_t>(patient.handshake_timeout_ms, 60000);
    Script script(patient);
    const std::string connect = run.socket_fd >= 0 ? "socket " + std::to_string(run.socket_fd)
                                                   : "connect " + run.host + " " + std::to_string(run.port);
    // The wait for a host program that is not listening yet is said at
    // once, not found out a minute later.
    if (run.socket_fd < 0) {
        std::fprintf(stderr, "display: connecting to %s:%u (waiting up to %lld s for the application to listen)\n",
                     run.host.c_str(), unsigned(run.port), static_cast<long long>(patient.handshake_timeout_ms / 1000));
        std::fflush(stderr);
    }
    if (!script.run_line(connect) || !script.display()) {
        // Said as the program's own words: the script's line numbers mean
        // nothing to a person who wrote no script.
        for (std::string m : script.messages()) {
            if (m.rfind("line ", 0) == 0)
                if (const size_t colon = m.find(": "); colon != std::string::npos) m.erase(0, colon + 2);
            if (m.rfind("cannot start: ", 0) == 0) m.erase(0, 14);
            std::fprintf(stderr, "display: no session: %s\n", m.c_str());
        }
        return 2;
    }
    Display& d = *script.display();
    // The host program's idle socket, reached once the session has started
    // (the host program makes it before its remote copy answers).
    HostIdleBarrier idle;
    if (!run.idle_path.empty()) {
        if (!idle.connect(run.idle_path, &why)) {
            std::fprintf(stderr, "display: --idle-connect: %s\n", why.c_str());
            d.disconnect();
            return 2;
        }
        d.set_barrier(&idle);
    }
    std::unique_ptr<hs::Presenter> presenter = hs::Presenter::open(d.screen(), "Kelvane: remote user", hs::Presenter::kSecondWindow, &why);
    if (!presenter) {
        std::fprintf(stderr, "display: %s\n", why.c_str());
        d.disconnect();
        return 2;
    }
    presenter->set_snapshot_path(run.snapshot_path);
    // The application's questions and messages wait for the person's answer
    // in a box; the application waits for it meanwhile.
    hs::Presenter* shown = presenter.get();
    d.screen().set_person_pump([shown] {
        if (!shown->poll()) return false;
        shown->present();
        shown->wait(20);
        return true;
    });
    // With the host's idle socket, each input is answered once both copies
    // have done with it (a test's barrier); the first answer is the screen
    // as the application first showed it.
    InputAnswers answers(d);
    if (!run.idle_path.empty()) {
        answers.owe();
        if (answers.due()) presenter->acknowledge();
    }
    int status = 0;
    while (d.connected()) {
        const uint64_t before = presenter->inputs();
        if (!presenter->poll()) {
            std::fprintf(stderr, "display: %s; the session ends\n", presenter->why().c_str());
            status = presenter->why() == "the window was closed" ? 0 : 1;
            break;
        }
        // The person's input ends the wait for packets as they do.
        d.pump(1000, presenter->fd());
        if (!run.idle_path.empty()) {
            if (presenter->inputs() != before) answers.owe();
            if (answers.due()) presenter->acknowledge();
        }
        presenter->present();
    }
    d.screen().set_person_pump(nullptr);
    d.set_barrier(nullptr);
    d.disconnect();
    if (!run.transcript.empty()) d.write_transcript(run.transcript);
    return status;
}

}  // namespace dsp
