// What the display sends and the application answers, through a real
// connection and its dispatcher (the default handlers): files both ways and
// the file pump, image uploads with the display's options, errors raised on
// the display, the font, font-mapper and formatter callbacks, and the
// STATUS of events that cannot be queued.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app_fixture.h"
#include "platform/xvt/xvt_api.h"
#include "tessel/core/request_codes.h"
#include "tessel/error_packet.h"
#include "tessel/file_transfer.h"
#include "tessel/image/receiver.h"
#include "tessel/image_send.h"
#include "tests/stream_contents.h"

namespace connection_traffic_test {

using Packets = std::vector<TSL_PACKET*>;

// Fixture for one application connection with the test acting as the display. peer_send and
// peer_return place packets on the display's end, tsl_poll_packets lets the application handle
// them, and display_reads collects what it wrote back. Everything runs in the test's own code with
// no second thread here, so an answer the application will wait for is either sent before the call
// or supplied by turn_.
class TrafficTest : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        // Comes after the base SetUp and before connect(), so the connection made below works with
        // its default handlers and not with hooks a test fixture installed.
        tsl_set_inbound_hooks(nullptr);  // the connection's own handlers
        // The process id and the test's name keep parallel runs and neighbouring tests apart. A
        // folder left by an aborted run under the same name is removed first, so checks that a
        // file does not exist start from an empty folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("traffic_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        c_ = connect();
        // The display takes its turn whenever the application has nothing to read.
        c_->endpoint_hooks.process_pending_events = [](void*) {
            // The hook is handed no fixture, so it finds the running one through current. An empty
            // turn_ is skipped, since calling an empty std::function would throw.
            auto* self = static_cast<TrafficTest*>(current);
            if (self->turn_) self->turn_();
        };
        // Only dir_ exists at this point; the "incoming" folder below it is named but not created
        // here.
        c_->transfer.files->incoming_folder = (dir_ / "incoming").string();
        // This record's id is what task_id() returns, and many of the replies checked below carry
        // it as their first long.
        c_->inbound.display_task = tsl_win_rec_new(W_TASK, 0, nullptr, nullptr, nullptr, c_->objects);
    }
    // The font mapper and the error handler are set on NULL_WIN and not on a window of one test,
    // so they are reset here even for tests that never set them. Otherwise a later test could call
    // back into a handler it did not choose.
    void TearDown() override {
        for (XVT_LIMAGE im : images_) xvt_limage_destroy(im);
        axvt_vobj_set_attr(NULL_WIN, ATTR_FONT_MAPPER, 0);
        axvt_vobj_set_attr(NULL_WIN, ATTR_ERRMSG_HANDLER, 0);
        AppTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    // Every packet the application has written, after it flushed its batch.
    Packets display_reads() {
        // Requests can still sit in the send queue, so without this flush the peer would see only
        // part of the traffic. The packets returned belong to the caller, who hands them to
        // free_all.
        tsl_flush_send_queue(&c_->endpoint, c_->send_queue);
        Packets out;
        while (TSL_PACKET* p = tsl_read_packet(&peer_)) out.push_back(p);
        return out;
    }
    // Discards what the preparation of a test wrote, so that later packet counts cover only the
    // step under test.
    void display_reads_free() {
        Packets ps = display_reads();
        free_all(ps);
    }
    // Clearing the vector as well leaves no dangling pointers behind, and the tests can assign the
    // next display_reads() to the same variable.
    static void free_all(Packets& ps) {
        for (TSL_PACKET* p : ps) tsl_packet_free(p);
        ps.clear();
    }
    // Gives the first match in arrival order, or null. The packet still belongs to the vector, so
    // it must be read before free_all; each get call moves its read position, so fields have to be
    // taken in the order they were written.
    static TSL_PACKET* find(const Packets& ps, int16_t type, uint16_t code) {
        for (TSL_PACKET* p : ps)
            if (p->type == type && p->code == code) return p;
        return nullptr;
    }
    uint32_t task_id() const { return c_->inbound.display_task->id; }
    // An EVENT packet for window w (the display's reply expected); the
    // extra fields follow when the caller adds them.
    static TSL_PACKET* event_packet(uint32_t w, const EVENT& ev) {
        // The order of the fields is fixed: a short, the window id, a raw word, then the event
        // itself. The packet is not complete yet: callers add a short, 0 when nothing more follows
        // or 1 when focus data comes after it.
        TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, uint16_t(ev.type));
        tsl_packet_put_short(p, 0);
        tsl_packet_put_long(p, int32_t(w));
        tsl_packet_put_raw_word(p, 0);
        tsl_put_event(p, &ev);
        return p;
    }
    std::string make_file(const char* name, size_t size) {
        std::string path = (dir_ / name).string();
        std::ofstream out(path, std::ios::binary);
        // The bytes cycle through 'a' to 'z' and never include a zero, which is why a test may
        // measure a received text block with strlen.
        for (size_t i = 0; i < size; ++i) out.put(char('a' + i % 26));
        return path;
    }

    TSL_CONNECTION* c_ = nullptr;
    std::filesystem::path dir_;
    // Plays the display during a wait of the application. Tests set it when the answer depends on
    // something the application has to send first, such as a file handle.
    std::function<void()> turn_;
    // Images received by a test, destroyed in TearDown so that a failed assertion after the
    // hand-over does not leak them.
    std::vector<XVT_LIMAGE> images_;
};

