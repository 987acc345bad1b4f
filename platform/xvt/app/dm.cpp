// Message boxes of the application machine: handed to the poster the
// machine's screen installs, else written to standard error.
#include <cstdio>

#include "platform/xvt/axvt.h"

namespace {
AXVT_DM_POSTER g_poster = nullptr;
void* g_poster_data = nullptr;
}  // namespace

void axvt_dm_set_poster(AXVT_DM_POSTER poster, void* data) {
    g_poster = poster;
    g_poster_data = data;
}

void axvt_dm_post(const char* kind, const char* text) {
    if (!kind) kind = "note";
    if (!text) text = "";
    if (g_poster)
        g_poster(kind, text, g_poster_data);
    else
        std::fprintf(stderr, "%s: %s\n", kind, text);
}
