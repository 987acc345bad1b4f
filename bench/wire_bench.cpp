// Tessel on the wire beside X11, in one run over loopback TCP:
//  - awaited round trip: the synchronisation request ("Image return",
//    which the display answers once it has carried out everything before
//    it) sent and its reply read each time, against X11's GetInputFocus; a
//    window's title, which this bench once asked, is now answered by the
//    application side itself;
//  - no-reply throughput: xvt_dwin_draw_rect against X11's rectangle, 1000 a
//    batch closed by one round trip, so each batch has been executed: with
//    hollow pen and brush on Tessel's side and into an unmapped window on
//    X11's (both skip the pixels), and drawn (filled and outlined on both
//    sides: Tessel's rectangle is both, X11 sends PolyFillRectangle and
//    PolyRectangle for each);
//  - `make run`'s whole session, timed on its own: no X11 session does the
//    same work, so it has no reference and no ratio.
// Tessel in full, compact and encrypted framing, the display stand-in in its
// own process; X11 is an Xvfb this run starts and stops, reached directly and
// through an ssh tunnel on loopback (what a user who wants the display
// encrypted runs), the reference of the encrypted rows. Each figure is
// measured in rounds (WIRE_BENCH_ROUNDS, at least 5) in which Tessel and X11
// take turns, so load on the machine hits both alike; the tables give min,
// median and max over the rounds and the ratio of the medians. The run fails
// (exit 1) when a reference could not be measured, when a row failed, or
// when a figure cannot be true: each round also measures loopback itself
// (loopback_floor.h), and a round trip shorter than a bare echo's, or a
// rate whose bytes on the wire exceed loopback's stream, is refused, the
// row marked IMPOSSIBLE. WIRE_BENCH_SESSIONS=0
// leaves the session out. Then the end-to-end scenario's traffic: requests,
// awaited round trips and bytes each way, to compare over time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/loopback_floor.h"
#include "bench/ssh_tunnel.h"
#include "bench/wire_session.h"
#include "programs/display/idle_barrier.h"
#include "tests/e2e/mini_app.h"

#ifdef WIRE_BENCH_XCB
#include <xcb/xcb.h>
#endif

namespace {

using wire_bench::Framing;
using wire_bench::TesselSession;

constexpr int kBatch = 1000;
const Framing kFramings[] = {{false, false},
                             {true, false},
                             {false, true},
                             {true, true},
                             {false, true, TSL_CIPHER_XCHACHA20_POLY1305}};

// Times of one figure: who -> one value per round.
using Samples = std::map<std::string, std::vector<double>>;
Samples g_round_trip_us, g_no_reply_per_s, g_drawn_per_s, g_session_ms;
// Bytes on the wire of one no-reply request (both no-reply figures), and
// loopback's stream in bytes a second.
Samples g_no_reply_bytes, g_drawn_bytes, g_stream_bytes_per_s;
// Rows that failed or were skipped, with why; figures refused as untrue.
std::vector<std::string> g_failed_rows, g_impossible;
const char* const kEcho = "loopback echo";
wire_bench::SshTunnel g_tunnel;

// ------------------------------------------------------------------ X11

#ifdef WIRE_BENCH_XCB
// An Xvfb: killed when stopped, and by the kernel should the run die first.
class XServer {
public:
    bool start() {
        // A display whose TCP port is free here: Xvfb picks its number by
        // the lock files alone, and one whose port another server holds
        // would leave this run's clients talking to that server.
        int number = -1;
        for (int n = 40; n < 200 && number < 0; ++n) {
            char lock[32];
            std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", n);
            if (::access(lock, F_OK) == 0) continue;
            int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_ANY);
            a.sin_port = htons(uint16_t(6000 + n));
            if (::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) number = n;
            ::close(probe);
        }
        if (number < 0) return false;
        char display[16];
        std::snprintf(display, sizeof display, ":%d", number);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(fds[1], 3);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execlp("Xvfb", "Xvfb", display, "-displayfd", "3", "-listen", "tcp", "-ac", "-screen", "0", "1024x768x24",
                     "-nolisten", "unix", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(fds[1]);
        char buf[16] = {};
        pollfd pf{fds[0], POLLIN, 0};
        ssize_t n = ::poll(&pf, 1, 30000) == 1 ? ::read(fds[0], buf, sizeof buf - 1) : -1;
        ::close(fds[0]);
        if (n <= 0) {
            stop();
            return false;
        }
        display_ = std::atoi(buf);
        return true;
    }
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    ~XServer() { stop(); }
    std::string address() const { return "127.0.0.1:" + std::to_string(display_); }
    int port() const { return 6000 + display_; }

private:
    pid_t pid_ = -1;
    int display_ = -1;
};

XServer g_xserver;

// Where an X11 row's client connects: the Xvfb itself, or the tunnel to it.
std::string x11_address(bool through_ssh) { return through_ssh ? g_tunnel.address() : g_xserver.address(); }

struct XClient {
    xcb_connection_t* c = nullptr;
    xcb_window_t win = 0;
    xcb_gcontext_t gc = 0, fill_gc = 0;
    // Xvfb now and then refuses a connection made right after another
    // closed: a few tries before giving up.
    bool open(const std::string& address, bool mapped = true) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (c) xcb_disconnect(c);
            c = xcb_connect(address.c_str(), nullptr);
            if (c && !xcb_connection_has_error(c)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!c || xcb_connection_has_error(c)) return false;
        xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        win = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, win, s->root, 20, 20, 400, 600, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          s->root_visual, 0, nullptr);
        if (mapped) xcb_map_window(c, win);
        gc = xcb_generate_id(c);
        uint32_t black[] = {s->black_pixel};
        xcb_create_gc(c, gc, win, XCB_GC_FOREGROUND, black);
        fill_gc = xcb_generate_id(c);
        uint32_t white[] = {s->white_pixel};
        xcb_create_gc(c, fill_gc, win, XCB_GC_FOREGROUND, white);
        sync();
        return !xcb_connection_has_error(c);
    }
    void sync() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }
    ~XClient() {
        if (c) xcb_disconnect(c);
    }
};

