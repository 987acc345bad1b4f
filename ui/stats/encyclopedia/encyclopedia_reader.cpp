/*
 * Opens one keyed statistics file and gives reads and writes by key or by offset, with the season
 * table and the name ordering that the lists use. A key is looked up in the index to find its
 * offset, and the block there is then read or written through the file manager. Writes wait for
 * Commit, though SetSetting commits by itself. When the file did not open both pointers are null,
 * and each read then gives zeros.
 */
#include "ui/stats/encyclopedia/encyclopedia_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "host/functions.h"
#include "host/globals.h"
#include "host/encyclopedia.h"
#include "host/le.h"

namespace {

// A plain base name: no separators, no "..", not empty.
bool basename(const std::string& name) {
    // Two dots in a row are refused anywhere in the name, so "a..b" fails too.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

UEncyclopediaFile::UEncyclopediaFile(const std::string& name) {
    if (!basename(name)) return;
    SelectDirectory(&StatsDirectory);
    const std::string path = std::string(StatsDirectory.path) + "/" + name;
    manager = std::make_unique<RWFileManager>(path.c_str(), nullptr);
    if (!manager->isValid()) {
        manager.reset();
        return;
    }
    // An index that is not valid is dropped while the manager stays: ReadAt still works by offset
    // then, but IsOpen is false and Read and Write fail.
    tree = std::make_unique<RWBTreeOnDisk>(*manager, 10, 0, enc::kKeyLength, 0, RWNIL, 0, 10, 10);
    if (!tree->isValid()) tree.reset();
}

UEncyclopediaFile::~UEncyclopediaFile() {
    // The index goes before the file it lives in.
    tree.reset();
    manager.reset();
}

bool UEncyclopediaFile::ReadAt(long offset, void* buffer, size_t size) const {
    if (!manager) {
        std::memset(buffer, 0, size);
        return false;
    }
    return enc::readat(*manager, offset, buffer, size);
}

bool UEncyclopediaFile::Read(const char* key, void* buffer, size_t size) const {
    if (!tree) {
        std::memset(buffer, 0, size);
        return false;
    }
    return enc::readkeyed(*manager, *tree, key, buffer, size);
}

bool UEncyclopediaFile::Write(const char* key, const void* buffer, size_t size) {
    if (!tree) return false;
    // A key already present keeps its offset and is overwritten in place, so size must not exceed
    // the block first allocated for it. Only an absent key gets a new block.
    long offset = tree->findValue(key);
    if (offset == RWNIL) {
        offset = manager->allocate(size);
        if (offset == RWNIL || !tree->insertKeyAndValue(key, offset)) return false;
    }
    return manager->SeekTo(offset) && manager->Write(buffer, size);
}

bool UEncyclopediaFile::Commit() { return manager && manager->Flush(); }

int32_t UEncyclopediaFile::Setting(const char* key) const {
    return tree ? enc::readsetting(*manager, *tree, key) : 0;
}

bool UEncyclopediaFile::SetSetting(const char* key, int32_t value) {
    uint8_t b[kEncSetting];
    le::put32(b, 0, uint32_t(value));
    return Write(key, b, sizeof b) && Commit();
}

namespace enckey {

// For "B2025NCABCJSMITHERS" this is 2025; letters in those places make atoi give 0.
int year(const std::string& key) { return std::atoi(part(key, 1, 4).c_str()); }

// The test keeps substr from throwing when the key ends before from.
std::string part(const std::string& key, size_t from, size_t n) {
    return from < key.size() ? key.substr(from, n) : std::string();
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string nameuplow(const std::string& last) {
    std::string out = last;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = char(i == 0 ? std::toupper(static_cast<unsigned char>(out[i]))
                             : std::tolower(static_cast<unsigned char>(out[i])));
    return out;
}

}  // namespace enckey

void UEncyclopediaSeasons::Clear() { std::memset(entries, 0, sizeof entries); }

// The first year 0 ends the table, so entries must stand without gaps.
int UEncyclopediaSeasons::Count() const {
    int n = 0;
    while (n < kEntries && entries[n].year() != 0) ++n;
    return n;
}

bool UEncyclopediaSeasons::Add(const std::string& key, long offset) {
    const int n = Count();
    // A key whose year is no number has no season to show.
    if (n >= kEntries || enckey::year(key) <= 0) return false;
    encscratch& e = entries[n];
    std::memset(e.b, 0, sizeof e.b);
    e.set_year(enckey::year(key));
    e.set_league(enckey::part(key, 5, 2));
    e.set_team(enckey::part(key, 7, 3));
    e.set_offset(int32_t(offset));
    return true;
}

// Unused entries have year 0 and would sort first, so the inner loop stops at the first of them
// and they stay at the end.
void UEncyclopediaSeasons::Sort() {
    auto smaller = [](const encscratch& a, const encscratch& b) {
        if (a.year() != b.year()) return a.year() < b.year();
        const int league = strcasecmp(a.league().c_str(), b.league().c_str());
        if (league != 0) return league < 0;
        return strcasecmp(a.team().c_str(), b.team().c_str()) < 0;
    };
    for (int i = 0; i < kEntries - 1; ++i)
        for (int j = i + 1; j < kEntries && entries[j].year() != 0; ++j)
            if (smaller(entries[j], entries[i])) std::swap(entries[i], entries[j]);
}

UPlayerNameString::~UPlayerNameString() = default;

int UPlayerNameString::compareTo(const RWCollectable* other) const {
    const auto* s = dynamic_cast<const RWCString*>(other);
    if (!s) return RWCollectableString::compareTo(other);
    const std::string a = data(), b = s->data();
    auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    // "A.Young" follows "J.Smith" because "Young" is greater than "Smith". With equal last names
    // the whole strings decide, so "A.Smith" comes before "J.Smith".
    if (a.size() > 1 && a[1] == '.') {
        const int last = sign(a.substr(std::min<size_t>(2, a.size())).compare(b.size() > 2 ? b.substr(2) : ""));
        if (last != 0) return last;
    }
    return sign(a.compare(b));
}
