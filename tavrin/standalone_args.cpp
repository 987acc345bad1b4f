/*
 * Builds the program's argument list by copying pointers, not text, so argv's strings must outlive
 * it: "prog -x -- a" gives "prog a".
 */
#include "tavrin/standalone_args.h"

#include <cstring>

std::vector<char*> tavrin_standalone_argv(int argc, char** argv) {
    std::vector<char*> out;
    if (argc <= 0 || argv == nullptr) return out;
    for (int k = 1; k < argc; ++k) {
        if (argv[k] && std::strcmp(argv[k], "--") == 0) {
            out.push_back(argv[0]);
            out.insert(out.end(), argv + k + 1, argv + argc);
            return out;
        }
    }
    out.assign(argv, argv + argc);
    return out;
}