// ---------------------------------------------------------------- files

TEST_F(TrafficTest, SynchronousFileGoesOutIn1023ByteChunksThenClose) {
    std::string path = make_file("report.txt", 2500);
    // Sent ahead of the call because tsl_send_file needs the handle before it can send data. The
    // application finds the reply when it reads, and 0x44 must then come back in each data packet
    // and in the close.
    peer_return(TSL_FILE_REPLY_CODE, 0x44);  // the display's handle for the open
    ASSERT_EQ(tsl_send_file(&c_->transfer, path.c_str(), 1, 1), 1);

    Packets seen = display_reads();
    // 2500 bytes make 1023 + 1023 + 454, so three data packets between one open and one close.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0]->type, FILE_PACKET);
    EXPECT_EQ(seen[0]->code, TSL_FILE_OPEN);
    EXPECT_EQ(tsl_packet_get_long(seen[0]), 2500);
    const size_t sizes[] = {1023, 1023, 454};
    for (int i = 0; i < 3; ++i) {
        TSL_PACKET* p = seen[size_t(i) + 1];
        EXPECT_EQ(p->code, TSL_FILE_DATA);
        EXPECT_EQ(tsl_packet_get_long(p), 0x44);
        const char* s = tsl_packet_get_string_in_place(p);
        ASSERT_NE(s, nullptr);
        // The handle was read just before, so the string is the block alone; its length shows that
        // the terminator is not counted among the 1023 bytes.
        EXPECT_EQ(std::strlen(s), sizes[i]);
    }
    EXPECT_EQ(seen[4]->code, TSL_FILE_CLOSE);
    EXPECT_EQ(tsl_packet_get_long(seen[4]), 0x44);
    free_all(seen);
    EXPECT_TRUE(logged("<-- FILE PACKET:0"));
}

// The form without a connection argument uses the task window's.
TEST_F(TrafficTest, FileCallWithoutAConnectionUsesTheTaskWindowsOne) {
    std::string path = make_file("a.txt", 10);
    // Tried before any reply is sent, so the reply below is still there for the call that
    // succeeds.
    EXPECT_EQ(tsl_send_file(path.c_str(), 0, 1), 0) << "no connection attached yet";
    tsl_set_connection(axvt_task_win(), c_);
    peer_return(TSL_FILE_REPLY_CODE, 5);
    EXPECT_EQ(tsl_send_file(path.c_str(), 0, 1), 1);
    Packets seen = display_reads();
    EXPECT_EQ(seen.size(), 3u);  // open, one block, close
    free_all(seen);
    // The task window's connection is detached again, so that it does not go on naming c_ after
    // the test.
    tsl_set_connection(axvt_task_win(), nullptr);
}

// With a last argument of 0 the call returns once the open is out, and the data waits for timer
// ticks. Each tick sends at most one block here: the 600 bytes leave as 499 on the first tick and
// 101 on the second, which also closes the file.
TEST_F(TrafficTest, FilePumpRunsOnTheTaskWindowsTimer) {
    std::string path = make_file("big.bin", 600);
    peer_return(TSL_FILE_REPLY_CODE, 9);
    ASSERT_EQ(tsl_send_file(&c_->transfer, path.c_str(), 0, 0), 1);
    Packets opened = display_reads();
    // Just the open so far; a synchronous send would have shown data and close here too.
    ASSERT_EQ(opened.size(), 1u);
    free_all(opened);

    WINDOW task = axvt_task_win();
    tsl_set_connection(task, c_);
    // 31 is an arbitrary id, but it has to be the same here and in the tick, as that is how the
    // tick belongs to the pump.
    c_->file_pump_timer = 31;
    EVENT tick{};
    tick.type = E_TIMER;
    tick.v.timer.id = 31;
    tsl_host_task_handler(task, &tick);
    Packets first = display_reads();
    ASSERT_EQ(first.size(), 1u);
    int32_t n = 0;
    // Skips the file handle, which stands before the block; the length would otherwise be read
    // from the wrong place.
    tsl_packet_get_long(first[0]);
    tsl_packet_get_bytes(first[0], &n);
    EXPECT_EQ(n, 499);
    free_all(first);

    tsl_host_task_handler(task, &tick);
    Packets rest = display_reads();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0]->code, TSL_FILE_DATA);
    EXPECT_EQ(rest[1]->code, TSL_FILE_CLOSE);
    free_all(rest);
    tsl_set_connection(task, nullptr);
}

