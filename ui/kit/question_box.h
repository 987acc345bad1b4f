// The box of BApp::AskUser: a title, a heading and a text, one push button
// per answer (commands 2006 + n) and, on request, Cancel (command 2). On the
// side that does not answer it is built with its buttons disabled.
//
// A first form: texts one above the other and the buttons in a row below
// them; the short cuts, the layout rules and the modal window base follow
// with the kit's window bases.
#pragma once

#include <memory>
#include <vector>

#include "platform/pwr/window.h"

class PWR_NButton;

class UQuestionBox : public PWR_CWindow {
public:
    UQuestionBox(const char* title, const char* heading, const char* text, const char** labels, int cancel,
                 int fixed, short answerable);
    ~UQuestionBox() override;

    // Runs the box until a button, Escape or the peer closes it; the
    // chosen button's index, or -1.
    int Run();
    void DoCommand(long command, void* data = nullptr) override;
    void Close() override;

    int itsButtonCount = 0;
    std::vector<PWR_NButton*> itsButtons;

private:
    // Whether the box still stands: kept apart from the box, which is gone
    // once it closes, so that Run can read it after the wait.
    std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
};

// The result of the box that ran last: -1 for no answer, else the index of
// the chosen button.
extern int modalresult;
