// Each family of requests through the stand-in's library interface: the
// EXECUTE packet as the application's stubs build it, then the screen's
// state and the exact RETURN bytes (or the absence of a RETURN where the
// application does not wait).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "programs/display/display.h"
#include "programs/display/executor.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/framing.h"
#include "tessel/core/requests.h"
#include "tests/display_app_end.h"

namespace execute_families_test {

using namespace tsl::rq;
using tsl::wire::SListItem;

namespace {

using Bytes = std::vector<uint8_t>;

// The application's end of a socket pair, in full framing.
struct Rig {
    // fds[0] goes to the display through adopt(), fds[1] becomes the socket of ep. The constructor
    // replaces both values of -1.
    int fds[2] = {-1, -1};
    TSL_ENDPOINT ep{};
    // Held by pointer so that the destructor can end the display before it closes the
    // application's end of the pair.
    std::unique_ptr<dsp::Display> d;

    // Brings a display up to the point where it takes requests. The order matters, as one thread
    // plays both ends: the display adopts its socket, the application's answer is written ahead,
    // and only then does start() run, which could not be answered while it is running. The
    // defaults make a 2.1 display; the version tests pass other numbers.
    explicit Rig(uint8_t major = 2, uint8_t minor = 1) {
        socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        tsl_endpoint_init(&ep);
        ep.socket = fds[1];
        dsp::Options o;
        o.major = major;
        o.minor = minor;
        o.send_startup = false;
        o.settle_timeout_ms = 300;
        o.fixed_metrics = true;
        d = std::make_unique<dsp::Display>(o);
        d->adopt(fds[0]);
        kvtest::write_init_answer(&ep);
        EXPECT_TRUE(d->start());
        // Takes one packet from the stream after start() and frees it, so that the first got() of
        // a test does not begin with it.
        tsl_packet_free(tsl_read_packet(&ep));
    }
    ~Rig() {
        // The display goes first, while the peer's socket is still open. Only ep.socket is closed
        // here, because fds[0] was handed over by adopt(). The endpoint's own storage is released
        // last.
        d.reset();
        close(ep.socket);
        tsl_endpoint_release(&ep);
    }
    hs::Screen& s() { return d->screen(); }
    // Writes one packet and lets the display work on it before returning, so a caller can look at
    // the screen or call got() straight away. A failed ASSERT leaves only this function, not the
    // test that called it.
    void send(TSL_PACKET* p) {
        ASSERT_EQ(tsl_write_packet(&ep, p), 1);
        d->pump();
    }
    // The RETURN packets (or all packets) the display sent since the last call.
    struct Got {
        // Type, code and a copy of the payload bytes, so an entry stays valid after its packet has
        // been freed.
        int type, code;
        Bytes payload;
    };
    // Empties the stream until tsl_read_packet gives null. With returns_only the other packets are
    // read and freed too, not kept for later: a test that wants events must call got(false) before
    // any plain got(), or the events are lost.
    std::vector<Got> got(bool returns_only = true) {
        std::vector<Got> out;
        while (TSL_PACKET* p = tsl_read_packet(&ep)) {
            // The payload is copied by its length before the packet is freed below.
            if (!returns_only || p->type == RETURN_PACKET)
                out.push_back({p->type, p->code, Bytes(p->payload, p->payload + p->length)});
            tsl_packet_free(p);
        }
        return out;
    }
    // The texts of the violations the display holds. Reading does not clear them, so the counts in
    // the tests run from the start of the Rig and not from the last call.
    std::vector<std::string> violations() {
        std::vector<std::string> v;
        for (const auto& x : d->violations()) v.push_back(x.what);
        return v;
    }
    // A document window with id w.
    void window(uint32_t w) {
        // An RCT is top, left, bottom, right, so this window is 200 high and 300 wide. The w in
        // the request is the id by which later requests name the window; window_of(w) gives the
        // display's own WINDOW for it.
        RCT r{10, 10, 210, 310};
        send(tsl::make_request<xvt_win_create>(int16_t(W_DOC), &r, "Doc", 0u, 0u, uint32_t(EM_ALL), 77u, 0u, w,
                                               static_cast<const MENU_ITEM*>(nullptr), uint16_t(1)));
    }
    // A control of window w, looked up under the id c.
    void control(uint32_t w, int16_t type, int16_t ctl, uint32_t c, const char* title = "ctl") {
        // Takes two requests in this order. The creation knows the control only by its number ctl
        // inside window w; the lookup then finds that number and binds the id c to it. Without the
        // second one no request could name the control by an id, as with the checkbox that
        // ViewObjectsAndWindows makes by hand.
        RCT r{20, 20, 60, 120};
        send(tsl::make_request<xvt_ctl_create>(type, &r, title, w, 0u, 0u, ctl));
        send(tsl::make_request<xvt_win_get_ctl>(w, uint16_t(ctl), c, uint16_t(1)));
    }
};

// Takes over the packet: the bytes are copied out and the packet is freed, so the argument must
// not be used afterwards. This lets an expected reply be built and compared in one expression.
Bytes payload(TSL_PACKET* p) {
    Bytes b(p->payload, p->payload + p->length);
    tsl_packet_free(p);
    return b;
}

// One request of a family: the packet, the RETURN it must bring (null: none
// at all), and what the screen must show afterwards.
struct Case {
    // Shown by SCOPED_TRACE, so a failure inside run() tells which row of the table it came from.
    const char* name;
    // A function and not a finished packet, so the packet is built when its row runs. The
    // arguments, however, are worked out when the table is written down.
    std::function<TSL_PACKET*()> request;
    std::function<TSL_PACKET*()> reply;
    // Left out where the RETURN, or its absence, says enough; run() skips an empty one.
    std::function<void(Rig&)> check = nullptr;
};

// Sends the rows one after the other to the same display, so each row meets the state the rows
// before it left behind, and moving or removing a row can break later ones. A failed ASSERT here
// ends the table, but the test goes on with the line after run().
void run(Rig& r, const std::vector<Case>& cases) {
    // Throws away the packets of the setup, such as replies to windows and controls made before
    // the table, so that the first row counts only its own.
    r.got();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSL_PACKET* req = c.request();
        // Kept before the packet is handed to send(); the RETURN must carry the code of its
        // request.
        uint16_t code = req->code;
        r.send(req);
        auto got = r.got();
        if (c.reply) {
            TSL_PACKET* want = c.reply();
            // Exactly one RETURN, and an ASSERT because the next lines read got[0].
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].type, RETURN_PACKET);
            EXPECT_EQ(got[0].code, code);
            EXPECT_EQ(got[0].payload, payload(want));
        } else {
            // got() has already dropped everything but RETURNs, so each entry left here fails the
            // row. Events the display sent meanwhile do not count against it.
            for (const auto& g : got) EXPECT_NE(g.type, RETURN_PACKET) << "an unawaited RETURN " << g.code;
        }
        if (c.check) c.check(r);
        // The rows are all meant to be legal requests. The index [0] is evaluated only when the
        // check fails, that is when the list has an entry, so an empty list is never indexed.
        EXPECT_TRUE(r.violations().empty()) << r.violations()[0];
    }
}

template <class D, class... A>
std::function<TSL_PACKET*()> rq(A... a) {
    // The arguments are captured by value, but a pointer among them is copied as a pointer only.
    // What it points to, such as a rect, a menu or a definition array, must still exist and hold
    // the wanted values when run() reaches the row.
    return [=] { return tsl::make_request<D>(a...); };
}
template <class D, class... A>
std::function<TSL_PACKET*()> rp(A... a) {
    // The counterpart of rq for the expected RETURN. run() compares payload bytes, so the argument
    // types count as much as their values: an int16_t and an int may be encoded differently.
    return [=] { return tsl::make_reply<D>(a...); };
}

// Gives a braced list of items a definite type. The parameter packs of rq and rp cannot deduce one
// from bare braces.
tsl::wire::SListValue slist(std::vector<SListItem> items) { return items; }

// ------------------------------------------------------------------ lists

