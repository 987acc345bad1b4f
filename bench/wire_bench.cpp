// Tessel on the wire beside X11, in one run over loopback TCP:
//  - awaited round trip: xvt_vobj_get_title against X11's GetInputFocus;
//  - no-reply throughput: xvt_dwin_draw_rect against X11's PolyRectangle,
//    1000 a batch closed by one round trip, so each batch has been executed;
// Tessel in full, compact, encrypted full and encrypted compact framing, the
// display stand-in in its own process; X11 is an Xvfb this run starts and
// stops. Then the end-to-end scenario's traffic: requests, awaited round
// trips and bytes each way, to compare over time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bench/wire_session.h"
#include "tests/e2e/mini_app.h"

#ifdef WIRE_BENCH_XCB
#include <xcb/xcb.h>
#endif

namespace {

using wire_bench::Framing;
using wire_bench::TesselSession;

constexpr int kBatch = 1000;
const Framing kFramings[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// ------------------------------------------------------------------ X11

#ifdef WIRE_BENCH_XCB
// An Xvfb of this run: killed when the run ends, and by the kernel should
// the run die first.
class XServer {
public:
    bool start() {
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
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-listen", "tcp", "-ac", "-screen", "0", "1024x768x24",
                     "-nolisten", "unix", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(fds[1]);
        char buf[16] = {};
        pollfd pf{fds[0], POLLIN, 0};
        ssize_t n = ::poll(&pf, 1, 30000) == 1 ? ::read(fds[0], buf, sizeof buf - 1) : -1;
        ::close(fds[0]);
        if (n <= 0) return false;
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

private:
    pid_t pid_ = -1;
    int display_ = -1;
};

XServer g_xserver;

struct XClient {
    xcb_connection_t* c = nullptr;
    xcb_window_t win = 0;
    xcb_gcontext_t gc = 0;
    bool open(bool mapped = true) {
        c = xcb_connect(g_xserver.address().c_str(), nullptr);
        if (!c || xcb_connection_has_error(c)) return false;
        xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        win = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, win, s->root, 20, 20, 400, 600, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          s->root_visual, 0, nullptr);
        if (mapped) xcb_map_window(c, win);
        gc = xcb_generate_id(c);
        uint32_t values[] = {s->black_pixel};
        xcb_create_gc(c, gc, win, XCB_GC_FOREGROUND, values);
        sync();
        return !xcb_connection_has_error(c);
    }
    void sync() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }
    ~XClient() {
        if (c) xcb_disconnect(c);
    }
};

void BM_X11RoundTrip(benchmark::State& state) {
    XClient x;
    if (!x.open()) return state.SkipWithError("no X server");
    for (auto _ : state) x.sync();
}

// drawn: into a mapped window; else into an unmapped one, which the server
// clips away, so only the protocol and the request's dispatch are measured.
void BM_X11NoReply(benchmark::State& state, bool drawn) {
    XClient x;
    if (!x.open(drawn)) return state.SkipWithError("no X server");
    xcb_rectangle_t r{10, 10, 40, 50};
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) xcb_poly_rectangle(x.c, x.win, x.gc, 1, &r);
        x.sync();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
#endif

// --------------------------------------------------------------- Tessel

void BM_TesselRoundTrip(benchmark::State& state, Framing f) {
    TesselSession s(f);
    if (!s.start()) return state.SkipWithError(s.error().c_str());
    char title[32];
    for (auto _ : state)
        if (!xvt_vobj_get_title(s.window(), title, sizeof title)) return state.SkipWithError("reply lost");
}

// drawn: with a solid pen and brush; else with hollow ones, which the
// display's screen skips, so only the protocol and the request's execution
// on the display are measured.
void BM_TesselNoReply(benchmark::State& state, Framing f, bool drawn) {
    TesselSession s(f);
    if (!s.start()) return state.SkipWithError(s.error().c_str());
    if (!drawn) {
        CPEN pen{1, PAT_HOLLOW, P_SOLID, COLOR_BLACK};
        CBRUSH brush{PAT_HOLLOW, COLOR_WHITE};
        xvt_dwin_set_cpen(s.window(), &pen);
        xvt_dwin_set_cbrush(s.window(), &brush);
    }
    RCT r{10, 10, 60, 50};
    char title[32];
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) xvt_dwin_draw_rect(s.window(), &r);
        if (!xvt_vobj_get_title(s.window(), title, sizeof title)) return state.SkipWithError("reply lost");
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// ---------------------------------------------------------- the table

struct Figures {
    double round_trip_us = 0;  // 0: not measured
    double per_second = 0;
    double drawn_per_second = 0;
};
std::map<std::string, Figures> g_figures;

// The console table, and the figures kept for the comparison.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            std::string name = r.benchmark_name();
            std::string who = name.substr(name.find('/') + 1);
            who = who.substr(0, who.find('/'));
            if (name.rfind("RoundTrip/", 0) == 0)
                g_figures[who].round_trip_us = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            auto it = r.counters.find("items_per_second");
            if (name.rfind("NoReply/", 0) == 0 && it != r.counters.end()) g_figures[who].per_second = it->second;
            if (name.rfind("NoReplyDrawn/", 0) == 0 && it != r.counters.end()) g_figures[who].drawn_per_second = it->second;
        }
    }
};

