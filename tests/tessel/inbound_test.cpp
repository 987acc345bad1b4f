/*
 * Feeds hand-built packets from the display to the application's side and checks what reaches the
 * application and what goes back. An event takes two steps: tsl_handle_event_packet checks and
 * queues it, then tsl_dispatch_queued_event calls the window's handler if the mask allows, and
 * sends the reply where the type has one. Options, startup and callback packets are handled at
 * once, without the queue. The fixture keeps handler calls in seen and outgoing packets in sent,
 * so the tests can compare the order on both sides.
 */
#include "tessel/inbound.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/xvt/axvt.h"
#include "tessel/core/request_codes.h"

#include <string>
#include <vector>

namespace inbound_test {

namespace {

using Bytes = std::vector<uint8_t>;

struct Sent {
    int16_t type;
    uint16_t code;
    Bytes payload;
};

// One handler call: the event, and the window's client and clip rectangles as they stood during
// the call, since the clip is reset afterwards.
struct Seen {
    WINDOW win;
    EVENT ev;
    RCT client, clip;
};

// What the handler touches is static because an EVENT_HANDLER is a plain function pointer with no
// room for the fixture. result is what it returns; during is an optional hook run inside the call.
struct Inbound : ::testing::Test {
    TSL_INBOUND in;
    std::vector<Sent> sent;
    static inline std::vector<Seen> seen;
    static inline long result = 0;
    static inline Inbound* self = nullptr;
    static inline std::function<void(WINDOW, EVENT*)> during;

