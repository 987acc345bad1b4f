// The display stand-in as a program: runs a script file against an
// application (see programs/display/script.h for the commands).
//
//   display [-t transcript-file] [-T libTavrin.so] [-K key-file] script-file
//
// With "encryption 1" in the script, the frames are enciphered by
// libTavrin.so's hooks under the key: the first line of the key file, else
// the environment variable TESSEL_KEY (never a command-line word, which
// every user of the machine can read).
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

int main(int argc, char** argv) {
    dsp::Options options;
    std::string transcript, script;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-t") && i + 1 < argc)
            transcript = argv[++i];
        else if (!std::strcmp(argv[i], "-T") && i + 1 < argc)
            options.tavrin_path = argv[++i];
        else if (!std::strcmp(argv[i], "-K") && i + 1 < argc) {
            std::ifstream key(argv[++i]);
            if (!std::getline(key, options.crypt_key)) {
                std::fprintf(stderr, "cannot read a key from %s\n", argv[i]);
                return 2;
            }
        }
        else
            script = argv[i];
    }
    if (options.crypt_key.empty())
        if (const char* k = std::getenv("TESSEL_KEY")) options.crypt_key = k;
    if (script.empty()) {
        std::fprintf(stderr, "usage: %s [-t transcript] [-T libTavrin.so] [-K key-file] script-file\n", argv[0]);
        return 2;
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
