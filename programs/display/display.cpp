/*
 * Plays the remote display's side of a Tessel connection: it opens a socket, exchanges STARTUP and
 * INIT, may log on, then feeds each arriving packet to the executor, the file and image receivers
 * or the hook library. The headless screen turns input into events, which go back to the
 * application as EVENT packets. pump drives both directions, and the settle functions call it
 * until the application has caught up. Counters, owed replies and awaited events tie what was sent
 * to what comes back, and an answer nobody is owed becomes a violation. connect or adopt must come
 * before start, and start before other traffic.
 */
#include "programs/display/display.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "programs/display/executor.h"
#include "programs/display/tavrin_interface.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/crypt_hooks.h"
#include "tessel/core/framing.h"
#include "tessel/core/request_codes.h"
#include "tessel/core/sockio.h"
#include "tessel/core/xvt_codec.h"
#include "tessel/image/checksum.h"

namespace dsp {

namespace {

// The application's reply to a FILE open carries this code.
constexpr uint16_t FILE_REPLY_CODE = 412;
// The application's reply to an ERROR packet.
constexpr uint16_t ERROR_REPLY_CODE = 24;
// Chunks of a file the display sends.
constexpr size_t FILE_CHUNK = 1023;

// CALLBACK codes the application answers (21, the scroll callback, is not).
bool callback_answered(uint16_t code) { return code == 22 || code == 23 || code == 25 || code == 26; }

// RETURN codes pass through here as well as event types, so a number outside the event range, or
// one without a name, is written out as "event N".
std::string event_name(int type) {
    const char* n = tsl_request_name(XVT_EVENT_REQUEST_CODE_BASE + type);
    return type >= 0 && type < XVT_EVENT_COUNT && n ? n : "event " + std::to_string(type);
}

// Events the application never answers with a RETURN.
bool event_unanswered(int type) { return type == E_UPDATE || type == E_MOUSE_MOVE || type == E_TIMER; }

}  // namespace

// Climbs from the current folder until no part of the path contains "online" in any case, then
// goes down into online/cache. From /games/Online/bin it passes /games/Online, stops at /games and
// gives /games/online/cache.
std::filesystem::path default_cache_dir(const std::filesystem::path& current) {
    std::filesystem::path base = current;
    for (;;) {
        std::string text = base.string();
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        // The whole path text is searched, not one folder name, so a single match high up takes
        // the climb above that folder. /srv/onlineplay/a/b ends at /srv.
        if (text.find("online") == std::string::npos) break;
        std::filesystem::path up = base.parent_path();
        if (up == base) break;  // the root
        base = up;
    }
    return base / "online" / "cache";
}

Display::Display(Options options) : options_(std::move(options)) {
    if (options_.cache_dir.empty()) {
        // When the current folder cannot be read the cache folder stays empty, and cached_picture
        // then finds nothing, so each offered picture is asked for in full.
        std::error_code ec;
        std::filesystem::path here = std::filesystem::current_path(ec);
        if (!ec) options_.cache_dir = default_cache_dir(here).string();
    }
    screen_ = std::make_unique<hs::Screen>(options_.fixed_metrics);
    tsl_endpoint_init(&endpoint_);
    // The endpoint keeps a pointer to hooks_ and hooks_ keeps one to this object, so a Display
    // must stay at its address for as long as its endpoint is in use.
    hooks_.wake_sources = wake_sources;
    hooks_.context = this;
    endpoint_.hooks = &hooks_;
    executor_ = std::make_unique<Executor>(*this);
    if (!options_.tavrin_path.empty()) {
        // The library finds its drawing surface in this display's screen.
        tavrin_attach(screen_.get());
        // Screen, sound and log are in place before dlopen, because loading a library runs any
        // initialisers it has.
        tavrin_set_sound_output(options_.sound_output);
        tavrin_set_log([this](const std::string& line) { note(line); });
        tavrin_ = dlopen(options_.tavrin_path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A library that cannot be loaded does not stop the display: error_ holds the reason,
        // tavrin_receive_ stays unset, and USER packets are then only counted and logged.
        if (tavrin_)
            tavrin_receive_ = reinterpret_cast<void (*)(TSL_PACKET*, int)>(dlsym(tavrin_, "xvt_net_receive_packet"));
        else
            error_ = std::string("cannot load ") + options_.tavrin_path + ": " + dlerror();
    }
}

// The order matters. The screen is detached from the library while it still exists, the executor
// goes before the screen, and the cipher hooks are taken out before dlclose, since they point at
// functions inside the library. Pictures, held replies and half-received files are owned here and
// released here.
Display::~Display() {
    tavrin_detach(screen_.get());
    disconnect();
    for (auto& [id, image] : images_) xvt_limage_destroy(image);
    for (auto& [w, p] : deferred_) tsl_packet_free(p);
    for (auto& [h, f] : incoming_) std::fclose(f.file);
    tsl_endpoint_release(&endpoint_);
    executor_.reset();
    screen_.reset();
    if (crypt_installed_) tsl_set_crypt_hooks(nullptr);
    if (tavrin_) dlclose(tavrin_);
}

// ------------------------------------------------------------- connection

namespace {
bool connected_to_itself(int fd) {
    sockaddr_storage mine{}, peer{};
    socklen_t ml = sizeof mine, pl = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&mine), &ml) != 0 ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0)
        return false;
    return ml == pl && std::memcmp(&mine, &peer, ml) == 0;
}
}  // namespace

// Tries each address the host name resolves to, in the resolver's order, and keeps the first that
// accepts. On failure error_ names the host and port, with the last system error if there was one,
// and any earlier connection is left untouched because adopt runs only on success.
bool Display::connect(const std::string& host, uint16_t port) {
    addrinfo hints{}, *found = nullptr;
    // Both IPv4 and IPv6 addresses are asked for, so a name that has both may fail on one and
    // still be reached on the other.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        error_ = "unknown host " + host;
        return false;
    }
    int fd = -1, why = 0;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) why = errno;
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            why = errno;
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0 && connected_to_itself(fd)) {
        // Tried while nothing listens yet, a loopback connect whose own
        // port happens to be the one asked for meets itself: no host is
        // there, so it counts as refused.
        close(fd);
        fd = -1;
    }
    if (fd < 0) {
        error_ = "cannot connect to " + host + ":" + std::to_string(port);
        if (why) error_ += std::string(" (") + std::strerror(why) + ")";
        return false;
    }
    int one = 1;
    // Replies and events are small and the application may be waiting for them. Without this
    // option TCP could hold a small packet back until earlier bytes are acknowledged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    adopt(fd);
    return true;
}

