// Messages, questions and report output, routed to the user interface
// copies through the hooks they install. Texts pass as data.
#include <cstdio>
#include <cstring>

#include "host/engine/call_log.h"
#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"

namespace {

const HostMessageHooks* g_hooks[2] = {nullptr, nullptr};
int g_acting_side = 0;

// The hooks of the preferred side that offer the member, else the other's.
template <typename M>
const HostMessageHooks* pick(int preferred, M HostMessageHooks::*member) {
    for (int s : {preferred, 1 - preferred})
        if (g_hooks[s] && g_hooks[s]->*member) return g_hooks[s];
    return nullptr;
}

bool takes_reports(const HostMessageHooks* h) {
    return h && h->print && (!h->reportBox || h->reportBox(h->context));
}

// Where report output goes: the side with a report box; both, the acting one.
const HostMessageHooks* report_target() {
    bool a = takes_reports(g_hooks[host::acting_copy()]), b = takes_reports(g_hooks[1 - host::acting_copy()]);
    return a ? g_hooks[host::acting_copy()] : b ? g_hooks[1 - host::acting_copy()] : nullptr;
}

}  // namespace

namespace host {
int acting_copy() { return g_acting_side == 1 ? 1 : 0; }

void idle() {
    if (const HostMessageHooks* h = pick(0, &HostMessageHooks::idle)) h->idle(h->context);
}
}  // namespace host

extern "C" {

DOVO_API const HostMessageHooks* host_set_message_hooks(int side, const HostMessageHooks* hooks) {
    if (side != 0 && side != 1) return nullptr;
    const HostMessageHooks* old = g_hooks[side];
    g_hooks[side] = hooks;
    return old;
}

DOVO_API int host_set_acting_side(int side) {
    int old = g_acting_side;
    host::acting_side_changes(old, side);
    g_acting_side = side;
    // A handler of the side begins, or the side's code goes on after a
    // nested one: whatever the other side made current meanwhile, the
    // side's running league operation works on its own league again.
    host::reselect_for_acting_side();
    return old;
}

DOVO_API int host_acting_side(void) { return g_acting_side; }

void errormessage(const char* text) {
    if (!text) text = "";
    eng::hostcall("errormessage(%.120s)", text);
    if (const HostMessageHooks* h = pick(host::acting_copy(), &HostMessageHooks::error)) {
        h->error(h->context, text);
        return;
    }
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

void emessage(const char* text) { errormessage(text); }

void clubmessage(int team, const char* text) {
    if (!text) text = "";
    eng::hostcall("clubmessage(%d,%.120s)", team, text);
    // Team 0 (the home club) is the host user's, team 1 the remote user's.
    const int side = team == 1 ? 1 : 0;
    for (int s : {side, 1 - side}) {
        const HostMessageHooks* h = g_hooks[s];
        if (!h) continue;
        if (h->notice) {
            h->notice(h->context, text);
            return;
        }
        if (h->error) {
            h->error(h->context, text);
            return;
        }
    }
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

int askuser(const char* title, const char* heading, const char* text, const char** labels, int cancel, int fixed,
            int hostAnswers) {
    const HostMessageHooks* h = pick(0, &HostMessageHooks::ask);
    if (!h) return -1;
    // Count the labels so that an answer outside them is refused.
    int count = 0;
    while (labels && labels[count] && count < 32) ++count;
    int answer = h->ask(h->context, title ? title : "", heading, text ? text : "", labels, cancel, fixed, hostAnswers);
    return answer >= 0 && answer < count ? answer : -1;
}

int finalwarning(const char* question) {
    const char* labels[] = {"Yes", "No", nullptr};
    return askuser("FINAL WARNING", nullptr, question, labels, 0, 0, 1) == 0 ? 1 : 0;
}

int displaywarning(const char* question, const char* button) {
    const char* labels[] = {button && *button ? button : "OK", "Cancel", nullptr};
    return askuser("WARNING", nullptr, question, labels, 0, 0, 1) == 0 ? 1 : 0;
}

int printit(int code, int count, const char* text, int colour, int heading) {
    // Lines are many; the framing codes are what the call log keeps.
    if (code != 2) eng::hostcall("printit(%d)", code);
    const HostMessageHooks* h = report_target();
    if (!h) return code == 5 ? 1 : 0;
    return h->print(h->context, code, count, text ? text : "", colour, heading);
}

void printheading(void) {
    // The report's own title lines, when it set any, lead the page
    // heading.
    const HostMessageHooks* h = report_target();
    if (h && h->heading) h->heading(h->context);
    char name[league::kNameSize];
    leagueinfo.name(name, sizeof name);
    char line[96];
    host::format(line, sizeof line, "%d %s", leagueinfo.year(), name);
    printit(2, 0, line, 1, 1);
}

void CursorWait(void) {
    if (const HostMessageHooks* h = pick(host::acting_copy(), &HostMessageHooks::cursor)) h->cursor(h->context, 1);
}

void CursorArrow(void) {
    if (const HostMessageHooks* h = pick(host::acting_copy(), &HostMessageHooks::cursor)) h->cursor(h->context, 0);
}

}  // extern "C"
