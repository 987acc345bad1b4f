// The encyclopedia's statistics window ("Stats"): a player's seasons
// printed by the host's report printers, a club's seasons and their
// totals, or the leader lists (career, single season, clubs) and the team
// totals, with the qualification minimums kept in the file.
#pragma once

#include <memory>
#include <string>

#include "ui/kit/tab_window.h"
#include "ui/stats/encyclopedia/encyclopedia_leaders.h"

class UEdit;
class UListButton;
class UReportBox;

class UEncyclopediaStatsWindow : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    enum Mode : int { kBatter = 0, kPitcher = 1, kTeam = 2, kLeaders = 3 };
    static constexpr long kDone = 1, kChosen = 5001, kSave = 352;
    static constexpr int kHelpTopic = 484;

    // mode: the encyclopedia window's category (0 batters, 1 pitchers, 2 a
    // club, whose abbreviation is in msg) or 3 for the leader lists. The
    // file stays the opener's.
    UEncyclopediaStatsWindow(PWR_CDocument* opener, int mode, UEncyclopediaFile* file);
    ~UEncyclopediaStatsWindow() override;

    short Run();
    void WriteReport();
    void DoCommand(long command, void* data) override;

    UEncyclopediaStatsContext context;
    int item = 0;
    int32_t minPA = 0, minIP = 0;
    std::string clubFilter, positionFilter;
    UListButton* reportList = nullptr;
    UReportBox* reportBox = nullptr;
    int mode = 0;
    UEncyclopediaFile* file = nullptr;
    UEdit *minPAEdit = nullptr, *minIPEdit = nullptr, *clubEdit = nullptr, *positionEdit = nullptr;
    // The club's seasons ("ABC 2025NC") after the all-seasons item.
    std::vector<std::string> seasonItems;
    std::string abbreviation;
    std::unique_ptr<UEncyclopediaLeaders> leaders;

private:
    void WriteLeaders();
    void WriteTeamSeason(const std::string& item);
};

// The Team Totals of one club's seasons: a line per season and the totals.
void encyclopediateamtotals(const std::vector<std::string>& items, const UEncyclopediaFile& file);
// The key of a club's season item: "ABC 2025NC" gives "T2025NCABC".
std::string encyclopediaseasonkey(const std::string& item);