// Takes ownership of fd and closes the connection held before. Compact framing and encryption go
// back to off, because a new connection starts with plain frames until its INIT reply says
// otherwise.
void Display::adopt(int fd) {
    disconnect();
    endpoint_.socket = fd;
    endpoint_.compact = 0;
    endpoint_.encryption = 0;
}

// May be called repeatedly: a socket of -1 means there is no connection, so a second call, such as
// the destructor's, neither closes nor notes anything.
void Display::disconnect() {
    if (endpoint_.socket >= 0) {
        close(endpoint_.socket);
        endpoint_.socket = -1;
        note("disconnected");
    }
}

// Sends the optional STARTUP, then INIT, and leaves the rest of the handshake to read_init_reply.
// A false result leaves the reason in error_ when the connection, the cipher or a send was at
// fault.
bool Display::start() {
    if (!connected()) {
        error_ = "not connected";
        return false;
    }
    // The opening packets travel in plain framing, even if an earlier start on this object had
    // switched compact or encrypted frames on.
    endpoint_.compact = 0;
    endpoint_.encryption = 0;
    // The hooks are set up before anything is sent, so a cipher that cannot be started fails here
    // and the application never sees a STARTUP from this display.
    if (options_.encryption == 1 && !install_crypt_hooks()) return false;
    if (options_.send_startup) {
        TSL_PACKET* p = tsl_packet_new(STARTUP_PACKET, 0);
        tsl_packet_put_short(p, int16_t(options_.startup_args.size()));
        for (const std::string& a : options_.startup_args) tsl_packet_put_string(p, a.c_str());
        if (!send(p)) {
            error_ = "cannot send STARTUP";
            return false;
        }
    }
    TSL_INIT_INFO info{options_.major,       options_.minor,  options_.patch,  options_.encryption,
                       options_.compression, options_.param1, options_.param2, options_.param3};
    TSL_PACKET* init = tsl_packet_new(INIT_PACKET, 0);
    tsl_packet_put_init(init, &info);
    // This display's share of the connection's nonces, behind its INIT.
    tsl_random_bytes(display_random_, sizeof display_random_);
    // The same bytes stay in display_random_, because read_init_reply needs them again, together
    // with the application's share, to start the cipher session.
    tsl_packet_append(init, display_random_, sizeof display_random_);
    // And the ciphers it can seal with; the application picks one.
    endpoint_.ciphers = options_.ciphers;
    cipher_offer_ = tsl_crypt_ciphers_offered(&endpoint_);
    tsl_packet_append(init, &cipher_offer_, sizeof cipher_offer_);
    if (!send(init)) {
        error_ = "cannot send INIT";
        return false;
    }
    return read_init_reply();
}

// Checks the reply in the order of its contents: version and options, the application's random
// share, then the two cipher bytes. Only when they hold does it start the cipher session, run the
// logon if one is announced, and last take over the announced framing.
bool Display::read_init_reply() {
    // The deadline covers the whole wait, not one read: an empty read only leads to the next try,
    // and a lost connection ends the loop early.
    int64_t deadline = tsl_clock().now_ms() + options_.handshake_timeout_ms;
    tsl::Packet p;
    while (!p && connected() && tsl_clock().now_ms() < deadline) p.reset(tsl_read_packet(&endpoint_));
    if (!p) {
        error_ = "no INIT reply";
        return false;
    }
    if (options_.keep_transcript) transcript_.push_back("< INIT code " + std::to_string(p->code));
    TSL_INIT_INFO info{};
    bool ok = p->type == INIT_PACKET && p->code == 2 && tsl_packet_get_init(p.get(), &info) && !tsl_packet_is_bad(p.get());
    // The application's share of the nonces follows its INIT when it
    // announces a logon; the frames after it are sealed under both shares.
    uint8_t app_random[TSL_HANDSHAKE_RANDOM_BYTES] = {};
    // The share is read only from a well-formed reply that has enough bytes left, so a reply
    // without one is not mistaken for a damaged packet. Whether its absence matters is decided
    // below by param3.
    const bool has_random = ok && tsl_packet_remaining(p.get()) >= sizeof app_random &&
                            tsl_packet_get_raw(p.get(), app_random, sizeof app_random);
    // Then the cipher it chose and the ones it offers; a reply without them
    // chose the fallback.
    uint8_t said[TSL_CIPHER_REPLY_BYTES] = {TSL_CIPHER_XCHACHA20_POLY1305, TSL_CIPHER_XCHACHA20_POLY1305};
    // The first byte is the cipher chosen and the second the application's offer. Both keep the
    // fallback value when the reply ends before them.
    if (has_random && tsl_packet_remaining(p.get()) >= sizeof said) tsl_packet_get_raw(p.get(), said, sizeof said);
    const TSL_CIPHER_AGREEMENT cipher{cipher_offer_, said[1], said[0]};
    p.reset();
    // A non-zero param3 announces a logon, which needs both random shares. Without a logon a
    // missing share is accepted and no cipher session is started.
    if (ok && info.param3 != 0 && !has_random) {
        error_ = "the application's INIT reply carries no share of the connection's nonces";
        violation(error_);
        return false;
    }
    // Only a cipher both ends offered is taken: whatever the wire made of
    // the exchange, the frames are never sealed with one this display did
    // not ask for (and a changed offer makes the logon fail, as the
    // agreement is hashed into the nonces).
    if (has_random && !(cipher.chosen == TSL_CIPHER_XCHACHA20_POLY1305 ||
                        (cipher.chosen == TSL_CIPHER_AES256_GCM && (cipher_offer_ & cipher.application_offer &
                                                                    TSL_CIPHER_AES256_GCM)))) {
        error_ = "the application chose a frame cipher that was not offered";
        violation(error_);
        return false;
    }
    // The session is started before run_logon, since the logon depends on the nonces made from
    // both shares and on the agreed cipher.
    if (has_random) {
        tsl_crypt_start_session(&endpoint_, TSL_END_DISPLAY, display_random_, app_random, cipher);
        cipher_ = cipher.chosen;
    }
    if (!ok) {
        error_ = "the application's first packet is not its INIT reply";
        violation(error_);
        return false;
    }
    logon_mode_ = info.param3;
    if (logon_mode_ != 0 && !run_logon(logon_mode_)) return false;
    // The framing is the one the reply announces, whatever this display
    // asked for: without a logon there is no key, so the application
    // answers encryption 0 and runs in the clear.
    endpoint_.compact = info.compression == 1 ? 1 : 0;
    endpoint_.encryption = info.encryption == 1 ? 1 : 0;
    return true;
}

