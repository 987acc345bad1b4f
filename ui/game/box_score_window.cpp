/*
 * Lays out a modal report window, runs it and turns its commands into output, a rebuilt report or
 * a result code. The constructor measures from the report font and sizes the window last; Run then
 * fills the report for the first time. The drop-down and the check box send the same command,
 * which ends in UpdateReport, as does the comment prompt. The closing buttons leave their answer
 * in the global boxscoreresult, which Run returns.
 */
#include "ui/game/box_score_window.h"

#include <algorithm>
#include <cstring>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/font.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/report_box.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

int boxscoreresult = 3;

// A text's position here is also the number UpdateReport hands to boxscore, so reordering the
// texts changes what they print.
const char* const UBoxScoreWindow::kChoiceText[kChoices] = {
    "Boxscore Only", "PAC (Play Account) Only", "Boxscore and Scoresheet", "Boxscore, PAC and Scoresheet"};

namespace {

constexpr XVT_HELP_TID kHelpTopic = 300;  // the box score's help topic
constexpr int kStoryAt = 10;        // the league's autoplay output value from which the story is printed
constexpr int kMinimumLines = 24;   // the report box shows at least this many lines

struct ButtonDef {
    const char* title;
    long command;
    bool endOfGameOnly;
};

}  // namespace

PWR_DEFINE_TYPE(UBoxScoreWindow, &UTabModalWindow::TypeInfo())

UBoxScoreWindow::UBoxScoreWindow(PWR_CDocument* document, short endOfGame)
    : UTabModalWindow(document, centeredrect(2048, 2048), "Stats", UMODAL_ATTRIBUTES, 1),
      endOfGameMode(endOfGame ? 1 : 0) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit;
    const PWR_CFont font = reportfont();
    font.Map(win);
    const float reportWidth = float(int(80 * font.GetTextWidth(win, "0") + 5 + 8 * uh));

    // The output buttons in one row; in end-of-game mode the comment and
    // the two endings too. A scheduled game has no "Same Teams": its place
    // stays empty.
    static const ButtonDef kButtons[] = {
        {"Comment...", kComment, true}, {"Save...", kSave, true},       {"Print...", CMD_REPORT_PRINT, false},
        {"Blog...", kBlog, false},      {"Same Teams", kSameTeams, true}, {"End Game", kEndGame, true},
    };
    // Five buttons and the four gaps of 4 units between them fill the report's width: at 336
    // units, (336 - 16) * 0.2 gives 64 a button. The six places of end-of-game mode run past it.
    const float buttonWidth = float(int((reportWidth / uh - 16) * 0.2f));
    PWR_CRect r = placebuttonrect(nullptr, nullptr, 0x45, int(buttonWidth));
    PWR_CView* last = nullptr;
    const bool scheduled = option.byte(opts::kLeagueGame) == 1;
    for (const ButtonDef& b : kButtons) {
        if (b.endOfGameOnly && !endOfGameMode) continue;
        // last ends as the rightmost button really made; the label and the window's width depend
        // on it. Print and Blog are made in both modes, so it is not null after the loop.
        if (!(b.command == kSameTeams && scheduled)) last = new PWR_NButton(this, r, b.title, b.command);
        // Also reached for a left-out "Same Teams", which keeps its place empty; buttons skipped
        // by the continue take no room.
        r += PWR_CPoint(r.Width() + 4 * uh, 0);
    }

    auto* label = new UText(this, placepoint(nullptr, last, 0x42), "Report");
    fitlabelheight(label);

    PWR_CStringCollection choices;
    for (const char* text : kChoiceText) choices.Add(text);
    choiceButton = new UListButton(this, placerect(label, label, 25, 4, 8), choices, 0, kChoice);

    storyCheckBox = new PWR_NCheckBox(this, placerect(choiceButton, choiceButton, 29, 5),
                                      "Display Game Story On Boxscore");
    // Ticking and unticking both arrive as kChoice, so either one rebuilds the report.
    storyCheckBox->SetSelectCommand(kChoice);
    storyCheckBox->SetDeselectCommand(kChoice);
    if (option.byte(opts::kLeagueGame) == 0) storyCheckBox->Disable();

    // As many lines as the task window leaves room for below the controls,
    // never fewer than the minimum.
    RCT client{};
    xvt_vobj_get_client_rect(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), &client);
    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(win, &leading, &ascent, &descent);
    const int lineHeight = std::max(1, leading + ascent + descent);
    // With a client height of 700, the check box ending at 100 and lines of 15, (700 - 100 - 60) /
    // 15 gives 36 lines; at a height of 400 the 16 that fit are raised to 24.
    const int lines = std::max(kMinimumLines, int((float(client.bottom - client.top) -
                                                    storyCheckBox->GetFrame().Bottom() - 60) /
                                                   float(lineHeight)));
    const float height = float(lines * lineHeight + 4);

    reportBox = new UReportBox(this, makerect(placepoint(nullptr, label, 0x45), reportWidth, height));
    reportBox->IReportBox(nullptr, 0, 1, 1, kReportDouble, kReportDouble, 1, 0, 0);
    reportBox->SetFont(font);

    // The row of end-of-game buttons is wider than the report: the window
    // takes the wider of the two, so that "End Game" is never cut off.
    PWR_CView* right = last->GetFrame().Right() > reportBox->GetFrame().Right() ? last : reportBox;
    Size(centerwindowrect(right, reportBox, 1));
}

