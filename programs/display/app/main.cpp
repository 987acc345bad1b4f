// The display stand-in as a program: runs a script file against an
// application (see programs/display/script.h for the commands).
//
//   display [-t transcript-file] [-T libTavrin.so] [-K key-file] [-S sound] script-file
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "programs/display/script.h"

namespace {

constexpr const char* kUsage =
    "usage: display [-t transcript-file] [-T libTavrin.so] [-K key-file] [-S sound] script-file\n";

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
    "  --help    this text\n"
    "\n"
    "Exit status: 0 when every expectation held and the application broke no\n"
    "rule; 1 when one failed or a rule was broken; 2 when the script could not run.\n";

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
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool takes_value = !std::strcmp(a, "-t") || !std::strcmp(a, "-T") || !std::strcmp(a, "-K") || !std::strcmp(a, "-S");
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            std::printf("%s\n%s", kUsage, kHelp);
            return 0;
        } else if (takes_value && i + 1 < argc) {
            const char* v = argv[++i];
            if (a[1] == 't') transcript = v;
            else if (a[1] == 'T') options.tavrin_path = v;
            else if (a[1] == 'S') options.sound_output = !std::strcmp(v, "auto") || !std::strcmp(v, "off") ? v : std::string("file:") + v;
            else key_file = v;
        } else if (a[0] == '-' || !script.empty()) {
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            script = a;
        }
    }
    if (script.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Without -K the logon reads TESSEL_KEY_FILE, else TESSEL_KEY.
    if (key_file && !read_key(key_file, options.crypt_key)) return 2;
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