// Tavrin's frame cipher, keyed with the option's key, becomes the one the
// packet core uses on this side. Without libTavrin.so or a key the frames
// are still framed as encrypted, with no cipher applied.
bool Display::install_crypt_hooks() {
    // Having no library or no key counts as success. A session can then still ask for encryption,
    // and the reply decides which framing is used.
    if (!tavrin_ || options_.crypt_key.empty()) return true;
    auto init = reinterpret_cast<int16_t (*)(const char*, int)>(dlsym(tavrin_, "xvt_net_crypt_init"));
    TSL_CRYPT_HOOKS hooks{
        reinterpret_cast<int16_t (*)(void*, int32_t)>(dlsym(tavrin_, "xvt_net_crypt_encrypt")),
        reinterpret_cast<int16_t (*)(void*, int32_t)>(dlsym(tavrin_, "xvt_net_crypt_decrypt")),
        reinterpret_cast<int32_t (*)(int32_t)>(dlsym(tavrin_, "xvt_net_crypt_calc_encrypted_size")),
        reinterpret_cast<void (*)()>(dlsym(tavrin_, "xvt_net_crypt_terminate")),
    };
    // The tests run left to right, so init is called only once the three functions the cipher
    // needs have been found. A missing terminate function does not stop the session.
    if (!init || !hooks.encrypt || !hooks.decrypt || !hooks.calc_encrypted_size || !init(options_.crypt_key.c_str(), 0)) {
        error_ = "the frame cipher of " + options_.tavrin_path + " cannot be started";
        return false;
    }
    tsl_set_crypt_hooks(&hooks);
    // Remembered so that the destructor removes the hooks only if this display installed them.
    crypt_installed_ = true;
    return true;
}

// ----------------------------------------------------------------- traffic

bool Display::send(TSL_PACKET* packet) {
    // Takes ownership of the packet whatever the result: a failed send frees it here, and a
    // successful one has handed it to the writer. Callers must read what they need from a packet
    // before passing it in.
    if (!packet) return false;
    if (packet->type == RETURN_PACKET) {
        ++counters_.replies;
        // Measured before the reply leaves: nothing the application sends
        // after reading it can be counted as already here.
        int waiting = 0;
        // FIONREAD gives the bytes already in the kernel but not yet read. They count as arrived,
        // though the endpoint has not seen them.
        if (connected() && ::ioctl(endpoint_.socket, FIONREAD, &waiting) != 0) waiting = 0;
        // A reply shares the round trip of the one before if its request had already arrived when
        // that one left. With 500 bytes arrived at the last reply, a request ending at byte 300
        // shares it, while one ending at byte 620 was sent later and costs a new round trip.
        const bool shared = counters_.replies > 1 && handling_end_ <= arrived_at_last_reply_;
        arrived_at_last_reply_ = endpoint_.bytes_read + uint64_t(std::max(waiting, 0));
        if (!shared)
            ++counters_.round_trips;
        else if (options_.keep_transcript)
            transcript_.push_back(kSharedReplyNote);
    }
    ++packets_sent_;
    // The size is taken before the write, as the packet belongs to the writer afterwards, and it
    // follows the framing in force at this moment.
    const uint32_t frame = tsl_frame_size(&endpoint_, packet);
    counters_.bytes_sent += frame;
    if (options_.keep_transcript) {
        std::string line = "> ";
        switch (packet->type) {
            case RETURN_PACKET:
                line += "RETURN ";
                // The file reply code is tested first, so it is shown as a file transfer and not
                // looked up among the request names.
                line += packet->code == FILE_REPLY_CODE      ? "File Transfer"
                        : packet->code < TSL_REQUEST_COUNT ? tsl_request_name(packet->code)
                                                           : std::to_string(packet->code);
                break;
            case EVENT_PACKET: line += "EVENT " + event_name(packet->code); break;
            case STARTUP_PACKET: line += "STARTUP"; break;
            case OPTIONS_PACKET: line += "OPTIONS " + std::to_string(packet->code); break;
            case CALLBACK_PACKET: line += "CALLBACK " + std::to_string(packet->code); break;
            case ERROR_PACKET: line += "ERROR " + std::to_string(packet->code); break;
            case FILE_PACKET: line += "FILE " + std::to_string(packet->code); break;
            case INIT_PACKET: line += "INIT"; break;
            case LOGON_PACKET: line += "LOGON code " + std::to_string(packet->code); break;
            default: line += "PACKET " + std::to_string(packet->type) + " code " + std::to_string(packet->code);
        }
        if (options_.transcript_sizes) line += " [" + std::to_string(frame) + "]";
        transcript_.push_back(std::move(line));
    }
    if (!connected() || !tsl_write_packet(&endpoint_, packet)) {
        tsl_packet_free(packet);
        return false;
    }
    return true;
}

// Runs due timers and queued screen events first, so input already waiting goes out before the
// read can block. Then it handles up to max packets and returns how many. 0 means that nothing
// came, the wait was cut short, or the connection is gone.
int Display::pump(int max, int wake_fd) {
    // With no descriptor of its own the call keeps the one already in wake_fd_, so a pump inside
    // pump_until or settle_unless still wakes for the descriptor that outer wait is watching.
    WakeOn wake(*this, wake_fd < 0 ? wake_fd_ : wake_fd);
    int n = 0;
    screen_->run_timers();
    screen_->dispatch();
    tavrin_idle();
    while (n < max && connected()) {
        TSL_PACKET* p = tsl_read_packet(&endpoint_);
        if (!p) break;
        handle(p);
        ++n;
        // Handling a packet can queue new screen events, for example for a window that gained the
        // focus. They are sent before the next packet is read.
        screen_->dispatch();
        if (after_packet_) after_packet_();
        // Notes are written even when no transcript is kept, so the list is emptied here to keep
        // it from growing through a long session.
        if (!options_.keep_transcript) transcript_.clear();
    }
    return n;
}

// Called by the packet core when it is about to wait. It adds at most one descriptor, returns how
// many it added, and leaves the core's deadline alone.
int Display::wake_sources(void* context, pollfd* fds, int room, int64_t*) {
    const Display* d = static_cast<const Display*>(context);
    if (d->wake_fd_ < 0 || room < 1) return 0;
    fds[0] = pollfd{d->wake_fd_, POLLIN, 0};
    return 1;
}

// Returns whether done() held, not whether time was left: it is asked once more after a timeout or
// a lost connection, since the last packet may just have fulfilled it.
bool Display::pump_until(const std::function<bool()>& done, int64_t timeout_ms, int wake_fd) {
    WakeOn wake(*this, wake_fd < 0 ? wake_fd_ : wake_fd);
    int64_t deadline = tsl_clock().now_ms() + timeout_ms;
    while (!done()) {
        if (!connected() || tsl_clock().now_ms() >= deadline) return done();
        // One packet at a time: the state looked for may last only until
        // the next packets undo it (a window that takes presses for a while).
        if (pump(1) == 0 && tsl_clock().is_fake()) tsl_clock().sleep_ms(25);
    }
    return true;
}

