// The player statistics window ("Player Stats"): a club's players, the
// report kind (the game-by-game log, or the batter's or pitcher's detail
// report) chosen in two drop-down lists, and the report of the chosen
// player written at once into the report box below them.
#pragma once

#include <memory>

#include "host/lists.h"
#include "host/log_records.h"
#include "ui/kit/tab_window.h"

class UGameLogFile;
class UListButton;
class UReportBox;
struct playerst;

class UPlayerStatsWindow : public UTabWindow {
    PWR_DECLARE_TYPE();

    static constexpr int kReports = 2;
    static const char* const kReportNames[kReports];

    // reference: the player shown first ((index << 8) | kind for a club's
    // player, the free-agent index for a free agent); team: the club slot
    // whose players are listed (negative: the free agents); league: passed
    // on to the windows opened from here.
    UPlayerStatsWindow(PWR_CDocument* parent, int reference, int team, int league);
    ~UPlayerStatsWindow() override;

    short Start();
    // The chosen report of the chosen player into the report box.
    void WriteReport();

    void DoCommand(long command, void* data) override;
    void DoMenuCommand(MENU_TAG tag, bool shift, bool control) override;
    void UpdateMenus() override;

    // The pieces of the reports (player_stats_reports.cpp).
    void GameLogReport(UGameLogFile& file, const playerst& stats, bool pitcher);
    void BatterDetailReport(UGameLogFile& file, const playerst& stats);
    void PitcherDetailReport(UGameLogFile& file, const playerst& stats);
    // One batting row from batstats, the walks value and workstatb's hit
    // by pitch and sacrifice flies; the label is in msg.
    void AddBattingLine();
    // One opponents' batting row from pitchstats; the label is in msg.
    void AddBreakdownLine();
    // The fielding row of position 1..9 from the misc record; nothing for
    // a position without games.
    void AddFieldingLine(int position);
    // A row for each statistics subset of the club that holds the player
    // ('B' batting rows, 'P' breakdown rows). The club's statistics in the
    // host's records are the same after it as before.
    void AddSubsetRows(const playerst& stats, char kind);

    int reportIndex = 0;
    int playerRow = -1;
    int teamIndex = -1;
    int leagueIndex = 0;
    UPlayerList players;
    UListButton* reportList = nullptr;
    UListButton* playerButton = nullptr;
    UReportBox* reportBox = nullptr;
    // The chosen player's misc record, read by each detail report.
    std::unique_ptr<miscst> misc;

private:
    void OpenOther(MENU_TAG tag);
};
