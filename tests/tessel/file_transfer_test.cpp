// File transfer as the display sees it (frames read off the socket), and
// files from the display as they land on this machine.
#include <fstream>
#include <sstream>

#include "tessel/core/log.h"
#include "tessel/core/user_packet.h"
#include "tessel/user_packet_send.h"
#include "tests/tessel/transfer_fixture.h"

namespace file_transfer_test {

namespace {

struct Seen {
    uint16_t code;
    int32_t handle;
    // Stays empty for a packet that is not TSL_FILE_DATA, such as a close.
    std::string data;  // the chunk (text or block)
};

}  // namespace

// Covers both directions. For files going out, accept_opens plays the display during the wait for
// the open's reply, and file_traffic then decodes what followed. For files coming in, the display_
// helpers hand packets straight to tsl_handle_file_packet, and while_asking provides the pending
// request without which an open is refused.
class FileTransferTest : public TransferTest {
public:
    // The content runs through 26 letters from first. As 1023 is 39 * 26 + 9, a second chunk of a
    // file begins with 'j' rather than 'a', so swapped or repeated chunks show up in a comparison.
    std::string make_file(const std::string& name, size_t n, char first = 'a') {
        std::string path = (dir_ / name).string();
        std::ofstream out(path, std::ios::binary);
        for (size_t i = 0; i < n; ++i) out.put(char(first + i % 26));
        return path;
    }
    // The display accepts every open with handle 77 (or the one set).
    void accept_opens() {
        // Stays in place for later opens, and the open_ fields keep the values of the latest one.
        // The fields must be read in the order they were written: size, path, then three shorts.
        // Other packets that arrive in this turn are dropped and do not reach file_traffic.
        peer_turn_ = [this] {
            for (TSL_PACKET* p : display_reads()) {
                if (p->type == FILE_PACKET && p->code == TSL_FILE_OPEN) {
                    open_size_ = tsl_packet_get_long(p);
                    const char* path = tsl_packet_get_string_in_place(p);
                    // The pointer leads into the packet, so the text is copied before the packet
                    // is freed.
                    open_path_ = path ? path : "";
                    open_sync_ = tsl_packet_get_short(p);
                    open_flag_ = tsl_packet_get_short(p);
                    open_text_ = tsl_packet_get_short(p);
                    TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, TSL_FILE_REPLY_CODE);
                    tsl_packet_put_long(r, display_handle_);
                    display_write(r);
                }
                tsl_packet_free(p);
            }
        };
    }
    // FILE packets after the open, as the display reads them.
    std::vector<Seen> file_traffic(int text) {
        // The caller has to pass the mode the file was sent in, since text chunks are read as
        // strings and binary ones as counted blocks.
        std::vector<Seen> out;
        for (TSL_PACKET* p : display_reads()) {
            EXPECT_EQ(p->type, FILE_PACKET);
            // Reading the handle here also moves the packet on to the chunk, which is read next.
            Seen s{p->code, tsl_packet_get_long(p), {}};
            if (p->code == TSL_FILE_DATA) {
                if (text) {
                    const char* t = tsl_packet_get_string_in_place(p);
                    s.data = t ? t : "";
                } else {
                    int32_t n = 0;
                    const uint8_t* b = tsl_packet_get_bytes(p, &n);
                    s.data.assign(reinterpret_cast<const char*>(b), size_t(n));
                }
            }
            EXPECT_FALSE(tsl_packet_is_bad(p));
            out.push_back(s);
            tsl_packet_free(p);
        }
        return out;
    }
    // The display's own FILE packets, straight into the handler.
    TSL_PACKET* from_display(uint16_t code) { return tsl_packet_new(FILE_PACKET, code); }
    // Returns the handle the application issued, or 0 if it refused. A refusal is a reply too, so
    // a missing reply is a failure of its own. The fields go in the same order in which
    // accept_opens reads them.
    uint32_t display_opens(const char* path, int32_t size, int text = 0) {
        TSL_PACKET* p = from_display(TSL_FILE_OPEN);
        tsl_packet_put_long(p, size);
        tsl_packet_put_string(p, path);
        tsl_packet_put_short(p, 1);
        tsl_packet_put_short(p, 1);
        tsl_packet_put_short(p, int16_t(text));
        TSL_PACKET* reply = tsl_handle_file_packet(&link_, p);
        tsl_packet_free(p);
        EXPECT_NE(reply, nullptr);
        if (!reply) return 0;
        EXPECT_EQ(reply->type, RETURN_PACKET);
        EXPECT_EQ(reply->code, TSL_FILE_REPLY_CODE);
        // The reply carries the task window first and the handle second; this read has to happen
        // even for a refusal, or the next one would take the window for the handle.
        EXPECT_EQ(uint32_t(tsl_packet_get_long(reply)), link_.display_task_window);
        uint32_t handle = uint32_t(tsl_packet_get_long(reply));
        tsl_packet_free(reply);
        return handle;
    }
    // Data gets no reply, whether the handle is open, spent or was never issued. In text mode the
    // chunk travels as a C string and would end at a zero byte; in binary mode its length must fit
    // 16 signed bits.
    void display_sends(uint32_t handle, const std::string& data, int text = 0) {
        TSL_PACKET* p = from_display(TSL_FILE_DATA);
        tsl_packet_put_long(p, int32_t(handle));
        if (text) tsl_packet_put_string(p, data.c_str());
        else tsl_packet_put_bytes(p, data.data(), int16_t(data.size()));
        EXPECT_EQ(tsl_handle_file_packet(&link_, p), nullptr);
        tsl_packet_free(p);
    }
    // As with data, no reply is expected, even for an unknown handle.
    void display_closes(uint32_t handle) {
        TSL_PACKET* p = from_display(TSL_FILE_CLOSE);
        tsl_packet_put_long(p, int32_t(handle));
        EXPECT_EQ(tsl_handle_file_packet(&link_, p), nullptr);
        tsl_packet_free(p);
    }
    // A file that is missing reads as an empty string, so comparing with a non-empty text also
    // proves that the file exists.
    std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path incoming() const { return dir_ / "incoming"; }
    // Runs body while the application waits for a file it asked for.
    void while_asking(const std::function<void()>& body) {
        // The body runs before the reply is written, so its opens arrive while the request is
        // still pending. Data and closes may come later, after this helper has returned.
        peer_turn_ = [this, body] {
            for (TSL_PACKET* p : display_reads()) tsl_packet_free(p);
            body();
            TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, TSL_FILE_REPLY_CODE);
            tsl_packet_put_string(r, "chosen.txt");
            display_write(r);
            // One request, one turn of the body. It stands last because clearing the hook can
            // destroy the running lambda together with its captured body.
            peer_turn_ = nullptr;
        };
        // The buffer goes both ways: it holds the suggested name on the call and the name the
        // display chose on return.
        char name[64] = "report.txt";
        ASSERT_NE(tsl_request_file(&link_, name, sizeof name, 1, 1), nullptr);
        EXPECT_STREQ(name, "chosen.txt");
    }

    // A reply of 0 means that the display refuses the file.
    int32_t display_handle_ = 77;
    // The values of -1 here and below mark fields no open has filled yet.
    int32_t open_size_ = -1;
    std::string open_path_;
    int16_t open_sync_ = -1, open_flag_ = -1, open_text_ = -1;
};