// The request blocks until the display has answered, so turn_ plays the display in two steps. At
// step 0 it waits for the ask and opens the file; at step 1 it takes the handle from the
// application's reply and sends data, close and the final name. The folder part of the offered
// name must be dropped: "../up/x.txt" becomes "x.txt" in the incoming folder.
TEST_F(TrafficTest, RequestedFileFromTheDisplayLandsInTheIncomingFolder) {
    int step = 0;
    // Captures step and the fixture by reference, so step keeps its value from one turn to the
    // next within the blocking request.
    turn_ = [&] {
        Packets got = display_reads();
        if (step == 0 && find(got, FILE_PACKET, TSL_FILE_ASK)) {
            step = 1;
            TSL_PACKET* open = tsl_packet_new(FILE_PACKET, TSL_FILE_OPEN);
            tsl_packet_put_long(open, 5);
            // The path climbs out of the incoming folder on purpose; the last check of the test
            // looks for the "up" folder it would have led to.
            tsl_packet_put_string(open, "../up/x.txt");
            tsl_packet_put_short(open, 1);
            tsl_packet_put_short(open, 1);
            tsl_packet_put_short(open, 0);
            peer_send(open);
        } else if (step == 1) {
            TSL_PACKET* r = find(got, RETURN_PACKET, TSL_FILE_REPLY_CODE);
            if (!r) return;
            step = 2;
            EXPECT_EQ(uint32_t(tsl_packet_get_long(r)), task_id());
            // The application chooses this handle. It is the second long of the reply, after the
            // task id, and is the one data and close must carry, not the 5 sent with the open.
            int32_t handle = tsl_packet_get_long(r);
            EXPECT_NE(handle, 0);
            TSL_PACKET* data = tsl_packet_new(FILE_PACKET, TSL_FILE_DATA);
            tsl_packet_put_long(data, handle);
            tsl_packet_put_bytes(data, "hello", 5);
            peer_send(data);
            TSL_PACKET* close = tsl_packet_new(FILE_PACKET, TSL_FILE_CLOSE);
            tsl_packet_put_long(close, handle);
            peer_send(close);
            // Sent after data and close, so the application has read the whole file before it
            // reaches the answer that ends the request.
            TSL_PACKET* answer = tsl_packet_new(RETURN_PACKET, TSL_FILE_REPLY_CODE);
            tsl_packet_put_string(answer, "x.txt");
            peer_send(answer);
        }
        free_all(got);
    };
    // The buffer goes in with the name wanted and comes back with the name the display gave, so it
    // needs room for a longer one; its size is passed along for that.
    char name[64] = "wanted.txt";
    ASSERT_NE(tsl_request_file(&c_->transfer, name, sizeof name, 0, 1), nullptr);
    EXPECT_STREQ(name, "x.txt");
    std::ifstream in(dir_ / "incoming" / "x.txt", std::ios::binary);
    std::string text = kvtest::stream_contents(in);
    EXPECT_EQ(text, "hello");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "up"));
}

// The same kind of open packet as in the requested case, but with no request under way. The
// display still gets a reply, so it is not left waiting; the zero handle tells it that no file was
// opened.
TEST_F(TrafficTest, UnrequestedFileFromTheDisplayIsRefusedWithHandleZero) {
    TSL_PACKET* open = tsl_packet_new(FILE_PACKET, TSL_FILE_OPEN);
    tsl_packet_put_long(open, 5);
    tsl_packet_put_string(open, "x.txt");
    tsl_packet_put_short(open, 1);
    tsl_packet_put_short(open, 1);
    tsl_packet_put_short(open, 0);
    peer_send(open);
    tsl_poll_packets(c_);
    Packets got = display_reads();
    TSL_PACKET* r = find(got, RETURN_PACKET, TSL_FILE_REPLY_CODE);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(uint32_t(tsl_packet_get_long(r)), task_id());
    EXPECT_EQ(tsl_packet_get_long(r), 0);
    free_all(got);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "incoming" / "x.txt"));
}

// ---------------------------------------------------------------- images