    void SetUp() override {
        self = this;
        seen.clear();
        result = 0;
        during = nullptr;
        in.objects = tsl_objects_new();
        in.events = tsl_event_queue_new("Event Queue", 100);
        in.objects->context = this;
        // The callback owns the packet it is given, so it copies what the tests look at and then
        // frees it.
        in.objects->send = [](void* ctx, TSL_PACKET* p) {
            static_cast<Inbound*>(ctx)->sent.push_back(
                {p->type, p->code, p->payload ? Bytes(p->payload, p->payload + p->length) : Bytes{}});
            tsl_packet_free(p);
        };
    }
    void TearDown() override {
        tsl_event_queue_free(in.events);
        tsl_objects_free(in.objects);
    }
    // The call is recorded before during runs, so an event dispatched from inside it comes later
    // in seen.
    static long handler(WINDOW win, EVENT* ev) {
        TSL_WIN_REC* r = reinterpret_cast<TSL_WIN_REC*>(win);
        seen.push_back({win, *ev, r->client, r->clip});
        if (during) during(win, ev);
        return result;
    }
    TSL_WIN_REC* window(TSL_WIN_REC* parent = nullptr, int type = W_DOC, EVENT_HANDLER h = handler) {
        RCT r{0, 0, 300, 400};
        return tsl_win_rec_new(type, 0, &r, h, parent, in.objects);
    }
    // An EVENT packet as the display writes it.
    static TSL_PACKET* event_packet(uint32_t window_id, const EVENT& ev, uint32_t handler_word = 0, int no_reply = 0) {
        TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, uint16_t(ev.type));
        tsl_packet_put_short(p, int16_t(no_reply));
        tsl_packet_put_long(p, int32_t(window_id));
        tsl_packet_put_raw_word(p, handler_word);
        tsl_put_event(p, &ev);
        tsl_packet_put_short(p, 0);
        return p;
    }
    // Takes one event all the way through. The result is that of the queuing step, 1 for queued
    // and 3 for refused; mask -1 lets each type through, and the loop goes on while a call returns
    // 2 for an event dispatched.
    int deliver(uint32_t window_id, const EVENT& ev, uint32_t handler_word = 0) {
        TSL_PACKET* p = event_packet(window_id, ev, handler_word);
        int r = tsl_handle_event_packet(&in, p);
        tsl_packet_free(p);
        while (tsl_dispatch_queued_event(&in, -1) == 2) {
        }
        return r;
    }
};

EVENT ev_of(int16_t type) {
    EVENT e{};
    e.type = type;
    return e;
}

bool rect_is(const RCT& r, int t, int l, int b, int rt) {
    return r.top == t && r.left == l && r.bottom == b && r.right == rt;
}

TEST_F(Inbound, UpdateOfTheWholeWindowUsesTheClientRectangleAndSetsNoClip) {
    TSL_WIN_REC* w = window();
    w->clip = RCT{-1, -1, -1, -1};
    EVENT e = ev_of(E_UPDATE);
    // Four times -1 stands for the whole window. The handler gets the client rectangle instead,
    // and the clip stays unset at -1.
    e.v.update.rct = RCT{-1, -1, -1, -1};
    EXPECT_EQ(deliver(w->id, e), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(rect_is(seen[0].ev.v.update.rct, 0, 0, 300, 400));
    EXPECT_TRUE(rect_is(seen[0].clip, -1, -1, -1, -1));
    EXPECT_TRUE(rect_is(w->last_update, 0, 0, 300, 400));
    EXPECT_EQ(w->update_depth, 0);
    EXPECT_TRUE(sent.empty());  // updates are never answered

    e.v.update.rct = RCT{5, 6, 7, 8};
    deliver(w->id, e);
    EXPECT_TRUE(rect_is(seen[1].clip, 5, 6, 7, 8));
    EXPECT_TRUE(rect_is(w->clip, -1, -1, -1, -1));  // reset after the handler
    // The display is told the clip: window id, then the rectangle.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, EXECUTE_PACKET);
    EXPECT_EQ(sent[0].code, TSL_RQ_xvt_dwin_set_clip);
    // Four bytes of window id and four 16-bit coordinates make 12. Numbers go high byte first, so
    // the id's low byte is at index 3 and a coordinate of 5 is 0, 5. The clip's reset after the
    // handler sends no packet of its own.
    ASSERT_EQ(sent[0].payload.size(), 12u);
    EXPECT_EQ(sent[0].payload[3], uint8_t(w->id));
    EXPECT_EQ(Bytes(sent[0].payload.begin() + 4, sent[0].payload.end()), (Bytes{0, 5, 0, 6, 0, 7, 0, 8}));
}

TEST_F(Inbound, SizeSetsTheClientRectangleBeforeTheHandler) {
    TSL_WIN_REC* w = window();
    EVENT e = ev_of(E_SIZE);
    e.v.size.height = 200;
    e.v.size.width = 500;
    deliver(w->id, e);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(rect_is(seen[0].client, 0, 0, 200, 500));
}

TEST_F(Inbound, ReturnsFollowTheEventType) {
    TSL_WIN_REC* w = window();
    // The handler returns 77 for all three events, yet moves and timers send no reply; the mouse
    // press is answered with window id and result, four bytes each.
    result = 77;
    EVENT move = ev_of(E_MOUSE_MOVE), down = ev_of(E_MOUSE_DOWN), timer = ev_of(E_TIMER);
    deliver(w->id, move);
    deliver(w->id, timer);
    EXPECT_TRUE(sent.empty());
    deliver(w->id, down);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, RETURN_PACKET);
    EXPECT_EQ(sent[0].code, 6);
    uint32_t id = w->id;
    EXPECT_EQ(sent[0].payload,
              (Bytes{uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id), 0, 0, 0, 77}));
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Inbound, AClosingParentsChildTakesOnlyFocusAndDestroy) {
    TSL_WIN_REC* parent = window();
    TSL_WIN_REC* child = window(parent);
    uint32_t child_id = child->id, parent_id = parent->id;
    during = [&](WINDOW win, EVENT* ev) {
        // The hook runs for each handler call, the nested one for the child's focus too, so it
        // acts on the parent's destroy alone.
        if (ev->type != E_DESTROY || win != tsl_win_of(parent)) return;
        // While the parent is being destroyed, the display still reports on the child.
        tsl_dispatch_event(&in, 0, child, &(const EVENT&)ev_of(E_CHAR), nullptr);
        tsl_dispatch_event(&in, 0, child, &(const EVENT&)ev_of(E_FOCUS), nullptr);
    };
    deliver(parent_id, ev_of(E_DESTROY));
    // The parent's destroy was recorded first, but its reply goes out second: the child's focus is
    // dispatched and answered while the parent's handler is still running.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].ev.type, E_DESTROY);
    EXPECT_EQ(seen[1].ev.type, E_FOCUS);
    EXPECT_EQ(seen[1].win, tsl_win_of(child));
    // Replies: the child's focus, then the parent's destroy; none for E_CHAR.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].code, E_FOCUS);
    EXPECT_EQ(sent[1].code, E_DESTROY);
    // The parent went, and its child with it: later events for either are refused.
    EXPECT_EQ(tsl_win_rec_from_id(in.objects, parent_id), nullptr);
    EXPECT_EQ(deliver(child_id, ev_of(E_FOCUS)), 3);
    EXPECT_EQ(seen.size(), 2u);
}