Settled Display::settle() { return settle_unless(nullptr, options_.settle_timeout_ms); }

// Handles what has arrived without waiting for more. It stops only when timers and screen events
// have been run and the socket then has nothing to read, because either of them may have caused
// new traffic.
void Display::drain() {
    for (;;) {
        screen_->run_timers();
        screen_->dispatch();
        if (!connected() || tsl_receive_waiting(&endpoint_) <= 0) return;
        pump();
    }
}

// Builds the text for a failed settle, with the outstanding items joined by commas, such as "2
// screen events not yet sent, 1 replies held for a modal window", or "nothing".
std::string Display::display_pending() {
    std::string out;
    auto add = [&](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
    if (!connected()) add("the connection has ended");
    if (size_t n = screen_->queued()) add(std::to_string(n) + " screen events not yet sent");
    if (counters_.done_processing < counters_.events_sent)
        add(std::to_string(counters_.events_sent - counters_.done_processing) + " events without \"Done Processing\"");
    if (size_t n = deferred_.size()) add(std::to_string(n) + " replies held for a modal window");
    return out.empty() ? "nothing" : out;
}

// Waits until the application has finished with everything sent to it, or until stop says to leave
// early. Without a barrier this rests on the Done Processing count and a quiet period. With one,
// the application is asked directly, again and again until a whole round passes in which the
// display sent nothing.
Settled Display::settle_unless(const std::function<bool()>& stop, int64_t timeout_ms) {
    const int64_t deadline = tsl_clock().now_ms() + timeout_ms;
    auto timed_out = [&] { return tsl_clock().now_ms() >= deadline; };
    auto wait_step = [&] {
        if (pump(1) == 0 && tsl_clock().is_fake()) tsl_clock().sleep_ms(25);
    };
    if (!barrier_) {
        while (!timed_out()) {
            if (stop && stop()) return {true, {}};
            // A connection the application ended is settled once every event
            // it was sent has been answered.
            if (!connected())
                return {counters_.done_processing >= counters_.events_sent, "display: " + display_pending()};
            // At least as many, not exactly as many: the application also reports events it queued
            // itself, so 4 events sent may be met by 5 reports.
            const bool answered = screen_->queued() == 0 && counters_.done_processing >= counters_.events_sent;
            // The value 1 stands for "not settled yet" and skips the look at the socket while
            // events are still unanswered.
            const int waiting = answered ? tsl_receive_waiting(&endpoint_) : 1;
            // Every event is answered and nothing waits: settled once the
            // quiet period passes with nothing arriving. The wait ends the
            // moment bytes come.
            if (answered && waiting == 0 && tsl_select(&endpoint_, 1, 0, kSettleQuietMs * 1000) == 0) return {true, {}};
            if (pump() == 0 && tsl_clock().is_fake()) tsl_clock().sleep_ms(25);
        }
        return {false, "display: " + display_pending()};
    }
    while (!timed_out()) {
        drain();
        if (stop && stop()) return {true, {}};
        if (!connected())
            return {counters_.done_processing >= counters_.events_sent, "display: " + display_pending()};
        // Compared again after the answer. If the count went from 40 to 42 in between, the display
        // sent two packets the answer may not cover, so another round is needed.
        const uint64_t sent = packets_sent_;
        if (!barrier_->ask()) return {false, "the application could not be asked; display: " + display_pending()};
        // Lets the barrier's answer end a wait for packets at once. Otherwise the answer would go
        // unnoticed until the read gave up by itself.
        WakeOn wake(*this, barrier_->answer_fd());
        while (!barrier_->answered()) {
            if (stop && stop()) return {true, {}};
            // A connection the application ends while asked is settled as
            // above.
            if (!connected())
                return {counters_.done_processing >= counters_.events_sent, "display: " + display_pending()};
            // An application whose barrier went away will not answer.
            if (barrier_->lost())
                return {false, "the application's barrier can no longer be asked; display: " + display_pending()};
            if (timed_out()) {
                return {false, "no answer from the application's barrier; display: " + display_pending() +
                                   "; application: " + barrier_->pending()};
            }
            wait_step();
        }
        // The application's bytes written before its answer, which the
        // answer may have overtaken.
        while (connected() && endpoint_.bytes_read < barrier_->written()) {
            if (timed_out()) {
                return {false, "the application's last " + std::to_string(barrier_->written() - endpoint_.bytes_read) +
                                       " bytes never came; display: " + display_pending()};
            }
            wait_step();
        }
        // Those last bytes may hold requests that make the display reply or queue events, so they
        // are handled before the round is judged.
        drain();
        if (packets_sent_ == sent && screen_->queued() == 0) return {true, {}};
    }
    return {false, "the display kept answering new work; display: " + display_pending() +
                       "; application: " + barrier_->pending()};
}

// The window is looked up again after the wait, so the result is the window as it is now, or
// NULL_WIN if the title never appeared in time.
WINDOW Display::wait_window(const std::string& title, int64_t timeout_ms) {
    pump_until([&] { return screen_->find_window(title) != NULL_WIN; }, timeout_ms);
    return screen_->find_window(title);
}

// Owns the packet for the length of the call and passes it on by type. What it records first, the
// stream position and the wire size, is used later by send and by the transcript.
void Display::handle(TSL_PACKET* p) {
    tsl::Packet owned(p);
    // The stream position where this packet ends: bytes read from the socket less those still
    // unread in the buffer. With 500 read, a fill index of 200 and a read index of 50, 150 are
    // unread and the packet ended at 350. send compares this with what had arrived at the last
    // reply.
    handling_end_ = endpoint_.bytes_read - (endpoint_.fill_index - endpoint_.read_index);
    // What the packet took on the wire (its share of a frame it shared).
    const uint32_t frame = endpoint_.last_packet_bytes;
    counters_.bytes_received += frame;
    if (tsl_frame_size(&endpoint_, p) > TSL_BATCH_MAX)
        violation("a frame of " + std::to_string(tsl_frame_size(&endpoint_, p)) + " bytes exceeds the batch size");
    // The packet's own line is the first one its handling writes.
    const size_t line = transcript_.size();
    // Adds the size when handle returns, by whichever branch. Doing it at the end is necessary
    // because the line does not exist yet, and the index is needed because handling may add more
    // lines after it.
    struct Sized {
        Display& d;
        size_t line;
        uint32_t frame;
        ~Sized() {
            if (d.options_.transcript_sizes && line < d.transcript_.size())
                d.transcript_[line] += " [" + std::to_string(frame) + "]";
        }
    } sized{*this, line, frame};
    switch (p->type) {
        case EXECUTE_PACKET: execute(p); break;
        case STATUS_PACKET:
            if (p->code == 1) {
                if (options_.keep_transcript) transcript_.push_back("< STATUS Done Processing");
                // Not checked against the events sent: events the application
                // queues itself (updates of its own windows) are answered too.
                ++counters_.done_processing;
            } else {
                const char* s = tsl_packet_get_string_in_place(p);
                status_text_ = s ? s : "";
                if (options_.keep_transcript) transcript_.push_back("< STATUS \"" + status_text_ + "\"");
            }
            break;
        case RETURN_PACKET: {
            // The file reply has its own flag, as send_file is waiting for it. When no transfer is
            // being opened, the code falls through to the ordinary check and is reported if
            // nothing is owed under it.
            if (p->code == FILE_REPLY_CODE && awaiting_file_reply_) {
                if (options_.keep_transcript) transcript_.push_back("< RETURN File Transfer");
                tsl_packet_get_long(p);  // the display task window record
                int32_t handle = tsl_packet_get_long(p);
                // A reply too short to hold the handle gives 0, which send_file takes as a
                // refusal.
                file_reply_ = tsl_packet_is_bad(p) ? 0 : handle;
                awaiting_file_reply_ = false;
                break;
            }
            if (options_.keep_transcript) transcript_.push_back("< RETURN " + event_name(p->code));
            // Counts replies still due under each code: events under their type, callbacks and
            // errors under their reply codes. A RETURN takes one off, and one that finds none left
            // is a violation.
            auto it = owed_returns_.find(p->code);
            if (it != owed_returns_.end() && it->second > 0) {
                --it->second;
                if (p->code < XVT_EVENT_COUNT) ++counters_.event_returns;
                const uint32_t id = uint32_t(tsl_packet_get_long(p));
                // Searches from the newest entry back, so with two equal events on one window the
                // later one is struck off first. await_events may be waiting for exactly that
                // entry.
                for (auto e = awaited_events_.rbegin(); e != awaited_events_.rend(); ++e)
                    if (e->type == p->code && e->id == id) {
                        // A reverse iterator's base lies one element behind the one it points at,
                        // so base() is taken from the next position to erase the entry that was
                        // found.
                        awaited_events_.erase(std::next(e).base());
                        break;
                    }
            } else {
                violation("a RETURN with code " + std::to_string(p->code) + " that no event of this display awaits");
            }
            break;
        }
        case USER_PACKET: handle_user(p); break;
        case FILE_PACKET: handle_file(p); break;
        case IMAGE_PACKET: handle_image(p); break;
        case TX_EVENT_PACKET:
            if (options_.keep_transcript) transcript_.push_back("< TX_EVENT");
            executor_->tx_event(p);
            break;
        default:
            if (options_.keep_transcript) transcript_.push_back("< PACKET " + std::to_string(p->type));
            violation("an unexpected packet of type " + std::to_string(p->type) + " code " + std::to_string(p->code));
    }
}

void Display::execute(TSL_PACKET* p) {
    ++counters_.executes;
    const char* name = options_.keep_transcript && p->code < TSL_REQUEST_COUNT ? tsl_request_name(p->code) : "?";
    if (options_.keep_transcript) transcript_.push_back(std::string("< EXECUTE ") + name);
    // A request the executor does not know is counted and noted but ends nothing; the session goes
    // on with the next packet.
    if (!executor_->run(p)) {
        ++counters_.unknown_requests;
        if (options_.keep_transcript)
            transcript_.push_back(std::string("  (not executed: no declaration of ") + name + ")");
    }
    // Replies held for windows that are gone now, ahead of anything later.
    executor_->sweep();
}

// The packet goes to the hook library's receiver when one was found at loading.
void Display::handle_user(TSL_PACKET* p) {
    ++counters_.user_packets;
    if (options_.keep_transcript) transcript_.push_back("< USER " + std::to_string(p->code));
    if (tavrin_receive_) tavrin_receive_(p, p->code);
}

// Files the application sends: written into the download folder under
// their base name only; anything else is refused (handle 0).
void Display::handle_file(TSL_PACKET* p) {
    if (options_.keep_transcript) transcript_.push_back("< FILE " + std::to_string(p->code));
    switch (p->code) {
        case 0: {
            tsl_packet_get_long(p);  // announced size
            const char* path = tsl_packet_get_string_in_place(p);
            files_announced_.push_back(path ? path : "");
            tsl_packet_get_short(p);  // synchronous flag
            // The second flag is read only when the first is not zero. send_file writes its flags
            // in the same order: a 1, another 1, then the text flag.
            bool text = tsl_packet_get_short(p) != 0 && tsl_packet_get_short(p) != 0;
            uint32_t handle = 0;
            // Only the last part of the path is kept, so /data/out/a.txt becomes a.txt and a path
            // ending in a slash becomes empty and is refused. A backslash does not separate
            // folders here, so a name containing one would be kept whole and is refused too.
            std::filesystem::path base = path ? std::filesystem::path(path).filename() : std::filesystem::path();
            std::string b = base.string();
            if (!tsl_packet_is_bad(p) && !options_.download_dir.empty() && !b.empty() && b != "." && b != ".." &&
                b.find('\\') == std::string::npos) {
                std::FILE* f = std::fopen((std::filesystem::path(options_.download_dir) / base).c_str(), "wb");
                if (f) {
                    handle = next_file_++;
                    incoming_[handle] = {f, text};
                }
            }
            // A reply goes out in each case, since the application waits for it. The handle is 0
            // unless the file was really opened.
            TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, FILE_REPLY_CODE);
            tsl_packet_put_long(r, int32_t(handle));
            send(r);
            break;
        }
        case 1: {
            uint32_t h = uint32_t(tsl_packet_get_long(p));
            auto it = incoming_.find(h);
            if (it == incoming_.end()) {
                violation("file data for a transfer that is not open");
                break;
            }
            // Text arrives as strings and binary data as counted bytes. The kind is fixed when the
            // transfer is opened, because the data packets do not say which they hold.
            if (it->second.text) {
                const char* s = tsl_packet_get_string_in_place(p);
                if (s) std::fwrite(s, 1, std::strlen(s), it->second.file);
            } else {
                int32_t n = 0;
                const uint8_t* b = tsl_packet_get_bytes(p, &n);
                if (b && n > 0) std::fwrite(b, 1, size_t(n), it->second.file);
            }
            break;
        }
        case 2: {
            auto it = incoming_.find(uint32_t(tsl_packet_get_long(p)));
            if (it == incoming_.end()) {
                violation("a file close for a transfer that is not open");
                break;
            }
            std::fclose(it->second.file);
            incoming_.erase(it);
            break;
        }
        // Code 3 is answered with a null string and starts no transfer.
        case 3: {
            TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, FILE_REPLY_CODE);
            tsl_packet_put_string(r, nullptr);
            send(r);
            break;
        }
        default: violation("a FILE packet of unknown code " + std::to_string(p->code));
    }
}

