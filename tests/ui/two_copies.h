// Both copies of the interface with the display stand-in: the host program
// (the host user's copy, and the remote copy it loads) runs as a child
// process on a data root of its own holding the sample league; the display
// stand-in runs in the test over a socket pair; the host user's script
// reaches the child over a second socket pair.
//
//   TwoCopies t;                       // starts both, waits for the link
//   t.host("block");                   // a host script line; its reply
//   t.state()["block_depth"]           // the host's state, by name
//   t.display().screen()               // the remote user's screen
//   t.display().transcript()           // the display's packets in and out
//   t.host_transcript()                // the host script's lines and replies
//   t.tessel_log()                     // the remote copy's connection log
//   ASSERT_TRUE(t.settle())            // both copies at rest (the barrier)
//
// Host lines that wait for a person (ask) answer "ok ask" at once and
// "answer N" later: read that with host_reply().
//
// Tests derive their fixture from TwoCopiesTest (end of this file), which
// starts both copies, and checks after every test what no test may break.
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "programs/display/display.h"

// A reply's "key=value" words.
inline std::map<std::string, std::string> words(const std::string& reply) {
    std::map<std::string, std::string> out;
    std::istringstream in(reply);
    for (std::string w; in >> w;) {
        size_t eq = w.find('=');
        if (eq != std::string::npos) out[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return out;
}

// What a scene answered: its "key=value" words, and the whole line.
struct SceneValues : std::map<std::string, std::string> {
    std::string reply;
    bool ok() const { return reply.rfind("ok", 0) == 0; }
};

class TwoCopies {
public:
    static constexpr int64_t kWaitMs = 30000;
    // How much longer than a wait's own limit its reply is waited for: the
    // host says when a wait runs out.
    static constexpr int64_t kWaitReplySlackMs = 30000;

    // The product's host program and remote library, or their test-only
    // variants with the scenes (tests/ui/scenes/scene.h).
    enum Programs { kProduct, kScenes };
    // Both screens with the fixed metrics (layout that does not depend on
    // the installed fonts), or both with the installed faces, as in a
    // session.
    enum Faces { kFixedMetrics, kInstalledFaces };
    // Whether the display hands the USER packets to libTavrin.so (the ball's
    // flight, sounds, pictures), with its picture cache in the data root.
    enum Hooks { kNoHooks, kTavrin };
    // Whether the display stand-in links (the remote copy is given its end
    // of a socket pair), or none ever comes: the remote copy listens on a
    // free port of this machine for a display, as the host program does
    // before its remote user connects, and the host user works alone.
    enum Link { kDisplay, kNoDisplay };

    // Files of the installation's game folder ("data/game"), written
    // before the host program starts: name and bytes.
    using GameFiles = std::vector<std::pair<std::string, std::string>>;

    // prepare: what the test does to the display before it connects (a
    // hostile display's reply filter, say).
    explicit TwoCopies(Programs programs = kProduct, Faces faces = kFixedMetrics, Hooks hooks = kNoHooks,
                       const GameFiles& game_files = {},
                       const std::function<void(dsp::Display&)>& prepare = nullptr, Link link = kDisplay) {
        char dir[] = "/tmp/kv_ui_XXXXXX";
        if (!::mkdtemp(dir)) return;
        root_ = dir;
        // The sample league the build wrote once, copied, in place of the
        // host program writing it again (--sample) at every start.
        const bool copied = copy_sample(root_ + "/data");
        if (!game_files.empty()) std::filesystem::create_directories(root_ + "/data/game");
        for (const auto& [name, bytes] : game_files) {
            std::ofstream out(root_ + "/data/game/" + name, std::ios::binary);
            out.write(bytes.data(), std::streamsize(bytes.size()));
        }
        const bool linked = link == kDisplay;
        int display_pair[2] = {-1, -1}, control_pair[2];
        if (linked && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, display_pair) != 0) return;
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control_pair) != 0) return;
        const std::string port = linked ? std::string() : std::to_string(free_port());
        if (port == "0") return;
        control_ = control_pair[0];
        std::vector<std::string> args{programs == kScenes ? KV_DOVOVAVO_SCENES : KV_DOVOVAVO,
                                      "--data-root", root_ + "/data",
                                      "--control", std::to_string(control_pair[1]),
                                      "--remote-library", programs == kScenes ? KV_LIBREMOTE_SCENES : KV_LIBREMOTE,
                                      "--remote", "dovovavo", "-l"};
        if (linked) args.insert(args.end() - 1, {"-s", std::to_string(display_pair[1])});
        if (!copied) args.insert(args.begin() + 3, "--sample");
        if (faces == kFixedMetrics) args.insert(args.begin() + 1, "--fixed-metrics");
        // Spawned, not forked: a fork copies the page tables of this large
        // sanitized process (its shadow memory's among them) only for the
        // child to replace them at once.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env_s;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TESSEL_PORT=", 12) != 0) env_s.push_back(*e);
        if (!linked) env_s.push_back("TESSEL_PORT=" + port);
        std::vector<char*> envp;
        for (std::string& e : env_s) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t acts;
        ::posix_spawn_file_actions_init(&acts);
        ::posix_spawn_file_actions_addchdir_np(&acts, root_.c_str());
        ::posix_spawn_file_actions_addopen(&acts, STDOUT_FILENO, (root_ + "/host.out").c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::posix_spawn_file_actions_adddup2(&acts, STDOUT_FILENO, STDERR_FILENO);
        // A descriptor duplicated onto itself stays open across the exec.
        if (linked) ::posix_spawn_file_actions_adddup2(&acts, display_pair[1], display_pair[1]);
        ::posix_spawn_file_actions_adddup2(&acts, control_pair[1], control_pair[1]);
        pid_t child = -1;
        const int spawned = ::posix_spawn(&child, argv[0], &acts, nullptr, argv.data(), envp.data());
        ::posix_spawn_file_actions_destroy(&acts);
        pid_ = spawned == 0 ? child : -1;
        if (linked) ::close(display_pair[1]);
        ::close(control_pair[1]);
        dsp::Options o;
        o.fixed_metrics = faces == kFixedMetrics;
        // Files the application sends to the display land here.
        std::filesystem::create_directories(downloads());
        o.download_dir = downloads();
#ifdef KV_LIBTAVRIN
        if (hooks == kTavrin) {
            o.tavrin_path = KV_LIBTAVRIN;
            o.cache_dir = root_ + "/cache";
            std::filesystem::create_directories(o.cache_dir);
        }
#else
        (void)hooks;
#endif
        // The host program starts under the sanitizers, often beside other
        // test processes.
        o.handshake_timeout_ms = kWaitMs;
        o.settle_timeout_ms = kWaitMs;
        display_ = std::make_unique<dsp::Display>(o);
        barrier_.copies = this;
        display_->set_barrier(&barrier_);
        if (!linked) {
            // The host program answers its script, alone.
            started_ = host("wait-limit " + std::to_string(kWaitMs)) == "ok wait-limit" && state()["peer"] == "0";
            return;
        }
        display_->adopt(display_pair[0]);
        if (prepare) prepare(*display_);
        started_ = display_->start() && host("wait-limit " + std::to_string(kWaitMs)) == "ok wait-limit" &&
                   host("wait-linked").empty() && state()["peer"] == "1";
    }

    ~TwoCopies() {
        if (control_ >= 0) ::close(control_);
        display_.reset();
        if (pid_ > 0 && !ended_) {
            // The host ends when its script's socket closes; a host that
            // does not within two seconds is stopped.
            int status = 0;
            if (!ended_within(2000) && ::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
        if (!root_.empty() && !std::getenv("KV_KEEP_UI_DIR")) std::filesystem::remove_all(root_);
    }

    // The session ends as a remote user and the host user leave it: the
    // display goes, then the host script's socket closes. True when the
    // host program has ended of itself within ms (waited for as its end,
    // not as quiet time); otherwise it is stopped with the fixture.
    bool ends_within(int64_t ms) {
        display_->disconnect();
        if (control_ >= 0) ::close(control_);
        control_ = -1;
        if (pid_ <= 0) return false;
        return ended_within(ms);
    }
    // The host program's wait status once ends_within saw it end (-1 before).
    int exit_status() const { return ended_ ? status_ : -1; }

    bool started() const { return started_; }
    dsp::Display& display() { return *display_; }
    const std::string& root() const { return root_; }
    // The display's folder for the files it receives.
    std::string downloads() const { return root_ + "/downloads"; }
    // The host script's socket, for lines whose reply comes later.
    int control_fd() const { return control_; }

    // Sends one script line and answers its first reply. A wait-... line
    // (which only holds the script) answers "" once it has passed, and an
    // error text when it ran out (the host's wait limit, kWaitMs) or no
    // answer came at all.
    std::string host(const std::string& line) {
        bool holds = line.rfind("wait-", 0) == 0;
        std::string out = line + "\n";
        // The echo's reply follows the wait's end.
        if (holds) out += "echo\n";
        if (::send(control_, out.data(), out.size(), MSG_NOSIGNAL) != ssize_t(out.size())) return "error send";
        std::string reply = host_reply(holds ? wait_limit_ms_ + kWaitReplySlackMs : kWaitMs);
        if (!holds) return reply;
        // A line that sets the host's wait limit: the replies of later waits
        // are waited for as long.
        if (line.rfind("wait-limit ", 0) == 0 && reply == "ok wait-limit")
            wait_limit_ms_ = std::strtoll(line.c_str() + 11, nullptr, 10);
        if (reply == "echo") return "";
        if (reply.empty()) return "error " + line + ": no answer from the host";
        // The wait's own reply (its error): the echo comes after it.
        host_reply();
        return reply;
    }

    // The next reply line, the display running meanwhile ("" on time-out:
    // a step that takes long may wait longer).
    std::string host_reply(int64_t waitMs = kWaitMs) {
        std::string line;
        if (display_->connected()) {
            display_->pump_until([&] { return take_line(&line); }, waitMs, control_);
            return line;
        }
        // Without a display only the host's socket is waited on.
        for (int64_t waited = 0; waited < waitMs && !take_line(&line); waited += 50) {
            pollfd p{control_, POLLIN, 0};
            ::poll(&p, 1, 50);
        }
        return line;
    }

    // Both copies at rest: the display has sent what its screen made and
    // handled what came, and the host has answered its idle query with
    // nothing queued, unread or unsent on either copy (dsp::Display::settle).
    // On failure, what was still pending.
    [[nodiscard]] ::testing::AssertionResult settle() {
        dsp::Settled s = display_->settle();
        if (s) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not settled: " << s.pending;
    }

    std::map<std::string, std::string> state() {
        std::map<std::string, std::string> out;
        std::string reply = host("state");
        std::istringstream in(reply);
        std::string word;
        in >> word;  // "state"
        while (in >> word) {
            size_t eq = word.find('=');
            if (eq == std::string::npos) continue;
            std::string value = word.substr(eq + 1);
            // Quoted values may hold blanks.
            if (!value.empty() && value[0] == '"') {
                while (value.size() < 2 || value.back() != '"') {
                    std::string more;
                    if (!(in >> more)) break;
                    value += " " + more;
                }
                value = value.substr(1, value.size() - 2);
            }
            out[word.substr(0, eq)] = value;
        }
        return out;
    }

    // The script line that runs a test scene (tests/ui/scenes) on one copy.
    static std::string scene_line(int side, const std::string& name, const std::string& args = "") {
        return "scene " + std::to_string(side) + " " + name + (args.empty() ? "" : " " + args);
    }

    // A scene's arguments: each value's text (a command tag by its name,
    // say), one blank apart.
    template <class... Values>
    static std::string scene_args(const Values&... values) {
        std::ostringstream out;
        const char* blank = "";
        ((out << blank << values, blank = " "), ...);
        return out.str();
    }

    // A test scene's reply on one copy, read into its "key=value" words;
    // the whole line in reply.
    SceneValues scene(int side, const std::string& name, const std::string& args = "") {
        SceneValues out;
        out.reply = host(scene_line(side, name, args));
        static_cast<std::map<std::string, std::string>&>(out) = words(out.reply);
        return out;
    }

    // A test scene's line sent without waiting for its reply: for a scene
    // that holds the script while a person answers the window it opens
    // (its reply comes later: read it with host_reply()). False when the
    // line could not be sent whole.
    [[nodiscard]] bool send_scene(int side, const std::string& name, const std::string& args = "") {
        return send_line(scene_line(side, name, args));
    }
    // The same for any script line (a close that asks a question first).
    [[nodiscard]] bool send_host(const std::string& line) { return send_line(line); }

    std::vector<std::string> host_transcript() {
        std::string path = root_ + "/host_transcript.txt";
        host("transcript " + path);
        return lines_of(path);
    }
    std::vector<std::string> tessel_log() { return lines_of(root_ + "/dovovavo.log"); }
    int tessel_foreign_handles() {
        int n = 0;
        for (const std::string& l : tessel_log()) n += l.find("Foreign handle") != std::string::npos;
        return n;
    }

private:
    // Waits up to ms for the host program to end (its process descriptor
    // becomes readable then) and reaps it.
    bool ended_within(int64_t ms) {
        const int fd = int(::syscall(SYS_pidfd_open, pid_, 0));
        if (fd < 0) return false;
        pollfd p{fd, POLLIN, 0};
        const bool ended = ::poll(&p, 1, int(ms)) == 1;
        ::close(fd);
        if (!ended || ::waitpid(pid_, &status_, 0) != pid_) return false;
        return ended_ = true;
    }

    // A TCP port of this machine that nothing listens on now (0: none found).
    static int free_port() {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return 0;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        return port;
    }

    // Copies the build's sample league (KV_SAMPLE_TEMPLATE, written as the
    // host program's --sample writes it) into data; false when there is
    // none, and the host program writes the sample itself.
    //
    // Pictures and sounds, 26 of its 28 MB, are shared with the template
    // (hard links), not copied: nothing writes them in place (the host
    // writes a picture aside and renames it over the old one, which leaves
    // the template's alone). Everything else is copied, since the host and
    // the tests rewrite league files in place. A shared file written
    // through all the same would change every later test's league: one
    // newer than the template's stamp fails the test that finds it, and is
    // copied.
    static bool copy_sample(const std::string& data) {
#ifdef KV_SAMPLE_TEMPLATE
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path from = KV_SAMPLE_TEMPLATE;
        const auto written = fs::last_write_time(KV_SAMPLE_TEMPLATE ".stamp", ec);
        if (ec) return false;
        fs::create_directories(data, ec);
        for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const fs::path to = data + it->path().native().substr(from.native().size());
            if (it->is_directory(ec)) {
                fs::create_directory(to, ec);
                continue;
            }
            if (shared_sample_file(it->path())) {
                if (fs::last_write_time(it->path(), ec) > written) {
                    ADD_FAILURE() << it->path() << " was written after the sample template: a test or the "
                                  << "host wrote a shared picture or sound in place";
                } else if (!ec) {
                    fs::create_hard_link(it->path(), to, ec);
                    if (!ec) continue;
                }
                // (or a template on another file system than the test's folder)
                ec.clear();
            }
            fs::copy_file(it->path(), to, ec);
        }
        if (!ec) return true;
        fs::remove_all(data, ec);
        return false;
#else
        (void)data;
        return false;
#endif
    }

    // The sample's pictures and sounds, which the programs only read.
    static bool shared_sample_file(const std::filesystem::path& p) {
        std::string kind = p.extension().string();
        for (char& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
        return kind == ".bmp" || kind == ".wav";
    }

    // The host's idle query over the script's socket; its lines pass any
    // line that holds the script, and their replies are kept apart from
    // the script's replies.
    struct HostBarrier : dsp::Barrier {
        TwoCopies* copies = nullptr;
        int asked = 0;
        bool ask() override {
            ++asked;
            return copies->send_line("idle barrier-" + std::to_string(asked));
        }
        int answer_fd() const override { return copies->control_; }
        // "idle MARK W": W the bytes the remote copy had written to the
        // display.
        bool answered() override {
            std::string rest;
            if (!copies->take_barrier_line("idle barrier-" + std::to_string(asked), &rest)) return false;
            written_ = std::strtoull(rest.c_str(), nullptr, 10);
            return true;
        }
        std::string pending() override {
            const std::string mark = "pending barrier-" + std::to_string(++asked);
            if (!copies->send_line(mark)) return "the host cannot be asked";
            // The host answers from its next pump: a few seconds at most,
            // counted in polls of its socket.
            std::string what;
            for (int i = 0; i < 250; ++i) {
                if (copies->take_barrier_line(mark, &what)) return what.empty() ? "nothing the host can see" : what;
                pollfd p{copies->control_, POLLIN, 0};
                ::poll(&p, 1, 20);
            }
            return "no answer from the host";
        }
    };

    bool send_line(const std::string& line) {
        const std::string out = line + "\n";
        return ::send(control_, out.data(), out.size(), MSG_NOSIGNAL) == ssize_t(out.size());
    }

    // Reads what the host's socket holds into the script's replies and the
    // barrier's (lines that begin "idle barrier-" or "pending barrier-").
    void read_control() {
        for (;;) {
            pollfd p{control_, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0) break;
            char buf[4096];
            ssize_t n = ::recv(control_, buf, sizeof buf, 0);
            if (n <= 0) break;
            buffer_.append(buf, size_t(n));
        }
        for (size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            const bool barrier = line.rfind("idle barrier-", 0) == 0 || line.rfind("pending barrier-", 0) == 0;
            (barrier ? barrier_lines_ : replies_).push_back(std::move(line));
        }
    }

    bool take_line(std::string* line) {
        read_control();
        if (replies_.empty()) return false;
        *line = replies_.front();
        replies_.pop_front();
        return true;
    }

    // The barrier's reply that begins with mark; the rest of it in rest.
    bool take_barrier_line(const std::string& mark, std::string* rest = nullptr) {
        read_control();
        for (auto it = barrier_lines_.begin(); it != barrier_lines_.end(); ++it) {
            if (it->rfind(mark, 0) != 0 || (it->size() > mark.size() && (*it)[mark.size()] != ' ')) continue;
            if (rest) *rest = it->size() > mark.size() ? it->substr(mark.size() + 1) : "";
            barrier_lines_.erase(it);
            return true;
        }
        return false;
    }

    static std::vector<std::string> lines_of(const std::string& path) {
        std::vector<std::string> out;
        std::ifstream in(path);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    std::string root_;
    pid_t pid_ = -1;
    bool ended_ = false;  // reaped by ends_within
    int status_ = -1;
    int control_ = -1;
    std::string buffer_;
    std::deque<std::string> replies_, barrier_lines_;
    HostBarrier barrier_;
    std::unique_ptr<dsp::Display> display_;
    bool started_ = false;
    int64_t wait_limit_ms_ = kWaitMs;  // the host's limit of a wait-... line
};

// args: the game_start scene's (day, game, day or night): the sample
// league's game started on the host, both copies' game screens open.
inline ::testing::AssertionResult start_game_with_screens(TwoCopies& t, const std::string& args = "0 0") {
    const std::string setup = t.scene(0, "game_start", args).reply;
    if (setup.rfind("ok game", 0) != 0) return ::testing::AssertionFailure() << "game_start: " << setup;
    for (const int side : {1, 0}) {
        const std::string open = t.scene(side, "game_open").reply;
        if (open.rfind("ok ready=1", 0) != 0)
            return ::testing::AssertionFailure() << "game_open on side " << side << ": " << open;
    }
    return t.settle();
}

// How a two-copy test starts.
struct TwoCopiesSetup {
    TwoCopies::Programs programs = TwoCopies::kProduct;
    TwoCopies::Faces faces = TwoCopies::kFixedMetrics;
    TwoCopies::Hooks hooks = TwoCopies::kNoHooks;
    // The game_start scene's arguments: a game started with both game
    // screens open before the test (scenes only); null: none.
    const char* game = nullptr;
    // Files the game folder holds when the copies start.
    TwoCopies::GameFiles game_files = {};
    // What the test does to the display before it connects.
    std::function<void(dsp::Display&)> prepare = nullptr;
    TwoCopies::Link link = TwoCopies::kDisplay;
};

// The fixture every two-copy test derives from (Base: ::testing::Test, or
// ::testing::TestWithParam<P> for a table of cases). SetUp starts both
// copies (and the game, if asked), then runs the fixture's Prepare().
// TearDown settles and checks, for every test, what no test may leave
// behind: neither copy touched the other's windows (foreign handles on
// either side), the display counted no rule break, and no input block is
// left on either screen.
template <class Base = ::testing::Test>
class TwoCopiesFixture : public Base {
protected:
    explicit TwoCopiesFixture(TwoCopiesSetup setup = {})
        : t(setup.programs, setup.faces, setup.hooks, setup.game_files, setup.prepare, setup.link),
          game_(setup.game ? setup.game : "") {}

    // What a fixture does once both copies run (asserts end it).
    virtual void Prepare() {}

    void SetUp() override {
        ASSERT_TRUE(t.started()) << "both copies with the display: " << t.display().error();
        if (!game_.empty()) { ASSERT_TRUE(start_game_with_screens(t, game_)); }
        Prepare();
    }

    void TearDown() override {
        if (!t.started()) return;
        if (t.display().connected()) { EXPECT_TRUE(t.settle()) << "at the end of the test"; }
        std::map<std::string, std::string> state = t.state();
        // A host that has quit answers nothing; its screens are gone.
        if (!state.empty()) {
            EXPECT_EQ(state["foreign"], "0") << "the host user's copy used the remote copy's windows";
            EXPECT_EQ(state["block_depth"], "0") << "the host user's input is left blocked";
            EXPECT_EQ(state["trapped"], "0") << "the host user's pointer is left trapped";
        }
        EXPECT_EQ(t.tessel_foreign_handles(), 0) << "the remote copy used the host user's windows";
        // Each rule break with the packets that led to it.
        std::string broken;
        const std::vector<std::string>& tr = t.display().transcript();
        for (size_t i = 0; i < tr.size(); ++i) {
            if (tr[i].rfind("! ", 0) != 0) continue;
            broken += "\n  " + tr[i].substr(2) + ", after:";
            for (size_t j = i < 4 ? 0 : i - 4; j < i; ++j) broken += "\n    " + tr[j];
        }
        if (broken.empty() && !t.display().violations().empty()) broken = "\n  " + t.display().violations()[0].what;
        EXPECT_TRUE(broken.empty()) << "the display counted rule breaks:" << broken;
        EXPECT_EQ(t.display().screen().trapped_by(), NULL_WIN) << "the remote user's input is left blocked";
    }

    [[nodiscard]] ::testing::AssertionResult settle() { return t.settle(); }
    SceneValues scene(int side, const std::string& name, const std::string& args = "") {
        return t.scene(side, name, args);
    }

    TwoCopies t;

private:
    std::string game_;
};

using TwoCopiesTest = TwoCopiesFixture<>;
