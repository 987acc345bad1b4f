// make play's script run twice on one folder, as a person plays his own
// season: the first run writes the sample league, the person picks a
// league by a click in the host user's window, a day of its season is
// played by the computer (the host's script socket drives the long part),
// he chooses a starting pitcher for a game's set-up by the keyboard alone,
// and the windows are closed by the window manager; the second run finds
// the same league with that day's results, writes no sample over it, and
// tells the host user in his chat when the remote user has gone.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xvt/util/clock.h"
#include "tests/window/host_control.h"
#include "tests/window/x_person.h"
#include "tests/window/xvfb.h"

namespace play_league_test {

namespace fs = std::filesystem;
constexpr int kWaitMs = 60000;
constexpr int kTop = 40;  // the desktop's top margin: client (x, y) is desktop (x, y + 40)

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The league files of a data root: name and bytes.
std::map<std::string, std::string> league_files(const fs::path& data) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const char* sub : {"rosters", "stats"})
        for (fs::directory_iterator it(data / sub, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) out[std::string(sub) + "/" + it->path().filename().string()] = slurp(it->path());
    return out;
}

// The names of the files that differ between two sets, blank-separated.
std::string changed(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [name, bytes] : a)
        if (auto it = b.find(name); it == b.end() || it->second != bytes) out += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) out += name + " ";
    return out;
}

// The rows of the first list a window's description shows, and which of
// them is selected (-1: none): {*"chosen", "other"}.
std::vector<std::string> list_rows(const std::string& describe, int* selected = nullptr) {
    std::vector<std::string> rows;
    if (selected) *selected = -1;
    size_t at = describe.find("; list ");
    at = at == std::string::npos ? at : describe.find('{', at);
    if (at == std::string::npos) return rows;
    for (++at; at < describe.size() && describe[at] != '}';) {
        const bool star = describe[at] == '*';
        if (star) ++at;
        if (describe[at] != '"') break;
        const size_t end = describe.find('"', at + 1);
        if (end == std::string::npos) break;
        if (star && selected) *selected = int(rows.size());
        rows.push_back(describe.substr(at + 1, end - at - 1));
        at = end + 1;
        if (describe.compare(at, 2, ", ") == 0) at += 2;
    }
    return rows;
}

int selected_row(const std::string& describe) {
    int selected = -1;
    list_rows(describe, &selected);
    return selected;
}

class PlayLeague : public ::testing::Test {
protected:
    void SetUp() override {
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        char dir[] = "/tmp/kv_play_XXXXXX";
        ASSERT_TRUE(::mkdtemp(dir));
        build_ = dir;
        // A build folder of the test's own: make play's programs, found
        // through links (each finds its libraries beside its own file).
        fs::create_symlink(KV_DOVOVAVO, build_ / "dovovavo");
        fs::create_symlink(KV_DISPLAY_EXE, build_ / "display");
        ASSERT_TRUE(start_xvfb("2080x820x24", kWaitMs, &xvfb_, &display_));
    }
    void TearDown() override {
        end_run();
        stop_xvfb(&xvfb_);
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        if (!std::getenv("KV_KEEP_WINDOW_DIR")) fs::remove_all(build_);
    }

