// The display's data and online folders, the picture cache beside them, and
// looking names up inside them without regard to case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct TavrinFolders {
    bool settled = false;  // set by sound operation 1
    std::filesystem::path data, online;
};

const TavrinFolders& tavrin_folders();
// From the display's current folder: leave every folder whose name holds
// "online" (any case), then data = that folder / "data" and online = that
// folder / "online".
void tavrin_settle_folders(const std::filesystem::path& current);
// Tests only: back to unsettled.
void tavrin_forget_folders();
// The picture cache: the data folder's parent / "online" / "cache".
std::filesystem::path tavrin_cache_folder();

// The position of the first occurrence of needle in haystack, ignoring case;
// npos for none (also for an empty haystack).
size_t findsubstring(const std::string& needle, const std::string& haystack);

// True for a plain file name: not empty, no folder separators, not "." or "..".
bool tavrin_is_base_name(const std::string& name);
// The regular file (not a link) of that base name directly inside folder:
// the exact name when present, else the first match ignoring case in name
// order.
std::optional<std::filesystem::path> tavrin_find_file(const std::filesystem::path& folder, const std::string& name);
