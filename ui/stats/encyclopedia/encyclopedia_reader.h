// What the encyclopedia windows read and change in the league's
// encyclopedia file ("%s.enc", a keyed file with keys of 26 characters in
// the statistics folder): the file opened for one window, values read and
// written at offsets that are checked against the file first, the season
// table of one player or club, and the name strings the windows sort.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/season_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwfile.h"

// Sizes of the values, by kind of key.
inline constexpr size_t kEncPlayerRecord = 96;
inline constexpr size_t kEncTeamRecord = 245;
inline constexpr size_t kEncCareerRecord = 245 + 24;
inline constexpr size_t kEncSetting = 4;

// The encyclopedia of one window: its keyed file and the key index.
class UEncyclopediaFile {
public:
    // name: a base name ("Circuit.enc") in the statistics folder; any other
    // name opens nothing. A missing file is made empty.
    explicit UEncyclopediaFile(const std::string& name);
    ~UEncyclopediaFile();
    UEncyclopediaFile(const UEncyclopediaFile&) = delete;
    UEncyclopediaFile& operator=(const UEncyclopediaFile&) = delete;

    bool IsOpen() const { return tree != nullptr; }
    RWFileManager* Manager() const { return manager.get(); }
    RWBTreeOnDisk* Tree() const { return tree.get(); }

    // size bytes of the value at offset into buffer. False, with the buffer
    // all zero, when the block does not lie wholly within the file's data
    // or the read falls short.
    bool ReadAt(long offset, void* buffer, size_t size) const;
    // The value of key (zeros and false when absent or out of the file).
    bool Read(const char* key, void* buffer, size_t size) const;
    // Writes the value of key, allocating its block and inserting the key
    // when it is absent. Committed by Commit.
    bool Write(const char* key, const void* buffer, size_t size);
    // Commits the changes made so far as one transaction.
    bool Commit();

    // A qualification setting ("MINPA", "MINIP"): 0 when absent.
    int32_t Setting(const char* key) const;
    bool SetSetting(const char* key, int32_t value);

private:
    std::unique_ptr<RWFileManager> manager;
    std::unique_ptr<RWBTreeOnDisk> tree;
};

namespace enckey {
// The year of characters 1-4 (0 when they are no number).
int year(const std::string& key);
// Characters [from, from + n) of the key, shorter when the key ends first.
std::string part(const std::string& key, size_t from, size_t n = std::string::npos);
std::string upper(std::string s);
// A last name as the lists show it: its first letter upper case, the rest
// lower case ("SMITHERS" -> "Smithers").
std::string nameuplow(const std::string& last);
}  // namespace enckey

// The season table of one player or club: 100 entries (year, league code,
// club, offset), empty from the first year 0.
struct UEncyclopediaSeasons {
    static constexpr int kEntries = enc::kListEntries;
    encscratch entries[kEntries];

    void Clear();
    int Count() const;
    // Fills the first empty entry from a season key and its value's offset;
    // false (nothing changed) when all are taken.
    bool Add(const std::string& key, long offset);
    // By year, then league code, then club (codes without regard to case),
    // as the rebuild orders its lists: each position in turn against every
    // later entry up to the first empty one, exchanged when the later is
    // smaller.
    void Sort();
};

// A name of the encyclopedia's lists: "J.Smith" sorts by the last name
// (from the third character), then by the whole string; other strings in
// byte order.
class UPlayerNameString : public RWCollectableString {
public:
    explicit UPlayerNameString(const RWCString& s) : RWCollectableString(s) {}
    ~UPlayerNameString() override;
    int compareTo(const RWCollectable* other) const override;
};
