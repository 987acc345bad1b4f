// The whole game of `make run`, measured from outside, beside the first
// milestone's end-to-end session (the small application of tests/e2e: a
// window with two controls, a picture, a file, a question answered, a
// click, the close):
//  - per play on the remote side: awaited round trips (the display's
//    RETURNs), requests and frame bytes each way, from the display's
//    transcript cut at every turn of the remote user (a choice on the game
//    screen's menu; what the host user's turns send meanwhile counts with
//    it), aim: at most 3 round trips a play on average and 6 on any;
//  - the screen build, the game screen opening on the remote copy: from
//    the set-up window's close there (the host user's "Play Ball") until
//    the game screen stands settled (aim: at most 10);
//  - the whole session: wall time and each process's peak resident memory
//    (ru_maxrss of the display and of the host program).
// Each process runs on its own: the host program as `make run` starts it,
// and the display stand-in as this program again (a role chosen by its
// first argument), so that their peak memory is theirs alone. The game
// uses the scripts of scripts/session under make run's seed.
// GAME_BENCH_KEEP=1 keeps each session's folder (its transcript with frame
// sizes, where each script line ended in it, the logs).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/game_traffic.h"
#include "programs/display/idle_barrier.h"
#include "programs/display/script.h"
#include "tests/e2e/app_process.h"
#include "tests/e2e/mini_app.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using game_bench::Stretch;
using game_bench::Transcript;

// What one session measured.
struct Figures {
    std::string name;
    bool ok = false;
    std::string failure;
    double wall_ms = 0;
    long display_kb = 0, host_kb = 0;
    Stretch whole, build;
    std::vector<Stretch> plays;  // one per play (or user action)
    game_bench::LeagueSteps league;
    int autoplay_games = 0;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void replace_all(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// A child process: this program again in a role, or another program.
// keep: a descriptor of this process (close-on-exec) the child keeps.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& cwd,
            const fs::path& out, const fs::path& err, int keep = -1) {
    std::vector<std::string> env_s;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "TESSEL_", 7) != 0) env_s.push_back(*e);
    env_s.insert(env_s.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    std::vector<std::string> args_s = args;
    for (std::string& s : args_s) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (std::string& s : env_s) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) _exit(126);
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (o >= 0) ::dup2(o, 1);
        if (e >= 0) ::dup2(e, 2);
        if (keep >= 0 && ::fcntl(keep, F_SETFD, 0) != 0) _exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Waits for the child (killed after limit_s seconds, 0: no limit): its
