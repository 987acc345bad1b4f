// Messages, questions and report output, routed to the user interface
// copies through the hooks they install. Texts pass as data.
#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"

namespace {
const HostMessageHooks* g_hooks = nullptr;
int g_acting_side = 0;
}  // namespace

namespace host {
void idle() {
    if (g_hooks && g_hooks->idle) g_hooks->idle(g_hooks->context);
}
}  // namespace host

extern "C" {

DOVO_API const HostMessageHooks* host_set_message_hooks(const HostMessageHooks* hooks) {
    const HostMessageHooks* old = g_hooks;
    g_hooks = hooks;
    return old;
}

DOVO_API int host_set_acting_side(int side) {
    int old = g_acting_side;
    g_acting_side = side;
    return old;
}

DOVO_API int host_acting_side(void) { return g_acting_side; }

void errormessage(const char* text) {
    if (!text) text = "";
    if (g_hooks && g_hooks->error) {
        g_hooks->error(g_hooks->context, text);
        return;
    }
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

void emessage(const char* text) { errormessage(text); }

int askuser(const char* title, const char* heading, const char* text, const char** labels, int cancel, int fixed,
            int hostAnswers) {
    if (!g_hooks || !g_hooks->ask) return -1;
    // Count the labels so that an answer outside them is refused.
    int count = 0;
    while (labels && labels[count] && count < 32) ++count;
    int answer = g_hooks->ask(g_hooks->context, title ? title : "", heading, text ? text : "", labels, cancel, fixed,
                              hostAnswers);
    return answer >= 0 && answer < count ? answer : -1;
}

int finalwarning(const char* question) {
    const char* labels[] = {"Yes", "No", nullptr};
    return askuser("FINAL WARNING", nullptr, question, labels, 0, 0, 1) == 0 ? 1 : 0;
}

int printit(int code, int count, const char* text, int colour, int heading) {
    if (!g_hooks || !g_hooks->print) return code == 5 ? 1 : 0;
    return g_hooks->print(g_hooks->context, code, count, text ? text : "", colour, heading);
}

void printheading(void) {
    if (g_hooks && g_hooks->heading) {
        g_hooks->heading(g_hooks->context);
        return;
    }
    char name[league::kNameSize];
    leagueinfo.name(name, sizeof name);
    char line[96];
    host::format(line, sizeof line, "%d %s", leagueinfo.year(), name);
    printit(2, 0, line, 1, 1);
}

void CursorWait(void) {
    if (g_hooks && g_hooks->cursor) g_hooks->cursor(g_hooks->context, 1);
}

void CursorArrow(void) {
    if (g_hooks && g_hooks->cursor) g_hooks->cursor(g_hooks->context, 0);
}

}  // extern "C"
