// The display stand-in as a program: runs a script file against an
// application (see platform/display/script.h for the commands).
//
//   display [-t transcript-file] [-T libTavrin.so] script-file
//
// Exit status: 0 when every expectation held and the application broke no
// rule; 1 when an expectation failed or a rule was broken; 2 when the script
// could not run (bad command, no connection, unknown window).
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/display/script.h"

int main(int argc, char** argv) {
    dsp::Options options;
    std::string transcript, script;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-t") && i + 1 < argc)
            transcript = argv[++i];
        else if (!std::strcmp(argv[i], "-T") && i + 1 < argc)
            options.tavrin_path = argv[++i];
        else
            script = argv[i];
    }
    if (script.empty()) {
        std::fprintf(stderr, "usage: %s [-t transcript] [-T libTavrin.so] script-file\n", argv[0]);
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
