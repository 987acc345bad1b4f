// The ballpark preferences of the game screen and the copy of a park
// layout into every park. The preferences edit the screen's park layout
// record in memory (what the screen shows, its point sizes and line counts,
// the boxes' factory places); "Zap All Parks..." hands a working copy to
// the copy dialog, which writes chosen groups of it into every record of
// the park layout file through the screen that owns the file.
#pragma once

#include "ui/kit/park_layout_owner.h"
#include "ui/league/table_option_dialog.h"

inline constexpr long kZapAllParksCommand = 2006;

class UBallparkPreferencesDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    UBallparkPreferencesDialog(PWR_CDocument* document, UParkLayoutOwner* owner);
    // Nonzero when accepted (OK, or an accepted copy).
    short Run();
    void DoCommand(long command, void* data = nullptr) override;

private:
    // The controls' values in a copy of the record (limits: OK's); false
    // when a value does not fit its byte.
    bool StageInto(ParkLayout& staged, bool limits);

    UParkLayoutOwner* itsOwner;
};

class UCopyParkLayoutDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    UCopyParkLayoutDialog(PWR_CDocument* document, const ParkLayout* source, UParkLayoutOwner* owner);
    // Nonzero when the copy was made.
    short Run();
    void DoCommand(long command, void* data = nullptr) override;

private:
    const ParkLayout* itsSource;
    UParkLayoutOwner* itsOwner;
};