// exit status (-1: killed or lost) and peak resident memory in kilobytes.
int reap(pid_t pid, long& peak_kb, int limit_s = 0) {
    int status = 0;
    rusage use{};
    if (pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_s);
    pid_t got = 0;
    while (limit_s > 0 && (got = ::wait4(pid, &status, WNOHANG, &use)) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (got == 0) got = ::wait4(pid, &status, 0, &use);
    if (got != pid) return -1;
    peak_kb = use.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh key for the session's logon and cipher, readable by this user only.
bool write_key(const fs::path& file) {
    uint8_t raw[24];
    std::ifstream random("/dev/urandom", std::ios::binary);
    if (!random.read(reinterpret_cast<char*>(raw), sizeof raw)) return false;
    char hex[sizeof raw * 2 + 2] = {};
    for (size_t i = 0; i < sizeof raw; ++i) std::snprintf(hex + 2 * i, 3, "%02x", raw[i]);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    hex[sizeof raw * 2] = '\n';
    bool ok = ::write(fd, hex, sizeof raw * 2 + 1) == ssize_t(sizeof raw * 2 + 1);
    ::close(fd);
    return ok;
}

// ------------------------------------------------------ display roles

// The display stand-in running the remote user's script, with the frame
// size on every transcript line; writes the transcript and, for each
// script line, where in the transcript it ended ("INDEX<tab>LINE").
// The game screen's build starts on this side when the set-up window
// closes (the host user's "Play Ball"): that moment is marked too.
const char* const kGameWindow = "Harbor City at Pine Valley";
const char* const kSetupWindow = "Game Setup";

int display_role(const std::string& script_file, const std::string& out) {
    dsp::Options o;
    o.transcript_sizes = true;
    dsp::Script run(o);
    std::istringstream text(slurp(script_file));
    std::ofstream marks(out + "/marks.txt");
    const auto began = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count(); };
    for (std::string line; !run.stopped() && std::getline(text, line);) {
        if (dsp::Display* d = run.display();
            d && line.rfind("wait-window", 0) == 0 && line.find(kGameWindow) != std::string::npos) {
            // One packet at a time: the mark goes before the packet that
            // closed the set-up window.
            size_t before = d->transcript().size(), closed = 0;
            bool gone = false;
            d->pump_until(
                [&] {
                    if (!gone && !d->screen().find_window(kSetupWindow)) gone = true, closed = before;
                    before = d->transcript().size();
                    return d->screen().find_window(kGameWindow) != NULL_WIN;
                },
                60000);
            if (gone) marks << closed << '\t' << game_bench::kBuildStarts << '\n';
        }
        run.run_line(line);
        marks << (run.display() ? run.display()->transcript().size() : 0) << '\t' << line << '\t' << elapsed() << '\n';
    }
    for (const std::string& m : run.messages()) std::fprintf(stderr, "%s\n", m.c_str());
    dsp::Display* d = run.display();
    if (!d) return 2;
    d->write_transcript(out + "/transcript.txt");
    for (const dsp::Violation& v : d->violations()) std::fprintf(stderr, "violation: %s\n", v.what.c_str());
    if (run.stopped()) return 2;
    return run.failures() == 0 && d->violations().empty() ? 0 : 1;
}

// The idle query socket the session handed this role (KV_IDLE_FD): an
// inherited socket only, -1 without one.
int inherited_idle_socket() {
    const char* env = std::getenv("KV_IDLE_FD");
    if (!env || !*env) return -1;
    const int fd = std::atoi(env);
    struct stat st {};
    return fd > 2 && ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) ? fd : -1;
}

// The small application of the first milestone: listens, tells its port
// on standard output, serves one display.
int mini_app_role() {
    MiniApp app;
    if (!app.listen()) return 2;
    // The display's settles end on this application's answers.
    if (const int fd = inherited_idle_socket(); fd >= 0) app.answer_idle_on(fd);
    std::printf("%u\n", unsigned(app.port()));
    std::fflush(stdout);
    app.run();
    if (!app.failure.empty()) std::fprintf(stderr, "%s\n", app.failure.c_str());
    return app.failure.empty() && app.finished ? 0 : 1;
}

// The display of the first milestone's session: waits for the question,
// answers it (the build), clicks and closes (the user's actions); the
// transcript and the marks as display_role writes them.
int mini_display_role(uint16_t port, const std::string& out) {
    fs::path downloads = fs::path(out) / "downloads";
    fs::create_directories(downloads);
    dsp::Options o;
    o.download_dir = downloads.string();
    o.fixed_metrics = true;
    o.compression = 1;
    o.transcript_sizes = true;
    dsp::Display d(o);
    // Every settle ends on the application's answer that it has nothing
    // left, never on quiet time.
    const int fd = inherited_idle_socket();
    if (fd < 0) return 2;
    dsp::ChildIdleBarrier barrier(fd, [&] { return d.counters().events_sent; }, [&] { return dsp::answered_all(d); });
    d.set_barrier(&barrier);
    d.screen().answer_next(1);
    std::ofstream marks(out + "/marks.txt");
    auto mark = [&](const char* what) { marks << d.transcript().size() << '\t' << what << '\n'; };
    bool ok = d.connect("127.0.0.1", port) && d.start();
    mark("connect");
    WINDOW w = ok ? d.wait_window("Answer 1", 10000) : NULL_WIN;
    hs::Screen& s = d.screen();
    ok = w != NULL_WIN && d.settle();
    mark("build");
    ok = ok && s.click(s.find_control(w, "OK")) && d.settle();
    mark("action");
    ok = ok && s.close(w) && d.pump_until([&] { return !s.valid(w) && d.counters().replies >= 2; }, 10000) && d.settle();
    mark("action");
    d.write_transcript(out + "/transcript.txt");
    for (const dsp::Violation& v : d.violations()) std::fprintf(stderr, "violation: %s\n", v.what.c_str());
    return ok && d.violations().empty() ? 0 : 1;
}

