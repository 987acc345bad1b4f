// Writes the sample leagues and the host's artwork into the data root
// (--data-root DIR, else DOVOVAVO_DATA, else ~/.dovovavo). With --season
// it plays the season league's half season there as well, as the build
// does once, and leaves the stamp that lets every later sample copy it.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/hooks.h"

int main(int argc, char** argv) {
    bool season = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--season") == 0) season = true;
        else argv[kept++] = argv[i];
    }
    argc = kept;
    if (!host_init_from_args(argc, argv)) {
        std::fprintf(stderr, "usage: %s [--season] [--data-root DIR]\n", argv[0]);
        return 2;
    }
    if (season) {
        if (!host_make_season_sample(-1)) return 1;
        std::string stamp = std::string(host_data_root()) + "/season.stamp";
        FILE* f = std::fopen(stamp.c_str(), "w");
        if (!f || std::fputs("played\n", f) < 0 || std::fclose(f) != 0) return 1;
        std::printf("sample season played into %s\n", host_data_root());
        return 0;
    }
    if (!host_make_sample()) return 1;
    std::printf("sample league written to %s\n", host_data_root());
    return 0;
}
