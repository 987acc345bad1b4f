#include "ui/game/lineup_request.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/lineup_hook.h"
#include "ui/game/game_document.h"
#include "ui/game/lineup_window.h"

namespace {

HostLineupHook hook{};

// The lineup window the document holds that was not among before.
ULineupWindow* newlineupwindow(UGameDocument* document, const std::vector<PWR_CWindow*>& before) {
    for (PWR_CWindow* w : document->GetWindows())
        if (auto* l = dynamic_cast<ULineupWindow*>(w); l && std::find(before.begin(), before.end(), w) == before.end())
            return l;
    return nullptr;
}

int asklineup(void* context, int team, const char* prompt, int mustLeave) {
    auto* document = static_cast<UGameDocument*>(context);
    if (!document || team < 0 || team > 1) return 0;
    // The visitors' window is the remote user's to answer: without him
    // nobody could, and the host user's copy would only watch it.
    if (team == 1 && !document->peerDocument) return 0;
    const std::vector<PWR_CWindow*> before = document->GetWindows();
    // Without a peer the window has run modally already. With one, both
    // copies' windows stand, linked as partners, and the game waits in the
    // remote copy's loop on its window, as a question waits on the box of
    // the side that answers: the remote user's input comes through that
    // loop and the host user's alongside it. Either user's OK or Cancel
    // closes both windows.
    document->OpenLineupWindow(nullptr, team, mustLeave, prompt && *prompt ? prompt : nullptr);
    ULineupWindow* window = newlineupwindow(document, before);
    if (!window) return 1;
    std::shared_ptr<int16_t> running = window->itsRunning;
    if (!running || !*running) return 1;
    if (ULineupPeer* partner = window->partner) partner->WaitUntilClosed();
    if (!*running) return 1;
    // The remote copy's window went without an answer (its display left):
    // the host user still answers for his own team; nobody is left to
    // answer for the visitors.
    if (team == 0) {
        window->WaitUntilClosed();
        return 1;
    }
    window->Close();
    return 0;
}

}  // namespace

void installlineuprequest(UGameDocument* document) {
    if (!document) {
        if (hook.context) host_set_lineup_hook(nullptr);
        hook = HostLineupHook{};
        return;
    }
    hook = HostLineupHook{document, asklineup};
    host_set_lineup_hook(&hook);
}