long must_not_run(WINDOW, EVENT*) {
    ADD_FAILURE() << "a handler word from the wire was called";
    return 0;
}

TEST_F(Inbound, UnknownWindowsAndWireHandlersAreNeverUsed) {
    // A known window without a handler: the event is queued and answered all the same, so a
    // display waiting for the reply gets one.
    TSL_WIN_REC* silent = window(nullptr, W_DOC, nullptr);
    uint32_t word = uint32_t(reinterpret_cast<uintptr_t>(&must_not_run));
    EXPECT_EQ(deliver(silent->id, ev_of(E_CLOSE), word), 1);  // queued; no handler to call
    ASSERT_EQ(sent.size(), 1u);                                   // answered with 0
    EXPECT_EQ(sent[0].payload.back(), 0);
    EXPECT_EQ(deliver(0x7FFFFFF0u, ev_of(E_CLOSE), word), 3);
    // Fonts and windows take ids from one table, so finding a record under an id is not enough;
    // its kind has to match too.
    TSL_FONT_REC* f = tsl_font_rec_new();
    EXPECT_EQ(deliver(tsl_font_rec_id(in.objects, f), ev_of(E_CLOSE)), 3);  // a font id is no window
    tsl_font_rec_free(f);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Inbound, ControlEventsNameOnlyControlsTheApplicationMade) {
    TSL_WIN_REC* w = window();
    TSL_WIN_REC* ok = window(w, WC_PUSHBUTTON);
    tsl_win_rec_add_control(w, 1, ok);
    EVENT e = ev_of(E_CONTROL);
    // The packet names the control by id. Dispatch looks it up among the window's own controls: id
    // 1 gives the record added above, id 99 a null window, and no record is made for it.
    e.v.ctl.id = 1;
    e.v.ctl.ci.type = WC_PUSHBUTTON;
    deliver(w->id, e);
    e.v.ctl.id = 99;
    deliver(w->id, e);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].ev.v.ctl.ci.win, tsl_win_of(ok));
    EXPECT_EQ(seen[1].ev.v.ctl.ci.win, nullptr);
    EXPECT_EQ(w->control_count, 1);
    EXPECT_EQ(in.objects->windows.size(), 2u);
}

TEST_F(Inbound, EventsWaitForAMaskThatAllowsThem) {
    TSL_WIN_REC* w = window();
    bool font_on_display = false;
    // The font record is read inside the handler because it is freed once the handler returns.
    during = [&](WINDOW, EVENT* ev) {
        if (ev->type == E_FONT) font_on_display = reinterpret_cast<TSL_FONT_REC*>(ev->v.font.font_id)->on_display;
    };
    for (int16_t t : {E_CHAR, E_FONT}) {
        TSL_PACKET* p = event_packet(w->id, ev_of(t));
        tsl_handle_event_packet(&in, p);
        tsl_packet_free(p);
    }
    // Bit n of the mask lets event type n through, so 0 holds everything back.
    EXPECT_EQ(tsl_dispatch_queued_event(&in, 0), 0);
    EXPECT_EQ(tsl_dispatch_queued_event(&in, 1 << E_FONT), 0);  // the oldest blocks those behind it
    EXPECT_EQ(tsl_dispatch_queued_event(&in, 1 << E_CHAR), 2);
    EXPECT_EQ(tsl_dispatch_queued_event(&in, 1 << E_FONT), 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].ev.type, E_CHAR);
    // E_FONT carries a fresh font record, made known to the display first,
    // that lives as long as the handler.
    EXPECT_NE(seen[1].ev.v.font.font_id, nullptr);
    EXPECT_TRUE(font_on_display);
    EXPECT_EQ(sent[1].code, TSL_RQ_xvt_event_get_font);
    EXPECT_EQ(in.objects->handles.live(), size_t(1)) << "only the window is left";

    // A handler that destroys the event's font itself leaves nothing to free.
    during = [](WINDOW, EVENT* ev) { tsl_font_rec_free(reinterpret_cast<TSL_FONT_REC*>(ev->v.font.font_id)); };
    TSL_PACKET* p = event_packet(w->id, ev_of(E_FONT));
    tsl_handle_event_packet(&in, p);
    tsl_packet_free(p);
    // Dispatch has to notice that the record is already gone; freeing it again would be a double
    // free.
    EXPECT_EQ(tsl_dispatch_queued_event(&in, -1), 2);
    EXPECT_EQ(in.objects->handles.live(), size_t(1));
}

