/*
 * Checks the event queue from outside: what a put merges or appends, which queued rectangles a
 * shift moves, and what happens when the queue is full. Records are built on the heap and handed
 * to the queue, which from then on answers for them, merged or refused ones included. A record
 * taken out belongs to the test again and is released with free, while a peeked one stays with the
 * queue.
 */
#include "tessel/core/event_queue.h"
#include "tests/scoped_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Window records are compared by identity only; two distinct addresses do.
TSL_WIN_REC* const kA = reinterpret_cast<TSL_WIN_REC*>(0x1000);
TSL_WIN_REC* const kB = reinterpret_cast<TSL_WIN_REC*>(0x2000);

struct Put {
    TSL_WIN_REC* window;
    int16_t type;
    RCT rect;  // update rectangle, or a tag kept in the event to tell entries apart
    // What tsl_event_queue_put must return: 1 when the event became a new entry, 0 when it was
    // merged or dropped. make() ignores it, so tests that call make() directly may put either
    // value here.
    int result;
};
struct Entry {
    TSL_WIN_REC* window;
    int16_t type;
    RCT rect;
};
struct MergeCase {
    const char* name;
    std::vector<Put> puts;
    std::vector<Entry> after;
};

TSL_QUEUED_EVENT* make(const Put& p) {
    EVENT ev{};
    ev.type = p.type;
    ev.v.update.rct = p.rect;  // the tag rides in the same bytes for every type
    return tsl_queued_event_new(p.window, &ev);
}

TEST(EventQueue, MergeRules) {
    // The four numbers are top, left, bottom, right. r1 and r2 overlap without either containing
    // the other, so their union {10, 5, 30, 20} takes edges from both: top and right from r1, left
    // and bottom from r2.
    const RCT r1{10, 10, 20, 20}, r2{15, 5, 30, 18}, t1{1, 1, 1, 1}, t2{2, 2, 2, 2}, t3{3, 3, 3, 3};
    const MergeCase cases[] = {
        {"two updates of one window become their union in the first one's place",
         {{kA, E_UPDATE, r1, 1}, {kA, E_CHAR, t1, 1}, {kA, E_UPDATE, r2, 0}},
         {{kA, E_UPDATE, {10, 5, 30, 20}}, {kA, E_CHAR, t1}}},
        {"a newer mouse move takes the older one's place, around a character",
         {{kA, E_MOUSE_MOVE, t1, 1}, {kA, E_CHAR, t2, 1}, {kA, E_MOUSE_MOVE, t3, 0}},
         {{kA, E_MOUSE_MOVE, t3}, {kA, E_CHAR, t2}}},
        {"scrolls replace per direction",
         {{kA, E_VSCROLL, t1, 1}, {kA, E_HSCROLL, t1, 1}, {kA, E_VSCROLL, t2, 0}, {kA, E_HSCROLL, t3, 0}},
         {{kA, E_VSCROLL, t2}, {kA, E_HSCROLL, t3}}},
        {"a second timer event is dropped and the queued one stays",
         {{kA, E_TIMER, t1, 1}, {kA, E_TIMER, t2, 0}},
         {{kA, E_TIMER, t1}}},
        {"events of different windows never merge",
         {{kA, E_UPDATE, r1, 1}, {kB, E_UPDATE, r2, 1}, {kA, E_TIMER, t1, 1}, {kB, E_TIMER, t2, 1},
          {kA, E_MOUSE_MOVE, t1, 1}, {kB, E_MOUSE_MOVE, t2, 1}},
         {{kA, E_UPDATE, r1}, {kB, E_UPDATE, r2}, {kA, E_TIMER, t1}, {kB, E_TIMER, t2}, {kA, E_MOUSE_MOVE, t1},
          {kB, E_MOUSE_MOVE, t2}}},
        {"other types always append",
         {{kA, E_CHAR, t1, 1}, {kA, E_CHAR, t2, 1}, {kA, E_MOUSE_DOWN, t1, 1}, {kA, E_MOUSE_DOWN, t2, 1},
          {kA, E_COMMAND, t3, 1}, {kA, E_COMMAND, t3, 1}},
         {{kA, E_CHAR, t1}, {kA, E_CHAR, t2}, {kA, E_MOUSE_DOWN, t1}, {kA, E_MOUSE_DOWN, t2}, {kA, E_COMMAND, t3},
          {kA, E_COMMAND, t3}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSL_EVENT_QUEUE* q = tsl_event_queue_new("Event Queue", 100);
        // The record must not be touched after this call, whatever it returns, so the expected
        // values come from p.
        for (const Put& p : c.puts) EXPECT_EQ(tsl_event_queue_put(q, make(p), tsl_event_merge_mode(p.type)), p.result);
        for (const Entry& e : c.after) {
            TSL_QUEUED_EVENT* got = tsl_event_queue_take(q);
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->window, e.window);
            EXPECT_EQ(got->event.type, e.type);
            const RCT& r = got->event.v.update.rct;
            EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}),
                      (std::vector<int>{e.rect.top, e.rect.left, e.rect.bottom, e.rect.right}));
            free(got);
        }
        // The loop above looks only at the expected entries; an extra one, such as an update that
        // failed to merge, shows up here.
        EXPECT_TRUE(tsl_event_queue_is_empty(q));
        tsl_event_queue_free(q);
    }
}

