// The layout the in-game entry dialogs share: a column of drop-down lists
// standing 84 horizontal dialog units in from the left (further right when
// a label needs more room), 22 characters wide, each below the previous
// one with its label to its left, then OK and Cancel below the last list;
// the window sized to its controls and centred.
#pragma once

#include <vector>

#include "platform/pwr/geometry.h"

class PWR_CStringCollection;
class PWR_CWindow;
class PWR_NButton;
class PWR_CView;
class UTabModalWindow;
class UListButton;
class UText;

class UListColumn {
public:
    explicit UListColumn(PWR_CWindow* window) : window_(window) {}

    // A list of rows lines when open, with no row chosen, sending command
    // on a choice; its label is stored in *label when asked for.
    UListButton* Add(const char* labelText, const PWR_CStringCollection& items, int rows, long command,
                     UText** label = nullptr);
    // OK (the default button, command 1) and Cancel (command 2) below the
    // last list; then the window is sized to fit and centred. Answers OK.
    PWR_NButton* Finish();

private:
    PWR_CWindow* window_;
    std::vector<UListButton*> lists_;
    std::vector<UText*> labels_;
};

// Runs an entry dialog: its enable states set (command 2006), brought to
// the front, the first list active with the key focus, then the modal loop
// until it closes.
void runentrydialog(UTabModalWindow* dialog, PWR_CView* first);
