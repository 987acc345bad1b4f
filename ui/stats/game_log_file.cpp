/*
 * Finds and reads fixed-size values in the current league's log file, where a B-tree index and the
 * values it points to share one file. The constructor sets index_ only when both file and tree
 * open properly, and every lookup and walk tests that pointer first, so a failed opening gives
 * empty results. A key from the gamelogkey functions or teammisckey goes to Find, which turns it
 * into an offset and leaves the reading to ReadAt. Walk gives out the same offsets for later
 * ReadAt calls.
 */
#include "ui/stats/game_log_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/card.h"
#include "host/functions.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwfile.h"

namespace {

// Year 1986, team "NYN", initial 'D' and last name "Smith" with lead 'B' give "B1986NYNDSmith". A
// two-letter team is padded on the left, and a zero initial becomes a space, since a zero
// character would end the string before the name. The fixed part takes 9 characters, which leaves
// 16 for the name.
std::string makekey(char lead, int year, const std::string& team, char initial, const std::string& last) {
    char key[64];
    std::snprintf(key, sizeof key, "%c%4d%3s%c%s", lead, year, team.substr(0, 3).c_str(), initial ? initial : ' ',
                  last.c_str());
    // The index holds keys of 25 characters; a longer one is cut as the
    // writer cuts it.
    std::string out(key);
    if (out.size() > kGameLogKeyLength) out.resize(kGameLogKeyLength);
    return out;
}

}  // namespace

std::string gamelogkey(char lead, const playerst& stats) {
    return makekey(lead, stats.year(), stats.abbrev(), char(stats.initial()), stats.lastName());
}

std::string gamelogkey(char lead, const newplayer& card) {
    char team[8] = {}, first[20] = {}, last[20] = {};
    card.team(team, sizeof team);
    card.firstName(first, sizeof first);
    card.lastName(last, sizeof last);
    return makekey(lead, card.year(), team, first[0], last);
}

char gamelogkind(const playerst& stats, bool misc) {
    const bool pitcher = stats.type() == 'P';
    return misc ? (pitcher ? '1' : '2') : (pitcher ? 'P' : 'B');
}

std::string teammisckey(int team) {
    char key[32];
    std::snprintf(key, sizeof key, "MiscTeamTotals%d", team);
    return key;
}

UGameLogFile::UGameLogFile() {
    SelectDirectory(&StatsDirectory);
    char name[64];
    std::snprintf(name, sizeof name, "%s%s.LOG", currentleague, "b");
    const std::string path = std::string(StatsDirectory.path) + "/" + name;
    std::error_code ec;
    // The error_code form does not throw, so an unreadable path counts as a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    file_ = std::make_unique<RWFileManager>(path.c_str(), nullptr);
    if (!file_->isValid()) return;
    // The tree refers to *file_, so the file manager must outlive it. It reaches index_ only once
    // valid.
    auto index = std::make_unique<RWBTreeOnDisk>(*file_, 10, 0, kGameLogKeyLength, 0, RWNIL, 0, 10, 10);
    if (index->isValid()) index_ = std::move(index);
}

UGameLogFile::~UGameLogFile() {
    // The tree first, then the file it lies in.
    index_.reset();
    file_.reset();
}

bool UGameLogFile::ReadAt(long offset, void* buffer, size_t size) {
    std::memset(buffer, 0, size);
    if (!index_ || offset < 0 || offset == RWNIL) return false;
    // With an end offset of 10000 and a size of 799, the last offset accepted is 9201.
    if (RWoffset(offset) + RWoffset(size) > file_->EndOffset()) return false;
    if (file_->SeekTo(offset) && file_->Read(buffer, size)) return true;
    std::memset(buffer, 0, size);
    return false;
}

bool UGameLogFile::Find(const std::string& key, void* buffer, size_t size) {
    std::memset(buffer, 0, size);
    if (!index_) return false;
    RWCString found;
    RWstoredValue at = RWNIL;
    const std::string cut = key.size() > kGameLogKeyLength ? key.substr(0, kGameLogKeyLength) : key;
    if (!index_->findKeyAndValue(cut.c_str(), found, at)) return false;
    return ReadAt(long(at), buffer, size);
}

void UGameLogFile::Walk(const std::function<void(const std::string& key, long offset)>& visit) {
    if (!index_) return;
    // The tree takes a plain function and a void pointer, so the lambda can capture nothing and
    // reaches visit through this struct, which lives on the stack for the length of the call.
    struct Context {
        const std::function<void(const std::string&, long)>* visit;
    } context{&visit};
    index_->applyToKeyAndValue(
            [](const char* key, RWstoredValue value, void* c) {
                (*static_cast<Context*>(c)->visit)(key ? std::string(key) : std::string(), long(value));
            },
            &context);
}