TEST(EventQueue, NewRecordsReportNothingYet) {
    EVENT ev{};
    ev.type = E_CHAR;
    TSL_QUEUED_EVENT* e = tsl_queued_event_new(kA, &ev);
    EXPECT_EQ(e->outer.top, -1);
    EXPECT_EQ(e->outer.right, -1);
    EXPECT_EQ(e->focus_window, -1);
    EXPECT_EQ(e->focus_object, -1);
    EXPECT_EQ(e->no_reply, 0u);
    // This record never entered a queue, so the test releases it itself.
    free(e);
}

TEST(EventQueue, ShiftMovesOnlyQueuedUpdates) {
    TSL_EVENT_QUEUE* q = tsl_event_queue_new("Event Queue", 10);
    tsl_event_queue_put(q, make({kA, E_UPDATE, {20, 0, 40, 50}, 1}), 1);
    tsl_event_queue_put(q, make({kA, E_MOUSE_MOVE, {20, 0, 40, 50}, 1}), 1);
    tsl_event_queue_put(q, make({kB, E_UPDATE, {16, 5, 17, 6}, 1}), 1);
    // The arguments are the horizontal, then the vertical offset: top 20 and bottom 40 become 4
    // and 24, left and right stay. No window is passed, so the updates of kA and kB both move.
    tsl_shift_queued_updates(q, 0, -16);
    std::vector<std::vector<int>> rects;
    while (TSL_QUEUED_EVENT* e = tsl_event_queue_take(q)) {
        const RCT& r = e->event.v.update.rct;
        rects.push_back({r.top, r.left, r.bottom, r.right});
        free(e);
    }
    EXPECT_EQ(rects, (std::vector<std::vector<int>>{{4, 0, 24, 50}, {20, 0, 40, 50}, {0, 5, 1, 6}}));
    tsl_event_queue_free(q);
}

TEST(EventQueue, AFullQueueRefusesWithALogLineButStillMerges) {
    auto path = std::filesystem::temp_directory_path() / ("event_queue_" + std::to_string(::getpid()) + ".log");
    ScopedPath cleanup(path);
    TSL_EVENT_QUEUE* q = tsl_event_queue_new("Event Queue", 100);
    q->log = tsl_log_open(path.c_str(), "w");
    EXPECT_EQ(tsl_event_queue_put(q, make({kA, E_UPDATE, {10, 10, 20, 20}, 1}), 1), 1);
    // One update and 98 characters make 99 entries, the most a queue created with 100 holds. Mode
    // 0 keeps the characters from merging.
    for (int i = 1; i < 99; ++i) ASSERT_EQ(tsl_event_queue_put(q, make({kA, E_CHAR, {}, 1}), 0), 1);
    // 99 held: a new entry is refused (and its record released), a merge still works.
    EXPECT_EQ(tsl_event_queue_put(q, make({kB, E_CHAR, {}, 1}), 0), 0);
    // The result 0 alone can't tell a merge from a refusal, so the rectangle is checked next: top
    // 0 comes from the new event, bottom 20 from the queued one.
    EXPECT_EQ(tsl_event_queue_put(q, make({kA, E_UPDATE, {0, 0, 5, 5}, 0}), 1), 0);
    TSL_QUEUED_EVENT* first = tsl_event_queue_peek(q);
    EXPECT_EQ(first->event.v.update.rct.top, 0);
    EXPECT_EQ(first->event.v.update.rct.bottom, 20);
    // Closed before the file is read back, so that buffered lines have reached it; the pointer is
    // cleared so the queue isn't left with a closed log.
    tsl_log_close(q->log);
    q->log = nullptr;
    std::stringstream logged;
    logged << std::ifstream(path).rdbuf();
    EXPECT_NE(logged.str().find("Error:Event Queue full: event 10 refused"), std::string::npos);
    tsl_event_queue_free(q);  // releases the 99 records
}

}  // namespace
