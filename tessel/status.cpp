// State of the connection status strip.
#include "tessel/status.h"

#include <cstdio>

#include "platform/xvt/axvt.h"

namespace {

struct Status {
    WINDOW window = NULL_WIN;
    std::string text;
    bool read = false;
    bool write = false;
};

Status& status() {
    static Status s;
    return s;
}

// The strip can vanish with the runtime (a reset releases every window).
bool alive() {
    Status& s = status();
    if (s.window && !axvt_win_is_valid(s.window)) s.window = NULL_WIN;
    return s.window != NULL_WIN;
}

long strip_handler(WINDOW win, EVENT* ev) {
    if (ev && ev->type == E_DESTROY && status().window == win) status().window = NULL_WIN;
    return 0;
}

}  // namespace

void tsl_status_create(WINDOW task) {
    Status& s = status();
    if (alive()) return;
    s.window = axvt_win_create(task, strip_handler, 0);
}

void tsl_status_layout() {}

void tsl_status_set_text(const char* text) {
    Status& s = status();
    if (!alive()) return;
    char line[64];
    std::snprintf(line, sizeof line, "%-50.50s", text ? text : "");
    s.text = line;
}

void tsl_status_read_on() {
    if (alive()) status().read = true;
}
void tsl_status_read_off() {
    if (alive()) status().read = false;
}
void tsl_status_write_on() {
    if (alive()) status().write = true;
}
void tsl_status_write_off() {
    if (alive()) status().write = false;
}

WINDOW tsl_status_window() { return status().window; }
const std::string& tsl_status_text() { return status().text; }
bool tsl_status_read_light() { return status().read; }
bool tsl_status_write_light() { return status().write; }