TEST(ExecuteLists, ListBoxesMenusAndNavigators) {
    // One window with id 5, a list box (number 10, id 6) and a button (number 11, id 7) serve all
    // three parts: the list rows, the menu rows and the navigator rows, which list the button and
    // the window as members.
    Rig r;
    r.window(5);
    r.control(5, WC_LBOX, 10, 6);
    r.control(5, WC_PUSHBUTTON, 11, 7, "OK");
    // The checks ask the screen directly and need the display's WINDOW, whereas the requests use
    // the id 6.
    WINDOW box = r.d->window_of(6);
    // The leading flag tells which member is filled: false goes with the single string, true with
    // the list. The other member stays empty.
    tsl::wire::ListItemsValue one{false, std::nullopt, std::string("alpha")};
    tsl::wire::ListItemsValue many{true, slist({{"beta", 0}, {"gamma", 0}}), std::nullopt};
    char file[] = "File", open[] = "Open", quit[] = "Quit";
    // The empty last entry ends each level of the menu. The bar holds one item, File, whose last
    // field points to sub; the text arrays are writable chars because the items hold plain char
    // pointers.
    MENU_ITEM sub[] = {{101, open, 0, TRUE, FALSE, TRUE, FALSE, nullptr}, {102, quit, 0, TRUE, FALSE, FALSE, FALSE, nullptr}, {}};
    MENU_ITEM bar[] = {{100, file, 0, TRUE, FALSE, FALSE, FALSE, sub}, {}};
    // What the navigator must list after the window was added behind the button: OK first, then
    // Doc. Both members have ids, so their second numbers are -1.
    tsl::wire::WindowListing members{slist({{"OK", 7}, {"Doc", 5}}), {{7, -1}, {5, -1}}};
    // The index -1 appends, so alpha, beta and gamma become rows 0, 1 and 2. Selecting row 1 picks
    // beta, and the limit of 3 returns "be": the limit counts one place more than the characters
    // that come back. After row 0 is removed beta moves up to row 0, which is why the removal
    // comes after the rows that read by index.
    run(r, {
        // Displays of version 2.1 answer an addition only with the flag off.
        {"add one", rq<xvt_list_add>(6u, int16_t(-1), one, uint16_t(1)), nullptr},
        {"add many, answered", rq<xvt_list_add>(6u, int16_t(-1), many, uint16_t(0)), rp<xvt_list_add>(uint16_t(1)),
         [&](Rig& r) { EXPECT_EQ(r.s().list_count(box), 3); }},
        {"count", rq<xvt_list_count_all>(6u), rp<xvt_list_count_all>(int16_t(3))},
        // A 2.1 display never answers a selection.
        {"select", rq<xvt_list_set_sel>(6u, int16_t(1), uint16_t(1)), nullptr,
         [&](Rig& r) { EXPECT_TRUE(r.s().list_selected(box, 1)); }},
        {"count selected", rq<xvt_list_count_sel>(6u), rp<xvt_list_count_sel>(int16_t(1))},
        {"first selected cut", rq<xvt_list_get_first_sel>(6u, uint16_t(3)),
         rp<xvt_list_get_first_sel>(tsl::wire::FoundStrValue{1, std::string("be")})},
        {"selection index", rq<xvt_list_get_sel_index>(6u), rp<xvt_list_get_sel_index>(int16_t(1))},
        {"is selected", rq<xvt_list_is_sel>(6u, int16_t(2)), rp<xvt_list_is_sel>(uint16_t(0))},
        {"element", rq<xvt_list_get_elt>(6u, int16_t(2), uint16_t(50)),
         rp<xvt_list_get_elt>(uint16_t(1), "gamma")},
        {"missing element", rq<xvt_list_get_elt>(6u, int16_t(9), uint16_t(50)), rp<xvt_list_get_elt>(uint16_t(0), "")},
        {"all", rq<xvt_list_get_all>(6u),
         rp<xvt_list_get_all>(slist({{"alpha", 0}, {"beta", 0}, {"gamma", 0}}))},
        {"selected", rq<xvt_list_get_sel>(6u), rp<xvt_list_get_sel>(slist({{"beta", 0}}))},
        {"remove", rq<xvt_list_rem>(6u, int16_t(0)), rp<xvt_list_rem>(uint16_t(1)),
         [&](Rig& r) { EXPECT_EQ(r.s().list_row(box, 0), "beta"); }},
        {"suspend", rq<xvt_list_suspend>(6u), nullptr},
        {"resume", rq<xvt_list_resume>(6u), nullptr},
        {"clear", rq<xvt_list_clear>(6u), nullptr, [&](Rig& r) { EXPECT_EQ(r.s().list_count(box), 0); }},
        // Menus.
        {"set tree", rq<xvt_menu_set_tree>(5u, static_cast<const MENU_ITEM*>(bar)), nullptr},
        {"check", rq<xvt_menu_set_item_checked>(5u, int16_t(101), uint16_t(1)), nullptr,
         [&](Rig& r) { EXPECT_TRUE(r.s().menu_item(r.d->window_of(5), 101)->checked); }},
        {"disable", rq<xvt_menu_set_item_enabled>(5u, int16_t(102), uint16_t(0)), nullptr},
        {"retitle", rq<xvt_menu_set_item_title>(5u, int16_t(101), "Open..."), nullptr,
         [&](Rig& r) { EXPECT_EQ(r.s().menu_item(r.d->window_of(5), 101)->title, "Open..."); }},
        {"update", rq<xvt_menu_update>(5u), nullptr},
        {"tree",
         rq<xvt_menu_get_tree>(5u),
         [] {
             // The reply is built while these local arrays are still alive, so the pointers in
             // them need to hold only until make_reply returns.
             char file[] = "File", open[] = "Open...", quit[] = "Quit";
             // The tree as the rows above left it: 101 has its new title and its fifth field, the
             // check mark, on; 102 has its fourth field, the enabled flag, off. Everything else is
             // as it was set.
             MENU_ITEM sub[] = {{101, open, 0, TRUE, TRUE, TRUE, FALSE, nullptr},
                                {102, quit, 0, FALSE, FALSE, FALSE, FALSE, nullptr},
                                {}};
             MENU_ITEM bar[] = {{100, file, 0, TRUE, FALSE, FALSE, FALSE, sub}, {}};
             return tsl::make_reply<xvt_menu_get_tree>(static_cast<const MENU_ITEM*>(bar));
         }},
        {"menu font", rq<xvt_menu_get_font_sel>(5u, 40u, uint16_t(0)), rp<xvt_menu_get_font_sel>(40u)},
        {"set menu font", rq<xvt_menu_set_font_sel>(5u, 40u), nullptr},
        // Navigators.
        {"navigator", rq<xvt_nav_create>(5u, slist({{"OK", 7}}), 30u, uint16_t(0)), rp<xvt_nav_create>(30u)},
        {"add after", rq<xvt_nav_add_win>(30u, 5u, 7u, int16_t(2)), nullptr},
        {"listed", rq<xvt_nav_list_wins>(30u), rp<xvt_nav_list_wins>(members)},
        {"remove member", rq<xvt_nav_rem_win>(30u, 7u), nullptr},
        {"gone", rq<xvt_nav_destroy>(30u), nullptr},
    });
    // A popup answered by the script.
    r.s().answer_next(102);
    // The scripted answer had to be in place before this line, since send() pumps and the popup is
    // answered within that call. The reply carries the tag of the chosen item, 102 for Quit.
    r.send(tsl::make_request<xvt_menu_popup>(static_cast<const MENU_ITEM*>(bar), 5u, PNT{5, 5}, int16_t(0), int16_t(0)));
    auto got = r.got();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].payload, payload(tsl::make_reply<xvt_menu_popup>(int16_t(102))));
}

// A display announcing 2.0 answers selections and additions as older
// displays did; one announcing 1.1 never answers an addition.
TEST(ExecuteLists, RepliesFollowTheAnnouncedVersion) {
    // Hides the outer Case inside this test. The flag belongs to the addition only; the selection
    // request has no such argument.
    struct Case {
        uint8_t major, minor;
        uint16_t flag;
        bool add_answered, select_answered;
    };
    // In these rows an addition is answered when the major number is 2 or more and the flag is 0:
    // 2.0, 2.1 and 3.0 answer, 1.0 and 1.1 do not, and 2.0 with flag 1 does not either. A
    // selection is answered by 1.0 and 2.0 but not by 1.1, 2.1 or 3.0, so minor 0 alone is not
    // enough. The last row shows that the flag of the addition has no effect on the selection.
    const Case cases[] = {{2, 0, 0, true, true}, {2, 1, 0, true, false}, {1, 1, 0, false, false}, {1, 0, 0, false, true},
                          {3, 0, 0, true, false}, {2, 0, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " flag " + std::to_string(c.flag));
        // The version is given to the display when it is made, so each row needs a Rig of its own.
        Rig r(c.major, c.minor);
        r.window(5);
        r.control(5, WC_LBOX, 10, 6);
        // Drops the replies of the setup, so the sizes below count the one request just sent.
        r.got();
        r.send(tsl::make_request<xvt_list_add>(6u, int16_t(-1), tsl::wire::ListItemsValue{false, {}, "x"}, c.flag));
        EXPECT_EQ(r.got().size(), c.add_answered ? 1u : 0u);
        r.send(tsl::make_request<xvt_list_set_sel>(6u, int16_t(0), uint16_t(1)));
        EXPECT_EQ(r.got().size(), c.select_answered ? 1u : 0u);
        // Answered or not, the selection must have been carried out. Row 0 is the one item added
        // above.
        EXPECT_TRUE(r.s().list_selected(r.d->window_of(6), 0));
    }
}

// ------------------------------------------------------------- text edits