// ----------------------------------------------------------- sessions

// GAME_BENCH_KEEP=1 keeps the sessions' folders (transcripts, marks, logs)
// for a look at where the traffic goes.
bool keep_sessions() {
    const char* k = std::getenv("GAME_BENCH_KEEP");
    return k && std::string(k) == "1";
}

fs::path session_dir(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("kv_bench_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "downloads");
    return dir;
}

std::vector<game_bench::Mark> read_marks(const fs::path& file) {
    std::vector<game_bench::Mark> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) {
        size_t tab = l.find('\t');
        if (tab == std::string::npos) continue;
        // A third column, when there is one, is the time the line ended.
        std::string line = l.substr(tab + 1);
        double ms = 0;
        if (size_t t2 = line.rfind('\t'); t2 != std::string::npos) {
            ms = std::strtod(line.c_str() + t2 + 1, nullptr);
            line.resize(t2);
        }
        out.push_back({std::strtoul(l.c_str(), nullptr, 10), line, ms});
    }
    return out;
}

Figures failed(Figures f, const fs::path& dir, const std::string& what) {
    f.ok = false;
    f.failure = what + " (see " + dir.string() + ")";
    return f;
}

// `make run`'s game: the host program and the display stand-in over
// loopback TCP under a fresh key, the scripts of scripts/session.
Figures whole_game(const std::string& self) {
    Figures f;
    f.name = "whole game";
    fs::path dir = session_dir("game");
    const fs::path build = GAME_BENCH_BUILD_DIR;
    const uint16_t port = free_loopback_port();
    if (!write_key(dir / "key") || !port) return failed(f, dir, "no key or port");
    // The host program's idle socket, which every settle of the display
    // ends on, as in make run (scripts/run-session), in a folder of this
    // user's alone.
    const fs::path idle = dir / "idle" / "host.sock";
    if (::mkdir((dir / "idle").c_str(), 0700) != 0) return failed(f, dir, "no folder for the idle socket");
    for (const char* who : {"host", "display"}) {
        std::string text = slurp(fs::path(GAME_BENCH_SOURCE_DIR) / "scripts/session" / (std::string(who) + ".txt"));
        replace_all(text, "@OUT@", dir.string());
        replace_all(text, "@BUILD@", build.string());
        replace_all(text, "@PORT@", std::to_string(port));
        replace_all(text, "@SEED@", "2026");
        replace_all(text, "@IDLE@", idle.string());
        std::ofstream(dir / (std::string(who) + ".txt")) << text;
    }
    const std::string key_env = "TESSEL_KEY_FILE=" + (dir / "key").string();
    auto t0 = std::chrono::steady_clock::now();
    pid_t host = spawn({(build / "dovovavo").string(), "--data-root", (dir / "data").string(), "--sample", "--script",
                        (dir / "host.txt").string(), "--idle-socket", idle.string(), "--remote", "dovovavo", "-l",
                        "-oA"},
                       {"TESSEL_PORT=" + std::to_string(port), key_env}, dir, dir / "host.out", dir / "host.err");
    pid_t display = spawn({self, "--display", (dir / "display.txt").string(), dir.string()}, {key_env}, dir,
                          dir / "display.out", dir / "display.err");
    int display_status = reap(display, f.display_kb);
    if (display_status != 0 && host > 0) ::kill(host, SIGKILL);
    // The host program ends once its script has seen the game over.
    int host_status = reap(host, f.host_kb, 120);
    f.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    fs::remove(dir / "key");
    if (display_status != 0 || host_status != 0)
        return failed(f, dir, "the session failed (display " + std::to_string(display_status) + ", host " +
                                std::to_string(host_status) + ")");
    Transcript t(slurp(dir / "transcript.txt"));
    auto marks = read_marks(dir / "marks.txt");
    f.whole = t.stretch(0, t.size());
    f.build = game_bench::window_build(t, marks, kGameWindow);
    f.plays = game_bench::turns(t, marks);
    if (f.plays.empty()) return failed(f, dir, "no play found in the transcript");
    f.league = game_bench::league_steps(t, marks, {kGameWindow, kSetupWindow, "Lineup"});
    // The games the autoplay runs played: the Northern Circuit's line
    // scores (71 bytes each) added to the sample's.
    {
        const fs::path fresh = dir / "fresh";
        std::system(("'" + (build / "dovovavo_sample").string() + "' --data-root '" + fresh.string() + "' >/dev/null").c_str());
        const auto size = [](const fs::path& p) { return fs::exists(p) ? fs::file_size(p) : 0; };
        const auto added = size(dir / "data" / "stats" / "2026NC.LSC") - size(fresh / "stats" / "2026NC.LSC");
        f.autoplay_games = int(added / 71);
    }
    f.ok = true;
    if (!keep_sessions()) fs::remove_all(dir);
    else std::printf("game bench: %s kept in %s\n", f.name.c_str(), dir.c_str());
    return f;
}

