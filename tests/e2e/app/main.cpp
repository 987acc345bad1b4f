// The small test application as a program, for `make run`: it listens on a
// free loopback port, writes the port number as one line on its output, and
// serves one display session until its window is closed.
#include <cstdio>

#include "tests/e2e/mini_app.h"

int main() {
    MiniApp app;
    if (!app.listen()) {
        std::fprintf(stderr, "mini_app: cannot listen on loopback\n");
        return 2;
    }
    std::printf("%u\n", unsigned(app.port()));
    std::fflush(stdout);
    app.run();
    if (!app.failure.empty()) std::fprintf(stderr, "mini_app: %s\n", app.failure.c_str());
    return app.failure.empty() && app.finished ? 0 : 1;
}