// ------------------------------------------------------------------ images

// IMAGE packets follow a draw request: an offer by checksum is answered
// from the picture cache, and the decoded picture lands on the draw that
// awaited it.
void Display::handle_image(TSL_PACKET* p) {
    if (options_.keep_transcript) transcript_.push_back("< IMAGE code " + std::to_string(p->code));
    switch (tsl_image_receive(&image_rx_, p)) {
        case TSL_IMAGE_STEP_BAD: violation("a malformed or out-of-order IMAGE packet"); break;
        case TSL_IMAGE_STEP_OFFER: {
            // Copied out now, because the receiver is reset before the picture is landed.
            uint32_t window = image_rx_.window;
            XVT_LIMAGE cached = cached_picture(image_rx_.checksum);
            TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, 0);
            // 0 tells the application that the picture is here already, 1 asks it to upload the
            // pixels. In the second case the receiver keeps its state for the packets that follow.
            tsl_packet_put_ushort(r, cached ? 0 : 1);
            send(r);
            if (cached) {
                tsl_image_receiver_reset(&image_rx_);
                ++counters_.images_cached;
                land_image(window, cached);
            }
            break;
        }
        case TSL_IMAGE_STEP_COMPLETE: {
            uint32_t window = image_rx_.window;
            XVT_LIMAGE image = tsl_image_receiver_take(&image_rx_);
            if (!image)
                violation("an image upload that does not decode");
            else
                land_image(window, image);
            break;
        }
        case TSL_IMAGE_STEP_PALETTE:
            // The pictures here are decoded to RGB; a colour table alone
            // changes nothing on them.
        case TSL_IMAGE_STEP_MORE: break;
    }
}