// A type outside XVT's events is dropped at the door: it would otherwise
// wait at the head of the queue for ever, every later event behind it.
TEST_F(Inbound, EventsOfUnknownTypesAreNotQueued) {
    TSL_WIN_REC* w = window();
    for (int16_t t : {int16_t(40), int16_t(-1), int16_t(XVT_EVENT_COUNT), int16_t(E_CHAR)}) {
        TSL_PACKET* p = event_packet(w->id, ev_of(t));
        EXPECT_EQ(tsl_handle_event_packet(&in, p), t == E_CHAR ? 1 : 3) << t;
        tsl_packet_free(p);
    }
    EXPECT_EQ(tsl_dispatch_queued_event(&in, -1), 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].ev.type, E_CHAR);
}

TEST_F(Inbound, OptionsSetQualityAndGrayscale) {
    // The low 16 bits choose the quality and bit 16 turns on grayscale. 65539 is 0x10003: 3 gives
    // quality 50, with grey. 1 gives 100, while 4, 7 and 0 give 25.
    struct Case {
        uint32_t value;
        int quality;
        int gray;
    } cases[] = {{65539, 50, 1}, {1, 100, 0}, {4, 25, 0}, {7, 25, 0}, {0x10000, 25, 1}};
    for (const Case& c : cases) {
        TSL_PACKET* p = tsl_packet_new(OPTIONS_PACKET, 1);
        tsl_packet_put_long(p, int32_t(c.value));
        tsl_handle_options_packet(&in, p);
        tsl_packet_free(p);
        EXPECT_EQ(in.image_quality, c.quality) << c.value;
        EXPECT_EQ(in.grayscale, c.gray) << c.value;
    }
}

std::vector<std::vector<std::string>> mains;
int record_main(int argc, char** argv) {
    std::vector<std::string> args;
    if (argc == 0) {
        EXPECT_EQ(argv, nullptr);
    }
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    mains.push_back(args);
    return 0;
}

TEST_F(Inbound, StartupArgumentsAreBoundedAndCopied) {
    in.app_main = record_main;
    in.max_startup_args = 8;
    mains.clear();
    // A negative count runs main as 0 does. A count above max_startup_args or beyond the strings
    // in the packet is refused before main is called, so mains ends with three entries for five
    // packets.
    struct Case {
        int16_t count;
        std::vector<const char*> strings;
        int handled;
    } cases[] = {
        {0, {}, 1},
        {-3, {}, 1},
        {2, {"remote", "-x"}, 1},
        {9, {}, 0},              // above the caller's maximum
        {3, {"a", "b"}, 0},      // fewer strings than counted
    };
    for (const Case& c : cases) {
        TSL_PACKET* p = tsl_packet_new(STARTUP_PACKET, 0);
        tsl_packet_put_short(p, c.count);
        for (const char* s : c.strings) tsl_packet_put_string(p, s);
        EXPECT_EQ(tsl_handle_startup_packet(&in, p), c.handled) << c.count;
        tsl_packet_free(p);
    }
    EXPECT_EQ(mains, (std::vector<std::vector<std::string>>{{}, {}, {"remote", "-x"}}));
}

std::vector<long> scrolled;
void on_scroll(long v, short, short, short) { scrolled.push_back(v); }
short print_thread(long arg) { return short(arg + 1); }

