// The XVT help calls over the copy's own binding. Compiled with the
// framework into each copy of the interface, so that a topic shows on the
// screen of the copy that asked for it and never on the other user's.
//
// The help file is plain text of our own: a line "@NUMBER TITLE" opens a
// topic, the lines after it are its text. Lines of the text may start with
// "[n]" (a colour code of the report boxes), which the window drops.
#include "platform/xvt/api/help.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/xvt/xvt_api.h"

struct xvt_help_file {
    struct Topic {
        std::string title;
        std::vector<std::string> lines;
    };
    std::map<XVT_HELP_TID, Topic> topics;
    std::map<WINDOW, XVT_HELP_TID> windows;
    std::map<std::pair<WINDOW, MENU_TAG>, XVT_HELP_TID> menus;
    WINDOW shown = NULL_WIN;
    XVT_HELP_TID shownTopic = 0;
};

namespace {

// Bounds of what is read: a help file is small.
constexpr long kMaxFileBytes = 256 * 1024;
constexpr size_t kMaxLine = 200;
constexpr int kMargin = 8;
constexpr long kFontSize = 9;

// The files open in this copy, so that the window's handler finds its own.
std::vector<xvt_help_file*>& openfiles() {
    static std::vector<xvt_help_file*> files;
    return files;
}

xvt_help_file* owner_of(WINDOW win) {
    for (xvt_help_file* f : openfiles())
        if (f->shown == win) return f;
    return nullptr;
}

bool valid(XVT_HELP_INFO help) {
    for (xvt_help_file* f : openfiles())
        if (f == help) return true;
    return false;
}

std::string shown_text(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // "[n]" colour codes are the report boxes' own: not shown here.
        if (line[i] == '[' && i + 2 < line.size() && line[i + 2] == ']' && line[i + 1] >= '0' && line[i + 1] <= '9') {
            i += 2;
            continue;
        }
        out += line[i];
    }
    return out;
}

void draw(WINDOW win, const xvt_help_file& f) {
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    xvt_dwin_clear(win, COLOR_WHITE);
    auto topic = f.topics.find(f.shownTopic);
    if (topic == f.topics.end()) return;
    // A small fixed font: the topics' columns line up.
    if (XVT_FNTID font = xvt_font_create()) {
        xvt_font_set_family(font, "fixed");
        xvt_font_set_size(font, kFontSize);
        xvt_dwin_set_font(win, font);
        xvt_font_destroy(font);
    }
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    const int step = leading + ascent + descent;
    int y = kMargin + ascent;
    const int width = client.right - client.left - 2 * kMargin;
    for (const std::string& line : topic->second.lines) {
        // Words that do not fit the window's width go on to the next line.
        std::string text = shown_text(line);
        do {
            size_t fit = text.size();
            while (fit > 0 && xvt_dwin_get_text_width(win, text.c_str(), int(fit)) > width) {
                const size_t blank = text.rfind(' ', fit - 1);
                fit = blank == std::string::npos || blank == 0 ? fit - 1 : blank;
            }
            if (fit == 0) fit = std::min<size_t>(text.size(), 1);
            if (y - ascent > client.bottom) return;
            if (fit > 0) xvt_dwin_draw_text(win, kMargin, y, text.c_str(), int(fit));
            y += step > 0 ? step : 14;
            text.erase(0, fit);
            while (!text.empty() && text[0] == ' ') text.erase(0, 1);
        } while (!text.empty());
    }
}

long help_handler(WINDOW win, EVENT* ev) {
    xvt_help_file* f = owner_of(win);
    if (!ev) return 0;
    switch (ev->type) {
        case E_UPDATE:
            if (f) draw(win, *f);
            break;
        case E_CLOSE:
            xvt_vobj_destroy(win);
            break;
        case E_DESTROY:
            if (f) f->shown = NULL_WIN;
            break;
        default:
            break;
    }
    return 0;
}

