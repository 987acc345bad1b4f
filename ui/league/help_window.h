// The main window's help: topics of our own text shown in a window of
// their own, on the screen of the copy that asks (no help engine runs on
// this machine). The topic numbers are the help item's and the commands'.
#pragma once

#include "ui/kit/tab_window.h"

class PWR_CDocument;
class UCardTextBox;

// The contents topic the help item opens.
inline constexpr long HELP_CONTENTS = 32006;

class UHelpWindow : public UTabWindow {
    PWR_DECLARE_TYPE();

    UHelpWindow(PWR_CDocument* document, long topic);
    ~UHelpWindow() override;

    // A topic's title and text (colour codes at the lines' starts); null
    // for a topic we have no text for.
    static const char* TopicTitle(long topic);
    static const char* TopicText(long topic);

    UCardTextBox* text = nullptr;
};
