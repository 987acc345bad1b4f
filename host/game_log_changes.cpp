// A game's changes to the game log file (see game_log_changes.h). The
// section of a result file: the tag "GLOG", the count of changes (16 bits),
// then each change as its kind and created flag (a byte each), its key's
// length (a byte, 1 to 25) and characters, and its bytes (as many as its
// kind has).
#include "host/game_log_changes.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "host/globals.h"
#include "host/internal.h"
#include "host/le.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"

namespace {

constexpr uint8_t kGameLogTag[4] = {'G', 'L', 'O', 'G'};
// A player's initial and last name in a misc record.
constexpr size_t kNameAt = 8, kNameEnd = 25;

// A keyed record: found and read, or made (all zero) when absent and make
// is set. at is RWNIL when the record is neither there nor made.
template <class R>
bool loadkeyed(RWFileManager& f, RWBTreeOnDisk& tree, const char* key, R& rec, RWoffset& at, bool make,
               bool& created) {
    rec.clear();
    created = false;
    RWCString found;
    RWstoredValue value = RWNIL;
    if (tree.findKeyAndValue(key, found, value)) {
        at = value;
        return f.SeekTo(at) && f.Read(rec.data(), R::kSize);
    }
    at = RWNIL;
    if (!make) return true;
    at = f.allocate(R::kSize);
    created = true;
    return at != RWNIL && tree.insertKeyAndValue(key, at) == 1;
}

template <class R>
bool storekeyed(RWFileManager& f, RWoffset at, R& rec) {
    return f.SeekTo(at) && f.Write(rec.data(), R::kSize);
}

bool drop_log_key(RWFileManager& f, RWBTreeOnDisk& tree, const char* key) {
    RWCString found;
    RWstoredValue at = RWNIL;
    return tree.removeKeyAndValue(key, found, at) && f.deallocate(at);
}

template <class Entry>
bool applyentry(RWFileManager& f, RWBTreeOnDisk& tree, const host::GameLogChange& c, int sign, bool& created) {
    if (c.bytes.size() != Entry::kSize) return false;
    Entry e;
    std::memcpy(e.b, c.bytes.data(), Entry::kSize);
    auto log = std::make_unique<gamelog<Entry>>();
    RWoffset at;
    if (!loadkeyed(f, tree, c.key.c_str(), *log, at, sign > 0, created)) return false;
    if (at == RWNIL) return true;
    if (sign > 0) {
        // A log with room takes the game after its last: that entry is all
        // that changes of the record.
        const int n = log->count();
        if (n < gamelog<Entry>::kGames)
            return f.SeekTo(at + RWoffset(size_t(n) * Entry::kSize)) && f.Write(e.b, Entry::kSize);
        log->append(e);
        return storekeyed(f, at, *log);
    }
    // The last game equal to this one leaves the log, the later ones move up.
    int n = log->count(), i = n - 1;
    while (i >= 0 && std::memcmp(log->games[i].b, e.b, Entry::kSize) != 0) --i;
    if (i < 0) return true;
    for (; i + 1 < n; ++i) log->games[i] = log->games[i + 1];
    log->games[n - 1].clear();
    if (n == 1 && c.created) return drop_log_key(f, tree, c.key.c_str());
    return storekeyed(f, at, *log);
}

bool applymisc(RWFileManager& f, RWBTreeOnDisk& tree, const host::GameLogChange& c, int sign, bool& created) {
    if (c.bytes.size() != miscst::kSize) return false;
    auto misc = std::make_unique<miscst>();
    RWoffset at;
    if (!loadkeyed(f, tree, c.key.c_str(), *misc, at, sign > 0, created)) return false;
    if (at == RWNIL) return true;
    const uint8_t* d = c.bytes.data();
    if (sign > 0 && std::any_of(d + kNameAt, d + kNameEnd, [](uint8_t b) { return b != 0; }))
        std::memcpy(misc->b + kNameAt, d + kNameAt, kNameEnd - kNameAt);
    // Every count is 16 bits, added (or taken) as the engine adds them.
    bool empty = true;
    for (const rec::FieldInfo& field : miscst::kFields) {
        if (field.width != 2) continue;
        for (size_t k = 0; k < field.count; ++k) {
            const size_t o = field.at + 2 * k;
            const unsigned v = le::u16(misc->b, o) + unsigned(sign) * le::u16(d, o);
            le::put16(misc->b, o, v & 0xffff);
            empty = empty && (v & 0xffff) == 0;
        }
    }
    if (sign < 0 && empty && c.created) return drop_log_key(f, tree, c.key.c_str());
    return storekeyed(f, at, *misc);
}

}  // namespace