TEST(ExecuteText, TextEditsAndTheirEvents) {
    Rig r;
    r.window(5);
    RCT rect{30, 30, 130, 230};
    // The font must exist before the table starts, as the creation of the text edit names it by
    // its id 40.
    r.send(tsl::make_request<xvt_font_create>(40u, uint16_t(1)));
    // Filled in by the check of the first row and read by the later checks through their reference
    // captures, so it has to be declared outside the table and the "create" row has to stay first.
    TXEDIT t = NULL_TXEDIT;
    // The rows follow one text. Paragraph 0 becomes "hello" and paragraph 1 "world"; the append
    // makes paragraph 0 "hello!", hence 6 characters there and 5 in the line read from paragraph
    // 1. The margin 2 and the rect come back as the creation gave them. The limit is read after it
    // was set to 40. The last row empties the text, and the key event after the table relies on
    // that.
    run(r, {
        {"create", rq<xvt_tx_create>(5u, &rect, uint16_t(0), 40u, int16_t(2), int16_t(0), 20u, uint16_t(0)),
         rp<xvt_tx_create>(20u), [&](Rig& r) { t = r.d->executor().text_edit(20); ASSERT_NE(t, NULL_TXEDIT); }},
        // 2.1 with the paragraph flag on: not answered.
        {"add", rq<xvt_tx_add_par>(20u, int16_t(0), "hello", uint16_t(1)), nullptr},
        {"add answered", rq<xvt_tx_add_par>(20u, int16_t(1), "world", uint16_t(0)), rp<xvt_tx_add_par>(uint16_t(1))},
        {"append", rq<xvt_tx_append>(20u, int16_t(0), "!", uint16_t(1)), nullptr,
         [&](Rig& r) { EXPECT_EQ(r.s().tx(t)->pars, (std::vector<std::string>{"hello!", "world"})); }},
        {"paragraphs", rq<xvt_tx_get_num_pars>(20u), rp<xvt_tx_get_num_pars>(uint16_t(2))},
        {"line read", rq<xvt_tx_get_line>(20u, int16_t(1), TSL_TX_LINE_READ, int16_t(0)),
         rp<xvt_tx_get_line>("world", int16_t(5))},
        {"line released", rq<xvt_tx_get_line>(20u, int16_t(1), TSL_TX_LINE_RELEASE, int16_t(0)), nullptr},
        {"chars", rq<xvt_tx_get_num_chars>(20u, int16_t(0), int16_t(0)), rp<xvt_tx_get_num_chars>(uint16_t(6))},
        {"set par", rq<xvt_tx_set_par>(20u, int16_t(1), "there"), rp<xvt_tx_set_par>(uint16_t(1))},
        {"select", rq<xvt_tx_set_sel>(20u, int16_t(0), int16_t(0), int16_t(1), int16_t(1), int16_t(0), int16_t(3)),
         nullptr},
        {"selection", rq<xvt_tx_get_sel>(20u),
         rp<xvt_tx_get_sel>(int16_t(0), int16_t(0), int16_t(1), int16_t(1), int16_t(0), int16_t(3))},
        {"limit", rq<xvt_tx_set_limit>(20u, int16_t(40)), nullptr},
        {"limit read", rq<xvt_tx_get_limit>(20u), rp<xvt_tx_get_limit>(int16_t(40))},
        {"margin", rq<xvt_tx_get_margin>(20u), rp<xvt_tx_get_margin>(int16_t(2))},
        {"rect", rq<xvt_tx_get_rect>(20u), rp<xvt_tx_get_rect>(&rect)},
        {"window", rq<xvt_tx_get_win>(20u), rp<xvt_tx_get_win>(5u)},
        {"activate", rq<xvt_tx_set_active>(20u), nullptr},
        {"active", rq<xvt_tx_get_active>(), rp<xvt_tx_get_active>(20u)},
        {"next", rq<xvt_tx_get_next_tx>(0u, 5u), rp<xvt_tx_get_next_tx>(20u)},
        {"font", rq<xvt_tx_get_font>(20u, 41u, uint16_t(0)), rp<xvt_tx_get_font>(41u)},
        {"colours", rq<xvt_tx_set_colors>(20u, uint32_t(COLOR_RED), uint32_t(COLOR_WHITE), uint32_t(COLOR_BLUE)),
         nullptr, [&](Rig& r) { EXPECT_EQ(r.s().tx(t)->fore, COLOR_RED); }},
        {"remove", rq<xvt_tx_rem_par>(20u, int16_t(1)), rp<xvt_tx_rem_par>(uint16_t(1))},
        {"clear", rq<xvt_tx_clear>(20u, uint16_t(0)), rp<xvt_tx_clear>(uint16_t(1))},
    });
    // A key handed to the text editor lands in the active text edit.
    TSL_PACKET* ev = tsl_packet_new(TX_EVENT_PACKET, TSL_TX_EVENT_CODE);
    // The window's id goes in front of the event itself. The text edit is not named: the key goes
    // to the one the "activate" row made active.
    tsl_packet_put_long(ev, 5);
    EVENT key{};
    key.type = E_CHAR;
    key.v.chr.ch = 'Z';
    tsl_put_event(ev, &key);
    r.send(ev);
    // Exactly "Z", because the "clear" row had emptied the text before the key came.
    EXPECT_EQ(r.s().tx(t)->pars[0], "Z");
    r.send(tsl::make_request<xvt_tx_destroy>(20u));
    // The screen no longer knows the handle kept in t, so the destroy reached the screen's object
    // and not just the id.
    EXPECT_EQ(r.s().tx(t), nullptr);
    // Checked before the deliberate mistake below, so the single violation counted afterwards can
    // only come from that request.
    EXPECT_TRUE(r.violations().empty());
    r.send(tsl::make_request<xvt_tx_get_attr>(20u));
    // Naming the destroyed id 20 is recorded as a violation. The ASSERT guards the index in the
    // next line.
    ASSERT_EQ(r.violations().size(), 1u);
    EXPECT_NE(r.violations()[0].find("gone"), std::string::npos);
}

// Paragraph changes: 2.1 displays skip the answer when the flag is on;
// displays below 2 in both numbers always answer.
TEST(ExecuteText, ParagraphRepliesFollowTheVersion) {
    // The flag is on in all three runs. 1.1 answers, 2.1 does not because of its major number, and
    // 1.2 does not because of its minor number: either one reaching 2 is enough to stop the
    // answer.
    for (auto [major, minor, answered] : {std::tuple{2, 1, false}, {1, 1, true}, {1, 2, false}}) {
        Rig r{uint8_t(major), uint8_t(minor)};
        r.window(5);
        r.send(tsl::make_request<xvt_font_create>(40u, uint16_t(1)));
        RCT rect{30, 30, 130, 230};
        r.send(tsl::make_request<xvt_tx_create>(5u, &rect, uint16_t(0), 40u, int16_t(0), int16_t(0), 20u, uint16_t(1)));
        // The creation and the font are out of the way before the two paragraph changes are
        // counted.
        r.got();
        r.send(tsl::make_request<xvt_tx_append>(20u, int16_t(0), "a", uint16_t(1)));
        r.send(tsl::make_request<xvt_tx_clear>(20u, uint16_t(1)));
        // Both requests are counted together: a reply each for the append and the clear makes 2,
        // and a version that skips them gives 0.
        EXPECT_EQ(r.got().size(), answered ? 2u : 0u) << major << "." << minor;
    }
}

// ------------------------------------------------------- windows, vobjs

