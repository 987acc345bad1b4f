// Plays the season league's first playing days once per build, for the
// two-copy tests that start from them (manager_season N): a sanitized host
// program would play them again in every such test.
//
//   prepared_season DAYS OUT
//
// writes OUT/root, a data root as the sample leaves it (the build's
// template) after host_make_season_sample(DAYS), OUT/removed (the files
// that call took away, one relative path a line), OUT/journals (the empty
// journals it left beside the keyed files it holds) and, last, OUT/days:
// a run stopped half way leaves no days, and the scene plays them itself.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/hooks.h"
#include "platform/xvt/util/clock.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> files_under(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.insert(e.path().lexically_relative(root).generic_string());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) < 0) {
        std::fputs("usage: prepared_season DAYS OUT\n", stderr);
        return 2;
    }
    const int days = std::atoi(argv[1]);
    const fs::path out(argv[2]), root = out / "root";
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(root);
    // The host program the scenes run in skips the play's delays too.
    static TslSkippingClock clock;
    host_set_clock(&clock);
    std::string program = argv[0], flag = "--data-root", dir = root.string();
    std::vector<char*> args{program.data(), flag.data(), dir.data(), nullptr};
    if (!host_init_from_args(3, args.data()) || !host_make_sample()) return 1;
    const std::set<std::string> before = files_under(root);
    if (!host_make_season_sample(days)) return 1;
    const std::set<std::string> after = files_under(root);
    std::ofstream removed(out / "removed");
    for (const std::string& f : before)
        if (!after.count(f)) removed << f << '\n';
    removed.close();
    // The keyed files the play leaves open keep their (empty) journals
    // beside them while the host runs; this program's go with it.
    std::ofstream journals(out / "journals");
    for (const std::string& f : after)
        if (f.ends_with("-journal")) journals << f << '\n';
    journals.close();
    std::ofstream stamp(out / "days");
    stamp << days << '\n';
    stamp.close();
    return removed && journals && stamp ? 0 : 1;
}