TEST_F(TrafficTest, ImageGoesOutWithTheDisplaysOptionsAndDecodes) {
    // Quality 50, greyscale on.
    TSL_PACKET* options = tsl_packet_new(OPTIONS_PACKET, 1);
    // The poll after this packet has to come before tsl_send_image: the options are stored in
    // c_->transfer, and the image is encoded with what is stored there at the time.
    tsl_packet_put_long(options, 65539);
    peer_send(options);
    tsl_poll_packets(c_);
    EXPECT_EQ(c_->transfer.image_quality, 50);
    EXPECT_EQ(c_->transfer.grayscale, 1);

    // Held by a unique_ptr because an ASSERT leaves the test at once, and the source image must be
    // destroyed on that path too.
    std::unique_ptr<xvt_limage, decltype(&xvt_limage_destroy)> im(xvt_limage_create(XVT_IMAGE_RGB, 100, 80),
                                                                  xvt_limage_destroy);
    for (int16_t y = 0; y < 80; ++y)
        for (int16_t x = 0; x < 100; ++x) xvt_limage_set_pixel(im.get(), x, y, XVT_MAKE_COLOR(x * 2, 90, y * 3));
    // 24000 raw bytes: offered first; the display asks for it.
    TSL_PACKET* wanted = tsl_packet_new(RETURN_PACKET, 0);
    // A 1 says that the display wants the offered image. It is sent early because the offer is
    // made inside tsl_send_image, which then looks for the answer.
    tsl_packet_put_ushort(wanted, 1);
    peer_send(wanted);
    ASSERT_EQ(tsl_send_image(&c_->transfer, 0x77, im.get()), 1);

    TSL_IMAGE_RECEIVER receiver;
    XVT_LIMAGE got = nullptr;
    bool offered = false;
    Packets seen = display_reads();
    // Feeds the image packets to a receiver in the order they came, as a display would. Other
    // packet types are passed over, since the receiver is meant for image packets alone.
    for (TSL_PACKET* p : seen) {
        if (p->type != IMAGE_PACKET) continue;
        TSL_IMAGE_STEP step = tsl_image_receive(&receiver, p);
        ASSERT_NE(step, TSL_IMAGE_STEP_BAD);
        if (step == TSL_IMAGE_STEP_OFFER) offered = true;
        // Taking the image makes this test its owner, which is why it goes into images_ below.
        if (step == TSL_IMAGE_STEP_COMPLETE) got = tsl_image_receiver_take(&receiver);
    }
    free_all(seen);
    ASSERT_NE(got, nullptr);
    images_.push_back(got);
    EXPECT_TRUE(offered);
    // Samples every 7th row and 9th column and keeps the largest distance of any channel from the
    // grey expected there. At x = 9, y = 7 the source is (18, 90, 21), so all three channels
    // should be near 43. Comparing each channel with the same mean also proves that the colour is
    // gone; the margin of 12 allows for what quality 50 loses.
    int worst = 0;
    for (int16_t y = 0; y < 80; y += 7)
        for (int16_t x = 0; x < 100; x += 9) {
            COLOR c = xvt_limage_get_pixel(got, x, y);
            int mean = (x * 2 + 90 + y * 3) / 3;
            worst = std::max({worst, std::abs(int(XVT_COLOR_GET_RED(c)) - mean),
                              std::abs(int(XVT_COLOR_GET_GREEN(c)) - mean),
                              std::abs(int(XVT_COLOR_GET_BLUE(c)) - mean)});
        }
    EXPECT_LE(worst, 12);
}

// ---------------------------------------------------------------- errors

namespace {
// Builds the error report in the order it is read: window, severity, the two parts of the error
// number, function, file and line. The number is split, so high 1 and low 0x0203 show up in the
// message as 10203.
TSL_PACKET* error_packet(uint32_t window, int16_t severity, int32_t high, int16_t low, const char* function,
                         const char* file, int32_t line) {
    TSL_PACKET* p = tsl_packet_new(ERROR_PACKET, 7);
    tsl_packet_put_long(p, int32_t(window));
    tsl_packet_put_short(p, severity);
    tsl_packet_put_long(p, high);
    tsl_packet_put_short(p, low);
    tsl_packet_put_string(p, function);
    tsl_packet_put_string(p, file);
    tsl_packet_put_long(p, line);
    return p;
}
}  // namespace