// The third argument of tsl_send_file selects text mode and the fourth, when 1, sends the whole
// file before the call returns. The 2500 bytes make 1023 + 1023 + 454, and with the close that is
// four packets.
TEST_F(FileTransferTest, SynchronousTextFileGoesIn1023ByteChunksThenClose) {
    std::string path = make_file("report.txt", 2500);
    accept_opens();
    ASSERT_EQ(tsl_send_file(&link_, path.c_str(), 1, 1), 1);
    EXPECT_EQ(open_size_, 2500);
    EXPECT_EQ(open_path_, path);
    EXPECT_EQ(open_sync_, 1);
    EXPECT_EQ(open_flag_, 1);
    EXPECT_EQ(open_text_, 1);
    std::vector<Seen> seen = file_traffic(1);
    ASSERT_EQ(seen.size(), 4u);
    std::string whole = read(path);
    const size_t sizes[] = {1023, 1023, 454};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].code, TSL_FILE_DATA);
        EXPECT_EQ(seen[i].handle, 77);
        EXPECT_EQ(seen[i].data, whole.substr(at, sizes[i]));
        at += sizes[i];
    }
    EXPECT_EQ(seen[3].code, TSL_FILE_CLOSE);
    EXPECT_EQ(seen[3].handle, 77);
}

