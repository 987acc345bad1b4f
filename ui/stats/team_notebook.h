// The club notebook: one club of the current league as an open ring
// binder. Its tabs: BALLPARK (the park's picture, dimensions, foul
// territory and effects) and NOTES (the club guide beside the free notes).
// Modal without waiting, as the player notebook; closing it saves the
// notes.
#pragma once

#include <cstdint>
#include <string>

#include "host/league_records.h"
#include "ui/kit/notebook_window.h"
#include "ui/stats/notebook_text.h"

class PWR_NScrollText;

class UTeamNotebook : public UNotebookWindow {
    PWR_DECLARE_TYPE();

    UTeamNotebook(PWR_CWindow* parent, const PWR_CStringRW& title, int teamIndex);
    ~UTeamNotebook() override;

    void DoKey(const PWR_CKey& key) override;
    // Tabs turn as the base turns them; the notes editor follows its page.
    void DoCommand(long command, void* data = nullptr) override;
    void Close() override;
    void BuildPages();

    PWR_NScrollText* notesEditor = nullptr;
    int32_t teamIndex = 0;
    char fileName[20] = {};
    char notesKey[28] = {};
    int32_t notesOffset = -1;

private:
    // The notes editor is a native text: it shows only while its page does.
    void PlaceEditor();
    // A key typed on the NOTES page goes into the notes: true when taken.
    bool NotesKey(const PWR_CKey& key, int character);
    int itsNotesTab = -1;
    void BuildBallparkPages();
    void BuildGuidePage(PWR_CSubview* page);
    void BuildNotesPage(PWR_CSubview* page);
    int Club() const;

    // Read with the ballpark page, used by the club guide too.
    newteammore itsInfo{};
    std::string itsKey;
    std::string itsLoadedNote;
    bool itsSaved = false;
};

// The name of a club's file "%s.I%d" / "%s.B%d" of the current league.
std::string clubfilename(char letter, int club);