TEST_F(TrafficTest, DisplayErrorReachesTheApplicationsErrorHandler) {
    tsl_set_connection(axvt_task_win(), c_);
    // Attribute values are longs, so the handler's address is passed as one.
    axvt_vobj_set_attr(NULL_WIN, ATTR_ERRMSG_HANDLER, reinterpret_cast<long>(tsl_host_error_handler));
    TSL_WIN_REC* w = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, nullptr, c_->objects);
    peer_send(error_packet(w->id, 2, 1, 0x0203, "xvt_win_create", "win.c", 77));
    tsl_poll_packets(c_);
    // The error is reported to the application's handler and leaves no error set on the stub.
    EXPECT_EQ(c_->stub.display_error, 0);

    Packets got = display_reads();
    ASSERT_EQ(got.size(), 2u);
    // The handler's message box first, then the reply to the display.
    ASSERT_EQ(got[0]->type, EXECUTE_PACKET);
    EXPECT_EQ(got[0]->code, TSL_RQ_xvt_dm_post_error);
    const char* text = tsl_packet_get_string_in_place(got[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(std::string(text).find("Function:xvt_win_create\nFile:win.c line:77"), std::string::npos) << text;
    EXPECT_NE(std::string(text).find("error 10203"), std::string::npos) << text;
    ASSERT_EQ(got[1]->type, RETURN_PACKET);
    EXPECT_EQ(got[1]->code, TSL_ERROR_HANDLER_REPLY);
    // The reply starts with the task id; the short after it is 1 because the report was complete
    // and raised.
    EXPECT_EQ(uint32_t(tsl_packet_get_long(got[1])), task_id());
    EXPECT_EQ(tsl_packet_get_short(got[1]), 1);
    free_all(got);

    // A cut error report raises nothing and is answered 0.
    TSL_PACKET* cut = tsl_packet_new(ERROR_PACKET, 7);
    // Only the window id is present, so reading the severity and the rest runs past the end. The
    // display still receives its reply, with 0 and with no message box before it.
    tsl_packet_put_long(cut, int32_t(w->id));
    peer_send(cut);
    tsl_poll_packets(c_);
    got = display_reads();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->code, TSL_ERROR_HANDLER_REPLY);
    tsl_packet_get_long(got[0]);
    EXPECT_EQ(tsl_packet_get_short(got[0]), 0);
    free_all(got);
    tsl_set_connection(axvt_task_win(), nullptr);
}

// ---------------------------------------------------------------- callbacks

namespace {
// Filled by mapper, which is a plain function without a context argument and so can reach only
// namespace-level data. The test clears it first.
std::vector<TSL_FONT_REC*> mapped;
long mapper(XVT_FNTID font) {
    mapped.push_back(reinterpret_cast<TSL_FONT_REC*>(font));
    // A value that is not 0 or 1, so that finding 5 in the reply proves it came from this
    // function.
    return 5;
}
}  // namespace

// Callback 23 carries a font id and the display's own font. With id 0 the application makes a new
// record, ties it to 0x5151 with a font_assoc request and then asks the mapper, whose result goes
// back in the reply.
TEST_F(TrafficTest, FontMapperCallbackAssociatesADisplayFontAndAsksTheMapper) {
    mapped.clear();
    axvt_vobj_set_attr(NULL_WIN, ATTR_FONT_MAPPER, reinterpret_cast<long>(mapper));
    TSL_PACKET* p = tsl_packet_new(CALLBACK_PACKET, 23);
    tsl_packet_put_long(p, 0);
    tsl_packet_put_long(p, 0x5151);
    peer_send(p);
    // A font id the application never issued: nothing is called.
    p = tsl_packet_new(CALLBACK_PACKET, 23);
    tsl_packet_put_long(p, 0x7654);
    peer_send(p);
    tsl_poll_packets(c_);
    tsl_poll_packets(c_);

    ASSERT_EQ(mapped.size(), 1u);
    TSL_FONT_REC* font = mapped[0];
    // The record was registered with the connection: its id leads back to the same pointer.
    EXPECT_EQ(tsl_font_rec_from_id(c_->objects, font->id), font);
    Packets got = display_reads();
    // One association and two replies. The unknown id gets a reply of 0 but neither an association
    // nor a call of the mapper.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0]->type, EXECUTE_PACKET);
    EXPECT_EQ(got[0]->code, TSL_RQ_font_assoc);
    EXPECT_EQ(uint32_t(tsl_packet_get_long(got[0])), font->id);
    EXPECT_EQ(tsl_packet_get_long(got[0]), 0x5151);
    const int16_t results[] = {5, 0};
    for (int i = 0; i < 2; ++i) {
        TSL_PACKET* r = got[size_t(i) + 1];
        EXPECT_EQ(r->type, RETURN_PACKET);
        EXPECT_EQ(r->code, 23);
        EXPECT_EQ(uint32_t(tsl_packet_get_long(r)), task_id());
        EXPECT_EQ(tsl_packet_get_short(r), results[i]);
    }
    free_all(got);
    // The record was made during the callback and stays after it; the test frees it.
    tsl_font_rec_free(font);
}