namespace host {

size_t game_log_change_size(char kind) {
    return kind == 'B' ? batlogentry::kSize : kind == 'P' ? pitlogentry::kSize : kind == 'M' ? miscst::kSize : 0;
}

GameLogChange log_entry_change(const std::string& key, const batlogentry& e) {
    return {'B', 0, key, std::vector<uint8_t>(e.b, e.b + batlogentry::kSize)};
}

GameLogChange log_entry_change(const std::string& key, const pitlogentry& e) {
    return {'P', 0, key, std::vector<uint8_t>(e.b, e.b + pitlogentry::kSize)};
}

GameLogChange misc_change(const std::string& key, const miscst& counts) {
    return {'M', 0, key, std::vector<uint8_t>(counts.b, counts.b + miscst::kSize)};
}

bool apply_game_log_change(RWFileManager& f, RWBTreeOnDisk& tree, const GameLogChange& c, int sign, bool* created) {
    bool made = false;
    bool ok = false;
    if (!c.key.empty() && c.key.size() <= kGameLogKeyLength) {
        if (c.kind == 'B') ok = applyentry<batlogentry>(f, tree, c, sign, made);
        else if (c.kind == 'P') ok = applyentry<pitlogentry>(f, tree, c, sign, made);
        else if (c.kind == 'M') ok = applymisc(f, tree, c, sign, made);
    }
    if (created) *created = made;
    return ok;
}

bool change_game_log(const char* league, GameLogChanges* sets, size_t count, int sign) {
    size_t changes = 0;
    for (size_t s = 0; s < count; ++s) changes += sets[s].size();
    if (changes == 0) return true;
    const std::string path = join(StatsDirectory, gamelog_file(league).c_str());
    if (path.empty() || !before_change(path)) return false;
    if (!change_allowed(path)) return false;
    // In an open set of writes the file's changes are committed with the
    // set (each entry's created flag is known at once from the open file);
    // otherwise here, in one commit.
    std::unique_ptr<RWFileManager> own;
    RWFileManager* held = held_keyed_file(path);
    if (!held && staging_writes()) return false;
    if (!held) own = std::make_unique<RWFileManager>(path.c_str());
    RWFileManager& f = held ? *held : *own;
    if (!f.isValid()) return false;
    RWBTreeOnDisk tree(f, 10, 0, kGameLogKeyLength, 0, RWNIL, 0, 10, 10);
    if (!tree.isValid()) {
        if (held) fail_set();
        return false;
    }
    bool ok = true;
    if (sign > 0)
        for (size_t s = 0; s < count && ok; ++s)
            for (size_t i = 0; i < sets[s].size() && ok; ++i) {
                bool created = false;
                ok = apply_game_log_change(f, tree, sets[s][i], 1, &created);
                sets[s][i].created = created;
            }
    else
        for (size_t s = count; s > 0 && ok; --s)
            for (size_t i = sets[s - 1].size(); i > 0 && ok; --i)
                ok = apply_game_log_change(f, tree, sets[s - 1][i - 1], -1);
    if (held) {
        // A change that failed part way leaves the open file changed: the
        // set is dropped, and these changes with it.
        if (!ok) fail_set();
        return ok;
    }
    return ok && f.Flush();
}

void put_game_log_section(std::vector<uint8_t>& out, const GameLogChanges& changes) {
    std::vector<uint8_t> section(kGameLogTag, kGameLogTag + sizeof kGameLogTag);
    size_t count = 0;
    section.resize(section.size() + 2);
    for (const GameLogChange& c : changes) {
        const size_t size = game_log_change_size(c.kind);
        if (count == 0xffff || !size || c.bytes.size() != size || c.key.empty() || c.key.size() > kGameLogKeyLength)
            continue;
        section.push_back(uint8_t(c.kind));
        section.push_back(c.created ? 1 : 0);
        section.push_back(uint8_t(c.key.size()));
        section.insert(section.end(), c.key.begin(), c.key.end());
        section.insert(section.end(), c.bytes.begin(), c.bytes.end());
        ++count;
    }
    le::put16(section.data(), sizeof kGameLogTag, unsigned(count));
    out.insert(out.end(), section.begin(), section.end());
}

bool parse_game_log_section(const uint8_t* p, size_t n, GameLogChanges& out) {
    if (!p || n < sizeof kGameLogTag + 2 || std::memcmp(p, kGameLogTag, sizeof kGameLogTag) != 0) return false;
    const size_t count = le::u16(p, sizeof kGameLogTag);
    size_t at = sizeof kGameLogTag + 2;
    GameLogChanges changes;
    for (size_t i = 0; i < count; ++i) {
        if (n - at < 3) return false;
        const char kind = char(p[at]);
        const uint8_t created = p[at + 1];
        const size_t keylength = p[at + 2], size = game_log_change_size(kind);
        if (!size || created > 1 || keylength == 0 || keylength > kGameLogKeyLength) return false;
        at += 3;
        if (n - at < keylength + size) return false;
        GameLogChange c;
        c.kind = kind, c.created = created;
        c.key.assign(reinterpret_cast<const char*>(p + at), keylength);
        if (c.key.find('\0') != std::string::npos) return false;
        c.bytes.assign(p + at + keylength, p + at + keylength + size);
        at += keylength + size;
        changes.push_back(std::move(c));
    }
    if (at != n) return false;
    out = std::move(changes);
    return true;
}

}  // namespace host
