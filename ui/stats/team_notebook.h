// The club notebook: one club of the current league as an open ring
// binder. Its tabs: BALLPARK (the park's picture, dimensions, foul
// territory and effects) and NOTES (the club guide beside the free notes).
// Modal without waiting, as the player notebook; closing it saves the
// notes.
#pragma once

#include <cstdint>
#include <string>

#include "host/league_records.h"
#include "ui/stats/notes_notebook.h"
#include "ui/stats/notebook_text.h"

class PWR_NScrollText;

class UTeamNotebook : public UNotesNotebook {
    PWR_DECLARE_TYPE();

    UTeamNotebook(PWR_CWindow* parent, const PWR_CStringRW& title, int teamIndex);
    ~UTeamNotebook() override;

    void BuildPages();

    int32_t teamIndex = 0;
    char fileName[20] = {};
    char notesKey[28] = {};
    int32_t notesOffset = -1;

private:
    void BuildBallparkPages();
    void BuildGuidePage(PWR_CSubview* page);
    void BuildNotesPage(PWR_CSubview* page);
    // STATS: the season from the line scores and the club beside its
    // opponents.
    void BuildStatsPages();
    int Club() const;

    // Read with the ballpark page, used by the club guide too.
    newteammore itsInfo{};
};

// The name of a club's file "%s.I%d" / "%s.B%d" of the current league.
std::string clubfilename(char letter, int club);
