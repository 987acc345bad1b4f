// The encyclopedia's rebuild: year totals, careers and season lists derived
// from the season records.
//
// The derived records are worked out in the scratch file first, reading the
// encyclopedia only; then the old derived records are cleared and the new
// ones written in memory, so that they reach the disk in the file's next
// commit as one change. A rebuild cut off before that writes nothing.
#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/encyclopedia.h"
#include "host/stats_adders.h"
#include "host/globals.h"
#include "host/internal.h"

namespace {

using enc::kScratchListSize;

struct Keyed {
    RWFileManager& file;
    RWBTreeOnDisk& tree;
};

// Every key of a tree with its value, in ascending key order.
std::vector<std::pair<std::string, long>> keysof(const RWBTreeOnDisk& tree) {
    std::vector<std::pair<std::string, long>> out;
    out.reserve(tree.entries());
    tree.applyToKeyAndValue(
        [](const char* key, RWstoredValue value, void* c) {
            static_cast<std::vector<std::pair<std::string, long>>*>(c)->emplace_back(key, value);
        },
        &out);
    return out;
}

// Writes n bytes under the key: into its block when the key is there and
// the block takes them, otherwise into a new block the key then names.
bool store_keyed(Keyed k, const std::string& key, const void* bytes, size_t n) {
    RWCString found;
    RWstoredValue at = RWNIL;
    const bool there = k.tree.findKeyAndValue(key.c_str(), found, at);
    if (there && enc::inside(k.file, at, n) && k.file.SeekTo(at) && k.file.Write(bytes, n)) return true;
    const RWoffset fresh = k.file.allocate(n);
    if (fresh == RWNIL || !k.file.SeekTo(fresh) || !k.file.Write(bytes, n)) return false;
    if (there) {
        k.tree.removeKeyAndValue(key.c_str(), found, at);
        k.file.deallocate(at);
    }
    return k.tree.insertKeyAndValue(key.c_str(), fresh) == 1;
}

// The value under the key in the scratch file, or a new zeroed block of n
// bytes entered under it. The block's offset, RWNIL when none could be made.
long loadorcreate(Keyed k, const std::string& key, void* bytes, size_t n) {
    long at = RWNIL;
    if (enc::readkeyed(k.file, k.tree, key, bytes, n, &at)) return at;
    std::memset(bytes, 0, n);
    if (at != RWNIL) return RWNIL;  // a key whose block cannot be read: leave it
    at = k.file.allocate(n);
    if (at == RWNIL || k.tree.insertKeyAndValue(key.c_str(), at) != 1) return RWNIL;
    return at;
}

bool writeat(RWFileManager& f, long at, const void* bytes, size_t n) {
    return at != RWNIL && f.SeekTo(at) && f.Write(bytes, n);
}

// A season list as the rebuild keeps it: 100 entries of 16 bytes.
struct ScratchList {
    encscratch e[enc::kListEntries];