std::string ratio(double tessel, double x11) {
    char b[16] = "-";
    if (tessel > 0 && x11 > 0) std::snprintf(b, sizeof b, "%.2f", tessel / x11);
    return b;
}

void print_ratio_table() {
    Figures x;
    if (auto it = g_figures.find("X11"); it != g_figures.end()) x = it->second;
    std::printf("\nWire figures over loopback TCP, each beside X11 (Xvfb, xcb) in the same run\n"
                "  round trip: awaited request, lower is better; aim: ratio <= 1.50\n"
                "  no-reply: requests a second, rasterising skipped on both sides; aim: ratio >= 1.00\n"
                "  drawn: the same with the rectangles drawn (the display stand-in draws with cairo)\n");
    std::printf("%-20s %10s %7s %12s %7s %12s %7s\n", "", "rt us", "ratio", "no-reply/s", "ratio", "drawn/s",
                "ratio");
    for (const char* who : {"X11", "full", "compact", "encrypted full", "encrypted compact"}) {
        auto it = g_figures.find(who);
        if (it == g_figures.end()) {
            std::printf("%-20s %10s\n", who, "not measured");
            continue;
        }
        const Figures& f = it->second;
        bool ref = std::string(who) == "X11";
        std::printf("%-20s %10.1f %7s %12.0f %7s %12.0f %7s\n", who, f.round_trip_us,
                    ref ? "" : ratio(f.round_trip_us, x.round_trip_us).c_str(), f.per_second,
                    ref ? "" : ratio(f.per_second, x.per_second).c_str(), f.drawn_per_second,
                    ref ? "" : ratio(f.drawn_per_second, x.drawn_per_second).c_str());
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
        d.screen().answer_next(1);
        d.adopt(pair[0]);
        if (relaying.joinable() && d.start()) {
            WINDOW w = d.wait_window("Answer 1", 10000);
            hs::Screen& s = d.screen();
            if (w != NULL_WIN && d.settle() && s.click(s.find_control(w, "OK")) && d.settle() && s.close(w)) {
                d.pump_until([&] { return !s.valid(w) && d.counters().replies >= 2; }, 10000);
                d.settle();
                out.ok = d.violations().empty();
                for (const dsp::Violation& v : d.violations()) std::fprintf(stderr, "%s: %s\n", out.name.c_str(), v.what.c_str());
            }
            out.requests = d.counters().executes;
            out.round_trips = d.counters().replies;
            out.events = d.counters().events_sent;
        }
        served.join();
        d.disconnect();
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
#ifdef WIRE_BENCH_XCB
    bool x11 = g_xserver.start();
    if (!x11) std::fprintf(stderr, "wire bench: Xvfb did not start; no X11 reference\n");
    if (x11) {
        benchmark::RegisterBenchmark("RoundTrip/X11", BM_X11RoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("NoReply/X11", BM_X11NoReply, false)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("NoReplyDrawn/X11", BM_X11NoReply, true)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
#endif
    for (const Framing& f : kFramings) {
        benchmark::RegisterBenchmark((std::string("RoundTrip/") + f.name()).c_str(), BM_TesselRoundTrip, f)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("NoReply/") + f.name()).c_str(), BM_TesselNoReply, f, false)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("NoReplyDrawn/") + f.name()).c_str(), BM_TesselNoReply, f, true)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
#ifdef WIRE_BENCH_XCB
    g_xserver.stop();
#endif
    print_ratio_table();
    print_scenarios();
    benchmark::Shutdown();
    return 0;
}