TEST(ExecuteWindows, ViewObjectsAndWindows) {
    // Reads back properties of a window and a control, then builds windows from a definition array
    // and from a resource. Requests that name 0 as a window stand for the screen in the
    // translation row.
    Rig r;
    r.window(5);
    r.control(5, WC_PUSHBUTTON, 11, 7, "OK");
    // The first entry describes the window, the entries after it its controls, and the W_NONE
    // entry ends the array. The rest is zeroed, so only the fields that matter are set.
    WIN_DEF defs[3]{};
    char title[] = "Made", edit[] = "";
    defs[0].wtype = W_DOC;
    defs[0].rct = RCT{50, 50, 150, 250};
    defs[0].text = title;
    defs[1].wtype = WC_TEXTEDIT;
    defs[1].rct = RCT{5, 5, 50, 150};
    defs[1].text = edit;
    // The number by which the "its text edit" row finds this text edit in window 8, to bind the id
    // 9 to it.
    defs[1].v.tx.ctrl_id = 3;
    defs[2].wtype = W_NONE;
    std::vector<XVT_COLOR_COMPONENT> colors{{XVT_COLOR_FOREGROUND, COLOR_RED}};
    tsl::wire::AttrValueValue attr{700, 9, std::nullopt};
    // A child with an id is listed by it, with -1 as the second number. The checkbox made below
    // never gets an id, so it is listed with 0 and its control number 12, and its empty title
    // gives the empty string.
    tsl::wire::WindowListing kids{slist({{"OK", 7}, {"", 0}}), {{7, -1}, {0, 12}}};
    PNT on_screen{1, 2};
    // The screen itself works out the expected point, so the row does not depend on where the
    // window's client area lies. A PNT is v, h: {1, 2} is one down and two across.
    r.s().translate_points(r.d->window_of(5), r.s().screen_window(), &on_screen, 1);
    // The point must really move, or a request that returned its input unchanged would pass the
    // row too.
    EXPECT_NE(on_screen.h, 2);
    RCT r2{20, 20, 60, 120};
    // Made directly and not with control(), which would also look it up and give it an id. The
    // "children" row needs one child without an id.
    r.send(tsl::make_request<xvt_ctl_create>(int16_t(WC_CHECKBOX), &r2, "", 5u, 0u, 0u, int16_t(12)));
    // Most rows come in pairs, a set and the read that proves it: attribute 700 returns its 9, the
    // cursor and the control colours return what was set. "its text edit" needs window 8 from the
    // row before it. The creation with flag 0 is answered with its id 8, the one from resources
    // with flag 1 is not, so its check looks for the window instead.
    run(r, {
        {"type", rq<xvt_vobj_get_type>(7u), rp<xvt_vobj_get_type>(int16_t(WC_PUSHBUTTON))},
        {"parent", rq<xvt_vobj_get_parent>(7u), rp<xvt_vobj_get_parent>(5u)},
        {"focusable", rq<xvt_vobj_is_focusable>(7u), rp<xvt_vobj_is_focusable>(uint16_t(1))},
        {"flags", rq<xvt_vobj_get_flags>(5u), rp<xvt_vobj_get_flags>(0u)},
        {"data", rq<xvt_vobj_get_data>(5u), rp<xvt_vobj_get_data>(0u)},
        {"attr set", rq<xvt_vobj_set_attr>(5u, attr), nullptr},
        {"attr read back", rq<xvt_vobj_get_attr>(5u, uint16_t(700)), rp<xvt_vobj_get_attr>(9u)},
        {"translate", rq<xvt_vobj_translate_points>(5u, 0u, std::vector<PNT>{{1, 2}}),
         rp<xvt_vobj_translate_points>(std::vector<PNT>{on_screen})},
        {"cursor", rq<xvt_win_set_cursor>(5u, int16_t(CURSOR_WAIT)), nullptr},
        {"cursor read", rq<xvt_win_get_cursor>(5u), rp<xvt_win_get_cursor>(int16_t(CURSOR_WAIT))},
        {"mask", rq<xvt_win_get_event_mask>(5u), rp<xvt_win_get_event_mask>(uint32_t(EM_ALL))},
        {"no menu", rq<xvt_win_has_menu>(5u), rp<xvt_win_has_menu>(uint16_t(0))},
        {"ctl colours", rq<xvt_win_set_ctl_colors>(5u, tsl::wire::ColorList(colors), int16_t(0)), nullptr},
        {"ctl colours read", rq<xvt_win_get_ctl_colors>(5u), rp<xvt_win_get_ctl_colors>(tsl::wire::ColorList(colors))},
        {"ctl font", rq<xvt_win_get_ctl_font>(5u, 40u, uint16_t(0)), rp<xvt_win_get_ctl_font>(40u)},
        {"caret", rq<xvt_win_set_caret_pos>(5u, PNT{3, 4}), nullptr,
         [](Rig& r) { EXPECT_EQ(r.s().find(r.d->window_of(5))->caret_pos.h, 4); }},
        {"caret size", rq<xvt_win_set_caret_size>(5u, int16_t(2), int16_t(12)), nullptr},
        {"caret shown", rq<xvt_win_set_caret_visible>(5u, uint16_t(1)), nullptr,
         [](Rig& r) { EXPECT_TRUE(r.s().find(r.d->window_of(5))->caret_visible); }},
        {"doc title", rq<xvt_win_set_doc_title>(5u, "Report"), nullptr,
         [](Rig& r) { EXPECT_EQ(r.s().find(r.d->window_of(5))->doc_title, "Report"); }},
        {"children", rq<xvt_win_list_wins>(5u), rp<xvt_win_list_wins>(kids)},
        {"from definitions", rq<xvt_win_create_def>(static_cast<const WIN_DEF*>(defs), 0u, uint32_t(EM_ALL), 78u, 0u,
                                                    8u, uint16_t(0)),
         rp<xvt_win_create_def>(8u), [](Rig& r) { EXPECT_NE(r.s().find_window("Made"), NULL_WIN); }},
        {"its text edit", rq<xvt_win_get_tx>(8u, uint16_t(3), 9u, uint16_t(0)), rp<xvt_win_get_tx>(9u)},
        {"from resources", rq<xvt_win_create_res>(uint16_t(28001), 0u, uint32_t(EM_ALL), 78u, 0u, 10u, uint16_t(1)),
         nullptr, [](Rig& r) { EXPECT_NE(r.d->window_of(10), NULL_WIN); }},
    });
    // A text edit lookup of a control id that holds none fails.
    r.send(tsl::make_request<xvt_win_get_tx>(8u, uint16_t(4), 11u, uint16_t(0)));
    // Window 8 has a text edit under number 3 but nothing under 4. The lookup is still answered,
    // with the id 0 instead of the proposed 11.
    auto got = r.got();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].payload, payload(tsl::make_reply<xvt_win_get_tx>(0u)));
}

// ----------------------------------------------------- drawing and fonts

TEST(ExecuteDraw, FontsAndMetricsComeFromTheScreensFaces) {
    // The expected numbers are taken from the screen's own face for the same font. The test
    // therefore checks that the requests reach that face and encode its values correctly, not what
    // the values are.
    Rig r;
    r.window(5);
    // Family, size and bold: the same font that the first three rows build up step by step under
    // id 40.
    hs::FontSpec big{"times", 14, true};
    const hs::FontFace& face = r.s().face(big);
    Bytes widths;
    // The width table travels as raw bytes, so each signed width is turned into the byte with the
    // same bits.
    for (int8_t w : face.metrics().widths) widths.push_back(uint8_t(w));
    const hs::FontMetrics& m = face.metrics();
    r.send(tsl::make_request<xvt_font_create>(40u, uint16_t(1)));
    // Font 40 becomes times 14 bold, and the limit of 3 cuts its family to "ti". The window takes
    // that font, then changes size and style on its own, until the native description replaces
    // everything with courier 10 bold. Id 41 is bound to the window's font; the copy names its
    // target first, so 40 takes over from 41 and its size reads 10 instead of 14. An unknown
    // family gives an empty list and no violation.
    run(r, {
        {"family", rq<xvt_font_set_family>(40u, "times"), nullptr},
        {"size", rq<xvt_font_set_size>(40u, 14u), nullptr},
        {"style", rq<xvt_font_set_style>(40u, uint32_t(XVT_FS_BOLD)), nullptr},
        {"font metrics", rq<xvt_font_get_metrics>(40u),
         rp<xvt_font_get_metrics>(int16_t(m.leading), int16_t(m.ascent), int16_t(m.descent))},
        {"font family cut", rq<xvt_font_get_family>(40u, 3u),
         rp<xvt_font_get_family>(tsl::wire::OptString("ti"))},
        {"font size", rq<xvt_font_get_size>(40u), rp<xvt_font_get_size>(14u)},
        {"font style", rq<xvt_font_get_style_mapped>(40u), rp<xvt_font_get_style_mapped>(uint32_t(XVT_FS_BOLD))},
        {"native", rq<xvt_font_get_native_desc>(40u, 100u),
         rp<xvt_font_get_native_desc>(tsl::wire::OptString(face.native_desc()))},
        {"scalable", rq<xvt_font_is_scalable>(40u), rp<xvt_font_is_scalable>(int16_t(1))},
        {"window font", rq<xvt_dwin_set_font>(5u, 40u), nullptr,
         [&](Rig& r) { EXPECT_EQ(r.s().font(r.d->window_of(5)), big); }},
        {"width table", rq<xvt_dwin_get_text_width>(5u), rp<xvt_dwin_get_text_width>(widths)},
        {"window metrics", rq<xvt_dwin_get_font_metrics>(5u),
         rp<xvt_dwin_get_font_metrics>(int16_t(m.leading), int16_t(m.ascent), int16_t(m.descent))},
        {"window size", rq<xvt_dwin_set_font_size>(5u, 20u), nullptr},
        {"window size read", rq<xvt_dwin_get_font_size>(5u), rp<xvt_dwin_get_font_size>(20u)},
        {"window style", rq<xvt_dwin_set_font_style>(5u, uint32_t(XVT_FS_ITALIC)), nullptr},
        {"window style read", rq<xvt_dwin_get_font_style>(5u), rp<xvt_dwin_get_font_style>(uint32_t(XVT_FS_ITALIC))},
        {"native set", rq<xvt_dwin_set_font_native_desc>(5u, "courier/10/bold/roman"), nullptr,
         [](Rig& r) { EXPECT_EQ(r.s().font(r.d->window_of(5)), (hs::FontSpec{"courier", 10, true})); }},
        {"window family", rq<xvt_dwin_get_font_family>(5u, 50u),
         rp<xvt_dwin_get_font_family>(tsl::wire::OptString("courier"))},
        {"window font bound", rq<xvt_dwin_get_font>(5u, 41u, uint16_t(0)), rp<xvt_dwin_get_font>(41u)},
        {"copy", rq<xvt_font_copy>(40u, 41u, 1u), nullptr},
        {"copied", rq<xvt_font_get_size>(40u), rp<xvt_font_get_size>(10u)},
        {"families", rq<xvt_fmap_get_families>(0u, 2u),
         rp<xvt_fmap_get_families>(std::vector<std::string>{"system", "fixed"})},
        {"sizes", rq<xvt_fmap_get_family_sizes>(0u, "Times", 3u),
         rp<xvt_fmap_get_family_sizes>(std::vector<uint32_t>{8, 9, 10}, int16_t(1))},
        {"unknown family", rq<xvt_fmap_get_family_styles>(0u, "Zapf", 3u),
         rp<xvt_fmap_get_family_styles>(std::vector<uint32_t>{})},
        {"destroy", rq<xvt_font_destroy>(41u), nullptr},
        {"std pen", rq<xvt_dwin_set_std_cpen>(5u, 4u), nullptr,
         [](Rig& r) { EXPECT_EQ(r.s().draw_ctools(r.d->window_of(5)).pen.color, COLOR_WHITE); }},
        {"std brush", rq<xvt_dwin_set_std_cbrush>(5u, 0u), nullptr,
         [](Rig& r) { EXPECT_EQ(r.s().draw_ctools(r.d->window_of(5)).brush.color, COLOR_BLACK); }},
    });
    // A destroyed font is gone, and its id cannot name a new one.
    r.send(tsl::make_request<xvt_font_get_size>(41u));
    // Id 41 was bound by the "window font bound" row and destroyed by the table. Reading it is one
    // violation, and using the number for a new font is another.
    r.send(tsl::make_request<xvt_font_create>(41u, uint16_t(1)));
    ASSERT_EQ(r.violations().size(), 2u);
    // The violations stand in the order of the requests: first the read of the dead id, then its
    // second use.
    EXPECT_NE(r.violations()[0].find("gone"), std::string::npos);
    EXPECT_NE(r.violations()[1].find("second time"), std::string::npos);
}

