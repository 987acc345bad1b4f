// "Pickvane": the draft order window. Before a computer draft starts the
// user sets the order the league's clubs pick in (dragging a club into
// another gap of the list), which clubs the user picks for (double click,
// "All Manual", "All Auto"), how the order runs from round to round and
// how many rounds. The window writes nothing: its whole result is the
// draft state it hands back on OK.
#pragma once

#include <memory>
#include <string>

#include "ui/kit/dialog_table.h"
#include "ui/kit/drag_window.h"
#include "ui/league/draft_state.h"

class UListBox;
class UListDragSink;
class PWR_CDragSource;

class UDraftOrderWindow : public UDragTabModalWindow {
    PWR_DECLARE_TYPE();

    enum : long {
        kOk = 1,
        kCancel = 2,
        kOrderType = 2004,
        kRoundsChanged = 2005,
        kRowSelected = 6001,
        kDrop = 6002,
        kDoubleClick = 6003,
        kAllManual = 6004,
        kAllAuto = 6005,
    };

    // The draft of the league at row leagueRow of the main window's list,
    // whose record is leagueinfo now.
    UDraftOrderWindow(PWR_CDocument* document, int leagueRow);
    ~UDraftOrderWindow() override;

    // The draft state on OK (the caller owns it), null on Cancel.
    UDraftState* Run();
    void DoCommand(long command, void* data = nullptr) override;

    void FillList();
    std::string RowText(int row) const;

    std::unique_ptr<UDraftState> itsDraft;
    UListBox* itsList = nullptr;
    DialogViews itsViews;
    PWR_CDragSource* itsSource = nullptr;
    UListDragSink* itsSink = nullptr;
    // Where Run finds the state OK handed over (the window is gone then).
    std::shared_ptr<UDraftState*> itsResult;

protected:
    // Keeps whether the button is held: a row's selection starts a drag
    // only while it is, so that a click and a double click stay clicks.
    bool DispatchEvent(EVENT* ev) override;

private:
    bool itsButtonDown = false;
    int OrderType() const;
    int Rounds() const;
    void Move(const void* data);
};

// Runs the window for that league row; the new draft state or null.
UDraftState* opendraftorder(PWR_CDocument* document, int leagueRow);
