// The host's list classes: the leagues on disk, the clubs of a league (row 0
// the free agents, then the clubs in slot order) and the players of a club
// or of the free-agent file. Rows are what the user interface's list boxes
// show; the conversions map rows to the host's team slots and player
// references and back.
#pragma once

#include <string>
#include <vector>

#include "host/globals.h"

using intRWGOrderedVector = std::vector<int>;

class UPlayerList;
class UTeamList;

class DOVO_API ULeagueList {
public:
    ULeagueList();
    ~ULeagueList();
    ULeagueList(const ULeagueList&) = delete;
    ULeagueList& operator=(const ULeagueList&) = delete;
    // Re-reads the leagues in the roster directory.
    void Refresh();
    std::vector<std::string> GetNames() const;
    int Count() const { return static_cast<int>(keys_.size()); }
    // Makes league `row` current: reads it into leagueinfo, sets currentleague.
    int GetLeague(int row);
    // Copies the league key of `row` into out (kLeagueNameSize bytes); 0 when none.
    int GetLeagueName(int row, char* out) const;
    // The clubs of league `row` (withFreeAgents adds row 0 "Free Agents").
    // The list belongs to this object and lives until the next call.
    UTeamList* GetTeams(int row, int withFreeAgents);
    std::vector<std::string> GetInfoLines(int row) const;
    std::vector<std::string> GetSubLeagueNames(int row) const;
    // Row of currentleague, -1 when it is not on disk.
    int GetCurrentLeagueID() const;

private:
    std::vector<std::string> keys_;
    std::vector<std::string> names_;
    UTeamList* teams_ = nullptr;
};

class DOVO_API UTeamList {
public:
    UTeamList(const char* leagueKey, int withFreeAgents);
    ~UTeamList();
    UTeamList(const UTeamList&) = delete;
    UTeamList& operator=(const UTeamList&) = delete;
    std::vector<std::string> GetNames() const;
    int Count() const { return static_cast<int>(slots_.size()); }
    // Reads club `row` into side `side` (currentteam[side], the side's cards).
    int GetTeam(int row, int side);
    // Club slot of a row (-1 for the free agents or a row out of range).
    int ConvertIndex(int row) const;
    void ConvertIndexes(intRWGOrderedVector& rows) const;
    // Row of a club slot, -1 when absent.
    int ReverseIndex(int slot) const;
    // Copies the league key into out (kLeagueNameSize bytes).
    void GetLeagueName(char* out) const;
    // The players of club row `row` (row 0: the free agents). Owned by this list.
    UPlayerList* GetPlayers(int row);
    std::vector<std::string> GetInfoLines(int row) const;

private:
    char league_[kLeagueNameSize];
    std::vector<int> slots_;            // -1 for the free agents' row
    std::vector<std::string> names_;
    UPlayerList* players_ = nullptr;
};

class DOVO_API UPlayerList {
public:
    enum Who : int { WhoAll = 0, WhoBatters = 1, WhoPitchers = 2 };
    enum How : int { HowName = 0, HowAverage = 1, HowHomeRuns = 2, HowEra = 3, HowCode = 4 };
    enum PitType : int { PitAny = 0, PitStarter = 1, PitReliever = 2, PitCloser = 3 };

    // The players of club `slot` of the league (slot -1: its free agents).
    UPlayerList(const char* leagueKey, int slot);
    std::vector<std::string> GetNames() const;
    int Count() const { return static_cast<int>(order_.size()); }
    // The card of a row, by value (a cleared card for a bad row).
    newplayer GetPlayer(int row) const;
    // The display name of a row into out (at most 40 bytes).
    int GetName(int row, char* out) const;
    playerst* GetPlayerStats(int row);
    // Player reference of a row: its index in the club's or free agents' file.
    int ConvertIndex(int row) const;
    void ConvertIndexes(intRWGOrderedVector& rows) const;
    int ReverseIndex(int reference) const;
    void GetLeagueName(char* out) const;
    std::vector<std::string> GetInfoLines(int row) const;
    void SetSorting(Who who, How how);
    void SetFilter(const char* name, const char* team, int minYear, int maxYear, int minAtBats,
                   int position, int maxRange, int minInnings, int bats, int throws, PitType type);
    void GetSortAndFilter(int* who, int* how, char* name, char* team, int* minYear, int* maxYear,
                          int* minAtBats, int* position, int* maxRange, int* minInnings, int* bats,
                          int* throws, int* type) const;

private:
    void Rebuild();
    bool Passes(const newplayer& p) const;

    char league_[kLeagueNameSize];
    std::vector<newplayer> cards_;
    std::vector<int> order_;           // rows -> references
    playerst stats_{};
    Who who_ = WhoAll;
    How how_ = HowName;
    char name_[16] = {};
    char team_[4] = {};
    int minYear_ = 0, maxYear_ = 9999, minAtBats_ = 0, position_ = 0, maxRange_ = 0,
        minInnings_ = 0, bats_ = 0, throws_ = 0;
    PitType type_ = PitAny;
};
