/*
 * Gives the report windows a common look and common behaviour. A window creates its label, then
 * the report box, which is placed under that label and also decides the window's own size. Menu
 * enabling and menu commands are split between two functions that work on the same tags, with
 * league items left to the document. A last check tells callers whether a game or the autoplay is
 * using the records.
 */
#include "ui/stats/report_window_frame.h"

#include <algorithm>

#include "host/globals.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/font.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/layout.h"
#include "ui/kit/report_box.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace {
bool monochrome() { return option.byte(opts::kMonochrome) != 0; }
}  // namespace

// The height is fitted last, once the label has its text.
PWR_CText* reportlabel(PWR_CWindow* window, const PWR_CPoint& at, const char* text) {
    auto* label = new UText(window, at, text);
    if (!monochrome()) label->SetOpaque(false);
    fitlabelheight(label);
    return label;
}

void redreportlabel(PWR_CText* label) {
    if (label && !monochrome()) setviewforecolor(label, COLOR_RED);
}

UReportBox* makereportbox(PWR_CWindow* window, PWR_CView* above, float gap) {
    WINDOW win = window->GetXVTWindow();
    const PWR_CFont font("courier", 0, 8);
    font.Map(win);
    // Without a view above, the box starts just the gap below the window's top.
    const float top = (above ? above->GetFrame().Bottom() : 0) + gap * vdialogunit;
    // The window sized for 80 columns by 60 lines first (trimmed in whole
    // lines to the task window), then the box over its client area below
    // the controls; the glue keeps it so when the user resizes.
    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(win, &leading, &ascent, &descent);
    // The line height is at least 1, as it is also handed to cascadewindowrect as the size of a
    // row.
    const int h = std::max(1, leading + ascent + descent);
    const int height = int(60 * h + 8 * vdialogunit + top + 2);
    const int width = int(80 * font.GetTextWidth(win, "9") + 8 * hdialogunit);
    // The window must have its final size here, because the box's frame is taken from the window's
    // frame next.
    window->Size(cascadewindowrect(width, height, 1, h));
    const PWR_CRect outer = window->GetFrame();
    PWR_CRect frame(0, 0, outer.Width(), outer.Height());
    // The left, right and bottom edges go one unit beyond the window's area; the top is then set
    // back to the line below the label.
    frame.Inflate(1, 1);
    frame = PWR_CRect(frame.Left(), top, frame.Right(), frame.Bottom());
    auto* box = new UReportBox(window, frame);
    box->IReportBox(nullptr, 0, 1, 1, 20003, 20003, 1, 0, 0);
    box->SetFont(font);
    box->SetGlue(long(0xFFFFFFFF));
    whitereportbox(box);
    xvt_win_set_cursor(win, CURSOR_ARROW);
    return box;
}


void enablereportmenus(PWR_CWindow* window, PWR_CMenuBar* bar) {
    if (!bar) return;
    for (MENU_TAG t : {kCloseTag, kPrintTag, kPageSetupTag, MENU_TAG(CMD_FILE_DOCUMENT_ITEM), kSaveHtmlTag,
                       MENU_TAG(CMD_POST_TO_BLOG)})
        bar->SetEnabled(t, true);
    // A window without a document, or with one of another class, gets only the fixed items.
    if (auto* document = window ? dynamic_cast<UDocumentBase*>(window->GetDocument()) : nullptr)
        document->UpdateMenus(bar);
}

bool reportboxmenucommand(PWR_CWindow* window, UReportBox* box, MENU_TAG tag, s_dir* directory) {
    switch (tag) {
        case CMD_FILE_DOCUMENT_ITEM: box->SaveToFile(directory, nullptr); return true;
        case kSaveHtmlTag: box->SaveHtml(); return true;
        case CMD_POST_TO_BLOG: postblog(); return true;
        case kCloseTag: window->Close(); return true;
        case kPrintTag: box->Print(window->GetFrame()); return true;
        // This is the command the box was given in makereportbox; answering true keeps it from
        // being handled further.
        case 20003: return true;
        default: return false;
    }
}

bool reportsbusy(PWR_CWindow* window) {
    if (duringgame) return true;
    auto* document = dynamic_cast<UDocumentBase*>(window ? window->GetDocument() : nullptr);
    // Autoplay counts as running as long as its window exists in the document; without a window to
    // ask, only duringgame decides.
    return document && document->Window(DocumentWindow::Autoplay) != nullptr;
}
