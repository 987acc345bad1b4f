// The editor of the traded statistics file: one record at a time (every
// player who has played for more than one club this season), with all its
// batter or pitcher fields; a record goes back to its place in the file
// when the user moves to another record or presses "Save".
#pragma once

#include <cstdint>

#include "host/game_records.h"
#include "ui/kit/tab_window.h"
#include "ui/stats/stats_edit_fields.h"

class PWR_NButton;
class UEditForm;
class UListButton;

class UTradedStatsEditor : public UTabModalWindow {
public:
    enum : long { kSave = 1, kCancel = 2, kRecordChosen = 5009 };

    UTradedStatsEditor(PWR_CDocument* document, const PWR_CStringRW& title, int unused);

    // Runs the editor until it closes; 1.
    virtual int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;
    virtual void LoadRecord();
    // Writes the loaded record back; 0 when the form refused an entry
    // (nothing is written then).
    virtual int WriteRecord();

    // The record shown: -1 for none, its kind (1 batter, 0 pitcher) and
    // its offset in the file.
    int loaded = -1;
    int16_t batter = 0;
    long offset = 0;

private:
    UEditForm* form = nullptr;
    UListButton* records = nullptr;
    PWR_NButton* save = nullptr;
    playerst work;
    UStatFieldBinding binding;
};
