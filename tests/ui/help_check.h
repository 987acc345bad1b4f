// The help key over a window, by either user, for tests that have the
// window open anyway: the window's topic shows in a window titled after it
// on the asker's screen and nowhere else. The topic's window is closed
// again, so that the test goes on as it stood.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/two_copies.h"

// The title of the window that shows a topic.
inline std::string helptitle(const std::string& topic) { return "Help - " + topic; }

// A help request of the remote user over a window of his screen: the
// window itself (item 0) or an item of its menu bar.
inline ::testing::AssertionResult askhelp(TwoCopies& t, WINDOW w, MENU_TAG item = 0) {
    EVENT ev{};
    ev.type = E_HELP;
    ev.v.help.obj = w;
    ev.v.help.tid_kind = item ? XVT_HELP_TID_MENU : XVT_HELP_TID_WIN;
    ev.v.help.tid = item;
    t.display().screen().post(w, ev);
    return t.settle();
}

// The remote user's help key over w shows topic on his screen only.
inline ::testing::AssertionResult remotehelpshows(TwoCopies& t, WINDOW w, const std::string& topic) {
    hs::Screen& s = t.display().screen();
    const std::string over = s.title(w);
    if (auto settled = askhelp(t, w); !settled) return settled;
    const WINDOW shown = s.find_window(helptitle(topic));
    if (shown == NULL_WIN) return ::testing::AssertionFailure() << "no topic \"" << topic << "\" over " << over;
    const std::string host = t.host("count-windows \"" + helptitle(topic) + "\"");
    s.close(shown);
    if (auto settled = t.settle(); !settled) return settled;
    if (host != "count 0") return ::testing::AssertionFailure() << "on the host user's screen too: " << host;
    return ::testing::AssertionSuccess();
}

// The host user's help key over his window titled title shows topic on
// his screen only.
inline ::testing::AssertionResult hosthelpshows(TwoCopies& t, const std::string& title, const std::string& topic) {
    const std::string quoted = "\"" + helptitle(topic) + "\"";
    if (const std::string r = t.host("help \"" + title + "\""); r != "ok help")
        return ::testing::AssertionFailure() << r;
    if (auto settled = t.settle(); !settled) return settled;
    const std::string count = t.host("count-windows " + quoted);
    if (count != "count 1")
        return ::testing::AssertionFailure() << "topic \"" << topic << "\" over " << title << ": " << count;
    const bool remote = t.display().screen().find_window(helptitle(topic)) != NULL_WIN;
    t.host("close " + quoted);
    if (auto settled = t.settle(); !settled) return settled;
    if (remote) return ::testing::AssertionFailure() << "on the remote user's screen too";
    return ::testing::AssertionSuccess();
}