// The path says where to read and the name says what the display is told. Thirty bytes fit one
// chunk, so one data packet and the close follow.
TEST_F(FileTransferTest, FileReadFromItsPathIsAnnouncedUnderTheNameGiven) {
    std::string path = make_file("report.txt", 30);
    accept_opens();
    ASSERT_EQ(tsl_file_send_packets(&link_, path.c_str(), "Report.prt", 1, 1), 1);
    EXPECT_EQ(open_path_, "Report.prt");
    EXPECT_EQ(open_size_, 30);
    std::vector<Seen> seen = file_traffic(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].data, read(path));
}

// After two full chunks, 2 * 1023 = 2046, the sender cannot know yet that the file is at its end.
// The next read yields nothing, and this must lead to the close alone, not to an empty data
// packet.
TEST_F(FileTransferTest, ExactMultipleOf1023EndsWithCloseAfterAnEmptyRead) {
    std::string path = make_file("data.bin", 2046);
    accept_opens();
    ASSERT_EQ(tsl_send_file(&link_, path.c_str(), 0, 1), 1);
    std::vector<Seen> seen = file_traffic(0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].data.size(), 1023u);
    EXPECT_EQ(seen[1].data.size(), 1023u);
    EXPECT_EQ(seen[2].code, TSL_FILE_CLOSE);
}

// After a refusal neither data nor a close may follow, as there is no handle to send them for.
TEST_F(FileTransferTest, RefusedOrMissingFileSendsNothingMore) {
    std::string path = make_file("x.txt", 10);
    display_handle_ = 0;
    accept_opens();
    EXPECT_EQ(tsl_send_file(&link_, path.c_str(), 1, 1), 0);
    EXPECT_TRUE(file_traffic(1).empty());
    EXPECT_EQ(tsl_send_file(&link_, (dir_ / "none").c_str(), 1, 1), 0);
    EXPECT_EQ(waits_, 1);  // the missing file never asked the display
}

TEST_F(FileTransferTest, FailedChunkWriteIsAFailureAndLeaksNothing) {
    std::string path = make_file("big.bin", 5000);
    // The open is accepted with handle 5 and the socket closed in the same turn, so the failure
    // can only strike the chunks, not the open.
    peer_turn_ = [this] {
        for (TSL_PACKET* p : display_reads()) tsl_packet_free(p);
        TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, TSL_FILE_REPLY_CODE);
        tsl_packet_put_long(r, 5);
        display_write(r);
        ::close(peer_.socket);  // the display goes away before the data
        // The descriptor number is no longer valid after the close and must not be used again.
        peer_.socket = -1;
    };
    std::filesystem::path log_path = dir_ / "app.log";
    app_.log = tsl_log_open(log_path.c_str(), "a");
    EXPECT_EQ(tsl_send_file(&link_, path.c_str(), 0, 1), 0);
    // Closed before the file is read, so that buffered lines have reached it, and the pointer is
    // cleared so that nothing writes to a closed log.
    tsl_log_close(app_.log);
    app_.log = nullptr;
    EXPECT_NE(read(log_path).find("sending a chunk failed"), std::string::npos);
}