    // Starts scripts/play (its output in out) with a script socket to the
    // host program, and waits for both windows.
    void start(const std::string& out) {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        script_ = ::fork();
        if (script_ == 0) {
            ::close(pair[0]);
            const int fd = ::open((build_ / out).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) ::dup2(fd, STDOUT_FILENO), ::dup2(fd, STDERR_FILENO);
            ::setenv("DISPLAY", display_.c_str(), 1);
            ::setenv("KV_PLAY_HOST_OPTIONS", ("--control " + std::to_string(pair[1])).c_str(), 1);
            ::execl("/bin/bash", "bash", KV_SOURCE_DIR "/scripts/play", build_.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(pair[1]);
        control_.attach(pair[0]);
        x_ = std::make_unique<XPerson>(display_);
        ASSERT_TRUE(x_->ok());
        host_win_ = x_->wait_window("Kelvane: host user", kWaitMs);
        remote_win_ = x_->wait_named("Kelvane: remote user", kWaitMs);
        ASSERT_TRUE(host_win_ && remote_win_) << slurp(build_ / out);
        ASSERT_EQ(host("wait-linked"), "");
    }

    // The script's exit status once it has ended (-1: it did not).
    int wait_script() {
        int status = 0;
        const int64_t deadline = tsl_clock().now_ms() + kWaitMs;
        while (::waitpid(script_, &status, WNOHANG) == 0) {
            if (tsl_clock().now_ms() > deadline) return -1;
            ::poll(nullptr, 0, 20);
        }
        script_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    void end_run() {
        x_.reset();
        control_.close();
        if (script_ > 0) ::kill(script_, SIGTERM), ::waitpid(script_, nullptr, 0), script_ = -1;
        // Whatever the script left behind came to this process.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }

    // ---- the host's script socket: one line, its first reply.
    std::string host(const std::string& line) { return control_.line(line); }

    // A line whose reply comes only once what it opened has closed (a
    // modal dialog's menu item): sent, its reply taken when it comes.
    void host_later(const std::string& line, const std::string& reply) {
        ASSERT_TRUE(control_.line_later(line, reply));
    }

    // A click in the host user's window (client points of the Manager),
    // answered once his program has handled it.
    void click_host(int x, int y) {
        auto [ox, oy] = x_->origin(host_win_);
        x_->click(ox + x, oy + kTop + y);
        host_done_ += 2;
        ASSERT_TRUE(x_->wait_done(host_win_, host_done_, kWaitMs)) << "the host program did not answer the click";
    }

    // A key pressed and released over the host user's window (keys go
    // where the pointer is), answered once his program has handled it.
    void key_host(uint32_t keysym) {
        auto [ox, oy] = x_->origin(host_win_);
        x_->pointer(ox + 1000, oy + 4);
        host_done_ += uint32_t(x_->key(keysym));
        ASSERT_TRUE(x_->wait_done(host_win_, host_done_, kWaitMs)) << "the host program did not answer the key";
    }

    // The pixels of a rectangle of the host user's window (client points).
    std::vector<uint32_t> host_pixels(int left, int top, int right, int bottom) {
        int width = 0, height = 0;
        const std::vector<uint32_t> all = x_->pixels(host_win_, &width, &height);
        std::vector<uint32_t> out;
        for (int y = top + kTop; y < bottom + kTop && y < height; ++y)
            for (int x = left; x < right && x < width; ++x) out.push_back(all[size_t(y) * size_t(width) + size_t(x)]);
        return out;
    }

    // One word KEY=VALUE of the host's state line: its value.
    std::string state_word(const std::string& key) {
        const std::string line = host("state");
        const size_t at = line.find(" " + key + "=");
        if (at == std::string::npos) return "(no " + key + ")";
        const size_t from = at + key.size() + 2;
        return line.substr(from, line.find(' ', from) - from);
    }

    // Whether the window is still on the X server.
    bool shown(xcb_window_t w) { return x_->find("Kelvane: host user") == w || x_->find("Kelvane: remote user") == w; }

    fs::path build_;
    std::string display_;
    pid_t xvfb_ = -1, script_ = -1;
    HostControl control_{kWaitMs};
    std::unique_ptr<XPerson> x_;
    xcb_window_t host_win_ = 0, remote_win_ = 0;
    uint32_t host_done_ = 0;

};

TEST_F(PlayLeague, TheSeasonGoesOnFromOneRunToTheNext) {
    const fs::path data = build_ / "play" / "data";
    // ---- The first run: the sample league, a day played.
    start("first.out");
    if (HasFatalFailure()) return;
    const std::map<std::string, std::string> sample = league_files(data);
    ASSERT_FALSE(sample.empty()) << "no league written";
    host_done_ = x_->done(host_win_).value_or(0);
    // The person picks the Northern Circuit in the host user's league list:
    // its schedule is the one the Schedule opens on.
    click_host(400, 48);
    ASSERT_EQ(host("play-delays off"), "ok play-delays");
    host_later("menu Manager 351", "ok menu");
    ASSERT_EQ(host("wait-window Schedule"), "");
    const std::string before = host("describe Schedule");
    ASSERT_NE(before.find("Stonebridge"), std::string::npos) << before.substr(0, 1500);
    // Its first day played by the computer, from the schedule.
    host_later("click Schedule \"Play Day\"", "ok click");
    ASSERT_EQ(host("wait-window Autoplay"), "");
    // Done is enabled once the day has been played and its files written.
    std::string autoplay;
    for (const int64_t until = tsl_clock().now_ms() + kWaitMs; tsl_clock().now_ms() < until; ::poll(nullptr, 0, 20)) {
        autoplay = host("describe Autoplay");
        if (autoplay.find("\"Done\"") != std::string::npos && autoplay.find("\"Done\" (disabled)") == std::string::npos)
            break;
    }
    ASSERT_EQ(host("click Autoplay Done"), "ok click") << autoplay.substr(0, 800);

    // A game of the schedule set up by the host's script; the host user
    // opens his club's starting pitcher dialog by a click and chooses the
    // next pitcher down by the keyboard alone: Down, then Enter, which
    // presses the dialog's default button.
    // (Fixed seeds: the same set-up each run.)
    ASSERT_EQ(host("seed 7"), "ok seed");
    ASSERT_EQ(host("schedule-game 2026DM 0 0").rfind("ok schedule-game", 0), 0u);
    ASSERT_EQ(host("wait-enabled \"Game Setup\""), "");
    const std::string pitcher_before = state_word("currentpitcher");
    // The home club's starter, drawn beside its "Starter" button.
    const std::vector<uint32_t> label_before = host_pixels(612, 366, 790, 386);
    click_host(567, 376);  // the home club's "Starter"
    const std::string opened = host("describe \"Starting Pitcher\"");
    const std::vector<std::string> rows = list_rows(opened);
    const int at_first = selected_row(opened);
    ASSERT_TRUE(at_first >= 0 && at_first + 1 < int(rows.size())) << opened;
    const std::string expected = rows[size_t(at_first) + 1];
    key_host(XPerson::kDown);
    key_host(XPerson::kReturn);
    EXPECT_EQ(host("count-windows \"Starting Pitcher\""), "count 0") << "Enter did not press Select";
    EXPECT_NE(state_word("currentpitcher"), pitcher_before) << "the starter did not change";
    EXPECT_TRUE(host_pixels(612, 366, 790, 386) != label_before) << "the set-up shows the same starter";
    // Opened again, the dialog shows the starter the set-up holds.
    click_host(567, 376);
    const std::string again = host("describe \"Starting Pitcher\"");
    const std::vector<std::string> now = list_rows(again);
    const int chosen = selected_row(again);
    ASSERT_TRUE(chosen >= 0 && chosen < int(now.size())) << again;
    EXPECT_EQ(now[size_t(chosen)], expected) << "rows: " << again;
    ASSERT_EQ(host("click \"Starting Pitcher\" Cancel"), "ok click");
    ASSERT_EQ(host("click \"Game Setup\" Cancel"), "ok click");
    ASSERT_EQ(host("count-windows \"Game Setup\""), "count 0");

    // The host user closes his window by the window manager: it leaves his
    // screen at once; the remote user's session goes on until he closes
    // his, and then the run ends well.
    x_->close_by_window_manager(host_win_);
    const int64_t deadline = tsl_clock().now_ms() + kWaitMs;
    while (shown(host_win_) && tsl_clock().now_ms() < deadline) ::poll(nullptr, 0, 20);
    EXPECT_FALSE(shown(host_win_)) << "the host user's closed window stayed on the screen";
    EXPECT_TRUE(shown(remote_win_)) << "the remote user's session did not go on";
    x_->close_by_window_manager(remote_win_);
    EXPECT_EQ(wait_script(), 0) << slurp(build_ / "first.out");
    const std::map<std::string, std::string> played = league_files(data);
    EXPECT_NE(changed(sample, played), "") << "the day changed no league file";
    const std::string first = slurp(build_ / "first.out");
    EXPECT_NE(first.find("a fresh sample league is written"), std::string::npos) << first;
    EXPECT_NE(first.find("the remote user's session goes on"), std::string::npos) << first;
    EXPECT_EQ(first.find("foreign handles"), std::string::npos) << first;
    end_run();

    // ---- The second run: the same league, that day's results in it.
    host_done_ = 0;
    start("second.out");
    if (HasFatalFailure()) return;
    EXPECT_EQ(changed(played, league_files(data)), "") << "the second run did not start from the first one's league";
    const std::string second_out = slurp(build_ / "second.out");
    EXPECT_NE(second_out.find("the league goes on where it was left"), std::string::npos) << second_out;
    // The schedule shows the first day's games played.
    host_done_ = x_->done(host_win_).value_or(0);
    click_host(400, 48);
    host_later("menu Manager 351", "ok menu");
    ASSERT_EQ(host("wait-window Schedule"), "");
    const std::string schedule = host("describe Schedule");
    EXPECT_NE(schedule, before) << "before:\n" << before.substr(0, 1500) << "\nafter:\n" << schedule.substr(0, 1500);
    ASSERT_EQ(host("close Schedule"), "ok close");

    // The remote user leaves: the host user's chat says so.
    x_->close_by_window_manager(remote_win_);
    ASSERT_EQ(host("wait-unlinked"), "");
    const std::string chat = host("describe \"Chat Window\"");
    EXPECT_NE(chat.find("Remote User Disconnected!"), std::string::npos) << chat.substr(0, 800);
    x_->close_by_window_manager(host_win_);
    EXPECT_EQ(wait_script(), 0) << slurp(build_ / "second.out");
}

}  // namespace play_league_test

namespace play_league_test {

// A program started with DISPLAY set, its output into a file.
pid_t spawn(const std::vector<std::string>& args, const std::string& display, const std::string& out,
            const std::string& dir) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) ::dup2(fd, STDOUT_FILENO), ::dup2(fd, STDERR_FILENO);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("TESSEL_PORT");
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

int exit_status(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The host program whose X server goes away under its window has not
// ended as its user asked: its status says so, and no line about foreign
// handles is printed when there were none.
TEST(PlayPrograms, TheHostProgramFailsWhenItsXServerGoes) {
    char dir[] = "/tmp/kv_xloss_XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    pid_t xvfb = -1;
    std::string display;
    ASSERT_TRUE(start_xvfb("1100x820x24", kWaitMs, &xvfb, &display));
    const std::string data = std::string(dir) + "/data", out = std::string(dir) + "/host.out";
    const pid_t host = spawn({KV_DOVOVAVO, "--window", "--data-root", data, "--sample"}, display, out, dir);
    {
        XPerson x(display);
        ASSERT_TRUE(x.ok());
        ASSERT_TRUE(x.wait_window("Kelvane: host user", kWaitMs)) << slurp(out);
    }
    stop_xvfb(&xvfb);
    EXPECT_EQ(exit_status(host), 1) << slurp(out);
    const std::string said = slurp(out);
    EXPECT_NE(said.find("the X connection was lost"), std::string::npos) << said;
    EXPECT_EQ(said.find("foreign handles"), std::string::npos) << said;
    fs::remove_all(dir);
}

// The display in a person's window, with no application at the address:
// it says at once that it is connecting and waits, in its own words (no
// script's line number).
TEST(PlayPrograms, TheDisplaySaysAtOnceThatItWaitsForTheApplication) {
    char dir[] = "/tmp/kv_connect_XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    pid_t xvfb = -1;
    std::string display;
    ASSERT_TRUE(start_xvfb("1100x820x24", kWaitMs, &xvfb, &display));
    const std::string out = std::string(dir) + "/display.out";
    const pid_t shown = spawn({KV_DISPLAY_EXE, "--window", "--connect", "127.0.0.1:9"}, display, out, dir);
    std::string said;
    const int64_t deadline = tsl_clock().now_ms() + kWaitMs;
    while (said.find('\n') == std::string::npos && tsl_clock().now_ms() < deadline) {
        ::poll(nullptr, 0, 20);
        said = slurp(out);
    }
    ::kill(shown, SIGTERM);
    exit_status(shown);
    stop_xvfb(&xvfb);
    EXPECT_EQ(said, "display: connecting to 127.0.0.1:9 (waiting up to 60 s for the application to listen)\n");
    fs::remove_all(dir);
}

}  // namespace play_league_test
