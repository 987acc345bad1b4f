// The player notebook: one player as an open ring binder. Its tabs, in
// order: CARD (when the option shows cards), PITCHING or HITTING (the
// result percentages), RATINGS, NOTES (actual and replay summary beside
// the free notes). It is modal without waiting: BuildPages shows it with
// the document's other windows disabled and returns; closing it saves the
// notes and enables them again.
#pragma once

#include <cstdint>
#include <string>

#include "host/globals.h"
#include "platform/pwr/font.h"
#include "ui/stats/notes_notebook.h"
#include "ui/stats/notebook_text.h"
#include "ui/stats/result_weights.h"

class PWR_NScrollText;
struct newplayer;
struct playerst;

class UPlayerNotebook : public UNotesNotebook {
    PWR_DECLARE_TYPE();

    // Nothing is read or drawn yet; the records are read only while
    // BuildPages runs.
    UPlayerNotebook(PWR_CWindow* parent, const PWR_CStringRW& title, const newplayer* player, const playerst* stats,
                    int batter, int team);
    ~UPlayerNotebook() override;

    void BuildPages();
    // A turn of the tabs also places the game log list of STATS.
    void DoCommand(long command, void* data) override;
    void BuildCardPage(const PWR_CFont& fixed);
    void AddResult(uint8_t code, int side, float weight);
    // The dice-number flags as text into the host's tempmsg.
    void FormatDiceList();

    ResultWeights resultWeights = {};
    int32_t diceFlags[12] = {};
    const newplayer* playerRecord = nullptr;
    const playerst* statsRecord = nullptr;
    int32_t batterFlag = 0;
    int32_t teamIndex = 0;
    // The file a page reads (the league's game log, the encyclopedia, the
    // notes), by name: room for a league key of any length.
    char fileName[kLeagueNameSize + 8] = {};
    char notesKey[27] = {};
    int32_t notesOffset = -1;

private:
    void BuildPercentagePages(const PWR_CFont& fixed);
    void BuildRatingPages();
    void BuildSummaryPage(PWR_CSubview* page);
    void BuildNotesPage(PWR_CSubview* page);
    // STATS: the season game by game and its pace (with a statistics
    // record only).
    void BuildStatsPages(const PWR_CFont& fixed);
    // The game log list is a native list: it shows only while its page
    // does, at its place on the page.
    void PlaceStatsList();
    class UReportBox* statsList = nullptr;
    int statsTab = -1;
};