TEST_F(FileTransferTest, BackgroundTransfersAreLimitedTo20) {
    accept_opens();
    std::string path = make_file("small.txt", 10);
    // With 0 as the last argument the call only opens the transfer and leaves the data to the
    // pump. No pump runs here, so all of them stay open and fill the table.
    for (int i = 0; i < TSL_FILE_TRANSFERS_MAX; ++i) ASSERT_EQ(tsl_send_file(&link_, path.c_str(), 1, 0), 1) << i;
    EXPECT_EQ(tsl_send_file(&link_, path.c_str(), 1, 0), 0);
    // The refused transfer must fail before it asks the display, so the count of waits does not go
    // beyond the limit.
    EXPECT_EQ(waits_, TSL_FILE_TRANSFERS_MAX);
}

// The first file has 100 bytes and ends within one tick, data and close together. The second has
// 600, so it takes 499 in one tick and 101 with the close in the next.
TEST_F(FileTransferTest, PumpSends499BytesPerTransferPerTickAndServesTheNextOneLater) {
    accept_opens();
    display_handle_ = 1;
    ASSERT_EQ(tsl_send_file(&link_, make_file("a.txt", 100).c_str(), 0, 0), 1);
    display_handle_ = 2;
    ASSERT_EQ(tsl_send_file(&link_, make_file("b.txt", 600).c_str(), 0, 0), 1);
    file_traffic(0);  // the opens

    struct Tick {
        std::vector<std::pair<uint16_t, int32_t>> packets;  // code, handle
        std::vector<size_t> sizes;
    };
    // One pump call, then everything the display received from it, so each result belongs to
    // exactly one tick.
    auto tick = [&] {
        tsl_file_pump(&link_);
        Tick t;
        for (const Seen& s : file_traffic(0)) {
            t.packets.emplace_back(s.code, s.handle);
            t.sizes.push_back(s.data.size());
        }
        return t;
    };
    Tick t1 = tick();  // a ends; b moves into its place and waits
    EXPECT_EQ(t1.packets, (std::vector<std::pair<uint16_t, int32_t>>{{TSL_FILE_DATA, 1}, {TSL_FILE_CLOSE, 1}}));
    EXPECT_EQ(t1.sizes[0], 100u);
    Tick t2 = tick();
    EXPECT_EQ(t2.packets, (std::vector<std::pair<uint16_t, int32_t>>{{TSL_FILE_DATA, 2}}));
    EXPECT_EQ(t2.sizes[0], 499u);
    Tick t3 = tick();
    EXPECT_EQ(t3.packets, (std::vector<std::pair<uint16_t, int32_t>>{{TSL_FILE_DATA, 2}, {TSL_FILE_CLOSE, 2}}));
    EXPECT_EQ(t3.sizes[0], 101u);
    EXPECT_TRUE(tick().packets.empty());
}

