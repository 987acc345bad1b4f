// The small Tessel application as a program. It takes Tessel's options
// (lLs:S:f:F:o:O:): without -s or -f it listens on TESSEL_PORT (else the
// "xvttp" service, else 508); with -oA and no key text the key comes from
// TESSEL_KEY_FILE or TESSEL_KEY. One line on its output tells how the
// session ended.
//
// Exit status: 0 when the display closed the window and every step worked,
// 1 otherwise.
#include <cstdio>

#include "tests/e2e/tessel_app/app.h"
#include "tests/e2e/tessel_program.h"

int main(int argc, char** argv) {
    tessel_program::run(argc, argv, tessel_test_app_main);
    const TestAppOutcome& o = tessel_test_app_outcome();
    std::printf("tessel_app: answer %d, clicks %d, window %s%s%s\n", o.answer, o.clicks,
                o.window_closed ? "closed" : "not closed", o.failure.empty() ? "" : "; ", o.failure.c_str());
    return o.window_closed && o.failure.empty() ? 0 : 1;
}