void BM_X11RoundTrip(benchmark::State& state, bool through_ssh) {
    XClient x;
    if (!x.open(x11_address(through_ssh))) return state.SkipWithError("no X server");
    for (auto _ : state) x.sync();
    // GetInputFocus: a 4-byte request, a 32-byte reply.
    state.counters["wire_bytes_per_item"] = 36;
}

// drawn: into a mapped window, filled and outlined as Tessel's rectangle
// is; else the outline into an unmapped window, which the server clips
// away, so only the protocol and the request's dispatch are measured.
void BM_X11NoReply(benchmark::State& state, bool through_ssh, bool drawn) {
    XClient x;
    if (!x.open(x11_address(through_ssh), drawn)) return state.SkipWithError("no X server");
    // Tessel's RCT{10, 10, 60, 50}: 50 x 40 pixels, the outline inside.
    xcb_rectangle_t area{10, 10, 50, 40}, outline{10, 10, 49, 39};
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            if (drawn) xcb_poly_fill_rectangle(x.c, x.win, x.fill_gc, 1, &area);
            xcb_poly_rectangle(x.c, x.win, x.gc, 1, &outline);
        }
        x.sync();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // PolyRectangle and PolyFillRectangle of one rectangle: 20 bytes each.
    state.counters["wire_bytes_per_item"] = drawn ? 40 : 20;
}

#endif

// --------------------------------------------------------------- Tessel

// Each iteration sends the request and reads its reply: a round trip the
// connection knows the answer of without asking is no round trip.
void BM_TesselRoundTrip(benchmark::State& state, Framing f) {
    TesselSession s(f);
    if (!s.start()) return state.SkipWithError(s.error().c_str());
    const uint64_t out = s.bytes_written(), in = s.bytes_read();
    for (auto _ : state)
        if (!s.round_trip()) return state.SkipWithError("no request crossed the wire, or no reply came");
    if (state.iterations())
        state.counters["wire_bytes_per_item"] =
            double(s.bytes_written() - out + s.bytes_read() - in) / double(state.iterations());
}

