// What the ballpark preferences ask of the window whose park layout they
// edit (the game screen): its record, and a copy of chosen groups of a
// record into every record of the park layout file, which only that window
// opens. The league family registers the dialog; the game family runs it
// through runballparkpreferences without knowing the dialog's class.
#pragma once

#include "host/park_layout.h"

class PWR_CDocument;

class UParkLayoutOwner {
public:
    // The record the screen is laid out from (changed in memory only).
    virtual ParkLayout& EditedParkLayout() = 0;
    // Writes the source's chosen groups into every record of the park
    // layout file, "Default" included. False when the file cannot be used.
    virtual bool CopyToEveryParkLayout(const ParkLayout& source, bool options, bool places, bool colours) = 0;

protected:
    ~UParkLayoutOwner() = default;
};

// Runs the ballpark preferences over owner's record; nonzero when they
// were accepted.
using BallparkPreferencesRunner = short (*)(PWR_CDocument* document, UParkLayoutOwner* owner);

inline BallparkPreferencesRunner& ballparkpreferencesrunner() {
    static BallparkPreferencesRunner runner = nullptr;
    return runner;
}
inline bool registerballparkpreferences(BallparkPreferencesRunner runner) {
    ballparkpreferencesrunner() = runner;
    return true;
}
// 0 when no family registered the dialog.
inline short runballparkpreferences(PWR_CDocument* document, UParkLayoutOwner* owner) {
    BallparkPreferencesRunner run = ballparkpreferencesrunner();
    return run && owner ? run(document, owner) : 0;
}