namespace {
long formatter(WINDOW, char* text, short* first, short* second, long data) {
    // Extends the text in place, so the caller's buffer needs room for three more characters. The
    // data value, 7 here, goes out through first, while second is left alone so that the test can
    // see it come back unchanged.
    std::strcat(text, ".00");
    *first = short(data);
    (void)second;
    return 0;
}
}  // namespace

// The formatter the application sets is the one the display calls back:
// the token the set request carries names it, and nothing else.
TEST_F(TrafficTest, FormatterCallbackCallsOnlyTheWindowsOwnFormatter) {
    // The xvt_ calls below name no connection; the link makes this connection's stub the one that
    // carries their requests.
    tsl_stub_set_link(&c_->stub);
    TSL_WIN_REC* w = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, nullptr, c_->objects);
    XVT_FORMATTER set = formatter;
    xvt_vobj_set_formatter(tsl_win_of(w), set, 7);
    EXPECT_EQ(xvt_vobj_get_formatter(tsl_win_of(w)), set);
    EXPECT_EQ(tsl_vobj_get_formatter_data(tsl_win_of(w)), 7);
    Packets sent = display_reads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->code, TSL_RQ_xvt_vobj_set_formatter);
    EXPECT_EQ(uint32_t(tsl_packet_get_long(sent[0])), w->id);
    // What crosses the wire is the token kept in the window's record, not the address of the
    // function. The callback has to present this same token.
    EXPECT_EQ(tsl_packet_get_raw_word(sent[0]), w->formatter);
    free_all(sent);
    struct Case {
        uint32_t token;
        const char* text;  // null: no text comes back
        int16_t first;
    };
    // The second token is off by 1000 and belongs to no formatter of the window. Its reply has no
    // text and returns the 3 it was sent, while the right token gives "12.00" and 7.
    const Case cases[] = {{w->formatter, "12.00", 7}, {w->formatter + 1000, nullptr, 3}};
    for (const Case& k : cases) {
        TSL_PACKET* p = tsl_packet_new(CALLBACK_PACKET, 25);
        tsl_packet_put_raw_word(p, k.token);
        tsl_packet_put_long(p, int32_t(w->id));
        tsl_packet_put_string(p, "12");
        tsl_packet_put_short(p, 3);
        tsl_packet_put_short(p, 4);
        peer_send(p);
        tsl_poll_packets(c_);
        Packets got = display_reads();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->code, 25);
        EXPECT_EQ(uint32_t(tsl_packet_get_long(got[0])), task_id());
        const char* text = tsl_packet_get_string_in_place(got[0]);
        if (k.text) {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, k.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
        EXPECT_EQ(tsl_packet_get_short(got[0]), k.first);
        EXPECT_EQ(tsl_packet_get_short(got[0]), 4);
        // Checked after the last field: a reply too short for the reads above would have marked
        // the packet bad.
        EXPECT_FALSE(tsl_packet_is_bad(got[0]));
        free_all(got);
    }
}

