// A small real Tessel application: started through tsl_host_start, it
// serves one display and, once the display is connected, works only
// through the xvt_* calls (Tessel's request stubs) and Tessel's file
// transfer. It opens the window "Tessel test" with a push button "OK" and a
// check box "Sound", opens the modeless dialog "Lineup" from a dialog
// resource of its own whose text "Pitcher: Ortiz" takes the dialog's
// control font (times 14 bold), sends the file "notes.txt", asks "Play
// ball?" and retitles the window "Answer <n>" with the answer; on every
// update it
// draws a red box outlined in blue, the text "Play ball" and a 60 x 40
// picture (red left half, green right half, uploaded as JPEG). The button
// checks the box and retitles the window "Clicked"; closing the window
// ends the application.
#pragma once

#include <string>

// What the session came to, for the program's exit status.
struct TesselAppOutcome {
    bool window_closed = false;  // the window was closed and destroyed
    int answer = -1;             // the answer to "Play ball?"
    int clicks = 0;              // presses of "OK"
    std::string failure;         // the first step that failed, if any
};

// The application entry handed to tsl_set_app_main.
int tessel_app_main(int argc, char** argv);
const TesselAppOutcome& tessel_app_outcome();
