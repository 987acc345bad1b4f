// Writes the sample leagues and the host's artwork into the data root
// (--data-root DIR, else DOVOVAVO_DATA, else ~/.dovovavo). With --season
// it plays the season league's half season there as well, as the build
// does once, and leaves the stamp that lets every later sample copy it.
// It writes over the leagues of that name: a command line it does not
// understand writes nothing.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/hooks.h"

namespace {

const char kUsage[] =
    "usage: dovovavo_sample [--season] [--data-root DIR]\n"
    "Writes the sample leagues and the host's artwork into the data root,\n"
    "replacing the sample leagues already there.\n"
    "  --data-root DIR  the data root (default: $DOVOVAVO_DATA, else ~/.dovovavo)\n"
    "  --season         play the season league's half season there as well\n"
    "  --help, -h       show this and write nothing\n";

}  // namespace

int main(int argc, char** argv) {
    bool season = false;
    // What the host library reads: the program's name and the data root.
    std::vector<char*> host_args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(a, "--season") == 0) {
            season = true;
        } else if (std::strcmp(a, "--data-root") == 0 && i + 1 < argc && argv[i + 1][0] && argv[i + 1][0] != '-') {
            host_args.push_back(argv[i]);
            host_args.push_back(argv[++i]);
        } else if (std::strncmp(a, "--data-root=", 12) == 0 && a[12]) {
            host_args.push_back(argv[i]);
        } else {
            std::fprintf(stderr, "dovovavo_sample: %s %s\n%s",
                         std::strncmp(a, "--data-root", 11) == 0 ? "no folder after" : "unknown option", a, kUsage);
            return 2;
        }
    }
    host_args.push_back(nullptr);
    if (!host_init_from_args(int(host_args.size()) - 1, host_args.data())) {
        std::fprintf(stderr, "dovovavo_sample: the data root %s is not a folder this user can write in\n",
                     host_data_root());
        return 1;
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