// Drawing between open and close is collected into a picture, which close binds to the id 50.
// Drawing the picture later must paint the same red square at another place.
TEST(ExecuteDraw, PicturesTakeWhatWasDrawn) {
    Rig r;
    r.window(5);
    // Both are 10 by 10, so the picture is moved by 20 in each direction and not stretched. They
    // do not overlap, which lets the check tell the two places apart.
    RCT frame{0, 0, 10, 10}, dest{20, 20, 30, 30};
    CBRUSH red{PAT_SOLID, COLOR_RED};
    // The window is cleared to white between closing and drawing the picture, so red found
    // afterwards can only come from the picture. Three bytes that are no picture are answered with
    // 0 and an empty rect, and that is not a violation.
    run(r, {
        {"open", rq<xvt_dwin_open_pict>(5u, &frame), nullptr},
        {"brush", rq<xvt_dwin_set_cbrush>(5u, red), nullptr},
        {"draw", rq<xvt_dwin_draw_rect>(5u, &frame), nullptr},
        {"close", rq<xvt_dwin_close_pict>(5u, 50u), nullptr,
         [](Rig& r) { EXPECT_EQ(r.d->executor().pictures(), 1u); }},
        {"clear", rq<xvt_dwin_clear>(5u, uint32_t(COLOR_WHITE)), nullptr},
        {"draw it", rq<xvt_dwin_draw_pict>(5u, 50u, &dest), nullptr,
         [](Rig& r) {
             const hs::Canvas& c = *r.s().find(r.d->window_of(5))->canvas;
             // Point 25, 25 lies in dest and must be red; 5, 5 lies in the old frame and must have
             // stayed white. The mask leaves out the top byte, so only the three colour bytes are
             // compared.
             EXPECT_EQ(c.pixel(25, 25) & 0xFFFFFF, 0xFF0000u);
             EXPECT_EQ(c.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
         }},
        {"not a picture", rq<xvt_pict_create>(Bytes{1, 2, 3}, 51u),
         rp<xvt_pict_create>(uint16_t(0), RCT{})},
        {"destroy", rq<xvt_pict_destroy>(50u), nullptr},
    });
}

TEST(ExecuteDraw, TheTextsAWindowShowsAreThoseNotCoveredSince) {
    // Follows the list of texts the executor keeps for a window: which drawing adds to it, which
    // removes from it, and which leaves it alone.
    Rig r;
    r.window(5);
    // The two brushes differ only in their pattern, so the rows show that the pattern decides
    // whether a rectangle covers a text.
    CBRUSH solid{PAT_SOLID, COLOR_CYAN}, hollow{PAT_HOLLOW, COLOR_CYAN};
    RCT row1{20, 10, 34, 200}, row0{6, 10, 20, 200}, clip{20, 10, 34, 200};  // top, left, bottom, right
    // The list runs by position and not by time of drawing: Teams at 300, 17 was drawn after Baker
    // at 13, 31 but is listed before it, as it stands higher up.
    auto shown = [](Rig& r) {
        std::vector<std::string> out;
        for (const auto& t : r.d->executor().texts(r.d->window_of(5))) out.push_back(t.text);
        return out;
    };
    using V = std::vector<std::string>;
    // A length of -1 takes the whole string, 5 cuts "Baker, cut" to "Baker". Only the solid fill
    // in copy mode removes Baker from row 1. Dunn replaces Carr because both start at the same
    // point. The clip covers 20 to 34 down, so Hidden at 60 and Zed at 17 leave no trace, and the
    // clear takes only Dunn. Row 0 ends at 200 across, so its fill removes Abel and leaves Teams
    // at 300.
    run(r, {
        {"row 0", rq<xvt_dwin_draw_text>(5u, int16_t(13), int16_t(17), std::string("Abel"), int16_t(-1)), nullptr},
        {"row 1", rq<xvt_dwin_draw_text>(5u, int16_t(13), int16_t(31), std::string("Baker, cut"), int16_t(5)), nullptr},
        {"caption", rq<xvt_dwin_draw_text>(5u, int16_t(300), int16_t(17), std::string("Teams"), int16_t(-1)), nullptr,
         [&](Rig& r) { EXPECT_EQ(shown(r), (V{"Abel", "Teams", "Baker"})); }},
        {"a frame covers nothing", rq<xvt_dwin_set_cbrush>(5u, hollow), nullptr},
        {"frame", rq<xvt_dwin_draw_rect>(5u, &row1), nullptr, [&](Rig& r) { EXPECT_EQ(shown(r).size(), 3u); }},
        {"a fill does", rq<xvt_dwin_set_cbrush>(5u, solid), nullptr},
        {"exclusive-or", rq<xvt_dwin_set_draw_mode>(5u, int16_t(M_XOR)), nullptr},
        {"a drop mark covers nothing", rq<xvt_dwin_draw_rect>(5u, &row1), nullptr,
         [&](Rig& r) { EXPECT_EQ(shown(r).size(), 3u); }},
        {"copy", rq<xvt_dwin_set_draw_mode>(5u, int16_t(M_COPY)), nullptr},
        {"fill row 1", rq<xvt_dwin_draw_rect>(5u, &row1), nullptr,
         [&](Rig& r) { EXPECT_EQ(shown(r), (V{"Abel", "Teams"})); }},
        {"drawn again", rq<xvt_dwin_draw_text>(5u, int16_t(13), int16_t(31), std::string("Carr"), int16_t(-1)), nullptr},
        {"and again", rq<xvt_dwin_draw_text>(5u, int16_t(13), int16_t(31), std::string("Dunn"), int16_t(-1)), nullptr,
         [&](Rig& r) { EXPECT_EQ(shown(r), (V{"Abel", "Teams", "Dunn"})) << "one text per point"; }},
        {"clip", rq<xvt_dwin_set_clip>(5u, &clip), nullptr},
        {"outside the clip", rq<xvt_dwin_draw_text>(5u, int16_t(13), int16_t(60), std::string("Hidden"), int16_t(-1)), nullptr},
        {"over a text, outside the clip", rq<xvt_dwin_draw_text>(5u, int16_t(300), int16_t(17), std::string("Zed"), int16_t(-1)),
         nullptr, [&](Rig& r) { EXPECT_EQ(shown(r), (V{"Abel", "Teams", "Dunn"})) << "what shows there stays"; }},
        {"a clear within the clip", rq<xvt_dwin_clear>(5u, uint32_t(COLOR_WHITE)), nullptr,
         [&](Rig& r) { EXPECT_EQ(shown(r), (V{"Abel", "Teams"})); }},
        {"no clip", rq<xvt_dwin_set_clip>(5u, static_cast<const RCT*>(nullptr)), nullptr},
        {"fill row 0", rq<xvt_dwin_draw_rect>(5u, &row0), nullptr, [&](Rig& r) { EXPECT_EQ(shown(r), (V{"Teams"})); }},
        {"clear all", rq<xvt_dwin_clear>(5u, uint32_t(COLOR_WHITE)), nullptr, [&](Rig& r) { EXPECT_TRUE(shown(r).empty()); }},
    });
    EXPECT_TRUE(r.violations().empty());
}

// A scroll moves the pixels and what the screen remembers shown there; the
// strip it uncovers is the application's to paint (its stub queued that
// update itself), so the display sends no update of its own for it. A
// scroll bar told a new value paints itself: nothing beneath it is asked.
TEST(ExecuteDraw, AScrollAndABarsValuesAskTheApplicationToPaintNothing) {
    // Counts the update events the display sends after a scroll and after new scroll bar values.
    // Both counts must be 0, while the pixels and the bar's position must have changed.
    Rig r;
    r.window(5);
    r.control(5, WC_VSCROLL, 11, 7);
    r.send(tsl::make_request<xvt_vobj_set_visible>(5u, uint16_t(1)));
    // The window's first update, as a new window has it, out of the way.
    r.d->pump();
    // Reads every kind of packet, so no event from the setup is left to be counted later.
    r.got(false);
    // The updates the display sends (the packets, RETURNs among them, read
    // here rather than by the table's runner).
    auto updates = [](Rig& r) {
        // Pumps once more before reading, so an update that was still waiting in the display would
        // be seen and counted.
        r.d->pump();
        auto all = r.got(false);
        return std::count_if(all.begin(), all.end(),
                             [](const Rig::Got& g) { return g.type == EVENT_PACKET && g.code == E_UPDATE; });
    };
    CBRUSH red{PAT_SOLID, COLOR_RED};
    // Down the window the band runs from 40 to 56, inside the scrolled rows from 10 to 90. Moving
    // by -16 puts it at 24 to 40: the point 50, 30 turns red, and 50, 50, which was red before, no
    // longer is.
    RCT band{40, 10, 56, 200}, rows{10, 10, 90, 200};
    r.send(tsl::make_request<xvt_dwin_set_cbrush>(5u, red));
    r.send(tsl::make_request<xvt_dwin_draw_rect>(5u, &band));
    r.send(tsl::make_request<xvt_dwin_scroll_rect>(5u, &rows, int16_t(0), int16_t(-16)));
    const hs::Window* w = r.s().find(r.d->window_of(5));
    // The canvas is read through w below, so both pointers are checked first and the test stops if
    // one is missing.
    ASSERT_TRUE(w && w->canvas);
    EXPECT_EQ(w->canvas->pixel(50, 30), 0xFF0000u) << "moved up";
    EXPECT_NE(w->canvas->pixel(50, 50), 0xFF0000u) << "not left behind";
    EXPECT_EQ(updates(r), 0) << "after the scroll";
    // The range 0 to 40 is set first, so the position 12 lies within it when it arrives.
    r.send(tsl::make_request<xvt_sbar_set_range>(7u, int16_t(VSCROLL), int16_t(0), int16_t(40)));
    r.send(tsl::make_request<xvt_sbar_set_pos>(7u, int16_t(VSCROLL), int16_t(12)));
    EXPECT_EQ(r.s().sbar(r.d->window_of(7), VSCROLL).pos, 12);
    EXPECT_EQ(updates(r), 0) << "after the bar's values";
    EXPECT_TRUE(r.violations().empty());
}

// ------------------------------------------ palettes, pixmaps, printing

TEST(ExecutePalettes, PalettesPixmapsAndAPrintJob) {
    // Pixmaps, a print job and a palette share one Rig. Ids such as 6 and 7 are proposed by the
    // application, while print records and palettes get tokens that the display returns.
    Rig r;
    r.window(5);
    // The print record and the palette are named by the tokens their create rows must return. 792
    // by 612 is both the page size and the one band of the page; the next request for a band
    // brings a null rect, which ends the page. Red is added twice and blue once, so the answer is
    // 2, and asking for up to 5 colours returns those two.
    run(r, {
        {"pixmap", rq<xvt_pmap_create>(5u, int16_t(0), int16_t(40), int16_t(30), 6u, uint16_t(0)),
         rp<xvt_pmap_create>(6u), [](Rig& r) { EXPECT_EQ(r.s().client_rect(r.d->window_of(6)).right, 40); }},
        {"draw it", rq<xvt_dwin_draw_pmap>(5u, 6u, static_cast<const RCT*>(nullptr), static_cast<const RCT*>(nullptr)),
         nullptr},
        {"pixmap gone", rq<xvt_pmap_destroy>(6u), nullptr, [](Rig& r) { EXPECT_EQ(r.d->window_of(6), NULL_WIN); }},
        {"print record", rq<xvt_print_create>(), rp<xvt_print_create>(int16_t(4), 0x5B000001u)},
        {"valid", rq<xvt_print_is_valid>(0x5B000001u), rp<xvt_print_is_valid>(uint16_t(1))},
        {"page size", rq<xvt_app_escape>(uint16_t(4000), 0x5B000001u), rp<xvt_app_escape>(792u, 612u, 0u, 0u, int16_t(0))},
        {"print window", rq<xvt_print_create_win>(0x5B000001u, "Job", 7u), rp<xvt_print_create_win>(7u)},
        {"open", rq<xvt_print_open>(), rp<xvt_print_open>(uint16_t(1))},
        {"page", rq<xvt_print_open_page>(0x5B000001u), rp<xvt_print_open_page>(uint16_t(1))},
        {"band", rq<xvt_print_get_next_band>(), rp<xvt_print_get_next_band>(RCT{0, 0, 792, 612})},
        {"no more bands", rq<xvt_print_get_next_band>(), rp<xvt_print_get_next_band>(static_cast<const RCT*>(nullptr))},
        {"page done", rq<xvt_print_close_page>(0x5B000001u), rp<xvt_print_close_page>(uint16_t(1)),
         [](Rig& r) { EXPECT_EQ(r.d->executor().print_pages(), 1u); }},
        {"close", rq<xvt_print_close>(), nullptr},
        {"page setup", rq<xvt_dm_post_page_setup>(0x5B000001u), rp<xvt_dm_post_page_setup>(int16_t(1))},
        {"record gone", rq<xvt_print_destroy>(0x5B000001u), nullptr},
        {"palette", rq<xvt_palet_create>(int16_t(1)), rp<xvt_palet_create>(0x5A000001u)},
        {"colours added", rq<xvt_palet_add_colors>(0x5A000001u, std::vector<uint32_t>{COLOR_RED, COLOR_RED, COLOR_BLUE}),
         rp<xvt_palet_add_colors>(uint16_t(2))},
        {"colours", rq<xvt_palet_get_colors>(0x5A000001u, int16_t(5)),
         rp<xvt_palet_get_colors>(std::vector<uint32_t>{COLOR_RED, COLOR_BLUE})},
        {"count", rq<xvt_palet_get_ncolors>(0x5A000001u), rp<xvt_palet_get_ncolors>(uint16_t(2))},
        {"type", rq<xvt_palet_get_type>(0x5A000001u), rp<xvt_palet_get_type>(int16_t(1))},
        {"tolerance", rq<xvt_palet_set_tolerance>(0x5A000001u, uint16_t(3)), nullptr},
        {"tolerance read", rq<xvt_palet_get_tolerance>(0x5A000001u), rp<xvt_palet_get_tolerance>(uint16_t(3))},
        {"window palette", rq<xvt_vobj_set_palet>(5u, 0x5A000001u), nullptr},
        {"window palette read", rq<xvt_vobj_get_palet>(5u), rp<xvt_vobj_get_palet>(0x5A000001u)},
        {"destroy", rq<xvt_palet_destroy>(0x5A000001u), nullptr},
    });
    // Tokens this display never handed out are rule breaks.
    r.send(tsl::make_request<xvt_palet_get_size>(0x5A000001u));
    // The palette's token was destroyed by the last row of the table, and 1234 was never handed
    // out as a print record. Each request adds one violation.
    r.send(tsl::make_request<xvt_print_open_page>(1234u));
    EXPECT_EQ(r.violations().size(), 2u);
}

// The print thread runs on the application: the display calls it back and
// answers once the callback has returned.
TEST(ExecutePalettes, PrintThreadIsCalledBackBeforeTheAnswer) {
    // Both packets are written before the display runs: the request, and the answer to the
    // callback that the request will cause. A single pump then carries out the whole exchange.
    Rig r;
    r.got();
    // Written directly and not with send(), which would pump at once, before the callback's answer
    // is in the stream.
    ASSERT_EQ(tsl_write_packet(&r.ep, tsl::make_request<xvt_print_start_thread>(0x1234u, 0x55u)), 1);
    // The application's side of the callback: a RETURN with the code 26, the same code as the
    // callback packet the display sends.
    TSL_PACKET* done = tsl_packet_new(RETURN_PACKET, 26);
    tsl_packet_put_long(done, 0);
    tsl_packet_put_short(done, 1);
    ASSERT_EQ(tsl_write_packet(&r.ep, done), 1);
    r.d->pump();
    auto all = r.got(false);
    ASSERT_EQ(all.size(), 2u);
    // The callback must come first and the answer to the request second; the other order would
    // mean the display answered before the callback had returned.
    EXPECT_EQ(std::pair(all[0].type, all[0].code), std::pair(int(CALLBACK_PACKET), 26));
    // The two values of the request, 0x1234 and 0x55, each as four bytes with the highest first.
    EXPECT_EQ(all[0].payload, (Bytes{0, 0, 0x12, 0x34, 0, 0, 0, 0x55}));
    EXPECT_EQ(all[1].code, TSL_RQ_xvt_print_start_thread);
    EXPECT_EQ(all[1].payload, payload(tsl::make_reply<xvt_print_start_thread>(uint16_t(1))));
    EXPECT_TRUE(r.violations().empty());
}

// ----------------------------------------------- screen, timers, sbars

TEST(ExecuteScreen, FocusScrollBarsAndTimers) {
    // Time moves only by advance(), so the timer rows need no waiting. The clock is installed
    // before the Rig is made and lives longer than it.
    TslFakeClock clock(1000);
    TslClock* old = tsl_set_clock(&clock);
    {
        // The inner block ends the Rig before the old clock is put back, so the display runs on
        // the fake clock for its whole life.
        Rig r;
        r.window(5);
        r.control(5, WC_HSCROLL, 11, 7);
        // The control's own scroll bar is set through id 7, the window's through id 5 with
        // VSCROLL; the checks read them back separately. The timer comes last and is answered with
        // its id 1, which the code below uses.
        run(r, {
            {"focus", rq<xvt_scr_set_focus_vobj>(5u), nullptr},
            {"focus top", rq<xvt_scr_get_focus_topwin>(), rp<xvt_scr_get_focus_topwin>(5u)},
            {"focus object", rq<xvt_scr_get_focus_vobj>(), rp<xvt_scr_get_focus_vobj>(5u, int16_t(-1))},
            {"windows", rq<xvt_scr_list_wins>(), rp<xvt_scr_list_wins>(slist({{"Doc", 5}}))},
            {"busy", rq<xvt_scr_set_busy_cursor>(), nullptr},
            {"hide", rq<xvt_scr_hide_cursor>(), nullptr},
            {"range", rq<xvt_sbar_set_range>(7u, int16_t(HSCROLL), int16_t(0), int16_t(50)), nullptr},
            {"position", rq<xvt_sbar_set_pos>(7u, int16_t(HSCROLL), int16_t(20)), nullptr},
            {"proportion", rq<xvt_sbar_set_proportion>(7u, int16_t(HSCROLL), int16_t(5)), nullptr,
             [](Rig& r) {
                 hs::ScrollState s = r.s().sbar(r.d->window_of(7), HSCROLL);
                 // Range, position and proportion were set by three requests; reading them
                 // together shows that none overwrote what another had set.
                 EXPECT_EQ(std::tuple(s.min, s.max, s.pos, s.proportion), std::tuple(0, 50, 20, 5));
             }},
            {"window's own", rq<xvt_sbar_set_pos>(5u, int16_t(VSCROLL), int16_t(30)), nullptr,
             [](Rig& r) { EXPECT_EQ(r.s().sbar(r.d->window_of(5), VSCROLL).pos, 30); }},
            {"timer", rq<xvt_timer_create>(5u, 100u), rp<xvt_timer_create>(1u)},
        });
        // The timer's events go to the application with the timer's id.
        clock.advance(150);
        // The clock stands 150 past the timer's creation, beyond its interval of 100, so the timer
        // is due in this pump.
        r.d->pump();
        auto all = r.got(false);
        auto timer = std::find_if(all.begin(), all.end(),
                                  [](const Rig::Got& g) { return g.type == EVENT_PACKET && g.code == E_TIMER; });
        ASSERT_NE(timer, all.end());
        // After the destroy the clock moves another 150, enough for a further event if the timer
        // were still running. The count of 0 shows that it is not.
        r.send(tsl::make_request<xvt_timer_destroy>(1u));
        clock.advance(150);
        r.d->pump();
        all = r.got(false);
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [](const Rig::Got& g) { return g.type == EVENT_PACKET && g.code == E_TIMER; }),
                  0);
        // The id 1 is already gone, so destroying it again is the one violation of this test.
        r.send(tsl::make_request<xvt_timer_destroy>(1u));
        EXPECT_EQ(r.violations().size(), 1u);
    }
    // Reached after the Rig is gone, so later tests get the clock that was in place before.
    tsl_set_clock(old);
}

