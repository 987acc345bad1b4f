// The display program stand-in: the remote user's end of a Tessel
// connection. It connects (or is handed a socket), sends STARTUP and INIT,
// executes every request on a headless screen in arrival order, answers
// exactly the requests the application waits for, forwards the events the
// screen makes to the application with the window's handler token, hands
// USER packets to libTavrin.so, and checks what it receives.
//
// Tests drive it as a person would (click, type, choose a menu) through
// the screen's script interface, then settle(): send what the screen made
// and pump until every event has been answered with "Done Processing".
#pragma once

#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/xvt/screen/screen.h"
#include "tessel/core/endpoint.h"
#include "tessel/core/packet.h"
#include "tessel/core/wire_forms.h"
#include "tessel/image/receiver.h"

namespace dsp {

struct Options {
    // Version and wishes announced in INIT.
    uint8_t major = 2, minor = 1, patch = 0;
    int16_t encryption = 0;    // 1: ask for the encrypted framing
    int16_t compression = 0;   // 1: ask for the compact framing
    int16_t param1 = 300, param2 = 300, param3 = 0;
    // The remote user's arguments, sent in STARTUP (the first is argv[0]).
    std::vector<std::string> startup_args{"display"};
    bool send_startup = true;  // false when the application was started with "f"
    // libTavrin.so to load for USER packets; empty: none.
    std::string tavrin_path;
    // Where libTavrin.so's sounds go: "off" (or empty) nowhere, "auto" the
    // machine's sound server when one answers, "file:PATH" mixed into the
    // wave file PATH on the library's clock. Which one was taken is noted in
    // the transcript.
    std::string sound_output;
    // Where received files go (base names only); empty: files are refused.
    std::string download_dir;
    // The picture cache: BMP files named "%08x.EXT" after the image
    // checksum (as Tavrin files them). An offered checksum found here is
    // declined and the picture taken from the file. Empty: the folder
    // Tavrin files them in, worked out from the current folder when the
    // display starts (default_cache_dir).
    std::string cache_dir;
    // The key for the frame cipher of libTavrin.so (tavrin_path), when
    // encryption is asked for; its hooks are then installed on this side.
    // Also the application key of logon mode 1 and the password of mode 2
    // (empty: the first line of the file named by TESSEL_KEY_FILE, else
    // TESSEL_KEY).
    std::string crypt_key;
    // The frame ciphers offered in INIT (TSL_CIPHER_* bits); 0: those this
    // machine has.
    uint8_t ciphers = 0;
    // The user name this display logs on with in mode 2.
    std::string logon_user = "display";
    // Fixed font metrics on the screen (tests that compare pixels).
    bool fixed_metrics = false;
    // false: no transcript lines are made, and any left are dropped after
    // each packet (long benchmark sessions would otherwise hold, and
    // format, a line per packet).
    bool keep_transcript = true;
    // Each packet's transcript line ends with its frame's size on the wire,
    // " [N]" (benchmarks read the traffic of a stretch of the session).
    bool transcript_sizes = false;
    // How long the handshake and a settle may take, in milliseconds.
    int64_t handshake_timeout_ms = 10000;
    int64_t settle_timeout_ms = 10000;
};

// The picture cache of a display that runs in folder current, where the
// hook library files its pictures: leave every folder whose path holds
// "online" (any case) to find the game's folder, then its "online/cache"
// (the folder beside the data folder).
std::filesystem::path default_cache_dir(const std::filesystem::path& current);

// The transcript's note before a reply that shares the round trip of the
// reply before it.
inline constexpr const char* kSharedReplyNote = "# asked before the last reply went out";

// One broken rule the stand-in noticed in what it received.
struct Violation {
    std::string what;
};

// What the application sent last, per kind of packet (tests).
struct Counters {
    int executes = 0;         // EXECUTE packets executed
    int unknown_requests = 0; // EXECUTE codes without a declaration here
    int replies = 0;          // RETURN packets sent
    // Replies the application waited for, one round trip each: those whose
    // request reached the display after its reply before went out. A reply
    // to a request that was already here then shares that round trip (the
    // application sent it before it could read the reply before); the
    // transcript marks it with kSharedReplyNote on the line before.
    int round_trips = 0;
    int events_sent = 0;      // EVENT packets sent
    int done_processing = 0;  // STATUS code 1 received
    int event_returns = 0;    // RETURN packets received for events
    int user_packets = 0;     // USER packets handed to Tavrin (or dropped without it)
    int images = 0;           // uploads that landed (decoded or taken from the cache)
    int images_cached = 0;    // offers declined because the cache held the picture
    int files_sent = 0;       // files sent to the application
    // Frame bytes of the packets read and sent (the logon's exchange aside).
    uint64_t bytes_received = 0;
    uint64_t bytes_sent = 0;
};

// What settle() answers: whether the display and the application came to
// rest, and when they did not, what was still pending.
struct Settled {
    bool ok = false;
    std::string pending;
    explicit operator bool() const { return ok; }
};

// The application's side of settle()'s barrier, as a sync request is in
// other display protocols: asked once the display has handled what came,
// it answers once the application has nothing queued, unread or unsent.
// The host program's idle query is one (tests/ui/two_copies.h).
class Barrier {
public:
    virtual ~Barrier() = default;
    // Asks for an answer; false when the application cannot be asked.
    virtual bool ask() = 0;
    // Looked at between packets: true once the answer to the last ask came.
    virtual bool answered() = 0;
    // What the application still has to do (asked on time-out).
    virtual std::string pending() = 0;
    // The descriptor its answer comes on (-1: none): settle's wait for the
    // answer ends the moment it is readable. answered() must read what is
    // there, or the wait would not block again.
    virtual int answer_fd() const { return -1; }
    // True once the application can no longer be asked (its socket ended,
    // or it answered nothing at all): a script stops rather than waiting
    // out a time-out on every line after.
    virtual bool lost() { return false; }
    // The bytes the application had written to the display when it
    // answered (0: it did not say): its answer comes on another socket and
    // can overtake them, so the settle reads until it has had as many.
    uint64_t written() const { return written_; }

protected:
    uint64_t written_ = 0;
};

class Display {
public:
    explicit Display(Options options = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // ------------------------------------------------------- connection
    // Connects over TCP; false when it cannot.
    bool connect(const std::string& host, uint16_t port);
    // Takes a connected socket (it is closed with the display).
    void adopt(int fd);
    // STARTUP (unless switched off), INIT, and the application's INIT reply;
    // then the framing the application chose. False on failure (see error()).
    bool start();
    bool connected() const { return endpoint_.socket >= 0; }
    // Closes the connection.
    void disconnect();
    const std::string& error() const { return error_; }
    // Framing in use after start().
    bool compact() const { return endpoint_.compact == 1; }
    bool encrypted() const { return endpoint_.encryption == 1; }
    // The frame cipher the application chose (TSL_CIPHER_*); 0 when its
    // reply chose none (no logon).
    uint8_t cipher() const { return cipher_; }
    // The logon mode the application announced.
    int logon_mode() const { return logon_mode_; }

    // ---------------------------------------------------------- traffic
    // Reads and handles every packet that is waiting (at most max, waiting
    // up to 25 ms for the first, or until wake_fd is readable); runs the
    // screen's queued events too. Returns how many packets were handled.
    int pump(int max = 1000, int wake_fd = -1);
    // Sends the screen's queued events and pumps until the application has
    // nothing left to do. With a barrier (set_barrier) that is known, not
    // guessed: each round sends what the screen made, handles what came,
    // asks the barrier, handles what arrives until it answers, then handles
    // what is left; the round that made the display send nothing at all
    // settles (the application had taken in and answered everything before
    // it answered, and nothing new went to it since). Without a barrier
    // (a host that cannot be asked, as the display program's own sessions)
    // every event must have been answered with "Done Processing" and
    // nothing arrive for kSettleQuietMs: "Done Processing" also answers
    // events the application queues itself, so the counts alone cannot
    // tell that the last event sent has been answered. Not settled on
    // time-out or a closed connection with events unanswered; the result
    // then says what was still pending.
    [[nodiscard]] Settled settle();
    static constexpr int64_t kSettleQuietMs = 50;
    // settle(), but over as soon as stop holds (settled then too), with its
    // own time-out.
    [[nodiscard]] Settled settle_unless(const std::function<bool()>& stop, int64_t timeout_ms);
    // The application's side of the barrier settle() ends on (not owned;
    // null: none).
    void set_barrier(Barrier* barrier) { barrier_ = barrier; }
    // Pumps until the predicate holds (true) or the time-out passes.
    // wake_fd: a descriptor the predicate reads (a test's other socket,
    // whose line it waits for); the waits for packets end the moment it
    // is readable, not at their poll's end.
    bool pump_until(const std::function<bool()>& done, int64_t timeout_ms, int wake_fd = -1);
    // Pumps until a top-level window with this title exists.
    WINDOW wait_window(const std::string& title, int64_t timeout_ms);

    hs::Screen& screen() { return *screen_; }

    // ------------------------------------- what a person sees and does
    // The texts a window shows now (drawn by the application: the rows of
    // its owner-drawn lists among them), top to bottom.
    std::vector<std::string> shown_texts(WINDOW win) const;
    // The texts shown with their left edge in [left, right), top to bottom
    // (one list's rows); with red, only those drawn in red or on red.
    std::vector<std::string> shown_texts(WINDOW win, int left, int right, bool red = false) const;
    // A point on a shown text (its first letters), or none.
    std::optional<PNT> text_point(WINDOW win, const std::string& text, int left = 0, int right = 1 << 15) const;
    // The font size a shown text was drawn in (none: not shown).
    std::optional<int> text_size(WINDOW win, const std::string& text) const;
    // A press and release on a shown text (control held: adds to a
    // list's selection); false when the text is not shown.
    bool click_text(WINDOW win, const std::string& text, bool control = false);
    // A double click on a shown text, or on the row of columns whose first
    // column it is (a list row's open command).
    // Only a text whose left edge lies in [left, right) is taken.
    bool double_click_text(WINDOW win, const std::string& text, int left = 0, int right = 1 << 15);
    // A press at from, the pointer moved over to, released there.
    void drag(WINDOW win, PNT from, PNT to);
    // What the executor holds for the application (text edits, pictures,
    // the print job).
    class Executor& executor() { return *executor_; }
    const Counters& counters() const { return counters_; }
    const std::vector<Violation>& violations() const { return violations_; }
    // One line per packet in and out, in order ("> EXECUTE xvt_win_create").
    const std::vector<std::string>& transcript() const { return transcript_; }
    // The names under which the application announced the files it sent,
    // in order (whether taken or refused).
    const std::vector<std::string>& files_announced() const { return files_announced_; }
    bool write_transcript(const std::string& path) const;
    // The status text the application set (STATUS codes 0 and 2).
    const std::string& status_text() const { return status_text_; }

    // The application's id of a screen window (0 when it has none), and back.
    uint32_t app_id(WINDOW win) const;
    WINDOW window_of(uint32_t id) const;

    // Sends a packet as it is (taken; the display frees it).
    bool send(TSL_PACKET* packet);

    // ------------------------------------------------------------ images
    // The picture the application's image id holds here (null: none yet).
    XVT_LIMAGE image(uint32_t image_id) const;
    // Draws the application's image into its window from source to dest
    // (null rectangles: the whole picture). With pixels_follow the upload
    // that comes next for that window is awaited and drawn when it lands.
    void draw_image(uint32_t window_id, uint32_t image_id, const std::optional<RCT>& dest,
                    const std::optional<RCT>& source, bool pixels_follow);

    // ------------------------------------- packets the display starts
    // OPTIONS code 1: image quality in the low 16 bits (1: 100, 2: 75,
    // 3: 50, 4: 25), grayscale in bit 16.
    bool send_options(int32_t value);
    // ERROR (code = the error number) for the application's window id; the
    // application answers RETURN 24.
    bool send_error(uint16_t number, uint32_t window_id, int16_t severity, uint32_t code,
                    const std::string& function, const std::string& file, int32_t line);
    // A CALLBACK packet (taken); codes 22, 23, 25 and 26 are answered.
    bool send_callback(TSL_PACKET* packet);
    // Writes a local file onto the application machine: FILE 0 with its
    // size and base name, the application's RETURN 412 with its handle,
    // then 1023-byte chunks (strings in text mode) and FILE 2. False when
    // the file cannot be read or the application refused it (handle 0).
    bool send_file(const std::string& path, bool text);

    // ------------------------------------------- raw traffic (tests)
    // What tests of malformed input build on (tests/malformed_input.h).
    // Writes bytes as they are, outside any frame.
    bool send_raw(const void* data, size_t n);
    // The packet framed as this connection frames every packet; an
    // encrypted frame takes the connection's next nonce, so it must be sent.
    std::vector<uint8_t> frame_bytes(const TSL_PACKET* packet);
    // Shuts the connection for writing: the application sees the end.
    void shut_write();
    // Sends an EVENT packet (taken) that the application answers with
    // "Done Processing".
    bool send_event(TSL_PACKET* packet);
    // The raw handler token the application gave at the window's creation.
    uint32_t handler_token(WINDOW win) const;
    // A display that lies or stalls: sees each reply to a request before
    // it goes. It may change the packet (or put another in its place); it
    // may also keep it, answering false: nothing goes now, the packet is
    // then the test's (to send later with send(), or to free). Null: every
    // reply goes as executed.
    using ReplyFilter = std::function<bool(TSL_PACKET*& reply)>;
    void set_reply_filter(ReplyFilter filter) { reply_filter_ = std::move(filter); }
    // What such a display does once it has handled a packet and sent the
    // events its screen made (a kept reply sent at last, say). Null: nothing.
    void set_after_packet(std::function<void()> step) { after_packet_ = std::move(step); }

private:
    friend class Executor;

    void handle(TSL_PACKET* packet);
    void execute(TSL_PACKET* packet);
    void forward_event(WINDOW win, const EVENT& ev);
    // A modal dialog's E_CREATE: the application waits for the dialog to
    // close and makes none itself, so the display sends it once the dialog
    // has its id.
    void forward_create(WINDOW dialog);
    void send_event_of(WINDOW win, const EVENT& ev);
    void violation(const std::string& what);
    void note(const std::string& line);
    bool read_init_reply();
    bool run_logon(int mode);
    void handle_file(TSL_PACKET* packet);
    void handle_user(TSL_PACKET* packet);
    void handle_image(TSL_PACKET* packet);
    void land_image(uint32_t window_id, XVT_LIMAGE image);
    XVT_LIMAGE cached_picture(uint32_t checksum) const;
    bool install_crypt_hooks();

    // The endpoint's wake sources: wake_fd_ while a wait looks at it.
    static int wake_sources(void* context, pollfd* fds, int room, int64_t* wait_ms);
    // Sets the descriptor that ends the waits for packets for as long as it
    // lives, and restores the one before.
    class WakeOn {
    public:
        WakeOn(Display& d, int fd) : d_(d), before_(d.wake_fd_) { d.wake_fd_ = fd; }
        ~WakeOn() { d_.wake_fd_ = before_; }
        WakeOn(const WakeOn&) = delete;
        WakeOn& operator=(const WakeOn&) = delete;

    private:
        Display& d_;
        int before_;
    };

    Options options_;
    std::unique_ptr<hs::Screen> screen_;
    TSL_ENDPOINT endpoint_{};
    TSL_ENDPOINT_HOOKS hooks_{};
    int wake_fd_ = -1;
    std::string error_;
    int logon_mode_ = 0;
    Counters counters_;
    // Every packet sent (settle's rounds compare it).
    uint64_t packets_sent_ = 0;
    // Round trips: where in the application's byte stream the packet being
    // handled ends, and how much of that stream had reached this end when
    // the last reply went out.
    uint64_t handling_end_ = 0;
    uint64_t arrived_at_last_reply_ = 0;
    Barrier* barrier_ = nullptr;
    // Handles what has arrived and what the screen made, without waiting.
    void drain();
    // What the display side still holds (for settle's result).
    std::string display_pending();
    std::vector<Violation> violations_;
    std::vector<std::string> transcript_;
    std::vector<std::string> files_announced_;
    std::string status_text_;

    // What the application has named, by id: windows (and controls) and fonts.
    struct AppWindow {
        WINDOW win = NULL_WIN;
        uint32_t handler = 0;  // the raw handler token given at creation
        bool alive = true;
    };
    std::map<uint32_t, AppWindow> windows_;
    std::map<WINDOW, uint32_t> window_ids_;
    std::map<uint32_t, hs::FontSpec> fonts_;
    std::map<uint32_t, bool> released_;  // ids that named something now gone

    // Replies held back until a window's modal loop ends.
    std::multimap<WINDOW, TSL_PACKET*> deferred_;
    // Events sent whose RETURN the application owes (by event type).
    std::map<int, int> owed_returns_;

    // Events forwarded while a request whose wait dispatches them runs here:
    // the application handles them inside that wait, and its reply to the
    // request is sent only once each is answered (its RETURN), as a display
    // whose window handler forwards an event and waits for it would. A reply
    // sent earlier would reach the application in the middle of the handler
    // and lie on its Return stack under the handler's own replies.
    struct AwaitedEvent {
        uint64_t serial;
        int type;
        uint32_t id;
    };
    std::vector<AwaitedEvent> awaited_events_;
    uint64_t next_awaited_ = 0;
    ReplyFilter reply_filter_;
    std::function<void()> after_packet_;
    int32_t executing_mask_ = 0;
    // Pumps until every event awaited since the serial is answered (or the
    // settle time-out passes, or the connection ends).
    void await_events(uint64_t since);

    std::unique_ptr<class Executor> executor_;
    void* tavrin_ = nullptr;
    void (*tavrin_receive_)(TSL_PACKET*, int) = nullptr;

    // Incoming file transfers: handle -> open file.
    struct Incoming {
        std::FILE* file;
        bool text;
    };
    std::map<uint32_t, Incoming> incoming_;
    uint32_t next_file_ = 1;
    // The application's answer to our FILE open: set when it came.
    std::optional<int32_t> file_reply_;
    bool awaiting_file_reply_ = false;
    bool crypt_installed_ = false;
    uint8_t display_random_[32] = {};  // this display's share of the nonces, sent with its INIT
    uint8_t cipher_offer_ = 0;         // the ciphers offered behind it
    uint8_t cipher_ = 0;               // the one the application chose (0 before its reply)

    // Image uploads: the one being assembled, the pictures by image id,
    // and the draws waiting for their upload.
    TSL_IMAGE_RECEIVER image_rx_;
    std::map<uint32_t, XVT_LIMAGE> images_;
    struct PendingDraw {
        uint32_t window, image;
        std::optional<RCT> dest, source;
    };
    std::vector<PendingDraw> pending_draws_;
};

}  // namespace dsp