// The first milestone's session: the small application and the display
// stand-in, each a process of its own, over loopback TCP (compact framing).
Figures first_milestone(const std::string& self) {
    Figures f;
    f.name = "first milestone";
    fs::path dir = session_dir("mini");
    auto t0 = std::chrono::steady_clock::now();
    // The display asks the application whether it is idle on a socket of
    // their own; each keeps its end.
    int idle[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, idle) != 0) return failed(f, dir, "no idle socket");
    pid_t app = spawn({self, "--mini-app"}, {"KV_IDLE_FD=" + std::to_string(idle[1])}, dir, dir / "app.out",
                      dir / "app.err", idle[1]);
    // The application tells its port once it listens.
    std::string port;
    for (int i = 0; i < 1000 && port.find('\n') == std::string::npos; ++i) {
        port = slurp(dir / "app.out");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_t display = port.empty() ? -1
                                 : spawn({self, "--mini-display", port.substr(0, port.find('\n')), dir.string()},
                                         {"KV_IDLE_FD=" + std::to_string(idle[0])}, dir, dir / "display.out",
                                         dir / "display.err", idle[0]);
    ::close(idle[0]);
    ::close(idle[1]);
    int display_status = reap(display, f.display_kb);
    if (display_status != 0 && app > 0) ::kill(app, SIGKILL);
    int app_status = reap(app, f.host_kb, 30);
    f.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (display_status != 0 || app_status != 0)
        return failed(f, dir, "the session failed (display " + std::to_string(display_status) + ", application " +
                                std::to_string(app_status) + ")");
    Transcript t(slurp(dir / "transcript.txt"));
    auto marks = read_marks(dir / "marks.txt");
    if (marks.size() != 4) return failed(f, dir, "the session's marks are missing");
    f.whole = t.stretch(0, t.size());
    f.build = t.stretch(marks[0].index, marks[1].index);
    f.plays = {t.stretch(marks[1].index, marks[2].index), t.stretch(marks[2].index, marks[3].index)};
    f.ok = true;
    if (!keep_sessions()) fs::remove_all(dir);
    else std::printf("game bench: %s kept in %s\n", f.name.c_str(), dir.c_str());
    return f;
}

// ------------------------------------------------------------- report

Figures g_game, g_mini;

void report(benchmark::State& state, const Figures& f) {
    state.SetIterationTime(f.wall_ms / 1000.0);
    if (!f.ok) return state.SkipWithError(f.failure.c_str());
    game_bench::TurnFigures p = game_bench::per_turn(f.plays);
    state.counters["plays"] = double(f.plays.size());
    state.counters["play_round_trips"] = p.round_trips;
    state.counters["play_round_trips_max"] = p.round_trips_max;
    state.counters["play_requests"] = p.requests;
    state.counters["play_bytes_to_display"] = p.to_display;
    state.counters["play_bytes_to_app"] = p.to_app;
    state.counters["build_round_trips"] = f.build.round_trips;
    state.counters["build_bytes"] = double(f.build.to_display + f.build.to_app);
    state.counters["wall_ms"] = f.wall_ms;
    state.counters["display_peak_kb"] = double(f.display_kb);
    state.counters["host_peak_kb"] = double(f.host_kb);
}

void BM_WholeGame(benchmark::State& state) {
    for (auto _ : state) report(state, g_game);
}
void BM_FirstMilestone(benchmark::State& state) {
    for (auto _ : state) report(state, g_mini);
}