// drawn: with a solid pen and brush (filled and outlined); else with hollow
// ones, which leave no pixel, so only the protocol and the request's
// execution on the display are measured.
void BM_TesselNoReply(benchmark::State& state, Framing f, bool drawn) {
    TesselSession s(f);
    if (!s.start()) return state.SkipWithError(s.error().c_str());
    CPEN pen{1, drawn ? PAT_SOLID : PAT_HOLLOW, P_SOLID, COLOR_BLACK};
    CBRUSH brush{drawn ? PAT_SOLID : PAT_HOLLOW, COLOR_WHITE};
    xvt_dwin_set_cpen(s.window(), &pen);
    xvt_dwin_set_cbrush(s.window(), &brush);
    RCT r{10, 10, 60, 50};
    if (!s.sync()) return state.SkipWithError("reply lost");
    const uint64_t out = s.bytes_written();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) xvt_dwin_draw_rect(s.window(), &r);
        if (!s.sync()) return state.SkipWithError("reply lost");
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    if (state.iterations())
        state.counters["wire_bytes_per_item"] = double(s.bytes_written() - out) / double(state.iterations() * kBatch);
}

// ------------------------------------------------------------ loopback

// A bare echo of a small message between two processes: the floor under
// every round trip of this run.
void BM_LoopbackEcho(benchmark::State& state) {
    wire_bench::LoopbackPeer peer(wire_bench::LoopbackPeer::kEcho);
    if (!peer.start()) return state.SkipWithError("no loopback echo");
    for (auto _ : state)
        if (!peer.round_trip()) return state.SkipWithError("echo lost");
    state.counters["wire_bytes_per_item"] = 2 * wire_bench::LoopbackPeer::kEchoBytes;
}

// Large writes read and dropped by another process: the most bytes a
// second this run's loopback carries.
void BM_LoopbackStream(benchmark::State& state) {
    wire_bench::LoopbackPeer peer(wire_bench::LoopbackPeer::kSink);
    if (!peer.start()) return state.SkipWithError("no loopback sink");
    for (auto _ : state)
        if (!peer.batch()) return state.SkipWithError("sink lost");
    state.SetBytesProcessed(int64_t(state.iterations() * wire_bench::LoopbackPeer::kSinkBatch));
}

// ------------------------------------------------------- the sessions

// `make run`'s session, as the script runs it, from the bench's own build.
bool tessel_session() {
    std::string cmd = "bash '" WIRE_BENCH_SOURCE_DIR "/scripts/run-session' '" WIRE_BENCH_BUILD_DIR "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

template <class F>
double timed_ms(F&& run, bool& ok) {
    auto t0 = std::chrono::steady_clock::now();
    ok = run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Rounds of `make run`'s session.
bool run_sessions(int rounds) {
    bool all_ok = true;
    for (int r = 0; r < rounds; ++r) {
        bool ok = false;
        const double ms = timed_ms(tessel_session, ok);
        if (ok) {
            g_session_ms["make run"].push_back(ms);
        } else {
            std::fprintf(stderr, "wire bench: make run's session failed in round %d\n", r + 1);
            all_ok = false;
        }
    }
    return all_ok;
}

// ---------------------------------------------------------- the tables

// Collects every round's figure under its figure and who.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            std::string name = r.benchmark_name();
            if (r.error_occurred) {
                g_failed_rows.push_back(name + ": " + r.error_message);
                continue;
            }
            std::string who = name.substr(name.find('/') + 1);
            who = who.substr(0, who.find('/'));
            if (name.rfind("RoundTrip/", 0) == 0)
                g_round_trip_us[who].push_back(r.GetAdjustedRealTime() * 1e6 /
                                               benchmark::GetTimeUnitMultiplier(r.time_unit));
            auto bytes = r.counters.find("bytes_per_second");
            if (name.rfind("Stream/", 0) == 0 && bytes != r.counters.end())
                g_stream_bytes_per_s[who].push_back(bytes->second);
            auto it = r.counters.find("items_per_second");
            if (it == r.counters.end()) continue;
            auto per = r.counters.find("wire_bytes_per_item");
            const double item_bytes = per == r.counters.end() ? 0 : double(per->second);
            if (name.rfind("NoReply/", 0) == 0) {
                g_no_reply_per_s[who].push_back(it->second);
                g_no_reply_bytes[who].push_back(item_bytes);
            }
            if (name.rfind("NoReplyDrawn/", 0) == 0) {
                g_drawn_per_s[who].push_back(it->second);
                g_drawn_bytes[who].push_back(item_bytes);
            }
        }
    }
};

struct Spread {
    double min = 0, median = 0, max = 0;
    size_t n = 0;
};
Spread spread(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.n = v.size();
    s.min = v.front();
    s.max = v.back();
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    return s;
}

const char* const kSsh = "X11 through ssh";

