// The team statistics editor: one club's season corrected (editing mode)
// or added to (adding mode), page by page: the club's own record with its
// head-to-head wins, the pitchers' batting and the batters' pitching
// totals, and every player's batting or pitching. It edits copies; "Save"
// carries every player's change into the club's totals and his traded
// record and writes the player statistics, the club record and the
// league's head-to-head table together, or none of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/game_records.h"
#include "host/league_records.h"
#include "ui/kit/tab_window.h"
#include "ui/stats/stats_edit_fields.h"

class UTeamStatsEditor : public UTabModalWindow {
public:
    enum : long { kSave = 1, kCancel = 2, kPageChosen = 5009 };
    enum PageKind : int { kBatter = 0, kPitcher = 1, kTeam = 2, kPitcherHitting = 3, kBatterPitching = 4 };
    struct Page {
        int kind;
        int slot;
    };

    // mode 0 edits the club's statistics, 1 adds to them. The host holds
    // the club's record, its players' statistics (side 0) and the league's
    // head-to-head table as read, and currentteam[0] is the club.
    UTeamStatsEditor(PWR_CDocument* document, const PWR_CStringRW& title, int mode);

    // Runs the editor until it closes; 1.
    virtual int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;
    // Stores the shown page into the copies; 0 when the form refused an
    // entry (nothing is stored then).
    virtual int StorePage();
    virtual void BuildPage();
    // Carries the changes into the host's records and writes them; 0 when
    // a write failed (no file changed then).
    virtual int SaveAll();

    int mode = 0;
    int club = 0;
    int current = 0;
    std::vector<Page> pages;
    // The copies: block 0 the statistics as edited (editing mode) or as
    // read (adding mode), block 1 the statistics as read (editing mode) or
    // the additions (adding mode); the club record; the head-to-head table.
    statblock blocks[2];
    teamst team;
    leaguest wins;

private:
    playerst& Edited(int slot) { return *blocks[mode].entry(slot); }
    void AddTeamFields();
    // The page's record given the player's current status values from his
    // traded record; false when that record cannot be read.
    bool RefreshFromTraded(playerst& rec);

    UEditForm* form = nullptr;
    UListButton* list = nullptr;
    PWR_NButton* save = nullptr;
    UStatFieldBinding binding;
    // The team page: the club record's bytes, then its row of wins.
    uint8_t teamPage[teamst::kSize + leaguest::kClubs] = {};
    std::vector<std::string> labels;
    std::vector<UStatField> teamFields;
    playerst work;
};
