// The main window's league rebuild: the selected league restarted, every
// game of its schedule looked up among the game result files in the import
// folder and imported in schedule order (each file then moved to the
// imported folder), the traded players' keys numbered afresh across the
// rosters and statistics, the statistics recomputed and the line scores'
// pitcher records counted again. Progress goes to the main window's
// information box; its menus are off while the rebuild runs.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/engine.h"
#include "host/functions.h"
#include "host/game_results.h"
#include "host/globals.h"
#include "host/le.h"
#include "host/league_records.h"
#include "host/team_stats_start.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/document_base.h"
#include "ui/league/line_score_recount.h"
#include "ui/league/manager_window.h"
#include "ui/resources/menus.h"

namespace {

constexpr size_t kMaxGames = 3750;

struct Game {
    uint8_t visitors, home, slot;
    int16_t day;
};

// A traded player's key, the same from his roster card and from his
// entries with each club. A trade puts the new club's abbreviation on his
// card and on the entry that starts there, so the club's text is left out:
// with it his entry with the club he left would be another player's, lose
// its number and his season there would be missing from his combined
// record.
std::string tradedkey(char kind, int year, char initial, const char* last) {
    return host::player_key(kind, year, "", initial, last);
}

std::string cardkey(char kind, const newplayer& card) {
    char first[20], last[20];
    card.firstName(first, sizeof first);
    card.lastName(last, sizeof last);
    return tradedkey(kind, card.year(), first[0], last);
}

std::string entrykey(const playerst& e) {
    return tradedkey(char(e.type()), int(e.year()), char(e.initial()), e.lastName().c_str());
}

class Rebuild {
public:
    Rebuild(UDocumentBase* document, const WindowRequest& request, UManagerWindow* window)
        : document_(document), request_(request), window_(window) {
        if (window_) window_->DisableMenus(1);
    }
    // However the rebuild ends, the menus come back.
    ~Rebuild() {
        if (window_) window_->DisableMenus(0);
    }

    void Run() {
        // The schedule is read before anything changes: a league without
        // one is left as it was.
        if (!ScanSchedule()) return;
        Progress("[1]Restarting league...");
        displayon = 0;
        if (!restartleague(1, 0)) {
            errormessage("Error occurred trying to restart the league");
            return;
        }
        Progress("[1]Scanning schedule...");
        if (!startleague()) {
            errormessage("Error occurred trying to start the league");
            return;
        }
        // The injury and rest figures are kept up to date as the games
        // are imported (the injury and rest dialog's check box).
        le::put16(option.b, opts::kInjuryRest, 1);
        for (size_t n = 0; n < games_.size(); ++n) ImportGame(n);
        Progress("Resetting traded player keys...");
        if (!RenumberRosters() || !RenumberStatistics()) return;
        if (WindowOpener recompute = windowopener(CMD_RECOMPUTE_STATISTICS)) recompute(document_, request_);
        if (!recountlinescores()) return;
        char text[100];
        std::snprintf(text, sizeof text, "Rebuild complete, %d files imported, %d errors occurred", imported_,
                      errors_);
        errormessage(text);
    }

private:
    void Progress(const char* text) {
        if (window_ && window_->infoBox) {
            window_->infoBox->SetText(text);
            window_->infoBox->Invalidate();
        }
        ShareCPU();
    }

    bool ScanSchedule() {
        char name[kLeagueNameSize + 4];
        std::snprintf(name, sizeof name, "%s.sch", currentleague);
        FILE* f = dfopen(&RosterDirectory, name, "rb");
        if (!f) {
            errormessage("Schedule not found - can't rebuild league!");
            return false;
        }
        const long size = IO_SCH(nullptr, nullptr, IO_SIZE);
        bool ok = true;
        for (int d = 0; d < sched::kDays && ok; ++d) {
            if (std::fseek(f, long(d) * size, SEEK_SET) != 0) {
                errormessage("FATAL ERROR - fseek on schedulef failed!");
                ok = false;
                break;
            }
            SCH day;
            if (!IO_SCH(f, &day, IO_READ)) break;
            for (int g = 0; g < sched::kSlots && games_.size() < kMaxGames; ++g) {
                if (!day.visitors(g) && !day.home(g)) break;
                // A club number without a digit has no game file.
                if (day.visitors(g) < 0 || day.home(g) < 0 || day.visitors(g) >= 36 || day.home(g) >= 36) continue;
                games_.push_back({uint8_t(day.visitors(g)), uint8_t(day.home(g)), uint8_t(g), int16_t(d)});
            }
        }
        std::fclose(f);
        return ok;
    }

    // The first file of the pattern whose description holds the date.
    std::string FindFile(const Game& game, char letter, int side, const char* date) {
        SelectDirectory(&ImportDirectory);
        char pattern[32];
        std::snprintf(pattern, sizeof pattern, "%s%c%c.%c*", currentleague, host::club_digit(game.visitors),
                      host::club_digit(game.home), letter);
        std::string found;
        SLIST list = qxw_xvt_fsys_list_files("", pattern, FALSE);
        for (SLIST_ELT e = xvt_slist_get_first(list); e && found.empty(); e = xvt_slist_get_next(list, e)) {
            const char* name = xvt_slist_get(list, e, nullptr);
            FILE* f = name ? dfopen(&ImportDirectory, name, "rb") : nullptr;
            if (!f) continue;
            const int read = IO_SCs(f, subsetdescription[side], int(sizeof subsetdescription[side]), IO_READ);
            std::fclose(f);
            char description[sizeof subsetdescription[side] + 1] = {};
            std::memcpy(description, subsetdescription[side], sizeof subsetdescription[side]);
            if (read && std::strlen(description) > 11 && strncasecmp(description + 11, date, 5) == 0) found = name;
        }
        xvt_slist_destroy(list);
        return found;
    }

