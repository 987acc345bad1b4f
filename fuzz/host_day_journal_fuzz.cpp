// A day journal a crash cut short or anyone planted, carried in at a start:
// whatever its bytes, it never crashes the start and writes nothing outside
// the data root. The first byte says whether the rest is the journal as it
// stands, or one record's entries that get their tag, length and checksum
// here (so that the entries' own readers are reached).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "host/day_journal.h"
#include "host/functions.h"
#include "host/hooks.h"
#include "platform/rw/rwkeyed_store.h"

namespace fs = std::filesystem;

namespace {

void put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char(v >> (8 * i)));
}

// The run's own folder, removed as the run ends.
std::string g_top;
void removetop() {
    std::error_code ec;
    if (!g_top.empty()) fs::remove_all(g_top, ec);
}

// A root of the run's own, inside a folder that also holds a folder
// outside it (which a journal's links could reach).
const std::string& root() {
    static const std::string made = [] {
        char pattern[] = "/tmp/day_journal_fuzz_XXXXXX";
        if (!mkdtemp(pattern)) abort();
        const std::string top = g_top = pattern;
        atexit(removetop);
        fs::create_directories(top + "/root");
        fs::create_directories(top + "/outside");
        host_set_data_root((top + "/root").c_str());
        InitializeDirectories();
        std::error_code ec;
        fs::create_directory_symlink(top + "/outside", top + "/root/export/link", ec);
        return top + "/root";
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string& at = root();
    std::string journal(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        std::string record("DVDAYJ1\0", 8);
        put(record, journal.size(), 8);
        record += journal;
        put(record, rwkeyed::crc32(reinterpret_cast<const uint8_t*>(record.data()), record.size()), 4);
        journal = record;
    }
    std::ofstream(at + "/.dvday", std::ios::binary | std::ios::trunc) << journal;
    host::recover_files();
    // Nothing reached outside the root.
    const fs::path outside = fs::path(at).parent_path() / "outside";
    if (!fs::is_empty(outside)) abort();
    // The root as it was: its folders, empty.
    std::error_code ec;
    for (auto e = fs::recursive_directory_iterator(at, ec); e != fs::recursive_directory_iterator(); e.increment(ec))
        if (!e->is_directory(ec) || e->is_symlink(ec)) {
            if (e->path().filename() != "link") fs::remove(e->path(), ec);
        }
    fs::remove_all(at + "/.dvday", ec);
    return 0;
}
