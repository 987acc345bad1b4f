// The records of a league's game log file walked in key order, each as its
// key and its bytes, for comparing two files by content rather than by
// their page layout. A file that is not there has no records.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/log_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"

namespace enginetest {

using GameLogRecords = std::vector<std::pair<std::string, std::string>>;

inline GameLogRecords gamelogrecords(const std::filesystem::path& file) {
    GameLogRecords out;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return out;
    RWFileManager f(file.c_str());
    RWBTreeOnDisk tree(f, 10, 0, 25, 0, RWNIL, 0, 10, 10);
    std::vector<std::pair<std::string, RWstoredValue>> keys;
    tree.applyToKeyAndValue(
            [](const char* key, RWstoredValue value, void* c) {
                static_cast<std::vector<std::pair<std::string, RWstoredValue>>*>(c)->push_back({key, value});
            },
            &keys);
    for (const auto& [key, at] : keys) {
        // A batter's log, a pitcher's log, or a misc record.
        const size_t size = key[0] == 'B' ? batterlog::kSize : key[0] == 'P' ? pitcherlog::kSize : miscst::kSize;
        std::string bytes(size, '\0');
        if (!f.SeekTo(at) || !f.Read(bytes.data(), size)) bytes = "unread";
        out.push_back({key, bytes});
    }
    return out;
}

}  // namespace enginetest
