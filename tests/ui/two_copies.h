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
//
// Host lines that wait for a person (ask) answer "ok ask" at once and
// "answer N" later: read that with host_reply().
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "programs/display/display.h"

class TwoCopies {
public:
    static constexpr int64_t kWaitMs = 30000;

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

    explicit TwoCopies(Programs programs = kProduct, Faces faces = kFixedMetrics, Hooks hooks = kNoHooks) {
        char dir[] = "/tmp/kv_ui_XXXXXX";
        if (!::mkdtemp(dir)) return;
        root_ = dir;
        int display_pair[2], control_pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, display_pair) != 0) return;
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control_pair) != 0) return;
        control_ = control_pair[0];
        std::vector<std::string> args{programs == kScenes ? KV_DOVOVAVO_SCENES : KV_DOVOVAVO,
                                      "--data-root", root_ + "/data", "--sample",
                                      "--control", std::to_string(control_pair[1]),
                                      "--remote-library", programs == kScenes ? KV_LIBREMOTE_SCENES : KV_LIBREMOTE,
                                      "--remote", "dovovavo", "-s", std::to_string(display_pair[1]), "-l"};
        if (faces == kFixedMetrics) args.insert(args.begin() + 1, "--fixed-metrics");
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::chdir(root_.c_str()) != 0) ::_exit(126);
            ::fcntl(display_pair[1], F_SETFD, 0);
            ::fcntl(control_pair[1], F_SETFD, 0);
            int out = ::open((root_ + "/host.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) ::dup2(out, STDOUT_FILENO), ::dup2(out, STDERR_FILENO);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::unsetenv("TESSEL_PORT");
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(display_pair[1]);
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
        display_->adopt(display_pair[0]);
        started_ = display_->start() && host("wait-linked").empty() && state()["peer"] == "1";
    }

    ~TwoCopies() {
        if (control_ >= 0) ::close(control_);
        display_.reset();
        if (pid_ > 0) {
            // The host ends when its script's socket closes; a host that
            // does not is stopped.
            int status = 0;
            for (int i = 0; i < 200 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) ::poll(nullptr, 0, 10);
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
        if (!root_.empty() && !std::getenv("KV_KEEP_UI_DIR")) std::filesystem::remove_all(root_);
    }

    bool started() const { return started_; }
    dsp::Display& display() { return *display_; }
    const std::string& root() const { return root_; }
    // The display's folder for the files it receives.
    std::string downloads() const { return root_ + "/downloads"; }
    // The host script's socket, for lines whose reply comes later.
    int control_fd() const { return control_; }

    // Sends one script line and answers its first reply (empty for lines
    // that only hold the script, such as wait-linked: those are followed
    // by a "state" to know they passed).
    std::string host(const std::string& line) {
        bool holds = line.rfind("wait-", 0) == 0;
        std::string out = line + "\n";
        if (holds) out += "echo\n";
        if (::send(control_, out.data(), out.size(), MSG_NOSIGNAL) != ssize_t(out.size())) return "error send";
        std::string reply = host_reply();
        return holds && reply == "echo" ? "" : reply;
    }

    // The next reply line, the display running meanwhile ("" on time-out).
    std::string host_reply() {
        std::string line;
        if (display_->connected()) {
            display_->pump_until([&] { return take_line(&line); }, kWaitMs);
            return line;
        }
        // Without a display only the host's socket is waited on.
        for (int64_t waited = 0; waited < kWaitMs && !take_line(&line); waited += 50) {
            pollfd p{control_, POLLIN, 0};
            ::poll(&p, 1, 50);
        }
        return line;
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
    bool take_line(std::string* line) {
        for (;;) {
            size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                *line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            pollfd p{control_, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0) return false;
            char buf[4096];
            ssize_t n = ::recv(control_, buf, sizeof buf, 0);
            if (n <= 0) return false;
            buffer_.append(buf, size_t(n));
        }
    }

    static std::vector<std::string> lines_of(const std::string& path) {
        std::vector<std::string> out;
        std::ifstream in(path);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    std::string root_;
    pid_t pid_ = -1;
    int control_ = -1;
    std::string buffer_;
    std::unique_ptr<dsp::Display> display_;
    bool started_ = false;
};