// The league steps of the session, each beside the figure the last run of
// this benchmark printed (kept in the build folder), so a regression shows.
void print_league_table(const Figures& f) {
    const fs::path last_file = fs::path(GAME_BENCH_BUILD_DIR) / "game_bench_last.txt";
    std::map<std::string, std::string> last;
    {
        std::ifstream in(last_file);
        for (std::string l; std::getline(in, l);)
            if (size_t tab = l.find('\t'); tab != std::string::npos) last[l.substr(0, tab)] = l.substr(tab + 1);
    }
    std::ofstream now(last_file.string() + ".new");
    auto num = [](double v, int decimals) {
        char b[32];
        std::snprintf(b, sizeof b, "%.*f", decimals, v);
        return std::string(b);
    };
    std::printf("\nThe league steps around the game (the remote user's league work and statistics)\n");
    std::printf("  %-52s %12s %12s %8s\n", "", "this run", "last run", "aim");
    auto row = [&](const char* what, const std::string& value, const char* aim, bool met) {
        const auto was = last.find(what);
        std::printf("  %-52s %12s %12s %8s %s\n", what, value.c_str(), was == last.end() ? "-" : was->second.c_str(), aim,
                    *aim ? (met ? "met" : "NOT MET") : "");
        now << what << '\t' << value << '\n';
    };
    auto mean_max = [](const std::vector<Stretch>& v, double& mean, int& max) {
        mean = 0, max = 0;
        for (const Stretch& s : v) mean += s.round_trips, max = std::max(max, s.round_trips);
        if (!v.empty()) mean /= double(v.size());
    };
    double wmean = 0, rmean = 0;
    int wmax = 0, rmax = 0;
    mean_max(f.league.windows, wmean, wmax);
    mean_max(f.league.refreshes, rmean, rmax);
    row("windows opened", num(double(f.league.windows.size()), 0), "", true);
    row("per window opened: awaited round trips, mean", num(wmean, 2), "", true);
    row("per window opened: awaited round trips, max", num(wmax, 0), "<= 5", wmax <= 5);
    row("list refreshes", num(double(f.league.refreshes.size()), 0), "", true);
    row("per list refresh: awaited round trips, mean", num(rmean, 2), "", true);
    row("per list refresh: awaited round trips, max", num(rmax, 0), "<= 1", rmax <= 1);
    const double per_second = f.league.autoplay_ms > 0 ? f.autoplay_games * 1000.0 / f.league.autoplay_ms : 0;
    row("autoplay: games played", num(f.autoplay_games, 0), "", true);
    row("autoplay: games a second, display connected", num(per_second, 1), "", true);
    row("whole session: wall time (ms)", num(f.wall_ms, 0), "", true);
    row("peak memory: display (KiB)", num(double(f.display_kb), 0), "", true);
    row("peak memory: host program (KiB)", num(double(f.host_kb), 0), "", true);
    now.close();
    fs::rename(last_file.string() + ".new", last_file);
    // What stands in the way of the aims.
    std::map<std::string, int> windows;
    for (const Stretch& s : f.league.windows)
        for (const auto& [name, n] : s.awaited) windows[name] += n;
    std::printf("\nThe requests the league windows' opening awaited\n");
    for (const auto& [name, count] : windows) std::printf("  %8d  %s\n", count, name.c_str());
}

