// The encyclopedia of a league's past seasons ("%s.enc", a keyed file of
// the statistics folder with keys of 26 characters): the season records the
// host writes, what the rebuild derives from them, and the readers every
// window and page uses.
//
// Keys (upper case):
//   'B'/'P'/'T' + "%4d%2s%3s" (+ initial + last name for players): a season
//       record (96 bytes for a player, the club's 245-byte `teamst`);
//   the same with "~~~~~" in characters 5-9: a player's year total over the
//       clubs he played for that year (96 bytes, rebuilt);
//   "1"/"2" + initial + last name: a batter's / pitcher's career, a
//       `teamst` image followed by a `teamstextra` (269 bytes, rebuilt);
//   "I"/"J" + initial + last name, "K" + club: a batter's, pitcher's or
//       club's season list, 100 offsets of season records (rebuilt);
//   "MINPA"/"MINIP": the leader lists' qualifying minimums (signed 32-bit).
//
// The readers are inline so that each copy of the user interface reads
// through its own keyed-file objects; the rebuild is the host's.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "host/export.h"
#include "host/game_records.h"
#include "host/season_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"

// The bytes of the encyclopedia's `teamst` images that the club record's
// own declaration leaves out: the season's year, and those only careers
// use (a batter's home runs at home and on the road, a pitcher's home runs
// allowed on the road and at home).
#define DOVO_CAREERTOTALS_FIELDS(X)   \
    X(year, U16, 1, 1)                \
    X(homeRunsHome, U8, 72, 1)        \
    X(homeRunsRoad, U8, 73, 1)        \
    X(allowedRoad, U8, 74, 1)         \
    X(allowedHome, U8, 75, 1)

struct careertotals {
    DOVO_RECORD(245, DOVO_CAREERTOTALS_FIELDS)
};
static_assert(sizeof(careertotals) == 245);

namespace enc {

inline constexpr size_t kSeasonSize = 96;                        // a player's season or year total
inline constexpr size_t kTeamSize = 245;                         // a club's season, a career's totals
inline constexpr size_t kExtraSize = 24;                         // a career's extra record
inline constexpr size_t kCareerSize = kTeamSize + kExtraSize;    // 269
inline constexpr size_t kListSize = 4 * kListEntries;            // 400
inline constexpr size_t kScratchListSize = 16 * kListEntries;    // 1600, the rebuild's own lists
inline constexpr const char* kScratchFile = "temp~~~.tmp";
inline constexpr const char* kMinPlateAppearances = "MINPA";
inline constexpr const char* kMinInnings = "MINIP";

// A key in capitals, cut to the key length.
inline std::string upperkey(std::string key) {
    if (key.size() > kKeyLength) key.resize(kKeyLength);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// A player's key from character 10 on: initial and last name.
inline std::string playername(char initial, const char* last) {
    std::string s(1, initial);
    if (last) s += last;
    return s;
}

// A year total's key: characters 5 and 9 are both '~'.
inline bool isyeartotal(const std::string& key) { return key.size() > 9 && key[5] == '~' && key[9] == '~'; }
// The year total of a player's season key: characters 5-9 made "~~~~~".
inline std::string yeartotalkey(std::string seasonKey) {
    if (seasonKey.size() < 10) return {};
    seasonKey.replace(5, 5, "~~~~~");
    return seasonKey;
}
// 'I' (batter) or 'J' (pitcher) + initial + last name.
inline std::string playerlistkey(bool pitcher, char initial, const char* last) {
    std::string key(1, pitcher ? 'J' : 'I');
    key += playername(initial, last);
    return upperkey(std::move(key));
}
// '1' (batter) or '2' (pitcher) + initial + last name.
inline std::string careerkey(bool pitcher, char initial, const char* last) {
    std::string key(1, pitcher ? '2' : '1');
    key += playername(initial, last);
    return upperkey(std::move(key));
}
// 'K' + the club's abbreviation as the club's season keys hold it (three
// characters, a two-letter one after a blank), so that the list the
// rebuild makes from those keys is found.
inline std::string teamlistkey(const char* abbrev) {
    char key[8];
    std::snprintf(key, sizeof key, "K%3.3s", abbrev ? abbrev : "");
    return upperkey(std::move(key));
}

// True when n bytes at this offset lie inside the file's data: an offset
// found in the file is checked before it is read.
inline bool inside(const RWFileManager& f, long at, size_t n) {
    return at != RWNIL && at >= f.start() && at <= f.EndOffset() && n <= size_t(f.EndOffset() - at);
}

// n bytes at an offset of the file; zeros and false when the offset is
// outside the file's data or the read fails.
inline bool readat(RWFileManager& f, long at, void* buffer, size_t n) {
    if (inside(f, at, n) && f.SeekTo(at) && f.Read(buffer, n)) return true;
    std::memset(buffer, 0, n);
    return false;
}

// The value under a key: true with its n bytes and offset when the key is
// there and its offset checked; zeros otherwise.
inline bool readkeyed(RWFileManager& f, const RWBTreeOnDisk& tree, const std::string& key, void* buffer, size_t n,
                      long* where = nullptr) {
    const long at = tree.findValue(key.c_str());
    if (where) *where = at;
    if (at == RWNIL) {
        std::memset(buffer, 0, n);
        return false;
    }
    return readat(f, at, buffer, n);
}

// One of the leader lists' minimums; 0 when the key is absent.
inline int32_t readsetting(RWFileManager& f, const RWBTreeOnDisk& tree, const char* key) {
    uint8_t b[4];
    if (!readkeyed(f, tree, key, b, sizeof b)) return 0;
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// The keyed file of an encyclopedia, opened on its full path with the
// index the encyclopedia's callers use. ok() is false when the file cannot
// be opened or its index is not an encyclopedia's.
struct File {
    explicit File(const std::string& path) : file(path.c_str(), nullptr), tree(file, 10, 0, kKeyLength, 0, RWNIL, 0, 10, 10) {}
    bool ok() const { return file.isValid() && tree.isValid(); }
    RWFileManager file;
    RWBTreeOnDisk tree;
};

}  // namespace enc

extern "C" {
// A career's extra record while the rebuild adds to it (beside workstatt).
DOVO_API extern teamstextra workstatx;

// Recomputes every year total, career record and season list of the
// encyclopedia open in file and tree from its season records, through the
// scratch file "temp~~~.tmp" beside it, which is removed afterwards. The
// changes reach the disk with the file's next commit (its Flush or its
// closing), in that one commit with whatever the caller changed before
// (a re-keying): a process killed at any point leaves the old encyclopedia
// or the new one. 1 when rebuilt, 0 when nothing was changed (no file, no
// scratch file, or the write was cut off).
DOVO_API int encyclopediarebuild(RWFileManager* file, RWBTreeOnDisk* tree);
}

namespace host {
// The seasons' adders behind addplayerstoteam (0) and addinbatterstats (4)
// (host/stats_adders.h): the work records workstatb and workstatp into
// workstatt (batting against each hand, sacrifices, hit by pitch,
// interference, runs, steals and a batter's errors; innings with thirds
// carried, opponents' batting, complete games, shutouts, saves and save
// opportunities); workstatb into batterstats (every count, the longest
// hitting streak the larger).
void careeraddplayer();
void careeraddbatter();
}  // namespace host
