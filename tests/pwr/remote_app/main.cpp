// The framework's test application as the remote copy: a program started
// through Tessel's own start-up (options as the small Tessel application
// takes them; the tests hand it a socket with -s). It runs the application
// once the display is connected and prints its summary line at the end.
#include <cstdio>

#include "platform/xvt/xvt_api.h"
#include "tests/e2e/tessel_program.h"
#include "tests/pwr/app/frame_app.h"

namespace {

int app_main(int argc, char** argv) {
    frame_app_run(argc, argv);
    xvt_app_destroy();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    tessel_program::run(argc, argv, app_main);
    std::printf("frame_app: %s\n", frame_app_summary().c_str());
    return 0;
}