// ------------------------------------ application, clipboard, controls

// Fonts inside definitions name fonts the application made here: the
// container's control font goes to it and to its controls and text edits
// without a font of their own; an id never issued is a violation.
TEST(ExecuteWindows, DefinitionsTakeTheFontsTheyName) {
    // Two fonts that differ in family and size make it visible which one a window, control or text
    // edit took.
    Rig r;
    r.send(tsl::make_request<xvt_font_create>(40u, uint16_t(1)));
    r.send(tsl::make_request<xvt_font_set_family>(40u, "times"));
    r.send(tsl::make_request<xvt_font_set_size>(40u, 14u));
    r.send(tsl::make_request<xvt_font_create>(41u, uint16_t(1)));
    r.send(tsl::make_request<xvt_font_set_family>(41u, "courier"));
    r.send(tsl::make_request<xvt_font_set_size>(41u, 10u));
    // A definition holds a font as an XVT_FNTID and not as a number, so the id is turned into a
    // handle of that type.
    auto font = [](uint32_t id) { return static_cast<XVT_FNTID>(tsl_handle_from_bits(id)); };
    WIN_DEF defs[4]{};
    char title[] = "Lineup", ok[] = "OK";
    defs[0].wtype = WD_MODELESS;
    defs[0].rct = RCT{20, 20, 200, 300};
    defs[0].text = title;
    // Given to the dialog only. The button below has no font of its own and must take this one,
    // while the text edit names font 41 and must keep it.
    defs[0].v.dlg.ctl_font_id = font(40);
    defs[1].wtype = WC_PUSHBUTTON;
    defs[1].rct = RCT{10, 10, 30, 90};
    defs[1].text = ok;
    defs[1].v.ctl.ctrl_id = 1;
    defs[2].wtype = WC_TEXTEDIT;
    defs[2].rct = RCT{40, 10, 90, 200};
    defs[2].v.tx.ctrl_id = 2;
    defs[2].v.tx.font_id = font(41);
    defs[3].wtype = W_NONE;
    r.send(tsl::make_request<xvt_dlg_create_def>(static_cast<const WIN_DEF*>(defs), uint32_t(EM_ALL), 78u, 0u, 20u,
                                                 uint16_t(1)));
    EXPECT_TRUE(r.violations().empty());
    WINDOW dlg = r.d->window_of(20);
    ASSERT_NE(dlg, NULL_WIN);
    // Built from the same family and size as the requests set, with style 0, as no style was ever
    // set on the fonts.
    hs::FontSpec times = hs::font_spec("times", 14, 0), courier = hs::font_spec("courier", 10, 0);
    // The dialog itself and its button both show times; the text edit's font is checked on the
    // screen's text edit object, which is first shown to exist.
    EXPECT_EQ(r.s().find(dlg)->ctl_font, times);
    EXPECT_EQ(r.s().find(r.s().control(dlg, 1))->ctl_font, times);
    ASSERT_NE(r.s().tx(r.s().tx_of(dlg, 2)), nullptr);
    EXPECT_EQ(r.s().tx(r.s().tx_of(dlg, 2))->font, courier);

    // A window's control with a font of its own; then a control made alone.
    WIN_DEF doc[3]{};
    doc[0].wtype = W_DOC;
    doc[0].rct = RCT{10, 10, 210, 310};
    doc[0].text = title;
    doc[1].wtype = WC_CHECKBOX;
    doc[1].rct = RCT{10, 10, 30, 90};
    doc[1].text = ok;
    doc[1].v.ctl.ctrl_id = 3;
    // The window definition names no control font, so courier can only come from this field.
    doc[1].v.ctl.font_id = font(41);
    doc[2].wtype = W_NONE;
    r.send(tsl::make_request<xvt_win_create_def>(static_cast<const WIN_DEF*>(doc), 0u, uint32_t(EM_ALL), 78u, 0u, 21u,
                                                 uint16_t(1)));
    WINDOW w = r.d->window_of(21);
    ASSERT_NE(w, NULL_WIN);
    EXPECT_EQ(r.s().find(r.s().control(w, 3))->ctl_font, courier);
    // Reuses the checkbox definition, followed by an empty entry. It gets the number 4, since 3 is
    // taken in window 21, and font 40 instead of 41, so the check cannot be met by the control
    // made before.
    WIN_DEF one[2]{doc[1], WIN_DEF{}};
    one[0].v.ctl.ctrl_id = 4;
    one[0].v.ctl.font_id = font(40);
    r.send(tsl::make_request<xvt_ctl_create_def>(static_cast<const WIN_DEF*>(one), 21u, 0u));
    EXPECT_EQ(r.s().find(r.s().control(w, 4))->ctl_font, times);
    EXPECT_TRUE(r.violations().empty());

    // A font the application never made here.
    one[0].v.ctl.ctrl_id = 5;
    one[0].v.ctl.font_id = font(99);
    r.send(tsl::make_request<xvt_ctl_create_def>(static_cast<const WIN_DEF*>(one), 21u, 0u));
    // Compares the whole list, so the unknown font gives exactly one violation and nothing before
    // it gave any.
    EXPECT_EQ(r.violations(), std::vector<std::string>{"font id 99 was never issued"});
}

