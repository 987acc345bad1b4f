/*
 * Shows one help topic from a built-in table in a window of its own. The constructor looks the
 * topic number up for the title and again for the text, and puts a stock title or message in place
 * of whatever is not found.
 */
#include "ui/league/help_window.h"

#include "platform/pwr/font.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/layout.h"
#include "ui/resources/menus.h"

namespace {

struct Topic {
    long number;
    const char* title;
    const char* text;
};

// A number in brackets switches the colour from there on, also within a line: "[4]File[0]" colours
// just the menu's name. A new topic needs only a new entry here.
const Topic kTopics[] = {
        {HELP_CONTENTS, "Help Topics",
         "[1]Getting Started\n"
         "[0]Click on a league to see its teams, on a team to see its players.\n"
         "[0]Drag teams or players onto another league to copy them, players\n"
         "[0]onto a team to move them, onto Free Agents to release them.\n"
         "[1]Menus\n"
         "[4]File[0]       new, scheduled and saved games; print files.\n"
         "[4]Edit[0]       undo the last change; delete the chosen leagues.\n"
         "[4]Options[0]    the chosen league's rules, lineups, dice and sound.\n"
         "[4]League[0]     lock, back up, restore and delete leagues.\n"
         "[4]Team[0]       the chosen team's manager and ballpark.\n"
         "[4]Player[0]     sort and filter the players, find a player.\n"
         "[4]Statistics[0] reports and statistics of a started league.\n"
         "[1]Backups\n"
         "[0]Back Up Leagues keeps each chosen league in the backup folder;\n"
         "[0]Restore League puts one back as it was when backed up."},
};

// Returns a pointer into the static table, which stays valid and is not to be freed, or null for
// an unknown number.
const Topic* find(long topic) {
    for (const Topic& t : kTopics)
        if (t.number == topic) return &t;
    return nullptr;
}

}  // namespace

PWR_DEFINE_TYPE(UHelpWindow, &UTabWindow::TypeInfo())

UHelpWindow::UHelpWindow(PWR_CDocument* document, long topic)
    : UTabWindow(document, cascadewindowrect(520, 300, 1, 1), TopicTitle(topic) ? TopicTitle(topic) : "Help", 0x81,
                 1, MENUBAR_FALLBACK) {
    RCT client{};
    xvt_vobj_get_client_rect(GetXVTWindow(), &client);
    text = new UCardTextBox(this, PWR_CRect(8, 8, float(client.right - client.left) - 8,
                                            float(client.bottom - client.top) - 8));
    // The menu lines are padded with spaces to a column 11 characters in ("File" and 7, "Options"
    // and 4), which lines up only in a fixed-width font.
    text->SetFont(PWR_CFont("fixed", 0, 9));
    text->SetText(TopicText(topic) ? TopicText(topic) : "[0]No help is written for this topic.");
    bringtofront(this);
}

UHelpWindow::~UHelpWindow() = default;

// Static, so that the constructor can call it for the base class's title before the window exists.
const char* UHelpWindow::TopicTitle(long topic) {
    const Topic* t = find(topic);
    return t ? t->title : nullptr;
}

const char* UHelpWindow::TopicText(long topic) {
    const Topic* t = find(topic);
    return t ? t->text : nullptr;
}