// Looks for a file named after the checksum in eight hex digits with a three-character extension:
// 0x1a2b matches 00001a2b.bmp or 00001A2B.BMP. The caller owns the picture returned. A missing
// folder gives null, like a missing file.
XVT_LIMAGE Display::cached_picture(uint32_t checksum) const {
    if (options_.cache_dir.empty()) return nullptr;
    char stem[16];
    std::snprintf(stem, sizeof stem, "%08x.", checksum);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(options_.cache_dir, ec)) {
        std::string name = entry.path().filename().string();
        // Eight digits, a dot and three more characters make 12. Links and anything else that is
        // not a regular file are passed over.
        if (name.size() != 12 || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        bool match = true;
        for (size_t i = 0; i < 9 && match; ++i) match = std::tolower(uint8_t(name[i])) == stem[i];
        if (!match) continue;
        XVT_LIMAGE image = xvt_limage_read_bmp(entry.path().c_str());
        // A file whose pixels do not give the checksum is not this picture.
        if (image && tsl_image_checksum(image) == checksum) return image;
        if (image) xvt_limage_destroy(image);
    }
    return nullptr;
}

// The picture of an upload for the application's window: it answers the
// first draw that awaited it; one that nobody awaited is a violation.
void Display::land_image(uint32_t window_id, XVT_LIMAGE image) {
    auto it = std::find_if(pending_draws_.begin(), pending_draws_.end(),
                           [&](const PendingDraw& d) { return d.window == window_id; });
    if (it == pending_draws_.end()) {
        violation("an image upload for window id " + std::to_string(window_id) + " that no draw awaits");
        xvt_limage_destroy(image);
        return;
    }
    // Copied before the entry is erased, as its image id and rectangles are still needed for the
    // draw.
    PendingDraw draw = *it;
    pending_draws_.erase(it);
    auto old = images_.find(draw.image);
    // An upload under an id already in use replaces the old picture, which has to be destroyed
    // first or it would be leaked.
    if (old != images_.end()) xvt_limage_destroy(old->second);
    images_[draw.image] = image;
    ++counters_.images;
    draw_image(draw.window, draw.image, draw.dest, draw.source, false);
}

XVT_LIMAGE Display::image(uint32_t image_id) const {
    auto it = images_.find(image_id);
    return it == images_.end() ? nullptr : it->second;
}

// When the pixels are still to come the draw is only put in the queue, and land_image calls this
// again with pixels_follow false once they are here. A window that has gone or a picture that is
// not held makes the draw a silent no-op.
void Display::draw_image(uint32_t window_id, uint32_t image_id, const std::optional<RCT>& dest,
                         const std::optional<RCT>& source, bool pixels_follow) {
    if (pixels_follow) {
        pending_draws_.push_back({window_id, image_id, dest, source});
        return;
    }
    WINDOW win = window_of(window_id);
    XVT_LIMAGE picture = image(image_id);
    if (!win || !picture) return;
    int16_t w = 0, h = 0;
    xvt_limage_get_dimensions(picture, &w, &h);
    // Every pixel is written below: the buffer is not cleared first.
    auto pixels = std::make_unique_for_overwrite<uint32_t[]>(size_t(std::max<int16_t>(w, 0)) *
                                                             size_t(std::max<int16_t>(h, 0)));
    for (int16_t y = 0; y < h; ++y)
        for (int16_t x = 0; x < w; ++x) pixels[size_t(y) * size_t(w) + size_t(x)] = xvt_limage_get_pixel(picture, x, y);
    screen_->draw_pixels(win, pixels.get(), w, h, dest ? &*dest : nullptr, source ? &*source : nullptr);
}

// ------------------------------------------------- packets the display starts

bool Display::send_options(int32_t value) {
    TSL_PACKET* p = tsl_packet_new(OPTIONS_PACKET, 1);
    tsl_packet_put_long(p, value);
    return send(p);
}