TEST(ExecuteApp, ClipboardControlsDialogsAndErrorHandlers) {
    // A mixed table: application queries, the clipboard, controls and their colours, error
    // handlers and dialogs. The modal dialog is kept out of the table, because its reply does not
    // come with its own request.
    Rig r;
    r.window(5);
    r.control(5, WC_RADIOBUTTON, 11, 7);
    r.control(5, WC_RADIOBUTTON, 12, 8);
    WIN_DEF def[2]{};
    char title[] = "Made";
    def[0].wtype = WC_CHECKBOX;
    def[0].rct = RCT{70, 10, 90, 110};
    def[0].text = title;
    def[0].v.ctl.ctrl_id = 13;
    def[1].wtype = W_NONE;
    // The 2 is the length of the bytes that follow. The "get" row must bring back the same two
    // bytes, and both use format number 0.
    tsl::wire::ClipDataValue put{0, 2, Bytes{'h', 'i'}, std::nullopt, 0};
    tsl::wire::ClipFormatValue text_format{0, std::nullopt};
    // Serves twice: as the expected native colours of a button, and as the two colours set on
    // control 7. After the foreground is unset only native[1], the background, may be left.
    std::vector<XVT_COLOR_COMPONENT> native{{XVT_COLOR_FOREGROUND, COLOR_BLACK}, {XVT_COLOR_BACKGROUND, COLOR_WHITE}};
    r.send(tsl::make_request<xvt_font_create>(40u, uint16_t(1)));
    // The page size escape with record 0 is answered with zeros. The clipboard is opened with 1 to
    // put data and, after a close, with 0 to read it. The radio request names the chosen button
    // first and then the whole group. The font dialog's check reads the last posted dialog, so it
    // must run right after its request.
    run(r, {
        {"escape", rq<xvt_app_escape>(uint16_t(4000), 0u),
         rp<xvt_app_escape>(0u, 0u, 0u, 0u, int16_t(0))},
        {"files", rq<xvt_app_get_files_count>(), rp<xvt_app_get_files_count>(uint16_t(0), int16_t(0))},
        {"tools", rq<xvt_app_get_default_ctools>(),
         rp<xvt_app_get_default_ctools>(r.s().draw_ctools(r.s().task_window()))},
        {"open", rq<xvt_cb_open>(uint16_t(1)), rp<xvt_cb_open>(int16_t(1))},
        {"put", rq<xvt_cb_put_data>(put), nullptr},
        {"close", rq<xvt_cb_close>(), rp<xvt_cb_close>(int16_t(1))},
        {"has", rq<xvt_cb_has_format>(text_format), rp<xvt_cb_has_format>(int16_t(1))},
        {"reopen", rq<xvt_cb_open>(uint16_t(0)), rp<xvt_cb_open>(int16_t(1))},
        {"get", rq<xvt_cb_get_data>(text_format), rp<xvt_cb_get_data>(Bytes{'h', 'i'})},
        {"close again", rq<xvt_cb_close>(), rp<xvt_cb_close>(int16_t(1))},
        {"radio", rq<xvt_ctl_check_radio_button>(8u, std::vector<uint32_t>{7u, 8u}), nullptr,
         [](Rig& r) {
             // Both buttons are checked: the chosen one must be on and the other one of the group
             // off.
             EXPECT_TRUE(r.s().checked(r.d->window_of(8)));
             EXPECT_FALSE(r.s().checked(r.d->window_of(7)));
         }},
        {"from a definition", rq<xvt_ctl_create_def>(static_cast<const WIN_DEF*>(def), 5u, 0u), nullptr,
         [](Rig& r) { EXPECT_NE(r.s().control(r.d->window_of(5), 13), NULL_WIN); }},
        {"native colours", rq<xvt_ctl_get_native_colors>(int16_t(WC_PUSHBUTTON)),
         rp<xvt_ctl_get_native_colors>(tsl::wire::ColorList(native))},
        {"colours", rq<xvt_ctl_set_colors>(7u, tsl::wire::ColorList(native), uint16_t(0)), nullptr},
        {"colours unset", rq<xvt_ctl_set_colors>(7u, tsl::wire::ColorList(std::vector<XVT_COLOR_COMPONENT>{native[0]}),
                                                  uint16_t(1)),
         nullptr},
        {"colours read", rq<xvt_ctl_get_colors>(7u),
         rp<xvt_ctl_get_colors>(tsl::wire::ColorList(std::vector<XVT_COLOR_COMPONENT>{native[1]}))},
        {"control font", rq<xvt_ctl_set_font>(7u, 40u), nullptr},
        {"font dialog", rq<xvt_dm_post_font_sel>(5u, 40u, 0u, 0u), rp<xvt_dm_post_font_sel>(int16_t(1)),
         [](Rig& r) { EXPECT_EQ(r.s().posted().back().kind, "font"); }},
        {"handler", rq<xvt_errmsg_push_handler>(9u, 0u), nullptr},
        {"handler popped", rq<xvt_errmsg_pop_handler>(9u), rp<xvt_errmsg_pop_handler>()},
        {"modeless resource dialog", rq<xvt_dlg_create_res>(int16_t(WD_MODELESS), int16_t(28010), uint32_t(EM_ALL), 78u,
                                                             0u, 20u, uint16_t(0)),
         rp<xvt_dlg_create_res>(20u)},
    });
    // A modal dialog of the display's resources answers when it closes.
    r.send(tsl::make_request<xvt_dlg_create_res>(int16_t(WD_MODAL), int16_t(28011), uint32_t(EM_ALL), 78u, 0u, 21u,
                                                 uint16_t(1)));
    // The request is carried out, but its reply is held back as long as the dialog is open.
    EXPECT_TRUE(r.got().empty());
    r.send(tsl::make_request<xvt_vobj_destroy>(21u));
    // In the order the requests came: the creation's reply, then the destroy's.
    auto got = r.got();
    // The destroy closes the dialog and so releases the held reply as well, which makes two
    // RETURNs for one request sent.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].code, TSL_RQ_xvt_dlg_create_res);
    EXPECT_EQ(got[0].payload, payload(tsl::make_reply<xvt_dlg_create_res>(21u)));
    EXPECT_EQ(got[1].code, TSL_RQ_xvt_vobj_destroy);
}

}  // namespace

