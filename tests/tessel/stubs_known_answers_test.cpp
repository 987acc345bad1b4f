// Answers the application side already knows: a title it set on a window
// nobody on the display can retitle, and the metrics of a font equal to one
// the display already measured on this connection. Those stubs send no
// request and do not wait; everything else still asks the display.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/xvt/api/ctl.h"
#include "platform/xvt/api/dwin.h"
#include "platform/xvt/api/font.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/win.h"
#include "stub_fixture.h"

namespace stubs_known_answers_test {

namespace {

using namespace stub_fixture;
using namespace tsl;

class KnownAnswers : public StubTest {
protected:
    // The title as the stub answers it into a buffer of size bytes.
    std::string title(WINDOW w, long size = 64) {
        char buf[256];
        std::memset(buf, 'x', sizeof buf);
        if (!xvt_vobj_get_title(w, buf, size)) return "(failed)";
        return std::string(buf);
    }
    size_t title_waits() const {
        size_t n = 0;
        for (uint16_t c : wait_codes()) n += c == TSL_RQ_xvt_vobj_get_title;
        return n;
    }
    WINDOW make_window(const char* t, int16_t type = W_DOC) {
        RCT r{10, 10, 200, 300};
        return xvt_win_create(type, &r, t, 0, tsl_win_of(task_), WSF_NONE, EM_ALL, &StubTest::handler, 0);
    }
};

TEST_F(KnownAnswers, TitlesTheApplicationSetAreAnsweredAsTheDisplayWouldWithoutAWait) {
    WINDOW w = make_window("Harbor City at Pine Valley");
    ASSERT_NE(w, NULL_WIN);
    sent_.clear();
    EXPECT_EQ(title(w), "Harbor City at Pine Valley");
    // The display cuts a title to the caller's buffer, its NUL included.
    EXPECT_EQ(title(w, 14), "Harbor City a");
    EXPECT_EQ(title(w, 1), "");
    EXPECT_TRUE(sent_.empty()) << "no request for a title the application knows";
    EXPECT_EQ(title_waits(), 0u);

    // A new title still goes to the display, and is the answer from then on.
    xvt_vobj_set_title(w, "Box Score");
    ASSERT_EQ(codes(), std::vector<uint16_t>{TSL_RQ_xvt_vobj_set_title});
    EXPECT_EQ(title(w), "Box Score");
    xvt_vobj_set_title(w, nullptr);
    EXPECT_EQ(title(w), "") << "no title is the display's empty one";

    // Controls the user cannot type into keep theirs too.
    RCT cr{5, 5, 25, 80};
    WINDOW button = xvt_ctl_create(WC_PUSHBUTTON, &cr, "Play Ball", w, 0, 0, 101);
    ASSERT_NE(button, NULL_WIN);
    EXPECT_EQ(title(button), "Play Ball");
    EXPECT_EQ(title_waits(), 0u);
}

TEST_F(KnownAnswers, TitlesTheDisplayMayHoldOtherwiseAreAsked) {
    RCT cr{5, 5, 25, 80};
    WINDOW w = make_window("Lineup");
    WINDOW edit = xvt_ctl_create(WC_EDIT, &cr, "typed by the application", w, 0, 0, 102);
    WINDOW doc = make_window("Chat");
    xvt_win_set_doc_title(doc, "Chat - notes");
    WINDOW closing = make_window("Closing");
    tsl_win_rec_of(link_.objects, closing)->closing = 1;
    std::string long_title(2000, 'L');
    WINDOW long_one = make_window(long_title.c_str());
    struct Case {
        const char* what;
        WINDOW win;
    } cases[] = {
        {"an edit control: its user types into it", edit},
        {"a document title: the display makes the window's of it", doc},
        {"a window being destroyed: the display may have it no more", closing},
        {"a title too long to keep", long_one},
        {"a window whose title the display gave", win()},
    };
    for (const Case& c : cases) {
        size_t before = title_waits();
        reply<rq::xvt_vobj_get_title>(std::string("from the display"));
        EXPECT_EQ(title(c.win), "from the display") << c.what;
        EXPECT_EQ(title_waits(), before + 1) << c.what;
    }
    // An application title given later makes the answer known again.
    xvt_vobj_set_title(doc, "Chat");
    EXPECT_EQ(title(doc), "Chat");
}

// The window's font as the user interface sets it: a new font record each
// time, equal in family, size and style.
XVT_FNTID fresh_font() {
    XVT_FNTID f = xvt_font_create();
    xvt_font_set_family(f, "helvetica");
    xvt_font_set_size(f, 10);
    xvt_font_set_style(f, XVT_FS_BOLD);
    return f;
}

TEST_F(KnownAnswers, WindowFontMetricsOfAnEqualFontAreTheDisplaysEarlierAnswer) {
    WINDOW a = make_window("A"), b = make_window("B");
    XVT_FNTID fa = fresh_font(), fb = fresh_font();
    xvt_dwin_set_font(a, fa);
    reply<rq::xvt_dwin_get_font_metrics>(int32_t(2), int32_t(11), int32_t(3));
    int l = -1, as = -1, d = -1;
    xvt_dwin_get_font_metrics(a, &l, &as, &d);
    EXPECT_EQ(std::vector<int>({l, as, d}), std::vector<int>({2, 11, 3}));
    ASSERT_EQ(wait_codes(), std::vector<uint16_t>{TSL_RQ_xvt_dwin_get_font_metrics});

    // Another window, another record of the same font: no question.
    xvt_dwin_set_font(b, fb);
    l = as = d = -1;
    xvt_dwin_get_font_metrics(b, &l, &as, &d);
    EXPECT_EQ(std::vector<int>({l, as, d}), std::vector<int>({2, 11, 3}));
    EXPECT_EQ(wait_codes().size(), 1u);

    // A different size is a different font: asked.
    xvt_dwin_set_font_size(b, 12);
    reply<rq::xvt_dwin_get_font_metrics>(int32_t(2), int32_t(13), int32_t(4));
    xvt_dwin_get_font_metrics(b, &l, &as, &d);
    EXPECT_EQ(as, 13);
    EXPECT_EQ(wait_codes().size(), 2u);
    xvt_font_destroy(fa);
    xvt_font_destroy(fb);
}

TEST_F(KnownAnswers, PrintWindowsAndFontMappersStillAskForMetrics) {
    WINDOW a = make_window("A");
    XVT_FNTID f = fresh_font();
    xvt_dwin_set_font(a, f);
    reply<rq::xvt_dwin_get_font_metrics>(int32_t(1), int32_t(9), int32_t(2));
    int l, as, d;
    xvt_dwin_get_font_metrics(a, &l, &as, &d);

    // A print window's fonts are the printer's.
    RCT r{0, 0, 100, 100};
    TSL_WIN_REC* print = tsl_win_rec_new(W_PRINT, 0, &r, nullptr, nullptr, link_.objects);
    XVT_FNTID g = fresh_font();
    xvt_dwin_set_font(tsl_win_of(print), g);
    reply<rq::xvt_dwin_get_font_metrics>(int32_t(0), int32_t(30), int32_t(8));
    xvt_dwin_get_font_metrics(tsl_win_of(print), &l, &as, &d);
    EXPECT_EQ(as, 30);
    EXPECT_EQ(wait_codes().size(), 2u);

    // With the application's font mapper the display's mapping may differ
    // from one call to the next.
    axvt_vobj_set_attr(NULL_WIN, ATTR_FONT_MAPPER, 1);
    WINDOW b = make_window("B");
    XVT_FNTID h = fresh_font();
    xvt_dwin_set_font(b, h);
    reply<rq::xvt_dwin_get_font_metrics>(int32_t(1), int32_t(10), int32_t(2));
    xvt_dwin_get_font_metrics(b, &l, &as, &d);
    EXPECT_EQ(as, 10);
    EXPECT_EQ(wait_codes().size(), 3u);
    axvt_vobj_set_attr(NULL_WIN, ATTR_FONT_MAPPER, 0);
    for (XVT_FNTID x : {f, g, h}) xvt_font_destroy(x);
}

}  // namespace

}  // namespace stubs_known_answers_test