// The error code is sent in two parts, the high 16 bits as a long and the low 16 as a short:
// 0x00030007 goes out as 3 and 7. One reply is then owed under ERROR_REPLY_CODE, but only if the
// send worked.
bool Display::send_error(uint16_t number, uint32_t window_id, int16_t severity, uint32_t code,
                         const std::string& function, const std::string& file, int32_t line) {
    TSL_PACKET* p = tsl_packet_new(ERROR_PACKET, number);
    tsl_packet_put_long(p, int32_t(window_id));
    tsl_packet_put_short(p, severity);
    tsl_packet_put_long(p, int32_t(code >> 16));
    tsl_packet_put_short(p, int16_t(code & 0xFFFF));
    tsl_packet_put_string(p, function.c_str());
    tsl_packet_put_string(p, file.c_str());
    tsl_packet_put_long(p, line);
    if (!send(p)) return false;
    ++owed_returns_[ERROR_REPLY_CODE];
    return true;
}

bool Display::send_callback(TSL_PACKET* packet) {
    if (!packet) return false;
    // Read before sending, because send gives the packet away.
    uint16_t code = packet->code;
    if (!send(packet)) return false;
    if (callback_answered(code)) ++owed_returns_[code];
    return true;
}

// Offers the file, waits for the application's handle, then sends chunks and a close. It pumps
// while it waits, so other requests are handled during the call. True means the close was sent,
// not that the application stored the file.
bool Display::send_file(const std::string& path, bool text) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    TSL_PACKET* open = tsl_packet_new(FILE_PACKET, 0);
    tsl_packet_put_long(open, ec ? 0 : int32_t(size));
    tsl_packet_put_string(open, std::filesystem::path(path).filename().c_str());
    tsl_packet_put_short(open, 1);
    tsl_packet_put_short(open, 1);
    tsl_packet_put_short(open, text ? 1 : 0);
    // Cleared before the offer leaves, so the handle of an earlier transfer cannot be taken for
    // this one's.
    file_reply_.reset();
    awaiting_file_reply_ = true;
    bool ok = send(open) && pump_until([&] { return file_reply_.has_value(); }, options_.settle_timeout_ms);
    awaiting_file_reply_ = false;
    int32_t handle = file_reply_.value_or(0);
    if (!ok || handle == 0) {
        std::fclose(f);
        return false;
    }
    // One byte more than a chunk leaves room for the terminating zero that a full chunk of text
    // needs.
    char chunk[FILE_CHUNK + 1];
    for (;;) {
        size_t n = std::fread(chunk, 1, FILE_CHUNK, f);
        if (n > 0) {
            TSL_PACKET* data = tsl_packet_new(FILE_PACKET, 1);
            tsl_packet_put_long(data, handle);
            if (text) {
                chunk[n] = 0;
                tsl_packet_put_string(data, chunk);
            } else {
                tsl_packet_put_bytes(data, chunk, int16_t(n));
            }
            if (!send(data)) break;
        }
        // A short read marks the end of the file. A file of exactly 1023 bytes takes two passes:
        // the first sends the full chunk, the second reads 0 bytes and sends only the close.
        if (n < FILE_CHUNK) {
            TSL_PACKET* close = tsl_packet_new(FILE_PACKET, 2);
            tsl_packet_put_long(close, handle);
            ok = send(close);
            std::fclose(f);
            if (ok) ++counters_.files_sent;
            return ok;
        }
    }
    std::fclose(f);
    return false;
}

// ------------------------------------------------------------------ events

void Display::forward_event(WINDOW win, const EVENT& ev) {
    // The application makes E_CREATE for itself when it creates a window.
    if (ev.type == E_CREATE) return;
    send_event_of(win, ev);
}

// Reports a dialog's creation explicitly, since forward_event drops E_CREATE.
void Display::forward_create(WINDOW dialog) {
    EVENT ev{};
    ev.type = E_CREATE;
    send_event_of(dialog, ev);
}

// Sends an event with the application's own id and handler for the window, followed by the
// window's outer rectangle and the ids of the focus windows. A window the application has no id
// for is skipped. Only events that really left are counted and booked as owed.
void Display::send_event_of(WINDOW win, const EVENT& ev) {
    auto it = window_ids_.find(win);
    if (it == window_ids_.end()) return;
    const AppWindow& w = windows_[it->second];
    WindowIds ids(*this);
    TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, uint16_t(ev.type));
    tsl_packet_put_short(p, 0);  // a reply is wanted where the rules give one
    tsl_packet_put_long(p, int32_t(it->second));
    tsl_packet_put_raw_word(p, w.handler);
    tsl_put_event(p, &ev, &ids);
    tsl_packet_put_short(p, 1);
    RCT outer = screen_->outer_rect(win);
    tsl_put_rect(p, &outer);
    tsl_packet_put_long(p, int32_t(app_id(screen_->focus_top())));
    tsl_packet_put_long(p, int32_t(app_id(screen_->focus())));
    if (send(p)) {
        ++counters_.events_sent;
        if (!event_unanswered(ev.type)) ++owed_returns_[ev.type];
        // Destruction and focus come while the application's request waits
        // with these events allowed: it handles them in that wait.
        const bool dispatched_in_wait = (uint32_t(executing_mask_) >> unsigned(ev.type)) & 1u;
        // Bit n of the mask stands for event type n. Such an event is also put on the awaited
        // list, with a rising serial, so that await_events can hold the reply to the running
        // request until the application has dealt with it.
        if (dispatched_in_wait && (ev.type == E_DESTROY || ev.type == E_FOCUS))
            awaited_events_.push_back({next_awaited_++, ev.type, it->second});
    }
}

// Waits until no awaited event with a serial of since or later is left, the connection ends or the
// settle timeout passes. Entries older than since belong to an outer wait and are not touched.
void Display::await_events(uint64_t since) {
    auto pending = [&] {
        for (const AwaitedEvent& e : awaited_events_)
            if (e.serial >= since) return true;
        return false;
    };
    if (!pending()) return;
    const int32_t mask = executing_mask_;
    // Requests handled in this wait may cause more destroy or focus events. With the mask at 0
    // they do not join the awaited list and so cannot prolong the wait.
    executing_mask_ = 0;  // what the display does meanwhile is its own
    int64_t deadline = tsl_clock().now_ms() + options_.settle_timeout_ms;
    while (pending() && connected() && tsl_clock().now_ms() < deadline)
        if (pump(1) == 0 && tsl_clock().is_fake()) tsl_clock().sleep_ms(25);
    executing_mask_ = mask;
    // Whatever was not answered in time is dropped from this list only. The reply stays owed in
    // owed_returns_, so a late RETURN is still accepted.
    std::erase_if(awaited_events_, [&](const AwaitedEvent& e) { return e.serial >= since; });
}

// Gives 0 for no window and for a window the application does not know, which is how the event's
// focus fields say "none".
uint32_t Display::app_id(WINDOW win) const {
    auto it = window_ids_.find(win);
    return it == window_ids_.end() ? 0 : it->first == NULL_WIN ? 0 : it->second;
}