TEST_F(Inbound, CallbacksCallOnlyRegisteredTokens) {
    scrolled.clear();
    // The wire carries a token instead of an address. Each is registered with its kind, because
    // the pointer is stored under a general function type and calling it with another signature is
    // undefined.
    uint32_t scroll = tsl_token_register(in.objects, TSL_ID_SCROLL_CALLBACK, reinterpret_cast<void (*)()>(on_scroll));
    uint32_t print = tsl_token_register(in.objects, TSL_ID_PRINT_THREAD, reinterpret_cast<void (*)()>(print_thread));
    in.display_task = window();
    for (uint32_t token : {scroll, print, 0xDEADu}) {
        TSL_PACKET* p = tsl_packet_new(CALLBACK_PACKET, 21);
        // Code 21 carries the value, three shorts and the token last. Of the three tokens the
        // scroll one alone is called, which leaves a single 5 in scrolled, and no reply is sent.
        tsl_packet_put_long(p, 5);
        for (int i = 0; i < 3; ++i) tsl_packet_put_short(p, 0);
        tsl_packet_put_raw_word(p, token);
        tsl_handle_callback_packet(&in, p);
        tsl_packet_free(p);
    }
    EXPECT_EQ(scrolled, (std::vector<long>{5}));
    EXPECT_TRUE(sent.empty());

    // Code 26 has the token first and then the argument, and it is answered even when the token is
    // of the wrong kind: print_thread gives 41 + 1 = 42, the scroll token 0.
    for (uint32_t token : {print, scroll}) {
        TSL_PACKET* p = tsl_packet_new(CALLBACK_PACKET, 26);
        tsl_packet_put_long(p, int32_t(token));
        tsl_packet_put_long(p, 41);
        tsl_handle_callback_packet(&in, p);
        tsl_packet_free(p);
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].code, 26);
    EXPECT_EQ(sent[0].payload.size(), 6u);
    EXPECT_EQ(sent[0].payload[5], 42);
    EXPECT_EQ(sent[1].payload[5], 0);  // a scroll token is no print-thread function

    for (uint16_t code : {24, 27}) {
        TSL_PACKET* p = tsl_packet_new(CALLBACK_PACKET, code);
        tsl_handle_callback_packet(&in, p);
        tsl_packet_free(p);
    }
    EXPECT_EQ(sent.size(), 2u);
}

// The event hook and CXOs come before the window's own handler.
std::vector<std::pair<long, WINDOW>> hooked;
// 1 lets the event go on to the window's handler; 0 stops it, and the reply then carries 0.
long hook_answer = 1;
long event_hook(long data, WINDOW win, EVENT*) {
    hooked.emplace_back(data, win);
    return hook_answer;
}
std::vector<WINDOW> cxo_saw;
long screen_cxo(XVT_CXO cxo, EVENT*) {
    // The CXO sits on the screen window, but while it runs its record's window field names the one
    // the event is for.
    cxo_saw.push_back(tsl_win_of(reinterpret_cast<TSL_CXO_REC*>(cxo)->window));
    return 66;
}

TEST_F(Inbound, EventHookAndScreenCxosComeBeforeTheHandler) {
    hooked.clear();
    cxo_saw.clear();
    TSL_WIN_REC* w = window();
    // Set on NULL_WIN, the hook belongs to no window and would outlive the fixture, so it is taken
    // off at the end.
    axvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<long>(event_hook));
    axvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK_DATA, 711);
    result = 9;
    struct Case {
        long answer;
        size_t handler_calls;
        uint8_t returned;
    };
    for (const Case& k : {Case{1, 1, 9}, Case{0, 0, 0}}) {
        seen.clear();
        sent.clear();
        hook_answer = k.answer;
        deliver(w->id, ev_of(E_MOUSE_DOWN));
        EXPECT_EQ(seen.size(), k.handler_calls);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].payload.back(), k.returned);
    }
    EXPECT_EQ(hooked.size(), 2u);
    EXPECT_EQ(hooked[0], std::make_pair(711L, tsl_win_of(w)));

    // A CXO on the display's screen window answers for every window, and is
    // told which one; neither hook nor handler runs.
    in.display_screen = window(nullptr, W_SCREEN, nullptr);
    in.display_screen->cxo = tsl_cxo_rec_new(in.display_screen, 0, screen_cxo, 0, "watch", 0, 0);
    seen.clear();
    sent.clear();
    hooked.clear();
    deliver(w->id, ev_of(E_MOUSE_DOWN));
    EXPECT_EQ(cxo_saw, (std::vector<WINDOW>{tsl_win_of(w)}));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(hooked.empty());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload.back(), 66);
    axvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, 0);
    axvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK_DATA, 0);
}

}  // namespace

}  // namespace inbound_test
