// The display stand-in as a program: runs a script file against an
// application (see programs/display/script.h for the commands), or shows
// the remote user's screen in a window for a person to use.
//
//   display [-t transcript-file] [-T libTavrin.so] [-K key-file] [-S sound] script-file
//   display --window [--connect HOST:PORT] [--downloads DIR] [-T libTavrin.so] [-K key-file] [-S sound]
//
// With "encryption 1" in the script, the frames are enciphered by
// libTavrin.so's hooks under the key: the first line of the key file, else
// of the file TESSEL_KEY_FILE names, else the environment variable
// TESSEL_KEY (never a command-line word, which every user of the machine
// can read).
//
// Exit status: 0 when every expectation held and the application broke no
// rule; 1 when an expectation failed or a rule was broken; 2 when the script
// could not run (bad command, no connection, unknown window).
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "programs/display/app/window.h"
#include "programs/display/script.h"

namespace {

constexpr const char* kUsage =
    "usage: display [-t transcript-file] [-T libTavrin.so] [-K key-file] [-S sound] script-file\n"
    "       display --window [--connect HOST:PORT] [--downloads DIR] [-T libTavrin.so] [-K key-file] [-S sound]\n";

constexpr const char* kHelp =
    "Runs a script against a Tessel application over TCP (the display program\n"
    "stand-in). Script commands: programs/display/script.h; \"connect HOST PORT\"\n"
    "reaches an application listening there (its TESSEL_PORT).\n"
    "\n"
    "  -t file   write the transcript of the session to file\n"
    "  -T path   load this libTavrin.so (the script's \"tavrin\" command does too)\n"
    "  -K file   the logon and encryption key: the file's first line (else the\n"
    "            file TESSEL_KEY_FILE names, else TESSEL_KEY)\n"
    "  -S sound  where the game's sounds go: auto (the default: the machine's\n"
    "            sound server when one answers, else nowhere), off, or a wave\n"
    "            file to mix what would have been heard into (the script's\n"
    "            \"sound\" command does the same)\n"
    "  --window  no script: the remote user's screen in an X11 window (DISPLAY),\n"
    "            worked by mouse and keys, until the application ends the\n"
    "            session or the window is closed; encrypted and compact when\n"
    "            a key is given\n"
    "  --connect HOST:PORT  the application to reach (default 127.0.0.1 and\n"
    "            TESSEL_PORT)\n"
    "  --downloads DIR  where the files the application sends land\n"
    "  --socket FD, --idle-connect PATH, --window-snapshot PATH  (tests) a\n"
    "            connected socket handed over; settle each input\n"
    "            on the host program's idle socket, then write the desktop\n"
    "            there as PNG\n"
    "  --help    this text\n"
    "\n"
    "Exit status: 0 when every expectation held and the application broke no\n"
    "rule; 1 when one failed or a rule was broken; 2 when the script could not run.\n"
    "With --window: 0 when the session ended, 1 when the X connection was lost,\n"
    "2 when there is no X display or no application answered.\n";

bool read_key(const char* path, std::string& key) {
    std::ifstream in(path);
    if (std::getline(in, key) && !key.empty()) return true;
    std::fprintf(stderr, "display: cannot read a key from %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    dsp::Options options;
    options.sound_output = "auto";
    std::string transcript, script;
    const char* key_file = nullptr;
    bool window = false;
    dsp::WindowRun window_run;
    if (const char* port = std::getenv("TESSEL_PORT")) window_run.port = uint16_t(std::atoi(port));
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool takes_value = !std::strcmp(a, "-t") || !std::strcmp(a, "-T") || !std::strcmp(a, "-K") || !std::strcmp(a, "-S");
        const bool window_value = !std::strcmp(a, "--connect") || !std::strcmp(a, "--downloads") || !std::strcmp(a, "--socket") ||
                                  !std::strcmp(a, "--idle-connect") || !std::strcmp(a, "--window-snapshot");
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            std::printf("%s\n%s", kUsage, kHelp);
            return 0;
        } else if (!std::strcmp(a, "--window")) {
            window = true;
        } else if (window_value && i + 1 < argc) {
            const std::string v = argv[++i];
            if (!std::strcmp(a, "--downloads")) options.download_dir = v;
            else if (!std::strcmp(a, "--idle-connect")) window_run.idle_path = v;
            else if (!std::strcmp(a, "--window-snapshot")) window_run.snapshot_path = v;
            else if (!std::strcmp(a, "--socket")) window_run.socket_fd = std::atoi(v.c_str());
            else {
                const size_t colon = v.rfind(':');
                const long port = colon == std::string::npos ? 0 : std::strtol(v.c_str() + colon + 1, nullptr, 10);
                if (colon == 0 || port <= 0 || port > 65535) {
                    std::fprintf(stderr, "display: --connect takes HOST:PORT, not %s\n", v.c_str());
                    return 2;
                }
                window_run.host = v.substr(0, colon);
                window_run.port = uint16_t(port);
            }
        } else if (takes_value && i + 1 < argc) {
            const char* v = argv[++i];
            if (a[1] == 't') transcript = v;
            else if (a[1] == 'T') options.tavrin_path = v;
            else if (a[1] == 'S') options.sound_output = !std::strcmp(v, "auto") || !std::strcmp(v, "off") ? v : std::string("file:") + v;
            else key_file = v;
        } else if (a[0] == '-' || !script.empty()) {
            // Named, so a mistyped option is seen for what it is.
            if (takes_value || window_value) std::fprintf(stderr, "display: %s needs a value\n", a);
            else if (a[0] == '-') std::fprintf(stderr, "display: unknown option %s\n", a);
            else std::fprintf(stderr, "display: one script only, not also %s\n", a);
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            script = a;
        }
    }
    if (script.empty() == !window) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Without -K the logon reads TESSEL_KEY_FILE, else TESSEL_KEY.
    if (key_file && !read_key(key_file, options.crypt_key)) return 2;
    if (window) {
        window_run.transcript = transcript;
        if (window_run.port == 0 && window_run.socket_fd < 0) {
            std::fprintf(stderr, "display: --window needs --connect HOST:PORT (or TESSEL_PORT)\n");
            return 2;
        }
        // A person's session over a network: enciphered when there is a key.
        if (key_file || std::getenv("TESSEL_KEY_FILE") || std::getenv("TESSEL_KEY")) options.encryption = 1;
        options.compression = 1;
        options.startup_args = {"display"};
        // The hook library beside this program, unless -T names one.
        if (options.tavrin_path.empty()) {
            char self[PATH_MAX] = {};
            const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
            const std::string exe = n > 0 ? std::string(self, size_t(n)) : std::string();
            if (const size_t slash = exe.rfind('/'); slash != std::string::npos)
                options.tavrin_path = exe.substr(0, slash) + "/libTavrin.so";
        }
        return dsp::run_window(options, window_run);
    }
    dsp::Script run(options);
    bool ok = run.run_file(script);
    for (const std::string& m : run.messages()) std::fprintf(stderr, "%s\n", m.c_str());
    size_t violations = 0;
    if (dsp::Display* d = run.display()) {
        if (!transcript.empty()) d->write_transcript(transcript);
        for (const dsp::Violation& v : d->violations()) std::fprintf(stderr, "violation: %s\n", v.what.c_str());
        violations = d->violations().size();
    }
    if (run.stopped()) return 2;
    return ok && violations == 0 ? 0 : 1;
}
