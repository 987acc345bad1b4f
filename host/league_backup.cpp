/*
 * Packs a league's files from two folders into one archive built in memory, and puts such an
 * archive back on disk. Packing appends an entry for each regular file found under the league's
 * own file names, then writes the archive in one call. Restoring takes the league key from the
 * archive's name and parses everything into entries before the first change on disk. It then
 * removes the league files that have no entry and writes the entries out. Both directions share
 * the folder numbers and derive the permitted names from the key.
 */
#include "host/league_backup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "host/internal.h"

namespace {

// Stored low byte first, so an archive begins with the bytes 44 56 42 4b.
constexpr uint32_t kBackupMagic = 0x4b425644;  // "DVBK"
// An archive larger than this is not ours.
constexpr size_t kMaxArchive = size_t(1) << 28;
// Packing and parsing use the same limit, so a file accepted into an archive is not refused for
// its own size later.
constexpr size_t kMaxFile = size_t(1) << 26;
constexpr const char* kSuffix = ".lzp";

// The folders a league's files live in, by their number in the archive.
s_dir* folder(uint8_t which) {
    // These numbers are stored in archives: renumbering them would send the files of existing
    // archives to another folder.
    switch (which) {
        case 0: return &RosterDirectory;
        case 1: return &StatsDirectory;
        default: return nullptr;
    }
}
// Must match the cases of folder(), whose result is dereferenced without a null check.
constexpr uint8_t kFolders = 2;

struct BackupEntry {
    uint8_t folder = 0;
    std::string name;
    std::vector<uint8_t> bytes;
};

void backup_put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void backup_put32(std::vector<uint8_t>& out, uint32_t v) {
    backup_put16(out, v & 0xffff);
    backup_put16(out, v >> 16);
}

// Reads a whole archive; false when any part of it runs past its end, or
// it names a folder or file that is not the league's own.
bool parse(const std::vector<uint8_t>& data, const char* key, std::vector<BackupEntry>& out) {
    size_t at = 0;
    auto take = [&](size_t n) -> const uint8_t* {
        // at never passes data.size(), so this subtraction cannot wrap, while at + n could
        // overflow for a huge n.
        if (n > data.size() - at) return nullptr;
        const uint8_t* p = data.data() + at;
        at += n;
        return p;
    };
    auto u16 = [](const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; };
    auto u32 = [&](const uint8_t* p) { return u16(p) | u16(p + 2) << 16; };
    const uint8_t* head = take(8);
    if (!head || u32(head) != kBackupMagic) return false;
    const uint32_t count = u32(head + 4);
    const std::vector<std::string> names = host::league_file_names(key);
    const std::set<std::string> own(names.begin(), names.end());
    std::set<std::pair<uint8_t, std::string>> seen;
    // count needs no limit of its own: one that is too high fails at the first take past the end.
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = take(3);
        if (!e || e[0] >= kFolders) return false;
        const uint32_t length = u16(e + 1);
        const uint8_t* name = take(length);
        if (!name) return false;
        BackupEntry entry;
        entry.folder = e[0];
        entry.name.assign(reinterpret_cast<const char*>(name), length);
        // The same name may occur once in each folder; a second entry for the same folder and name
        // is refused.
        if (!own.count(entry.name) || !seen.insert({entry.folder, entry.name}).second) return false;
        const uint8_t* size = take(4);
        if (!size) return false;
        const uint32_t n = u32(size);
        const uint8_t* bytes = n <= kMaxFile ? take(n) : nullptr;
        // A size over kMaxFile or past the end leaves bytes null; an empty file has n = 0 and
        // passes.
        if (!bytes && n) return false;
        entry.bytes.assign(bytes, bytes + n);
        out.push_back(std::move(entry));
    }
    // Left-over bytes mean that count was too low or that something was appended.
    return at == data.size();
}

bool is_regular_file(const std::string& path) {
    struct stat st;
    // lstat does not follow a symbolic link, so a link is not taken for a regular file.
    return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int backupleague(void) {
    char key[sizeof currentleague + 1] = {};
    std::memcpy(key, currentleague, sizeof currentleague);
    if (!host::is_league_key(key) || !host::make_folder(BackupDirectory.path)) return 0;
    std::vector<uint8_t> archive;
    backup_put32(archive, kBackupMagic);
    // Holds the place of the file count, which is filled in at bytes 4 to 7 once the files are
    // known.
    backup_put32(archive, 0);
    uint32_t count = 0;
    for (uint8_t f = 0; f < kFolders; ++f) {
        for (const std::string& name : host::league_file_names(key)) {
            const std::string path = host::join(*folder(f), name.c_str());
            if (!is_regular_file(path)) continue;
            std::vector<uint8_t> bytes;
            if (!host::read_file(path, kMaxFile, bytes)) return 0;
            archive.push_back(f);
            backup_put16(archive, uint32_t(name.size()));
            archive.insert(archive.end(), name.begin(), name.end());
            backup_put32(archive, uint32_t(bytes.size()));
            archive.insert(archive.end(), bytes.begin(), bytes.end());
            ++count;
        }
    }
    if (count == 0) return 0;
    for (int i = 0; i < 4; ++i) archive[4 + i] = uint8_t(count >> (8 * i));
    const std::string path = host::join(BackupDirectory, (std::string(key) + kSuffix).c_str());
    return host::write_atomic(path, archive.data(), archive.size()) ? 1 : 0;
}

int restoreleague(const char* name) {
    if (!name || !host::is_base_name(name)) return 0;
    const size_t n = std::strlen(name), s = std::strlen(kSuffix);
    // The length is checked first, so name + 6 lies inside the text; a valid name has 6 + 4 = 10
    // characters.
    if (n != 6 + s || strcasecmp(name + 6, kSuffix) != 0) return 0;
    char key[7] = {};
    std::memcpy(key, name, 6);
    if (!host::is_league_key(key)) return 0;
    std::vector<uint8_t> data;
    std::vector<BackupEntry> entries;
    if (!host::read_file(host::join(BackupDirectory, name), kMaxArchive, data) || !parse(data, key, entries) ||
        entries.empty())
        return 0;
    // The league's files the backup does not hold go first: the league is
    // then exactly as it was backed up.
    for (uint8_t f = 0; f < kFolders; ++f)
        for (const std::string& file : host::league_file_names(key)) {
            bool held = false;
            for (const BackupEntry& e : entries) held = held || (e.folder == f && strcasecmp(e.name.c_str(), file.c_str()) == 0);
            const std::string path = host::join(*folder(f), file.c_str());
            if (held || !is_regular_file(path)) continue;
            if (!host::before_change(path) || unlink(path.c_str()) != 0) return 0;
        }
    bool ok = true;
    for (const BackupEntry& e : entries) {
        const std::string path = host::join(*folder(e.folder), e.name.c_str());
        // The write stands before ok in the condition, so the remaining files are still written
        // after one has failed.
        ok = !path.empty() && host::write_atomic(path, e.bytes.data(), e.bytes.size()) && ok;
    }
    return ok ? 1 : 0;
}