// The display holds the file dialog's resource: a modal dialog with the
// controls the application names, whose E_CREATE the display sends (the
// application waits for the dialog to close and makes none itself); a press
// on Cancel reaches the application as that control's event.
TEST(ExecuteWindows, TheFileDialogResourceComesWithItsControlsAndItsCreationEvent) {
    Rig r;
    // Clears events as well as RETURNs, since this test looks at both.
    r.got(false);
    r.send(tsl::make_request<xvt_dlg_create_res>(int16_t(WD_MODAL), int16_t(28103), uint32_t(EM_ALL), 78u, 0u, 30u,
                                                 uint16_t(1)));
    std::vector<Rig::Got> got = r.got(false);
    // The creation's reply must not be among these packets; it is expected only after the destroy
    // at the end.
    for (const Rig::Got& g : got) EXPECT_NE(g.type, RETURN_PACKET) << "no answer while the dialog runs";
    const auto created = std::find_if(got.begin(), got.end(), [](const Rig::Got& g) {
        return g.type == EVENT_PACKET && g.code == E_CREATE;
    });
    ASSERT_NE(created, got.end());
    // After the no-reply word, the dialog's id.
    ASSERT_GE(created->payload.size(), 6u);
    // Bytes 2 to 5 hold the id with the highest byte first, so 30 reads 0, 0, 0, 30. The size
    // check above keeps the range inside the payload.
    EXPECT_EQ(std::vector<uint8_t>(created->payload.begin() + 2, created->payload.begin() + 6),
              (std::vector<uint8_t>{0, 0, 0, 30}));

    const WINDOW dialog = r.d->window_of(30);
    ASSERT_NE(dialog, NULL_WIN);
    // Control number and type. The numbers are what a lookup such as the one for 8 below uses, so
    // a change in the resource that moves a number or a type fails here under that number.
    const std::pair<int16_t, int16_t> controls[] = {{1, WC_EDIT},        {4, WC_LBOX},       {5, WC_LBOX},
                                                    {6, WC_LBOX},        {7, WC_PUSHBUTTON}, {8, WC_PUSHBUTTON},
                                                    {9, WC_LISTBUTTON},  {11, WC_TEXT},      {12, WC_LISTBUTTON}};
    for (const auto& [id, type] : controls) {
        SCOPED_TRACE(id);
        const WINDOW c = r.s().control(dialog, id);
        ASSERT_NE(c, NULL_WIN);
        EXPECT_EQ(r.s().find(c)->type, type);
    }
    // A request sent while the dialog is still open is answered at once; the one RETURN read here
    // belongs to this lookup and not to the dialog's creation.
    r.send(tsl::make_request<xvt_win_get_ctl>(30u, uint16_t(8), 31u, uint16_t(0)));
    got = r.got();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].payload, payload(tsl::make_reply<xvt_win_get_ctl>(31u)));

    // The press is made on the screen and not by a request, so the display has to be pumped
    // afterwards to send the event.
    ASSERT_TRUE(r.s().click(r.s().control(dialog, 8)));
    r.d->pump();
    got = r.got(false);
    // Exactly one control event for one press, read with got(false) because a plain got() would
    // drop it.
    EXPECT_EQ(std::count_if(got.begin(), got.end(),
                            [](const Rig::Got& g) { return g.type == EVENT_PACKET && g.code == E_CONTROL; }),
              1);
    r.send(tsl::make_request<xvt_vobj_destroy>(30u));
    got = r.got();
    // As with the other modal dialog, the creation's reply comes first and the destroy's own
    // second.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].payload, payload(tsl::make_reply<xvt_dlg_create_res>(30u)));
    EXPECT_TRUE(r.violations().empty()) << r.violations()[0];
}

TEST(ExecuteApp, AppCreateNamesTheTaskWindowAndGivesItTitleAndMenuBar) {
    Rig r;
    // Only the first entry is filled. The zeroed ones after it end the list of items.
    MENU_ITEM items[3]{};
    char file[] = "File";
    items[0].tag = 1100;
    items[0].text = file;
    items[0].enabled = TRUE;
    char config_title[] = "Kelvane Dovovavo";
    XVT_CONFIG config{1100, 0, nullptr, nullptr, config_title};
    // No RETURN may come for this request. The title is taken from the configuration and the menu
    // bar from the items, both put on the task window; the check makes sure the bar exists and has
    // an entry before it reads the first title.
    run(r, {{"create", rq<xvt_app_create>(55u, static_cast<const XVT_CONFIG*>(&config), 0u,
                                          tsl::wire::AppMenuBarArg{1100, items}, 90u, 91u),
             nullptr, [](Rig& g) {
                 EXPECT_EQ(g.s().title(g.s().task_window()), "Kelvane Dovovavo");
                 const auto* bar = g.s().menu(g.s().task_window());
                 ASSERT_NE(bar, nullptr);
                 ASSERT_FALSE(bar->empty());
                 EXPECT_EQ((*bar)[0].title, "File");
             }}});
    // The task window is the application's record 91 from now on.
    r.send(tsl::make_request<xvt_vobj_set_title>(91u, "Renamed"));
    // The rename was sent to the id 91 and shows on the task window, which proves that the
    // creation bound that id to it.
    EXPECT_EQ(r.s().title(r.s().task_window()), "Renamed");
    EXPECT_TRUE(r.violations().empty());
}

}  // namespace execute_families_test