UBoxScoreWindow::~UBoxScoreWindow() = default;

// The check box is set before UpdateReport, which reads it. The result goes back to 3 before the
// modal run, so a window closed without a result button counts as "End Game" and an earlier run's
// 2 does not linger.
short UBoxScoreWindow::Run(short noWait) {
    linkhelp(this, kHelpTopic);
    setchecked(storyCheckBox, leagueinfo.b[league::kAutoplayWhat] >= kStoryAt ? 1 : 0);
    bringtofront(this);
    UpdateReport();
    choiceButton->Activate();
    SetKeyFocus(choiceButton);
    boxscoreresult = 3;
    RunModal(noWait);
    return short(boxscoreresult);
}

void UBoxScoreWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kEndGame:
            boxscoreresult = 3;
            Close();
            return;
        case kSameTeams:
            boxscoreresult = 2;
            Close();
            return;
        case kSave: reportBox->SaveToFile(&CurrentPrintDirectory, nullptr); return;
        case kBlog: reportBox->SaveHtml(); return;
        case CMD_REPORT_PRINT: reportBox->Print(GetFrame()); return;
        case kChoice:
            boxScoreChoice = std::clamp(choiceButton->GetSelectPosition(), 0, kChoices - 1);
            UpdateReport();
            return;
        case kComment: {
            // A cancelled prompt keeps the comment; the report is rebuilt
            // all the same.
            char answer[sizeof boxScoreComment] = {};
            std::memcpy(answer, boxScoreComment, sizeof answer);
            if (xvt_dm_post_string_prompt("Enter Boxscore comment", answer, int(sizeof answer))) {
                // Terminated before it is copied back, so the comment stays a bounded string even
                // when the prompt fills the buffer.
                answer[sizeof answer - 1] = '\0';
                std::memcpy(boxScoreComment, answer, sizeof boxScoreComment);
            }
            UpdateReport();
            return;
        }
        case kReportClick:
        case kReportDouble: return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

// The report box must be set as the target before the first printit, and boxscore must run between
// the two printit calls. Arrangement and story share one number: arrangement 2 goes as 2 without
// the story and as 12 with it.
void UBoxScoreWindow::UpdateReport() {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    setreportbox(reportBox);
    printit(0, 0, nullptr, 0, 0);
    boxscore(0, boxScoreChoice + (storyCheckBox->IsSelected() ? 10 : 0), boxScoreComment);
    printit(1, 0, nullptr, 0, 0);
    xvt_win_set_cursor(win, CURSOR_ARROW);
}