bool read_topics(const FILE_SPEC* file, xvt_help_file* into) {
    if (!file || !file->name[0] || std::strchr(file->name, '/') || std::strcmp(file->name, "..") == 0) return false;
    std::string path = file->dir.path;
    if (!path.empty() && path.back() != '/') path += '/';
    path += file->name;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    std::string all;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, in)) > 0 && long(all.size()) < kMaxFileBytes)
        all.append(buf, got);
    std::fclose(in);
    if (long(all.size()) > kMaxFileBytes) all.resize(size_t(kMaxFileBytes));

    xvt_help_file::Topic* current = nullptr;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxLine) line.resize(kMaxLine);
        if (!line.empty() && line[0] == '@') {
            char* rest = nullptr;
            const unsigned long number = std::strtoul(line.c_str() + 1, &rest, 10);
            if (rest == line.c_str() + 1 || number == 0) {
                current = nullptr;
                continue;
            }
            while (*rest == ' ') ++rest;
            current = &into->topics[number];
            current->title = rest;
            current->lines.clear();
        } else if (current) {
            current->lines.push_back(line);
        }
    }
    return !into->topics.empty();
}

}  // namespace

XVT_HELP_INFO xvt_help_open_helpfile(const FILE_SPEC* file, unsigned long) {
    auto* f = new xvt_help_file;
    if (!read_topics(file, f)) {
        delete f;
        return nullptr;
    }
    openfiles().push_back(f);
    return f;
}

void xvt_help_close_helpfile(XVT_HELP_INFO help) {
    if (!valid(help)) return;
    if (help->shown) xvt_vobj_destroy(help->shown);
    std::erase(openfiles(), help);
    delete help;
}

void xvt_help_set_win_assoc(XVT_HELP_INFO help, WINDOW win, XVT_HELP_TID topic, unsigned long) {
    if (valid(help) && win) help->windows[win] = topic;
}

void xvt_help_set_menu_assoc(XVT_HELP_INFO help, WINDOW win, MENU_TAG tag, XVT_HELP_TID topic, unsigned long) {
    if (valid(help) && win) help->menus[{win, tag}] = topic;
}

XVT_HELP_TID xvt_help_get_win_assoc(XVT_HELP_INFO help, WINDOW win) {
    if (!valid(help)) return 0;
    auto it = help->windows.find(win);
    return it == help->windows.end() ? 0 : it->second;
}

XVT_HELP_TID xvt_help_get_menu_assoc(XVT_HELP_INFO help, WINDOW win, MENU_TAG tag) {
    if (!valid(help)) return 0;
    auto it = help->menus.find({win, tag});
    return it == help->menus.end() ? 0 : it->second;
}

BOOLEAN xvt_help_display_topic(XVT_HELP_INFO help, XVT_HELP_TID topic) {
    if (!valid(help)) return FALSE;
    auto it = help->topics.find(topic);
    if (it == help->topics.end()) return FALSE;
    help->shownTopic = topic;
    // Named as help: a topic's title is often the title of the window it
    // tells about (a title that begins with "Help" says so already).
    const std::string& own = it->second.title;
    const std::string title = own.empty() ? "Help" : own.rfind("Help", 0) == 0 ? own : "Help - " + own;
    if (!help->shown) {
        RCT r{};
        // Tall enough for the contents page's list of topics.
        r.left = 60, r.top = 40, r.right = 760, r.bottom = 640;
        WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        help->shown = xvt_win_create(W_DOC, &r, title.c_str(), 0, task, WSF_CLOSE | WSF_NO_MENUBAR,
                                     EM_ALL, help_handler, 0);
        if (!help->shown) return FALSE;
    } else {
        xvt_vobj_set_title(help->shown, title.c_str());
        xvt_dwin_invalidate_rect(help->shown, nullptr);
    }
    xvt_vobj_raise(help->shown);
    return TRUE;
}

BOOLEAN xvt_help_process_event(XVT_HELP_INFO help, WINDOW win, EVENT* ev) {
    if (!ev || ev->type != E_HELP) return FALSE;
    if (!help) {
        // Any file of this copy that knows the window or its item.
        for (xvt_help_file* f : openfiles())
            if (xvt_help_process_event(f, win, ev)) return TRUE;
        return FALSE;
    }
    if (!valid(help)) return FALSE;
    XVT_HELP_TID topic = 0;
    switch (ev->v.help.tid_kind) {
        case XVT_HELP_TID_WIN: topic = xvt_help_get_win_assoc(help, win); break;
        case XVT_HELP_TID_MENU: topic = xvt_help_get_menu_assoc(help, win, MENU_TAG(ev->v.help.tid)); break;
        default: break;
    }
    return topic && xvt_help_display_topic(help, topic);
}

WINDOW xvt_help_topic_window(XVT_HELP_INFO help) { return valid(help) ? help->shown : NULL_WIN; }
