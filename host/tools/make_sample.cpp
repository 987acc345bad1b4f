// Writes the sample league "Demo" and the host's artwork into the data root
// (--data-root DIR, else DOVOVAVO_DATA, else ~/.dovovavo).
#include <cstdio>

#include "host/hooks.h"

int main(int argc, char** argv) {
    if (!host_init_from_args(argc, argv)) {
        std::fprintf(stderr, "usage: %s [--data-root DIR]\n", argv[0]);
        return 2;
    }
    if (!host_make_sample()) return 1;
    std::printf("sample league written to %s\n", host_data_root());
    return 0;
}
