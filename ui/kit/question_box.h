// The box of BApp::AskUser: a title, a heading and a text, one push button
// per answer (commands 2006 + n) and, on request, Cancel (command 2). It
// lays itself out from its texts and labels and takes keyboard short cuts
// from the labels ("&No": 'N'; without '&' the first letter). On the side
// that does not answer it is built with its buttons disabled.
#pragma once

#include <vector>

#include "ui/kit/tab_window.h"

class PWR_NButton;

class UQuestionBox : public UTabModalWindow {
public:
    UQuestionBox(const char* title, const char* heading, const char* text, const char** labels, int cancel,
                 int fixed, short answerable);
    ~UQuestionBox() override;

    // Runs the box until a button, a short cut, Escape or the peer closes
    // it; the chosen button's index, or -1. ended (when given) tells
    // whether the box was still standing when its loop returned: this
    // copy's events have ended (the program ends, or the screen has gone),
    // and nobody can answer the box any more.
    int Run(bool* ended = nullptr);
    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    int itsButtonCount = 0;
    std::vector<PWR_NButton*> itsButtons;
    std::vector<char> itsHotKeys;
};

// The result of the box that ran last: -1 for no answer, else the index of
// the chosen button.
extern int modalresult;

// The heading as the box shows it: blanks around line breaks and at both
// ends removed; an all-blank heading becomes empty.
std::string cleanheading(const char* heading);