TEST_F(FileTransferTest, PumpWaitsWhileTheSendQueueHoldsHalfTheSendBuffer) {
    accept_opens();
    ASSERT_EQ(tsl_send_file(&link_, make_file("a.txt", 3000).c_str(), 0, 0), 1);
    file_traffic(0);
    // A large request waiting in the Send queue.
    auto queue_request = [&](uint16_t bytes) {
        TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 5);
        std::vector<uint8_t> pad(bytes, 0);
        tsl_packet_append(p, pad.data(), bytes);
        ASSERT_EQ(tsl_queue_put(queue_, p), 1);
    };
    struct Case {
        int sndbuf;           // asked of the kernel; 0 keeps the socket pair's large default
        uint16_t queued_payload;  // framed size = payload + 16
        bool sends;
    };
    int set = 4096;  // Linux doubles it: the pump reads 8192
    ASSERT_EQ(::setsockopt(app_.socket, SOL_SOCKET, SO_SNDBUF, &set, sizeof set), 0);
    int got = 0;
    socklen_t len = sizeof got;
    ::getsockopt(app_.socket, SOL_SOCKET, SO_SNDBUF, &got, &len);
    // The limits tested next rest on this value: half of 8192 is 4096.
    ASSERT_EQ(got, 8192);
    // The limit itself is excluded here: with 4096 bytes queued the pump holds back, with 4095 it
    // sends.
    for (auto [payload, sends] : {std::pair<uint16_t, bool>{4096 - 16, false}, {4095 - 16, true}}) {
        queue_request(payload);
        uint32_t before = tsl_queue_count(queue_);
        tsl_file_pump(&link_);
        // The pump puts its chunk into the same queue, so a higher count than before means that it
        // sent.
        EXPECT_EQ(tsl_queue_count(queue_) > before, sends) << payload;
        // Emptied so that the next case is measured by its own request alone. The transfer goes
        // on, and its 3000 bytes outlast the chunks taken here.
        tsl_queue_clear(queue_);
    }
    // A send buffer above 31999 counts as unknown: at most 4096 queued bytes.
    set = 1 << 20;
    // The kernel may grant less than the megabyte asked for; the case needs only a result above
    // 31999.
    ASSERT_EQ(::setsockopt(app_.socket, SOL_SOCKET, SO_SNDBUF, &set, sizeof set), 0);
    // Here the limit is included, unlike above: 4096 queued bytes still let the pump send and 4097
    // do not.
    for (auto [payload, sends] : {std::pair<uint16_t, bool>{4097 - 16, false}, {4096 - 16, true}}) {
        queue_request(payload);
        uint32_t before = tsl_queue_count(queue_);
        tsl_file_pump(&link_);
        EXPECT_EQ(tsl_queue_count(queue_) > before, sends) << payload;
        tsl_queue_clear(queue_);
    }
}

// No request is pending, so the open gets handle 0. Not even the incoming folder may be created,
// neither by the refused open nor by the stray data and close.
TEST_F(FileTransferTest, UnrequestedFileFromTheDisplayIsRefused) {
    EXPECT_EQ(display_opens("x", 5), 0u);
    EXPECT_FALSE(std::filesystem::exists(incoming() / "x"));
    // Data for a handle never issued changes nothing.
    display_sends(12345, "hello");
    display_closes(12345);
    EXPECT_FALSE(std::filesystem::exists(incoming()));
}

TEST_F(FileTransferTest, RequestedFileLandsUnderItsBaseNameInTheIncomingFolder) {
    uint32_t handle = 0;
    while_asking([&] {
        // The announced 11 bytes are exactly "hello " and "world", 6 + 5, sent in two chunks.
        handle = display_opens("../x", 11, 1);
        ASSERT_NE(handle, 0u);
    });
    // Data and close may follow the answer.
    display_sends(handle, "hello ", 1);
    display_sends(handle, "world", 1);
    display_closes(handle);
    EXPECT_EQ(read(incoming() / "x"), "hello world");
    // The leading "../" must not take effect, which would have put the file one level above the
    // incoming folder.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x"));
    // The handle is spent.
    display_sends(handle, "more", 1);
    EXPECT_EQ(read(incoming() / "x"), "hello world");
}

TEST_F(FileTransferTest, IncomingNamesAreConfinedAndNeverReplaceAFile) {
    // Only the part after the last slash, backslash or drive colon counts. If that part is empty
    // or "..", the result is empty, as for "dir/" and "a/..", and there is no name to store a file
    // under.
    const std::pair<const char*, const char*> names[] = {
        {"../x", "x"}, {"/etc/passwd", "passwd"}, {"C:\\dir\\y.txt", "y.txt"}, {"d:z", "z"},
        {"..", ""},    {"a/..", ""},              {"dir/", ""},             {"", ""},
    };
    for (auto [in, out] : names) EXPECT_EQ(tsl_file_incoming_name(in), out) << in;

    std::filesystem::create_directories(incoming());
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the display tries the same name.
    std::ofstream(incoming() / "kept.txt") << "old";
    // Three grounds for refusal while a request is pending: the name is taken, no usable name
    // remains, and the size is negative.
    while_asking([&] {
        EXPECT_EQ(display_opens("kept.txt", 3), 0u);
        EXPECT_EQ(display_opens("../..", 3), 0u);
        EXPECT_EQ(display_opens("ok.bin", -1), 0u);
    });
    EXPECT_EQ(read(incoming() / "kept.txt"), "old");
}

