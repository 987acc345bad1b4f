/*
 * Derives the data and online folders from one starting path, keeps them in g_folders, and finds
 * files by name in a folder whatever their case. tavrin_settle_folders has to run first: until
 * then the stored paths are empty and tavrin_cache_folder gives the relative path online/cache.
 */
#include "tavrin/folders.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/xvt/xvt.h"

namespace fs = std::filesystem;

namespace {
TavrinFolders g_folders;

bool is_plain_file(const fs::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a regular file fails here; an error also
    // counts as no file.
    return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}
}  // namespace

const TavrinFolders& tavrin_folders() { return g_folders; }

void tavrin_settle_folders(const fs::path& current) {
    fs::path base = current;
    // The test covers the whole path, so one match high up strips everything below it:
    // /srv/Online/game climbs to /srv, giving /srv/data and /srv/online.
    while (findsubstring("online", base.string()) != std::string::npos) {
        fs::path up = base.parent_path();
        if (up == base) break;  // the root
        base = up;
    }
    g_folders.data = base / "data";
    g_folders.online = base / "online";
    g_folders.settled = true;
}

void tavrin_forget_folders() { g_folders = TavrinFolders{}; }

fs::path tavrin_cache_folder() { return g_folders.data.parent_path() / "online" / "cache"; }

size_t findsubstring(const std::string& needle, const std::string& haystack) {
    if (haystack.empty()) return std::string::npos;
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
    return it == haystack.end() ? std::string::npos : size_t(it - haystack.begin());
}

bool tavrin_is_base_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos && name.find(':') == std::string::npos;
}

std::optional<fs::path> tavrin_find_file(const fs::path& folder, const std::string& name) {
    if (!tavrin_is_base_name(name)) return std::nullopt;
    if (is_plain_file(folder / name)) return folder / name;
    std::error_code ec;
    std::vector<std::string> matches;
    // Directory order is unspecified, so all matches are gathered and the smallest taken: MAP.bmp
    // wins over Map.bmp. An unreadable folder ends the loop without throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (xvt_str_compare_ignoring_case(entry.c_str(), name.c_str()) == 0 && is_plain_file(it->path())) matches.push_back(entry);
    }
    if (matches.empty()) return std::nullopt;
    return folder / *std::min_element(matches.begin(), matches.end());
}