// What each row measures.
std::string row_note(const std::string& who) {
    if (who == kSsh) return "the same X11 client through ssh's port forwarding, cipher " + g_tunnel.cipher();
    if (who == "encrypted full")
        return std::string("every frame sealed and opened (") + wire_bench::cipher_name(kFramings[2]) +
               ", as the handshake agrees it here; counted nonces), the requests queued between two waits sealed "
               "together, as many a frame as a batch holds; key set up front, no logon";
    if (who == kEcho)
        return "32 bytes there and back between two processes, nothing done with them: no round trip is shorter";
    if (who == "encrypted compact")
        return "compact asked, but encrypted frames have one format: the same framing as the row above";
    if (who == "encrypted fallback")
        return "the same, under XChaCha20-Poly1305: what a peer without AES instructions gets";
    return "";
}

// The aims of one figure: the ratio of medians Tessel must reach (>= for
// rates, <= for times; 0: none) against X11 in the clear, and for the
// encrypted rows against X11 in the clear (the fallback cipher's row its
// own) and X11 through ssh.
struct Aims {
    double plain = 0, encrypted = 0, encrypted_ssh = 0, fallback = 0;
};

// "0.83 <=1.0 met" or empty, for one ratio against one reference.
std::string verdict(const Spread& t, const Spread& ref, bool lower, double want) {
    if (!ref.n) return "";
    const double q = t.median / ref.median;
    char out[48];
    if (want > 0)
        std::snprintf(out, sizeof out, "%5.2f %s%.1f %s", q, lower ? "<=" : ">=", want,
                      (lower ? q <= want : q >= want) ? "met" : "NOT MET");
    else
        std::snprintf(out, sizeof out, "%5.2f", q);
    return out;
}

// Why a row's figure cannot be true ("" when it can).
using Untrue = std::function<std::string(const std::string& who, const Spread& figure)>;

// A round trip shorter than the shortest the run's loopback made.
std::string below_echo(const std::string& who, const Spread& t) {
    if (who == kEcho) return "";
    auto echo = g_round_trip_us.find(kEcho);
    if (echo == g_round_trip_us.end() || echo->second.empty()) return "no loopback echo to compare with";
    const Spread e = spread(echo->second);
    if (t.median >= e.min) return "";
    char out[96];
    std::snprintf(out, sizeof out, "%.2f us is below loopback's bare echo (%.2f us at best)", t.median, e.min);
    return out;
}

// A rate whose bytes on the wire exceed what the run's loopback carried at
// best, or that moved no bytes.
Untrue beyond_stream(const Samples& bytes) {
    return [&bytes](const std::string& who, const Spread& t) -> std::string {
        auto b = bytes.find(who);
        const double per = b == bytes.end() ? 0 : spread(b->second).median;
        if (per <= 0) return "no bytes on the wire were counted";
        auto st = g_stream_bytes_per_s.find("loopback");
        if (st == g_stream_bytes_per_s.end() || st->second.empty()) return "no loopback stream to compare with";
        const double most = spread(st->second).max;
        if (t.median * per <= most) return "";
        char out[128];
        std::snprintf(out, sizeof out, "%.0f a second of %.1f bytes each is beyond loopback's %.0f MB/s", t.median,
                      per, most / 1e6);
        return out;
    };
}

void print_figure(const char* title, const char* unit, const Samples& samples, bool lower, Aims aims,
                  const std::vector<std::string>& rows, const Untrue& untrue) {
    std::printf("\n%s (%s; min / median / max over the rounds; ratio of medians to X11 and to X11 through ssh)\n",
                title, unit);
    std::printf("  %-20s %12s %12s %12s %4s  %-20s %-20s\n", "", "min", "median", "max", "n", "to X11", "to ssh");
    auto reference = [&](const std::string& who) {
        auto it = samples.find(who);
        return spread(it == samples.end() ? std::vector<double>{} : it->second);
    };
    const Spread x = reference("X11"), ssh = reference(kSsh);
    for (const std::string& who : rows) {
        auto it = samples.find(who);
        if (it == samples.end() || it->second.empty()) {
            std::printf("  %-20s %12s\n", who.c_str(), "not measured");
            continue;
        }
        const Spread t = spread(it->second);
        if (const std::string why = untrue(who, t); !why.empty()) {
            std::printf("  %-20s %12.1f %12.1f %12.1f %4zu  IMPOSSIBLE: %s\n", who.c_str(), t.min, t.median, t.max, t.n,
                        why.c_str());
            g_impossible.push_back(std::string(title) + ", " + who + ": " + why);
            continue;
        }
        std::string to_x11, to_ssh;
        if (who == kSsh) {
            to_x11 = verdict(t, x, lower, 0);
        } else if (who.rfind("encrypted", 0) == 0) {
            to_x11 = verdict(t, x, lower, who == "encrypted fallback" ? aims.fallback : aims.encrypted);
            to_ssh = verdict(t, ssh, lower, aims.encrypted_ssh);
        } else if (who != "X11" && who != kEcho) {
            to_x11 = verdict(t, x, lower, aims.plain);
        }
        std::printf("  %-20s %12.1f %12.1f %12.1f %4zu  %-20s %-20s\n", who.c_str(), t.min, t.median, t.max, t.n,
                    to_x11.c_str(), to_ssh.c_str());
    }
    for (const std::string& who : rows)
        if (!row_note(who).empty()) std::printf("    %s: %s\n", who.c_str(), row_note(who).c_str());
}