TEST_F(FileTransferTest, IncomingFileNeverPassesItsAnnouncedSize) {
    uint32_t handle = 0;
    while_asking([&] { handle = display_opens("small.bin", 4); });
    ASSERT_NE(handle, 0u);
    display_sends(handle, "abc");
    display_sends(handle, "de");  // 5 > 4: the transfer is broken off and its file removed
    EXPECT_FALSE(std::filesystem::exists(incoming() / "small.bin"));
    // The handle died with the transfer, so later data and the close must not bring the file back.
    display_sends(handle, "x");
    display_closes(handle);
    EXPECT_FALSE(std::filesystem::exists(incoming() / "small.bin"));
}

// A transfer the connection's end breaks off leaves no file behind; one
// that was completed stays.
TEST_F(FileTransferTest, TransfersStillOpenWhenTheConnectionEndsLeaveNoFile) {
    uint32_t done = 0, open = 0;
    while_asking([&] {
        done = display_opens("done.txt", 2, 1);
        open = display_opens("half.txt", 8, 1);
    });
    ASSERT_NE(done, 0u);
    ASSERT_NE(open, 0u);
    display_sends(done, "ok", 1);
    display_closes(done);
    display_sends(open, "half", 1);
    tsl_file_transfers_free(link_.files, &handles_);
    // The table is gone, so the link must not keep pointing at it.
    link_.files = nullptr;
    EXPECT_EQ(read(incoming() / "done.txt"), "ok");
    EXPECT_FALSE(std::filesystem::exists(incoming() / "half.txt"));
}

// The question gets a reply without a name instead of being left unanswered. A string starts with
// its length, so reading it as a long shows the -1.
TEST_F(FileTransferTest, AskFromTheDisplayIsAnsweredWithANullString) {
    TSL_PACKET* p = from_display(TSL_FILE_ASK);
    tsl_packet_put_string(p, "anything");
    TSL_PACKET* reply = tsl_handle_file_packet(&link_, p);
    tsl_packet_free(p);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->code, TSL_FILE_REPLY_CODE);
    EXPECT_EQ(tsl_packet_get_long(reply), -1);  // the null string
    tsl_packet_free(reply);
}

TEST_F(FileTransferTest, UserPacketOvertakesQueuedRequests) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(tsl_queue_put(queue_, tsl_packet_new(EXECUTE_PACKET, 40)), 1);
    // The endpoint is set apart from the packet, so it has to be in place before the send. The
    // test sets it back to null later, which also leaves no pointer to this fixture's endpoint
    // behind.
    tsl_user_packet_set_endpoint(&app_);
    TSL_PACKET* u = tsl_user_packet_new(2);
    tsl_user_packet_put_long(u, 7);
    tsl_user_packet_put_long(u, -3);
    ASSERT_EQ(tsl_user_packet_send(u), 1);
    TSL_PACKET* got = tsl_read_packet(&peer_);  // before any flush of the queue
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->type, USER_PACKET);
    EXPECT_EQ(got->code, 2);
    EXPECT_EQ(tsl_user_packet_get_long(got), 7);
    EXPECT_EQ(tsl_user_packet_get_long(got), -3);
    tsl_packet_free(got);
    // All three requests are still queued, so the user packet went straight to the socket and did
    // not flush them first.
    EXPECT_EQ(tsl_queue_count(queue_), 3u);

    // Without a connection the caller keeps the packet.
    tsl_user_packet_set_endpoint(nullptr);
    TSL_PACKET* kept = tsl_user_packet_new(4);
    EXPECT_EQ(tsl_user_packet_send(kept), 0);
    tsl_user_packet_free(kept);
}

}  // namespace file_transfer_test