    // The first empty entry (year 0), or null when all are taken.
    encscratch* firstempty() {
        for (encscratch& x : e)
            if (x.year() == 0) return &x;
        return nullptr;
    }
    void add(int year, const std::string& league, const std::string& team, long offset) {
        encscratch* x = firstempty();
        if (!x) return;  // a full list takes no further season
        x->set_year(year);
        x->set_league(league);
        x->set_team(team);
        x->set_offset(static_cast<int32_t>(offset));
    }
    // Smaller year first, then league code, then club, both without case.
    static bool smaller(const encscratch& a, const encscratch& b) {
        if (a.year() != b.year()) return a.year() < b.year();
        const int l = strcasecmp(a.league().c_str(), b.league().c_str());
        if (l != 0) return l < 0;
        return strcasecmp(a.team().c_str(), b.team().c_str()) < 0;
    }
    // Each position in turn against every later entry up to the first empty
    // one, exchanged when the later one is smaller.
    void sort() {
        for (int i = 0; i + 1 < enc::kListEntries; ++i) {
            if (e[i].year() == 0) break;
            for (int j = i + 1; j < enc::kListEntries && e[j].year() != 0; ++j)
                if (smaller(e[j], e[i])) std::swap(e[i], e[j]);
        }
    }
};
static_assert(sizeof(ScratchList) == kScratchListSize);

// The year of a season key: characters 1-4.
int keyyear(const std::string& key) { return std::atoi(key.substr(1, 4).c_str()); }

// One season record of the encyclopedia added to its list, its career and,
// for a share of a season, its year total; all in the scratch file.
void buildseason(Keyed encyclopedia, Keyed scratch, const std::string& key, long at) {
    const char kind = key[0];
    const bool team = kind == 'T';
    // A season whose offset lies outside the file is neither listed nor counted.
    if (!enc::inside(encyclopedia.file, at, team ? teamst::kSize : playerst::kSize)) return;
    const std::string listKey = std::string(1, kind == 'B' ? 'I' : kind == 'P' ? 'J' : 'K') + key.substr(team ? 7 : 10);
    ScratchList list;
    const long listAt = loadorcreate(scratch, listKey, &list, sizeof list);
    if (listAt == RWNIL) return;
    list.add(keyyear(key), key.substr(5, 2), key.substr(7, 3), at);

    if (!team) {
        const bool pitcher = kind == 'P';
        playerst& season = pitcher ? workstatp : workstatb;
        workstatb.clear();
        workstatp.clear();
        enc::readat(encyclopedia.file, at, season.b, playerst::kSize);

        const std::string careerKey = std::string(1, pitcher ? '2' : '1') + key.substr(10);
        uint8_t career[enc::kCareerSize];
        const long careerAt = loadorcreate(scratch, careerKey, career, sizeof career);
        std::memcpy(workstatt.b, career, teamst::kSize);
        std::memcpy(workstatx.b, career + teamst::kSize, teamstextra::kSize);
        addplayerstoteam(0);
        teamst& t = workstatt;
        teamstextra& x = workstatx;
        const playerst& s = season;
        careertotals c;
        std::memcpy(c.b, workstatt.b, teamst::kSize);
        if (!pitcher) {
            x.set_games(x.games() + s.games());
            if (s.longStreak() > x.longestStreak()) x.set_longestStreak(s.longStreak());
            c.set_homeRunsHome(c.homeRunsHome() + s.homeRunsAtHome());
            c.set_homeRunsRoad(c.homeRunsRoad() + s.homeRunsOnRoad());
            t.set_stealsAgainst(t.stealsAgainst() + s.stealsAgainst());
            t.set_caughtAgainst(t.caughtAgainst() + s.caughtAgainst());
        } else {
            t.set_runsAllowed(t.runsAllowed() + s.runsAllowed());
            t.set_earnedRuns(t.earnedRuns() + s.earnedRuns());
            x.set_games(x.games() + s.games());
            x.set_gamesStarted(x.gamesStarted() + s.starts());
            x.set_completeGames(x.completeGames() + s.completeGames());
            x.set_gamesFinished(x.gamesFinished() + s.gamesFinished());
            x.set_shutouts(x.shutouts() + s.shutouts());
            x.set_saves(x.saves() + s.saves());
            x.set_saveOpportunities(x.saveOpportunities() + s.saveOpportunities());
            x.set_wins(x.wins() + s.won());
            x.set_losses(x.losses() + s.lost());
            x.set_runSupport(x.runSupport() + uint16_t(s.runSupport()));
            c.set_allowedHome(c.allowedHome() + s.pitHomeRunsAtHome());
            c.set_allowedRoad(c.allowedRoad() + s.pitHomeRunsOnRoad());
            t.set_errorsMade(t.errorsMade() + s.pitErrors());
            t.set_careerChances(t.careerChances() + s.pitChances());
            t.set_careerChances2(t.careerChances2() + s.pitChances());
            t.set_careerOuts(t.careerOuts() + s.pitOuts());
            t.set_careerOuts2(t.careerOuts2() + s.pitOuts());
        }
        // The career-only bytes lie among no field of the club record.
        for (size_t i : {careertotals::at::homeRunsHome, careertotals::at::homeRunsRoad, careertotals::at::allowedRoad,
                         careertotals::at::allowedHome})
            workstatt.b[i] = c.b[i];
        // A season split among clubs counts once: its first share makes its
        // year total.
        const std::string totalKey = enc::yeartotalkey(key);
        const bool partial = s.multiTeam() != 0;
        if (!partial || !scratch.tree.contains(totalKey.c_str())) x.set_seasons(x.seasons() + 1);
        std::memcpy(career, workstatt.b, teamst::kSize);
        std::memcpy(career + teamst::kSize, workstatx.b, teamstextra::kSize);
        writeat(scratch.file, careerAt, career, sizeof career);

        if (partial) {
            playerst& total = pitcher ? pitcherstats : batterstats;
            long totalAt = RWNIL;
            if (enc::readkeyed(scratch.file, scratch.tree, totalKey, total.b, playerst::kSize, &totalAt)) {
                if (pitcher) addinpitcherstats(0);
                else addinbatterstats(4);
            } else if (totalAt == RWNIL) {
                total = s;
                totalAt = scratch.file.allocate(playerst::kSize);
                if (totalAt != RWNIL && scratch.tree.insertKeyAndValue(totalKey.c_str(), totalAt) == 1)
                    list.add(keyyear(key), "~~", "~~~", totalAt);
                else totalAt = RWNIL;
            }
            total.set_status('A');
            total.set_abbrev("~~~");
            total.set_multiTeam(0);
            writeat(scratch.file, totalAt, total.b, playerst::kSize);
        }
    }
    list.sort();
    writeat(scratch.file, listAt, &list, sizeof list);
}

// The derived records as the encyclopedia had them, cleared: a year total
// zeroed with status 'I', a career or a season list zeroed. Keys stay.
void clearderived(Keyed encyclopedia) {
    for (const auto& [key, at] : keysof(encyclopedia.tree)) {
        const char kind = key.empty() ? 0 : key[0];
        if ((kind == 'B' || kind == 'P') && enc::isyeartotal(key)) {
            playerst cleared;
            cleared.clear();
            cleared.set_status('I');
            store_keyed(encyclopedia, key, cleared.b, playerst::kSize);
        } else if (kind == 'I' || kind == 'J' || kind == 'K') {
            const uint8_t zeros[enc::kListSize] = {};
            store_keyed(encyclopedia, key, zeros, sizeof zeros);
        } else if (kind == '1' || kind == '2') {
            const uint8_t zeros[enc::kCareerSize] = {};
            store_keyed(encyclopedia, key, zeros, sizeof zeros);
        }
    }
}

// What the scratch file holds written under the same keys into the
// encyclopedia: careers, year totals and the lists without year totals.
void writederived(Keyed scratch, Keyed encyclopedia) {
    for (const auto& [key, at] : keysof(scratch.tree)) {
        const char kind = key.empty() ? 0 : key[0];
        if (kind == '1' || kind == '2') {
            uint8_t career[enc::kCareerSize];
            if (enc::readat(scratch.file, at, career, sizeof career)) store_keyed(encyclopedia, key, career, sizeof career);
        } else if (kind == 'B' || kind == 'P') {
            uint8_t total[enc::kSeasonSize];
            if (enc::readat(scratch.file, at, total, sizeof total)) store_keyed(encyclopedia, key, total, sizeof total);
        } else if (kind == 'I' || kind == 'J' || kind == 'K') {
            ScratchList list;
            if (!enc::readat(scratch.file, at, &list, sizeof list)) continue;
            enclist out;
            out.clear();
            int n = 0;
            for (const encscratch& x : list.e) {
                if (x.year() == 0) break;
                if (x.league().rfind('~', 0) == 0) continue;
                out.set_offsets(n++, x.offset());
            }
            store_keyed(encyclopedia, key, out.b, sizeof out.b);
        }
    }
}

void removescratch(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path.string() + "-journal", ec);
}

}  // namespace

