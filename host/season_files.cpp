// Names of the season files a league keeps in the statistics folder.
#include <string>

#include "host/internal.h"

namespace host {

namespace {
std::string named(const char* key, const char* format) {
    char name[64];
    std::snprintf(name, sizeof name, format, key ? key : "");
    return name;
}
}  // namespace

std::string linescore_file(const char* key) { return named(key, "%s.LSC"); }
std::string gamelog_file(const char* key) { return named(key, "%sb.LOG"); }
std::string traded_file(const char* key) { return named(key, "%s.TRD"); }

}  // namespace host
