// X11 through ssh on loopback: what a user who wants his remote display
// encrypted runs today, as the encrypted rows' reference. An sshd of this
// run's own, on a free loopback port, with a throwaway host key and user key
// in a private temporary folder; an ssh client that forwards a local X11
// display's port to the Xvfb's. Both are killed when stopped, and by the
// kernel should the run die first; the folder is removed with them.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace wire_bench {

class SshTunnel {
public:
    static constexpr const char* kSshd = "/usr/sbin/sshd";

    // Forwards 127.0.0.1:(6000 + display()) to 127.0.0.1:target_port.
    bool start(int target_port) {
        stop();
        if (::access(kSshd, X_OK) != 0) return fail(std::string(kSshd) + " is not installed (scripts/install-deps --bench)");
        char tmpl[] = "/tmp/wire_bench_ssh_XXXXXX";
        if (!::mkdtemp(tmpl)) return fail("no private folder");
        dir_ = tmpl;
        const std::string host_key = dir_ + "/host_key", user_key = dir_ + "/user_key";
        if (run({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", host_key}) != 0 ||
            run({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", user_key}) != 0)
            return fail("ssh-keygen failed");
        std::filesystem::copy_file(user_key + ".pub", dir_ + "/authorized_keys");
        ::chmod((dir_ + "/authorized_keys").c_str(), 0600);
        const int sshd_port = free_port(0);
        if (sshd_port <= 0) return fail("no free port for sshd");
        {
            std::ofstream c(dir_ + "/sshd_config");
            c << "ListenAddress 127.0.0.1\nPort " << sshd_port << "\nHostKey " << host_key
              << "\nAuthorizedKeysFile " << dir_ << "/authorized_keys\nPasswordAuthentication no\n"
              << "KbdInteractiveAuthentication no\nUsePAM no\nPidFile none\nAllowTcpForwarding local\n"
              << "PermitRootLogin prohibit-password\nX11Forwarding no\nPrintMotd no\n"
              // The keys lie in a private folder under /tmp, which sshd's
              // checks of every folder up to the root would refuse.
              << "StrictModes no\n";
        }
        // sshd run by root insists on its privilege separation folder, which
        // a machine that never started the system's sshd does not have.
        if (::geteuid() == 0) ::mkdir("/run/sshd", 0755);
        sshd_ = spawn({kSshd, "-D", "-e", "-f", dir_ + "/sshd_config"}, dir_ + "/sshd.log");
        if (sshd_ <= 0 || !wait_listening(sshd_port)) return fail("sshd did not start: " + tail(dir_ + "/sshd.log"));
        {
            // The host key is known beforehand: nothing is accepted blindly.
            std::ifstream pub(host_key + ".pub");
            std::string line;
            std::getline(pub, line);
            std::ofstream known(dir_ + "/known_hosts");
            known << "[127.0.0.1]:" << sshd_port << " " << line << "\n";
        }
        display_ = -1;
        for (int n = 300; n < 500 && display_ < 0; ++n)
            if (free_port(6000 + n) > 0) display_ = n;
        if (display_ < 0) return fail("no free local display port");
        const passwd* me = ::getpwuid(::geteuid());
        if (!me) return fail("no user name");
        const std::string forward =
            "127.0.0.1:" + std::to_string(6000 + display_) + ":127.0.0.1:" + std::to_string(target_port);
        ssh_ = spawn({"ssh", "-v", "-N", "-F", "/dev/null", "-i", user_key, "-p", std::to_string(sshd_port), "-o",
                      "BatchMode=yes", "-o", "IdentitiesOnly=yes", "-o", "StrictHostKeyChecking=yes", "-o",
                      "UserKnownHostsFile=" + dir_ + "/known_hosts", "-o", "ExitOnForwardFailure=yes", "-L", forward,
                      std::string(me->pw_name) + "@127.0.0.1"},
                     dir_ + "/ssh.log");
        if (ssh_ <= 0 || !wait_log(dir_ + "/ssh.log", "Local forwarding listening"))
            return fail("ssh did not forward: " + tail(dir_ + "/ssh.log"));
        cipher_ = negotiated_cipher(dir_ + "/ssh.log");
        return true;
    }

    void stop() {
        for (pid_t* p : {&ssh_, &sshd_})
            if (*p > 0) {
                ::kill(*p, SIGTERM);
                ::waitpid(*p, nullptr, 0);
                *p = -1;
            }
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
            dir_.clear();
        }
    }
    ~SshTunnel() { stop(); }

    // The forwarded display, as xcb_connect takes it.
    std::string address() const { return "127.0.0.1:" + std::to_string(display_); }
    // What ssh agreed on with sshd, as its log names it.
    const std::string& cipher() const { return cipher_; }
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& why) {
        error_ = why;
        stop();
        return false;
    }

    static pid_t spawn(const std::vector<std::string>& argv, const std::string& log) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int null = ::open("/dev/null", O_RDWR);
            const int out = log.empty() ? null : ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(out, 2);
            ::execvp(args[0], args.data());
            _exit(127);
        }
        return pid;
    }

    static int run(const std::vector<std::string>& argv) {
        const pid_t pid = spawn(argv, "");
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A loopback port nobody holds: the one asked for, or any when 0.
    static int free_port(int port) {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        socklen_t len = sizeof a;
        int got = -1;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            got = ntohs(a.sin_port);
        ::close(s);
        return got;
    }

    static bool wait_listening(int port) {
        for (int i = 0; i < 1000; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(uint16_t(port));
            const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(s);
            if (up) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    bool wait_log(const std::string& log, const std::string& line) {
        for (int i = 0; i < 1000; ++i) {
            if (slurp(log).find(line) != std::string::npos) return true;
            if (::waitpid(ssh_, nullptr, WNOHANG) == ssh_) {
                ssh_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static std::string slurp(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static std::string tail(const std::string& path) {
        const std::string s = slurp(path);
        return s.size() > 300 ? s.substr(s.size() - 300) : s;
    }

    static std::string negotiated_cipher(const std::string& log) {
        const std::string s = slurp(log);
        const std::string key = "client->server cipher: ";
        const size_t at = s.find(key);
        if (at == std::string::npos) return "not named in ssh's log";
        const size_t from = at + key.size();
        return s.substr(from, s.find(' ', from) - from);
    }

    std::string dir_, cipher_, error_;
    pid_t sshd_ = -1, ssh_ = -1;
    int display_ = -1;
};

}  // namespace wire_bench