    void ImportGame(size_t n) {
        const Game& game = games_[n];
        char text[60];
        std::snprintf(text, sizeof text, "[1]Rebuilding game %d of %d", int(n + 1), int(games_.size()));
        Progress(text);
        figurescheduleday(game.day);
        // The date as the game files' descriptions hold it ("mm/dd"), with
        // room for any two numbers.
        char date[16];
        std::snprintf(date, sizeof date, "%2d/%2d", int(mm), int(dd));
        currentteam[0] = game.home;
        currentteam[1] = game.visitors;
        bool any = false;
        for (int side = 0; side < 2; ++side) {
            const std::string file = FindFile(game, side == 0 ? 'H' : 'V', side, date);
            if (file.empty()) continue;
            const int club = side == 0 ? game.home : game.visitors;
            if (!importsubsetfile(club + 100, file.c_str(), &ImportDirectory)) {
                ++errors_;
            } else {
                // Each traded player's statistics key gets the next number
                // at its first appearance; a key is one byte on the cards,
                // so numbering stops at 255.
                for (int i = 0; i < playerstats[1].count(); ++i) {
                    const playerst& e = *playerstats[1].entry(i);
                    if (e.multiTeam() && traded_.size() < 255)
                        traded_.emplace(entrykey(e), int(traded_.size()) + 1);
                }
                SelectDirectory(&ImportDirectory);
                if (!readsubsetstats(0, -2, const_cast<char*>(file.c_str()), 1)) ++errors_;
                else ++imported_, any = true;
            }
            erasefiles(file.c_str(), &ImportedDirectory);
            MoveFile(file.c_str(), &ImportDirectory, &ImportedDirectory);
        }
        if (any) MarkPlayed(game);
    }

    // The restart left every game unplayed: a game imported is marked
    // played again, so that it is not played a second time.
    void MarkPlayed(const Game& game) {
        currentday = game.day;
        if (!currentscheduleio(0)) return;
        legschedule.set_status(game.slot, int16_t(++played_ + 2));
        currentscheduleio(2);
    }

    bool RenumberRosters() {
        for (int t = 0; t < league::kMaxTeams; ++t) {
            if (!leagueinfo.team(t)->inUse()) continue;
            currentteam[0] = uint8_t(t);
            if (!readroster(0)) return false;
            auto renumber = [&](newplayer& card, char kind, size_t at) {
                if (!card.kind()) return true;
                const std::string key = cardkey(kind, card);
                const auto found = traded_.find(key);
                if (found == traded_.end()) {
                    card.b[at] = 0;
                    return true;
                }
                card.b[at] = uint8_t(found->second);
                return roster_.emplace(key, t).second;
            };
            bool ok = true;
            for (int i = 0; i < kBatters && ok; ++i) ok = renumber(newbatter[0][i], 'B', card::kTradedKey);
            for (int i = 0; i < kPitchers && ok; ++i) ok = renumber(newpitcher[0][i], 'P', card::kPitcherTradedKey);
            if (!ok) {
                errormessage("Unable to determine active player");
                return false;
            }
            if (!writeroster(0)) return false;
        }
        return true;
    }

    bool RenumberStatistics() {
        for (int t = 0; t < league::kMaxTeams; ++t) {
            if (!leagueinfo.team(t)->inUse()) continue;
            currentteam[0] = uint8_t(t);
            if (!readplayerstats(10)) continue;
            for (int i = 0; i < playerstats[0].count(); ++i) {
                playerst& e = *playerstats[0].entry(i);
                const std::string key = entrykey(e);
                const auto found = traded_.find(key);
                if (found == traded_.end()) {
                    e.set_multiTeam(0);
                    continue;
                }
                e.set_multiTeam(found->second);
                // A traded player on no roster now (released) is inactive.
                const auto on = roster_.find(key);
                e.set_status(on != roster_.end() && on->second == t ? 'A' : 'I');
            }
            if (!writeplayerstats(0)) return false;
        }
        return true;
    }

    UDocumentBase* document_;
    const WindowRequest& request_;
    UManagerWindow* window_;
    std::vector<Game> games_;
    std::unordered_map<std::string, int> traded_, roster_;
    int imported_ = 0, errors_ = 0, played_ = 0;
};

long RebuildLeague(UDocumentBase* document, const WindowRequest& request) {
    if (request.leagueRow < 0) return 0;
    if (!finalwarning("rebuild the entire league - this will take a long time?  (IMPORTANT - GAMEFILES MUST BE "
                      "MOVED TO THE IMPORT FOLDER FIRST)"))
        return 0;
    Rebuild rebuild(document, request, dynamic_cast<UManagerWindow*>(request.caller));
    rebuild.Run();
    return 1;
}

const bool registered = registerwindowopener(CMD_REBUILD_LEAGUE, RebuildLeague);

}  // namespace