// A window's entry can outlive the window, so the alive flag is checked as well and a dead one
// gives NULL_WIN.
WINDOW Display::window_of(uint32_t id) const {
    auto it = windows_.find(id);
    return it == windows_.end() || !it->second.alive ? NULL_WIN : it->second.win;
}

// --------------------------------------------------------------- checking

void Display::violation(const std::string& what) {
    violations_.push_back({what});
    if (options_.keep_transcript) transcript_.push_back("! " + what);
}

void Display::note(const std::string& line) { transcript_.push_back("# " + line); }

bool Display::write_transcript(const std::string& path) const {
    std::ofstream out(path);
    for (const std::string& l : transcript_) out << l << "\n";
    return bool(out);
}

// ----------------------------------------------------------- raw traffic

bool Display::send_raw(const void* data, size_t n) {
    if (!connected()) return false;
    if (options_.keep_transcript) transcript_.push_back("> RAW " + std::to_string(n) + " bytes");
    return ::send(endpoint_.socket, data, n, MSG_NOSIGNAL) == ssize_t(n);
}

// Builds the frame the endpoint would send now, without sending it, and leaves the packet with the
// caller. The extra 256 bytes are room for what framing adds, and the result is cut to the real
// size.
std::vector<uint8_t> Display::frame_bytes(const TSL_PACKET* packet) {
    std::vector<uint8_t> out(size_t(packet->length) + 256);
    uint32_t n = tsl_build_frame(&endpoint_, packet, out.data(), uint32_t(out.size()));
    out.resize(n);
    return out;
}

// Ends only the sending direction: the application sees the end of the stream, while its remaining
// packets can still be read here.
void Display::shut_write() {
    if (connected()) shutdown(endpoint_.socket, SHUT_WR);
}

// For a packet the caller has built. It is counted, so settling waits for its Done Processing, but
// no RETURN is booked as owed for it.
bool Display::send_event(TSL_PACKET* packet) {
    bool ok = send(packet);
    if (ok) ++counters_.events_sent;
    return ok;
}

uint32_t Display::handler_token(WINDOW win) const {
    auto id = window_ids_.find(win);
    if (id == window_ids_.end()) return 0;
    auto w = windows_.find(id->second);
    return w == windows_.end() ? 0 : w->second.handler;
}

// -------------------------------------------- what a person sees and does

std::vector<std::string> Display::shown_texts(WINDOW win) const { return shown_texts(win, 0, 1 << 15); }

// Gives the texts whose start lies from left up to but not including right, without trailing
// blanks. With red set, only those drawn in pure red or on it are kept; the colour's top byte is
// ignored, so 0x01FF0000 counts as red.
std::vector<std::string> Display::shown_texts(WINDOW win, int left, int right, bool red) const {
    std::vector<std::string> out;
    auto is_red = [](COLOR c) { return (c & 0x00FFFFFF) == 0x00FF0000; };
    for (const Executor::DrawnText& t : executor_->texts(win)) {
        // Rows are padded with blanks; an empty row shows nothing.
        std::string text = t.text.substr(0, t.text.find_last_not_of(' ') + 1);
        if (text.empty() || t.x < left || t.x >= right) continue;
        if (!red || is_red(t.fore) || is_red(t.back)) out.push_back(text);
    }
    return out;
}

// Finds the first text that equals the one asked for once trailing blanks are cut, and gives a
// point 3 above and 2 to the right of where it was drawn: a text at x 40, y 100 is pressed at 42,
// 97.
std::optional<PNT> Display::text_point(WINDOW win, const std::string& text, int left, int right) const {
    for (const Executor::DrawnText& t : executor_->texts(win))
        if (t.text.substr(0, t.text.find_last_not_of(' ') + 1) == text && t.x >= left && t.x < right)
            return PNT{int16_t(t.y - 3), int16_t(t.x + 2)};
    return std::nullopt;
}

std::optional<int> Display::text_size(WINDOW win, const std::string& text) const {
    for (const Executor::DrawnText& t : executor_->texts(win))
        if (t.text.substr(0, t.text.find_last_not_of(' ') + 1) == text) return t.size;
    return std::nullopt;
}

// True means the text was found and the press and release were queued on the screen. They reach
// the application when the screen is next dispatched, for instance by pump.
bool Display::click_text(WINDOW win, const std::string& text, bool control) {
    std::optional<PNT> at = text_point(win, text);
    if (!at) return false;
    for (int16_t type : {E_MOUSE_DOWN, E_MOUSE_UP}) {
        EVENT ev{};
        ev.type = type;
        ev.v.mouse.where = *at;
        ev.v.mouse.control = control;
        screen_->post(win, ev);
    }
    return true;
}

bool Display::double_click_text(WINDOW win, const std::string& text, int left, int right) {
    std::optional<PNT> at = text_point(win, text, left, right);
    // A row of columns is found by its first column too (a player's name).
    for (const Executor::DrawnText& t : executor_->texts(win)) {
        // An exact match wins, so the loop ends at once if there was one. It also ends at the
        // first prefix match, which is therefore the one used.
        if (at || text.empty()) break;
        if (t.x < left || t.x >= right) continue;
        // The blank after the prefix keeps the match to a whole first column: "Ann" finds the row
        // "Ann   12" but not "Anna  12".
        if (t.text.size() > text.size() && t.text.compare(0, text.size(), text) == 0 && t.text[text.size()] == ' ')
            at = PNT{int16_t(t.y - 3), int16_t(t.x + 2)};
    }
    if (!at) return false;
    // A double click is a full first click followed by E_MOUSE_DBL in place of the second press,
    // and then its release.
    for (int16_t type : {E_MOUSE_DOWN, E_MOUSE_UP, E_MOUSE_DBL, E_MOUSE_UP}) {
        EVENT ev{};
        ev.type = type;
        ev.v.mouse.where = *at;
        screen_->post(win, ev);
    }
    return true;
}

void Display::drag(WINDOW win, PNT from, PNT to) {
    // The press, a first move within the row, the move out that starts the
    // drag, a move over the target and the release there.
    const PNT steps[] = {from, PNT{int16_t(from.v + 2), from.h}, to, PNT{to.v, int16_t(to.h + 1)}, to};
    const int16_t types[] = {E_MOUSE_DOWN, E_MOUSE_MOVE, E_MOUSE_MOVE, E_MOUSE_MOVE, E_MOUSE_UP};
    for (int i = 0; i < 5; ++i) {
        EVENT ev{};
        ev.type = types[i];
        ev.v.mouse.where = steps[i];
        screen_->post(win, ev);
    }
}

}  // namespace dsp