void print_tables() {
    const std::vector<std::string> wire = {"X11",          kSsh, "full", "compact", "encrypted full", "encrypted compact",
                                           "encrypted fallback"};
    std::vector<std::string> round_trips = wire;
    round_trips.insert(round_trips.begin(), kEcho);
    print_figure("Awaited round trip", "microseconds, lower is better", g_round_trip_us, true, {1.0, 0, 1.0},
                 round_trips, below_echo);
    print_figure("No-reply throughput, no pixels on either side", "requests a second", g_no_reply_per_s, false,
                 {1.0, 1.0, 1.0, 0.5}, wire, beyond_stream(g_no_reply_bytes));
    print_figure("No-reply throughput, filled and outlined", "requests a second", g_drawn_per_s, false, {1.0, 0, 0},
                 wire, beyond_stream(g_drawn_bytes));
    if (auto st = g_stream_bytes_per_s.find("loopback"); st != g_stream_bytes_per_s.end()) {
        const Spread m = spread(st->second);
        std::printf("\nLoopback's stream between two processes (MB a second; min / median / max over %zu rounds): "
                    "%.0f / %.0f / %.0f\n    no rate above may put more bytes on the wire than this\n",
                    m.n, m.min / 1e6, m.median / 1e6, m.max / 1e6);
    }
    if (g_session_ms.count("make run")) {
        const Spread m = spread(g_session_ms.at("make run"));
        std::printf("\nmake run's whole session (milliseconds; min / median / max over %zu rounds): %.0f / %.0f / %.0f\n"
                    "    the whole product (league work, autoplayed days, a game, reports) over one connection;\n"
                    "    no X11 session does the same work, so it is timed on its own, with no ratio\n",
                    m.n, m.min, m.median, m.max);
    }
}

// ------------------------------------------------- scenario traffic

// Relays one connection and counts the bytes each way; with capture set,
// also writes them to capture + ".to_application" and ".to_display" (the
// fuzz targets' seeds are taken from such captures).
struct Relay {
    uint64_t to_display = 0, to_application = 0;
    std::string capture;
    void run(int display_side, int app_side) {
        std::FILE* files[2] = {nullptr, nullptr};
        if (!capture.empty()) {
            files[0] = std::fopen((capture + ".to_application").c_str(), "wb");
            files[1] = std::fopen((capture + ".to_display").c_str(), "wb");
        }
        relay(display_side, app_side, files);
        for (std::FILE* f : files)
            if (f) std::fclose(f);
    }
    void relay(int display_side, int app_side, std::FILE* files[2]) {
        pollfd p[2] = {{display_side, POLLIN, 0}, {app_side, POLLIN, 0}};
        char buf[65536];
        for (;;) {
            if (::poll(p, 2, 20000) <= 0) break;
            bool done = false;
            for (int i = 0; i < 2 && !done; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                ssize_t n = ::recv(p[i].fd, buf, sizeof buf, 0);
                if (n <= 0) {
                    done = true;
                    break;
                }
                (i == 0 ? to_application : to_display) += uint64_t(n);
                if (files[i]) std::fwrite(buf, 1, size_t(n), files[i]);
                if (::send(p[1 - i].fd, buf, size_t(n), MSG_NOSIGNAL) != n) done = true;
            }
            if (done) break;
        }
        ::shutdown(display_side, SHUT_RDWR);
        ::shutdown(app_side, SHUT_RDWR);
    }
};