void print_table() {
    const Figures* cols[] = {&g_game, &g_mini};
    std::printf("\nThe remote side's traffic (frame bytes on the wire; a round trip is a reply the application awaited)\n");
    std::printf("  %-44s %22s %22s %6s\n", "", g_game.name.c_str(), g_mini.name.c_str(), "aim");
    auto row = [&](const char* what, auto value, const char* aim, bool met) {
        std::printf("  %-44s", what);
        for (const Figures* f : cols) {
            if (f->ok) std::printf(" %22s", value(*f).c_str());
            else std::printf(" %22s", "FAILED");
        }
        std::printf(" %6s %s\n", aim, *aim ? (met ? "met" : "NOT MET") : "");
    };
    auto num = [](double v, int decimals) {
        char b[32];
        std::snprintf(b, sizeof b, "%.*f", decimals, v);
        return std::string(b);
    };
    game_bench::TurnFigures gp = game_bench::per_turn(g_game.plays);
    row("plays: the remote user's turns (first: actions)", [&](const Figures& f) { return num(double(f.plays.size()), 0); }, "",
        true);
    row("per play: awaited round trips, mean", [&](const Figures& f) { return num(game_bench::per_turn(f.plays).round_trips, 2); },
        "<= 3", g_game.ok && gp.round_trips <= 3);
    row("per play: awaited round trips, max",
        [&](const Figures& f) { return num(game_bench::per_turn(f.plays).round_trips_max, 0); }, "<= 6",
        g_game.ok && gp.round_trips_max <= 6);
    row("per play: plays over the aim of 3",
        [&](const Figures& f) { return num(game_bench::per_turn(f.plays).over_aim, 0); }, "", true);
    row("per play: requests, mean", [&](const Figures& f) { return num(game_bench::per_turn(f.plays).requests, 1); }, "",
        true);
    row("per play: bytes app -> display, mean",
        [&](const Figures& f) { return num(game_bench::per_turn(f.plays).to_display, 0); }, "", true);
    row("per play: bytes display -> app, mean",
        [&](const Figures& f) { return num(game_bench::per_turn(f.plays).to_app, 0); }, "", true);
    row("screen build: awaited round trips", [&](const Figures& f) { return num(f.build.round_trips, 0); }, "<= 10",
        g_game.ok && g_game.build.round_trips <= 10);
    row("screen build: requests", [&](const Figures& f) { return num(f.build.requests, 0); }, "", true);
    row("screen build: bytes app -> display", [&](const Figures& f) { return num(double(f.build.to_display), 0); }, "",
        true);
    row("screen build: bytes display -> app", [&](const Figures& f) { return num(double(f.build.to_app), 0); }, "",
        true);
    row("whole session: requests", [&](const Figures& f) { return num(f.whole.requests, 0); }, "", true);
    row("whole session: awaited round trips", [&](const Figures& f) { return num(f.whole.round_trips, 0); }, "", true);
    row("whole session: bytes app -> display", [&](const Figures& f) { return num(double(f.whole.to_display), 0); }, "",
        true);
    row("whole session: bytes display -> app", [&](const Figures& f) { return num(double(f.whole.to_app), 0); }, "",
        true);
    row("whole session: wall time (ms)", [&](const Figures& f) { return num(f.wall_ms, 0); }, "", true);
    row("peak memory: display (KiB)", [&](const Figures& f) { return num(double(f.display_kb), 0); }, "", true);
    row("peak memory: host program / application (KiB)", [&](const Figures& f) { return num(double(f.host_kb), 0); }, "",
        true);
    std::printf("    The game is make run's (encrypted frames, seed 2026); the first milestone's session is its\n"
                "    end-to-end test's: a window, two controls, a picture, a file, a question, a click, the close\n"
                "    (compact frames: its small application has no logon, which the cipher's keys come from).\n");
    if (g_game.ok) {
        // Where the round trips go, for a look at what stands in the way of the aims.
        std::printf("\nThe requests the game's plays awaited (over all %zu turns, most first)\n", g_game.plays.size());
        for (const auto& [name, count] : game_bench::awaited_requests(g_game.plays))
            std::printf("  %8d  %s\n", count, name.c_str());
        std::printf("\nThe requests the game screen's build awaited\n");
        for (const auto& [name, count] : game_bench::awaited_requests({g_game.build}))
            std::printf("  %8d  %s\n", count, name.c_str());
    }
    if (g_game.ok) print_league_table(g_game);
    for (const Figures* f : cols)
        if (!f->ok) std::printf("game bench: FAILED: %s: %s\n", f->name.c_str(), f->failure.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    if (argc == 4 && std::string(argv[1]) == "--display") return display_role(argv[2], argv[3]);
    if (argc == 2 && std::string(argv[1]) == "--mini-app") return mini_app_role();
    if (argc == 4 && std::string(argv[1]) == "--mini-display")
        return mini_display_role(uint16_t(std::atoi(argv[2])), argv[3]);
    std::string self = fs::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    g_game = whole_game(self);
    g_mini = first_milestone(self);
    benchmark::RegisterBenchmark("WholeGame", BM_WholeGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FirstMilestoneSession", BM_FirstMilestone)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    print_table();
    benchmark::Shutdown();
    return g_game.ok && g_mini.ok ? 0 : 1;
}