extern "C" DOVO_API int encyclopediarebuild(RWFileManager* file, RWBTreeOnDisk* tree) {
    if (!file || !tree || !file->isValid() || !tree->isValid()) return 0;
    const Keyed encyclopedia{*file, *tree};
    // The scratch file lies beside the encyclopedia, in the statistics folder.
    const std::filesystem::path scratchPath =
        std::filesystem::path(file->GetName()).parent_path() / enc::kScratchFile;
    removescratch(scratchPath);
    bool built = false;
    {
        enc::File scratch(scratchPath.string());
        if (!scratch.ok()) {
            removescratch(scratchPath);
            return 0;
        }
        const Keyed work{scratch.file, scratch.tree};
        for (const auto& [key, at] : keysof(*tree)) {
            const char kind = key[0];
            const bool season = (kind == 'T' && key.size() >= 10) ||
                                ((kind == 'B' || kind == 'P') && key.size() > 10 && !enc::isyeartotal(key));
            if (season) buildseason(encyclopedia, work, key, at);
        }
        // The one write into the encyclopedia: cut off, it leaves the file
        // as it was.
        if (host::change_allowed(file->GetName())) {
            (void)host::before_change(file->GetName());
            clearderived(encyclopedia);
            writederived(work, encyclopedia);
            built = true;
        }
    }
    removescratch(scratchPath);
    return built ? 1 : 0;
}
