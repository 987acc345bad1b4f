// The schedule's windows meet the game family's dialog here: the league
// family's schedule generator asks for its four numbers through the
// schedule parameters dialog, which the game family registers, without
// knowing its class; and what the manager window learns of the schedule
// editor it opened through the document's registry (the editor's result).
#pragma once

// Runs the schedule parameters dialog over the four numbers (division
// null: the league has one division, the field shows 100); nonzero after
// OK, which stores them.
using ScheduleParametersRunner = int (*)(int* games, int* division, int* night, int* speed);

inline ScheduleParametersRunner& scheduleparametersrunner() {
    static ScheduleParametersRunner runner = nullptr;
    return runner;
}
inline bool registerscheduleparameters(ScheduleParametersRunner runner) {
    scheduleparametersrunner() = runner;
    return true;
}
// 0 (as a Cancel) when no family registered the dialog.
inline int runscheduleparameters(int* games, int* division, int* night, int* speed) {
    ScheduleParametersRunner run = scheduleparametersrunner();
    return run ? run(games, division, night, speed) : 0;
}

// The result of this copy's last schedule editor run (1 when the schedule
// file and the league record were written); the manager window reads it
// after opening the editor through the document's window registry (roles
// DocumentWindow::Schedule and DocumentWindow::SchedulePlay).
inline short& scheduleeditorresult() {
    static short result = 0;
    return result;
}