// The dialog works on the font's own object on the display, never on the
// shared font that stands for it and for every record like it: the other
// records keep what they hold, this one forgets its family, size and style.
TEST_F(TrafficTest, FontDialogCallbackRunsTheDialogRequestOnTheDisplay) {
    tsl_stub_set_link(&c_->stub);
    TSL_WIN_REC* w = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, nullptr, c_->objects);
    TSL_FONT_REC* font = tsl_font_rec_new();
    TSL_FONT_REC* other = tsl_font_rec_new();
    // Resolving the first record makes the display font that the second then shares, which gives
    // the situation the dialog must not disturb.
    TSL_FONT_REC* shared = tsl_font_resolve(c_->objects, other);
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(tsl_font_resolve(c_->objects, font), shared) << "both records share one display font";
    uint32_t shared_id = tsl_font_rec_id(c_->objects, shared);
    uint32_t font_id = tsl_font_rec_id(c_->objects, font);
    ASSERT_NE(font_id, shared_id);
    // Resolving the fonts may have written requests of its own, which would confuse the searches
    // below.
    display_reads_free();
    TSL_PACKET* p = tsl_packet_new(CALLBACK_PACKET, 22);
    tsl_packet_put_long(p, int32_t(w->id));
    tsl_packet_put_long(p, int32_t(font_id));
    tsl_packet_put_raw_word(p, 0xABCD);
    tsl_packet_put_long(p, 0);
    peer_send(p);
    // The dialog request is sent from inside the callback's handler, and its answer is awaited
    // there, so it must be on the wire before the poll starts.
    TSL_PACKET* answer = tsl_packet_new(RETURN_PACKET, TSL_RQ_xvt_dm_post_font_sel);
    tsl_packet_put_short(answer, 1);
    peer_send(answer);
    tsl_poll_packets(c_);

    Packets got = display_reads();
    TSL_PACKET* dialog = find(got, EXECUTE_PACKET, TSL_RQ_xvt_dm_post_font_sel);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(uint32_t(tsl_packet_get_long(dialog)), w->id);
    EXPECT_EQ(uint32_t(tsl_packet_get_long(dialog)), font_id) << "the font's own object, not the shared one";
    EXPECT_EQ(tsl_packet_get_raw_word(dialog), 0xABCDu) << "the display's print record as it came";
    TSL_PACKET* made = find(got, EXECUTE_PACKET, TSL_RQ_xvt_font_create);
    ASSERT_NE(made, nullptr) << "the font is made on the display first";
    EXPECT_EQ(uint32_t(tsl_packet_get_long(made)), font_id);
    TSL_PACKET* r = find(got, RETURN_PACKET, 22);
    ASSERT_NE(r, nullptr);
    // This reply begins with the window's id, unlike the font-mapper and formatter replies, which
    // begin with the task id.
    EXPECT_EQ(uint32_t(tsl_packet_get_long(r)), w->id);
    EXPECT_EQ(tsl_packet_get_short(r), 1);
    free_all(got);
    EXPECT_EQ(font->family, nullptr);
    // -1 marks a size or style that is not known, as the user may have picked another one in the
    // dialog.
    EXPECT_EQ(font->size, -1);
    EXPECT_EQ(font->style, -1);
    EXPECT_EQ(tsl_font_resolve(c_->objects, font), font) << "it stands for itself from now on";
    ASSERT_NE(other->family, nullptr);
    EXPECT_STREQ(other->family, shared->family);
    EXPECT_EQ(other->size, shared->size);
    EXPECT_EQ(tsl_font_resolve(c_->objects, other), shared);

    // An unknown window: no dialog, the answer is 0.
    p = tsl_packet_new(CALLBACK_PACKET, 22);
    // 0x6666 is no window of this connection, while the font id is valid, so the refusal comes
    // from the window alone.
    tsl_packet_put_long(p, 0x6666);
    tsl_packet_put_long(p, int32_t(font_id));
    tsl_packet_put_raw_word(p, 0);
    tsl_packet_put_long(p, 0);
    peer_send(p);
    tsl_poll_packets(c_);
    got = display_reads();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->code, 22);
    tsl_packet_get_long(got[0]);
    EXPECT_EQ(tsl_packet_get_short(got[0]), 0);
    free_all(got);
    // The test made these two records and frees them; the shared one came from tsl_font_resolve
    // and is not freed here.
    tsl_font_rec_free(font);
    tsl_font_rec_free(other);
}

// ---------------------------------------------------------------- events

// The focus an event carries answers the screen's focus questions while
// its handler runs; before and after, the display is asked.
TEST_F(TrafficTest, TheFocusAnEventCarriesAnswersWhileItsHandlerRuns) {
    tsl_stub_set_link(&c_->stub);
    // Static because the window's handler is a lambda without captures, which is what lets it
    // serve as a plain function pointer. They are reset on the next line, since statics keep their
    // values if the test is repeated.
    static WINDOW seen_top, seen_object;
    seen_top = seen_object = NULL_WIN;
    TSL_WIN_REC* w = tsl_win_rec_new(W_DOC, 0, nullptr,
                                     [](WINDOW, EVENT*) -> long {
                                         seen_top = xvt_scr_get_focus_topwin();
                                         seen_object = xvt_scr_get_focus_vobj();
                                         return 0;
                                     },
                                     nullptr, c_->objects);
    WINDOW ctl = xvt_win_get_ctl(tsl_win_of(w), 12);
    ASSERT_NE(ctl, NULL_WIN);
    TSL_WIN_REC* other = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, nullptr, c_->objects);
    // Fetching the control and making the windows may have written packets; they must not count
    // among the ones checked after the event.
    display_reads_free();
    EVENT ev{};
    ev.type = E_CHAR;
    TSL_PACKET* p = event_packet(w->id, ev);
    // A 1 announces focus data: a rectangle, the id of the top window and the id of the object
    // with the focus, in this order.
    tsl_packet_put_short(p, 1);
    RCT outer{0, 0, 100, 100};
    tsl_put_rect(p, &outer);
    tsl_packet_put_long(p, int32_t(w->id));
    tsl_packet_put_long(p, int32_t(reinterpret_cast<TSL_WIN_REC*>(ctl)->id));
    peer_send(p);
    // The display answers whenever it has its turn: the other window has
    // the focus.
    turn_ = [&] {
        // These answers deliberately disagree with the event. Had the handler's questions gone to
        // the display, seen_top would be the other window and not w.
        peer_return(TSL_RQ_xvt_scr_get_focus_topwin, int32_t(other->id));
        TSL_PACKET* object = tsl_packet_new(RETURN_PACKET, TSL_RQ_xvt_scr_get_focus_vobj);
        tsl_packet_put_long(object, int32_t(other->id));
        tsl_packet_put_short(object, -1);
        peer_send(object);
    };
    // The first poll queues the event and the second dispatches it, so a single poll would leave
    // the handler uncalled.
    tsl_poll_packets(c_);
    tsl_poll_packets(c_);
    EXPECT_EQ(seen_top, tsl_win_of(w));
    EXPECT_EQ(seen_object, ctl);
    Packets got = display_reads();
    for (TSL_PACKET* q : got) EXPECT_NE(q->type, EXECUTE_PACKET) << "asked the display for " << q->code;
    free_all(got);

    // Once the handler has returned the focus is the display's to tell.
    EXPECT_EQ(xvt_scr_get_focus_topwin(), tsl_win_of(other));
    // One request this time, which shows that the event's focus was dropped when its handler
    // returned and not kept as a cached answer.
    got = display_reads();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->code, TSL_RQ_xvt_scr_get_focus_topwin);
    free_all(got);
}

