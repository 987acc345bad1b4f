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
#include <set>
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
#include "ui/league/league_operation.h"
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
// record. A namesake on another club shares the key; the clubs whose games
// the traded player played for tell the two apart.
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
    // However the rebuild ends, the menus come back, and no progress line
    // stays in the information box.
    ~Rebuild() {
        if (!window_) return;
        window_->DisableMenus(0);
        if (progressed_ && window_->IsAlive() && window_->infoBox) {
            window_->infoBox->SetText("");
            window_->infoBox->Invalidate();
        }
    }

    // True when the rebuild ran to its end.
    bool Run() {
        // The schedule is read before anything changes: a league without
        // one is left as it was.
        if (!ScanSchedule()) return false;
        Progress("[1]Restarting league...");
        displayon = 0;
        if (!restartleague(1, 0)) {
            errormessage("Error occurred trying to restart the league");
            return false;
        }
        Progress("[1]Scanning schedule...");
        if (!startleague()) {
            errormessage("Error occurred trying to start the league");
            return false;
        }
        // The injury and rest figures are kept up to date as the games
        // are imported (the injury and rest dialog's check box).
        le::put16(option.b, opts::kInjuryRest, 1);
        for (size_t n = 0; n < games_.size(); ++n) ImportGame(n);
        Progress("Resetting traded player keys...");
        if (!RenumberRosters() || !RenumberStatistics()) return false;
        if (WindowOpener recompute = windowopener(CMD_RECOMPUTE_STATISTICS)) recompute(document_, request_);
        if (!recountlinescores()) return false;
        char text[100];
        std::snprintf(text, sizeof text, "Rebuild complete, %d files imported, %d errors occurred", imported_,
                      errors_);
        errormessage(text);
        return true;
    }

private:
    // The line is drawn at once, on whichever screen the rebuild runs
    // from; then the other work waiting (both users' screens) has its turn.
    void Progress(const char* text) {
        if (window_ && window_->infoBox) {
            progressed_ = true;
            window_->infoBox->SetText(text);
            window_->infoBox->Invalidate();
            if (window_->IsAlive()) xvt_dwin_update(window_->GetXVTWindow());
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
                    appeared_[entrykey(e)].insert(club);
                    if (!e.multiTeam()) continue;
                    const std::string key = entrykey(e);
                    if (traded_.size() < 255 || traded_.count(key)) {
                        traded_.emplace(key, int(traded_.size()) + 1);
                        playedfor_[key].insert(club);
                    }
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

    // Each traded key's card: the club whose roster holds it. A key on two
    // rosters is the traded player's on the club he played his traded
    // games for (or, when neither did, the club he played any game for), a
    // namesake's on the other; still two: no telling them apart.
    bool FindTradedCards() {
        std::unordered_map<std::string, std::vector<int>> holders;
        for (int t = 0; t < league::kMaxTeams; ++t) {
            if (!leagueinfo.team(t)->inUse()) continue;
            currentteam[0] = uint8_t(t);
            if (!readroster(0)) return false;
            auto look = [&](const newplayer& card, char kind) {
                if (!card.kind()) return;
                const std::string key = cardkey(kind, card);
                if (traded_.count(key)) holders[key].push_back(t);
            };
            for (int i = 0; i < kBatters; ++i) look(newbatter[0][i], 'B');
            for (int i = 0; i < kPitchers; ++i) look(newpitcher[0][i], 'P');
            clubsholding_[std::to_string(t)];
        }
        for (auto& [key, clubs] : holders) {
            for (int t : clubs) clubsholding_[std::to_string(t)].insert(key);
            std::vector<int> his = clubs;
            for (const std::set<int>* played : {&playedfor_[key], &appeared_[key]}) {
                if (his.size() < 2) break;
                std::vector<int> there = his;
                std::erase_if(there, [&](int t) { return !played->count(t); });
                if (!there.empty()) his = there;
            }
            if (his.size() != 1) {
                errormessage("Unable to determine active player");
                return false;
            }
            roster_[key] = his[0];
        }
        return true;
    }

    bool RenumberRosters() {
        if (!FindTradedCards()) return false;
        for (int t = 0; t < league::kMaxTeams; ++t) {
            if (!leagueinfo.team(t)->inUse()) continue;
            currentteam[0] = uint8_t(t);
            if (!readroster(0)) return false;
            auto renumber = [&](newplayer& card, char kind, size_t at) {
                if (!card.kind()) return;
                const std::string key = cardkey(kind, card);
                const auto found = traded_.find(key);
                const auto on = roster_.find(key);
                card.b[at] = found != traded_.end() && on != roster_.end() && on->second == t ? uint8_t(found->second) : 0;
            };
            for (int i = 0; i < kBatters; ++i) renumber(newbatter[0][i], 'B', card::kTradedKey);
            for (int i = 0; i < kPitchers; ++i) renumber(newpitcher[0][i], 'P', card::kPitcherTradedKey);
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
                const auto on = roster_.find(key);
                // A namesake's entry: a card of the key on this club that is
                // not the traded player's, and no traded number of its own.
                const bool namesake = on != roster_.end() && on->second != t && !e.multiTeam() &&
                                      clubsholding_[std::to_string(t)].count(key);
                if (found == traded_.end() || namesake) {
                    e.set_multiTeam(0);
                    continue;
                }
                e.set_multiTeam(found->second);
                // A traded player on no roster now (released) is inactive.
                e.set_status(on != roster_.end() && on->second == t ? 'A' : 'I');
            }
            if (!writeplayerstats(0)) return false;
        }
        return true;
    }

    UDocumentBase* document_;
    const WindowRequest& request_;
    UManagerWindow* window_;
    // A progress line was shown.
    bool progressed_ = false;
    std::vector<Game> games_;
    // The traded players' new numbers by key, the clubs whose imported
    // games they played in as traded, the club of each one's card, and the
    // traded keys each club's roster holds.
    std::unordered_map<std::string, int> traded_, roster_;
    std::unordered_map<std::string, std::set<int>> playedfor_, appeared_;
    std::unordered_map<std::string, std::set<std::string>> clubsholding_;
    int imported_ = 0, errors_ = 0, played_ = 0;
};

long RebuildLeague(UDocumentBase* document, const WindowRequest& request) {
    if (request.leagueRow < 0) return 0;
    if (!finalwarning("rebuild the entire league - this will take a long time?  (IMPORTANT - GAMEFILES MUST BE "
                      "MOVED TO THE IMPORT FOLDER FIRST)"))
        return 0;
    // Every file the rebuild changes or moves is kept as it was, so that a
    // rebuild that stops half way puts the league and the game files back;
    // one that ends leaves nothing to undo.
    leagueop::begin("Rebuild League");
    bool done;
    {
        Rebuild rebuild(document, request, dynamic_cast<UManagerWindow*>(request.caller));
        done = rebuild.Run();
    }
    if (!done) {
        leagueop::undo_failure();
        return 0;
    }
    leagueop::begin("");
    return 1;
}

const bool leagueRebuildRegistered = registerwindowopener(CMD_REBUILD_LEAGUE, RebuildLeague);

}  // namespace