struct ScenarioFigures {
    std::string name;
    int requests = 0, round_trips = 0, events = 0;
    uint64_t to_display = 0, to_application = 0;
    bool ok = false;
};

// The end-to-end scenario: a window with two controls, a picture, a file,
// a question answered, a click, and the close.
ScenarioFigures e2e_scenario(Framing f) {
    ScenarioFigures out;
    out.name = std::string("e2e ") + f.name();
    tsl_set_crypt_hooks(nullptr);
    MiniApp app;
    if (!app.listen()) return out;
    // The display's settles end on the application's answers: events it
    // has done with, and the bytes it wrote (which the relay passes on
    // unchanged), never on quiet time.
    dsp::Display* display = nullptr;
    dsp::ChildIdleBarrier barrier([&] { return display ? display->counters().events_sent : 0; },
                                  [&] { return !display || dsp::answered_all(*display); });
    app.answer_idle_on(barrier.child_end());
    std::thread served([&] { app.run(); });

    int pair[2];
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair);
    int app_side = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(app.port());
    Relay relay;
    if (const char* dir = std::getenv("WIRE_BENCH_CAPTURE"))
        relay.capture = std::string(dir) + "/e2e_" + (f.encrypted ? "encrypted_" : "") + (f.compact ? "compact" : "full");
    std::thread relaying;
    if (::connect(app_side, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
        relaying = std::thread([&] { relay.run(pair[1], app_side); });

    namespace fs = std::filesystem;
    fs::path downloads = fs::temp_directory_path() / ("wire_bench_files_" + std::to_string(::getpid()));
    fs::create_directories(downloads);
    dsp::Options o;
    o.download_dir = downloads.string();
    o.fixed_metrics = true;
    o.compression = f.compact ? 1 : 0;
    o.encryption = f.encrypted ? 1 : 0;
    if (f.encrypted) {
        static const TSL_CRYPT_HOOKS hooks{xvt_net_crypt_encrypt, xvt_net_crypt_decrypt,
                                           xvt_net_crypt_calc_encrypted_size, xvt_net_crypt_terminate};
        xvt_net_crypt_init("squeeze play", 0);
        tsl_set_crypt_hooks(&hooks);
    }
    {
        dsp::Display d(o);
        display = &d;
        d.set_barrier(&barrier);
        d.screen().answer_next(1);
        d.adopt(pair[0]);
        if (relaying.joinable() && d.start()) {
            WINDOW w = d.wait_window("Answer 1", 10000);
            hs::Screen& s = d.screen();
            if (w != NULL_WIN && d.settle() && s.click(s.find_control(w, "OK")) && d.settle() && s.close(w)) {
                d.pump_until([&] { return !s.valid(w) && d.counters().replies >= 2; }, 10000);
                // The figures are read whether or not the session settles.
                static_cast<void>(d.settle());
                out.ok = d.violations().empty();
                for (const dsp::Violation& v : d.violations()) std::fprintf(stderr, "%s: %s\n", out.name.c_str(), v.what.c_str());
            }
            out.requests = d.counters().executes;
            out.round_trips = d.counters().replies;
            out.events = d.counters().events_sent;
        }
        served.join();
        d.disconnect();
        display = nullptr;
    }
    if (relaying.joinable()) relaying.join();
    ::close(pair[1]);
    ::close(app_side);
    if (!app.failure.empty()) std::fprintf(stderr, "%s: %s\n", out.name.c_str(), app.failure.c_str());
    out.ok = out.ok && app.failure.empty() && app.finished;
    fs::remove_all(downloads);
    out.to_display = relay.to_display;
    out.to_application = relay.to_application;
    tsl_set_crypt_hooks(nullptr);
    return out;
}

void print_scenarios() {
    std::printf("\nScripted scenarios (requests sent, awaited round trips, events, bytes on the wire)\n");
    std::printf("%-26s %9s %12s %7s %16s %16s %10s\n", "", "requests", "round trips", "events", "app -> display",
                "display -> app", "");
    for (const Framing& f : kFramings) {
        if (f.ciphers) continue;  // the cipher changes no request, round trip or byte count
        ScenarioFigures s = e2e_scenario(f);
        std::printf("%-26s %9d %12d %7d %16llu %16llu %10s\n", s.name.c_str(), s.requests, s.round_trips, s.events,
                    static_cast<unsigned long long>(s.to_display), static_cast<unsigned long long>(s.to_application),
                    s.ok ? "" : "FAILED");
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    benchmark::Initialize(&argc, argv);
    int rounds = 5;
    if (const char* r = std::getenv("WIRE_BENCH_ROUNDS")) rounds = std::max(5, std::atoi(r));
#ifdef WIRE_BENCH_XCB
    // An Xvfb that started without taking TCP connections is started again.
    bool serving = false;
    for (int attempt = 0; attempt < 3 && !serving; ++attempt) {
        g_xserver.stop();
        serving = g_xserver.start() && XClient().open(g_xserver.address());
    }
    if (!serving) {
        std::printf("wire bench: FAILED: the X11 reference could not be measured (Xvfb took no connection)\n");
        return 1;
    }
    if (!g_tunnel.start(g_xserver.port())) {
        std::printf("wire bench: FAILED: the X11 through ssh reference could not be set up: %s\n",
                    g_tunnel.error().c_str());
        return 1;
    }
#else
    std::printf("wire bench: FAILED: the X11 reference could not be measured (built without the xcb library)\n");
    return 1;
#endif
    // Round after round, X11 and Tessel take turns (in the other order in
    // every other round).
    auto add = [](const std::string& name, auto fn, auto... args) {
        return benchmark::RegisterBenchmark(name.c_str(), fn, args...)->UseRealTime()->MinTime(0.2);
    };
    for (int r = 1; r <= rounds; ++r) {
        std::string round = "/round:" + std::to_string(r);
        auto x11 = [&] {
#ifdef WIRE_BENCH_XCB
            for (bool ssh : {false, true}) {
                std::string who = std::string("/") + (ssh ? kSsh : "X11") + round;
                add("RoundTrip" + who, BM_X11RoundTrip, ssh)->Unit(benchmark::kMicrosecond);
                add("NoReply" + who, BM_X11NoReply, ssh, false)->Unit(benchmark::kMillisecond);
                add("NoReplyDrawn" + who, BM_X11NoReply, ssh, true)->Unit(benchmark::kMillisecond);
            }
#endif
        };
        add(std::string("RoundTrip/") + kEcho + round, BM_LoopbackEcho)->Unit(benchmark::kMicrosecond);
        add("Stream/loopback" + round, BM_LoopbackStream)->Unit(benchmark::kMillisecond);
        auto tessel = [&] {
            for (const Framing& f : kFramings) {
                std::string who = std::string("/") + f.name() + round;
                add("RoundTrip" + who, BM_TesselRoundTrip, f)->Unit(benchmark::kMicrosecond);
                add("NoReply" + who, BM_TesselNoReply, f, false)->Unit(benchmark::kMillisecond);
                add("NoReplyDrawn" + who, BM_TesselNoReply, f, true)->Unit(benchmark::kMillisecond);
            }
        };
        if (r % 2) {
            x11();
            tessel();
        } else {
            tessel();
            x11();
        }
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
#ifdef WIRE_BENCH_XCB
    g_tunnel.stop();
    g_xserver.stop();
#endif
    // WIRE_BENCH_SESSIONS=0 leaves make run's session out (while profiling
    // the wire).
    const char* sessions = std::getenv("WIRE_BENCH_SESSIONS");
    bool sessions_ok = sessions && std::string(sessions) == "0" ? true : run_sessions(rounds);
    print_tables();
    print_scenarios();
    benchmark::Shutdown();
    for (Samples* s : {&g_round_trip_us, &g_no_reply_per_s, &g_drawn_per_s})
        for (const char* ref : {"X11", kSsh})
            if (!s->count(ref) || s->at(ref).empty()) {
                std::printf("wire bench: FAILED: the %s reference could not be measured for every figure\n", ref);
                return 1;
            }
    if (!sessions_ok) {
        std::printf("wire bench: FAILED: a session did not complete (see above)\n");
        return 1;
    }
    for (const std::string& row : g_failed_rows) std::printf("wire bench: FAILED: %s\n", row.c_str());
    for (const std::string& figure : g_impossible) std::printf("wire bench: FAILED: cannot be true: %s\n", figure.c_str());
    if (!g_failed_rows.empty() || !g_impossible.empty()) return 1;
    return 0;
}