TEST_F(TrafficTest, AnEventThatCannotBeQueuedIsDoneAtOnce) {
    TSL_WIN_REC* w = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, nullptr, c_->objects);
    auto event = [](uint32_t window) {
        EVENT ev{};
        ev.type = E_CHAR;
        TSL_PACKET* p = event_packet(window, ev);
        // 0 means that no focus data follows.
        tsl_packet_put_short(p, 0);
        return p;
    };
    peer_send(event(0x9999));  // no such window
    tsl_poll_packets(c_);
    Packets got = display_reads();
    ASSERT_EQ(got.size(), 1u);
    // The display expects a STATUS for an event even if no window can take it. With nothing
    // queued, a single poll is enough to produce it, and no RETURN comes first.
    EXPECT_EQ(got[0]->type, STATUS_PACKET);
    free_all(got);

    peer_send(event(w->id));  // queued and dispatched: RETURN, then STATUS
    tsl_poll_packets(c_);
    tsl_poll_packets(c_);
    got = display_reads();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->type, RETURN_PACKET);
    EXPECT_EQ(got[0]->code, E_CHAR);
    EXPECT_EQ(got[1]->type, STATUS_PACKET);
    free_all(got);
}

// The about command from the display's menu opens the about box (here the
// display's own, as the application names no resource), and the window's
// handler still gets the command.
TEST_F(TrafficTest, AboutCommandOpensTheAboutBoxThenReachesTheWindow) {
    tsl_stub_set_link(&c_->stub);
    // Static for the same reason as the focus variables: the handler has no captures. Cleared
    // first so that a repeated run starts at zero commands.
    static std::vector<MENU_TAG> commands;
    commands.clear();
    TSL_WIN_REC* w = tsl_win_rec_new(W_DOC, 0, nullptr,
                                     [](WINDOW, EVENT* ev) -> long {
                                         if (ev->type == E_COMMAND) commands.push_back(ev->v.cmd.tag);
                                         return 0;
                                     },
                                     nullptr, c_->objects);
    display_reads_free();
    EVENT ev{};
    ev.type = E_COMMAND;
    ev.v.cmd.tag = TSL_ABOUT_COMMAND;
    TSL_PACKET* p = event_packet(w->id, ev);
    tsl_packet_put_short(p, 0);
    peer_send(p);
    turn_ = [&] {
        // The about box waits for its answer, which this turn supplies once. Resetting turn_
        // destroys the running lambda, so it stays the last statement and nothing after it may use
        // a capture.
        peer_send(tsl_packet_new(RETURN_PACKET, TSL_RQ_xvt_dm_post_about_box));
        turn_ = nullptr;
    };
    tsl_poll_packets(c_);
    tsl_poll_packets(c_);
    Packets got = display_reads();
    EXPECT_NE(find(got, EXECUTE_PACKET, TSL_RQ_xvt_dm_post_about_box), nullptr);
    free_all(got);
    // Compares the whole list, so a command delivered twice would fail as well as one that was
    // swallowed by the about box.
    EXPECT_EQ(commands, std::vector<MENU_TAG>{TSL_ABOUT_COMMAND});
}

}  // namespace connection_traffic_test
