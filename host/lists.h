// The host's list classes: the leagues on disk, the clubs of a league (row 0
// the free agents, then the clubs in slot order) and the players of a club
// or of the free-agent file. Rows are what the user interface's list boxes
// show; the conversions map rows to the host's team slots and player
// references and back.
//
// A player reference names a club's player by his place in the club's
// arrays: (index << 8) | kind, kind 'B' for the batters (newbatter) and 'P'
// for the pitchers (newpitcher). A free agent is named by his index in the
// league's free-agent file alone.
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
    // Row of a league key (any case), -1 when absent.
    int FindLeague(const char* key) const;

private:
    std::vector<std::string> keys_;
    std::vector<std::string> names_;
    UTeamList* teams_ = nullptr;
};

class DOVO_API UTeamList {
public:
    UTeamList();
    // The clubs of a league (its key, or its file name "%s.LEG" in any
    // case) in the roster directory.
    UTeamList(const char* leagueKey, int withFreeAgents);
    // The same over a folder of rosters.
    UTeamList(const s_dir& directory, const char* leagueFile, int withFreeAgents);
    ~UTeamList();
    // A copy holds the clubs, not the player list of the original.
    UTeamList(const UTeamList& other);
    UTeamList& operator=(const UTeamList& other);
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
    void Load(int withFreeAgents);

    s_dir dir_{};
    char league_[kLeagueNameSize] = {};
    std::vector<int> slots_;            // -1 for the free agents' row
    std::vector<std::string> names_;
    UPlayerList* players_ = nullptr;
};

class DOVO_API UPlayerList {
public:
    // Which players, and how they are ordered. How 0 to 7 are the batters'
    // orders, 8 to 11 the pitchers'; each order that is not by name puts
    // the best first and players of the other kind after (by name).
    enum Who : int { WhoAll = 0, WhoBatters = 1, WhoPitchers = 2 };
    enum How : int {
        HowName = 0,
        HowAverage = 1,
        HowAtBats = 2,
        HowHomeRuns = 3,
        HowSlugging = 4,
        HowOnBase = 5,
        HowProductivity = 6,  // on base plus slugging
        HowStolenBases = 7,
        HowEra = 8,
        HowBaserunners = 9,   // hits and walks allowed per nine innings, fewest first
        HowInnings = 10,
        HowStrikeouts = 11,   // strikeouts per nine innings
    };
    enum PitType : int { PitAny = 0, PitStarter = 1, PitReliever = 2, PitCloser = 3 };
    static constexpr int kFreeAgents = -1;

    UPlayerList();
    // The players of club `team` of the league (team < 0 or 255: its free
    // agents), read from the roster directory.
    UPlayerList(const char* leagueKey, int team);
    // The same over a folder of rosters, with the league's file name (the
    // key, with or without ".LEG"); year is not used.
    UPlayerList(const s_dir& directory, const char* leagueFile, int year, int team);
    std::vector<std::string> GetNames() const;
    int Count() const { return static_cast<int>(order_.size()); }
    bool IsFreeAgents() const { return team_ < 0; }
    // The card of a row, by value (a cleared card for a bad row).
    newplayer GetPlayer(int row) const;
    // The name a row shows for this card, into out (at most 40 bytes).
    int GetName(const newplayer& card, char* out) const;
    std::string GetName(const newplayer& card) const;
    // The statistics record of a card's player (flag 1: his season's
    // record in his club's statistics), or a record with kind 0.
    playerst* GetPlayerStats(const newplayer& card, int flag);
    // Player reference of a row: (index << 8) | kind for a club's player,
    // the free-agent index for a free agent; -1 for a bad row.
    int ConvertIndex(int row) const;
    void ConvertIndexes(intRWGOrderedVector& rows) const;
    // Row of a reference (or a free-agent index), -1 when not shown.
    int ReverseIndex(int reference) const;
    // Row of a club player by his index and kind ('B', or any other for a
    // pitcher).
    int ReverseIndex(int number, int kind) const;
    void GetLeagueName(char* out) const;
    std::vector<std::string> GetInfoLines(int row) const;
    void SetSorting(int who, int how);
    void SetFilter(const char* name, const char* team, int minYear, int maxYear, int minAtBats,
                   int position, int maxRange, int minInnings, int bats, int throws, int type);
    void GetSortAndFilter(int* who, int* how, char* name, char* team, int* minYear, int* maxYear,
                          int* minAtBats, int* position, int* maxRange, int* minInnings, int* bats,
                          int* throws, int* type) const;

private:
    void Load();
    void Rebuild();
    bool Passes(const newplayer& p) const;

    s_dir dir_{};
    char league_[kLeagueNameSize] = {};
    int team_ = kFreeAgents;
    std::vector<newplayer> cards_;
    std::vector<int> refs_;            // each card's reference
    std::vector<int> order_;           // rows -> indexes into cards_
    playerst stats_{};
    int who_ = WhoAll;
    int how_ = HowName;
    char name_[16] = {};
    char teamCode_[4] = {};
    int minYear_ = 0, maxYear_ = 9999, minAtBats_ = 0, position_ = 0, maxRange_ = 5,
        minInnings_ = 0, bats_ = 0, throws_ = 0;
    int type_ = PitAny;
};
