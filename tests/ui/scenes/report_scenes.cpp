// Scenes of the report box and the card text box: a window holding one of
// each, lines added one by one, and the box's print, save, HTML and blog
// operations, on either copy.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/headlines.h"
#include "platform/pwr/object.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/kit/bapp.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/report_box.h"
#include "ui/kit/tab_window.h"

namespace report_scenes {

namespace {

// This copy's report window and its boxes (each copy has its own).
UTabWindow* window = nullptr;
UReportBox* box = nullptr;
UCardTextBox* cardbox = nullptr;

std::string joined(const std::vector<std::string>& args, size_t from) {
    std::string out;
    for (size_t i = from; i < args.size(); ++i) out.append(i > from ? " " : "").append(args[i]);
    return out;
}

bool open() { return window && box; }

}  // namespace

// report_open [SELECTABLE]: the window "Report" with a report box beside a
// card text box.
KV_SCENE(report_open) {
    window = new UTabWindow(app->itsDocument, PWR_CRect(30, 30, 530, 330), "Report", WSF_NONE, W_DOC, 0);
    box = new UReportBox(window, PWR_CRect(8, 8, 330, 292));
    box->IReportBox(nullptr, 1, 1, 1, UCMD_NULL, UCMD_NULL, 1, 0, short(args.empty() ? 0 : std::atoi(args[0].c_str())));
    box->SetTitle("Standings");
    cardbox = new UCardTextBox(window, PWR_CPoint(340, 8), 18, nullptr);
    return "ok report";
}

// report_line CODE TEXT...: one more line, the box redrawn.
KV_SCENE(report_line) {
    if (!open() || args.empty()) return "error report_line";
    box->AddLine(joined(args, 1).c_str(), std::atoi(args[0].c_str()));
    box->UpdateExtent(0);
    box->Invalidate();
    return "ok lines " + std::to_string(box->GetRowCount());
}

// report_card TEXT: the card text box's text ("\n" in it breaks lines).
KV_SCENE(report_card) {
    if (!open()) return "error report_card";
    std::string text = joined(args, 0);
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, 1, '\n');
    cardbox->SetText(text.c_str());
    const PWR_CRect& f = cardbox->GetFrame();
    return "ok card " + std::to_string(cardbox->GetRowCount()) + " " + std::to_string(int(f.Width())) + "x" + std::to_string(int(f.Height()));
}

// report_option INDEX VALUE: a byte of the host's option block.
KV_SCENE(report_option) {
    if (args.size() < 2) return "error report_option";
    option.b[size_t(std::atoi(args[0].c_str())) % opt::kSize] = uint8_t(std::atoi(args[1].c_str()));
    return "ok option";
}

// report_save [NAME]: the print file in the host's print directory.
KV_SCENE(report_save) {
    if (!open()) return "error report_save";
    box->SaveToFile(&CurrentPrintDirectory, args.empty() ? nullptr : args[0].c_str());
    return "ok saved";
}

KV_SCENE(report_html) {
    if (!open()) return "error report_html";
    box->SaveHtml();
    return "ok html";
}

KV_SCENE(report_blog) {
    postblog();
    return "ok blog";
}

KV_SCENE(report_print) {
    if (!open()) return "error report_print";
    return "ok print " + std::to_string(box->Print(PWR_CObjectRWC::GetG()->GetMAXRect()));
}

KV_SCENE(report_selection) {
    if (!open()) return "error report_selection";
    return "selection " + std::to_string(box->GetFirstSelected());
}

// report_written [TITLE1 | TITLE2]: this copy's box takes a report the host
// writes (start, the title lines set after it, as a report sets them, two
// lines, end); answers the rows the box holds, "|" apart.
KV_SCENE(report_written) {
    if (!open()) return "error report_written";
    std::string first, second;
    for (size_t i = 0, bar = 0; i < args.size(); ++i) {
        if (args[i] == "|") bar = 1;
        else (bar ? second : first) += (bar ? second : first).empty() ? args[i] : " " + args[i];
    }
    setreportbox(box);
    printit(0, 0, "", 0, 0);
    std::snprintf(headline1, sizeof headline1, "%s", first.c_str());
    std::snprintf(headline2, sizeof headline2, "%s", second.c_str());
    printit(2, 0, "Hawks", 0, 0);
    printit(2, 0, "Owls", 0, 0);
    printit(1, 0, "", 0, 0);
    std::string rows;
    for (unsigned i = 0; i < box->GetRowCount(); ++i) rows.append(i ? "|" : "").append(std::string(box->GetRowText(int(i))));
    return "ok rows=" + rows;
}

// report_sent DEST NAME: this copy's box takes a report the host sends to
// the printer (DEST 1) or to the print file NAME (DEST 2).
KV_SCENE(report_sent) {
    if (!open() || args.size() < 2) return "error report_sent";
    setreportbox(box);
    printit(5, std::atoi(args[0].c_str()), args[1].c_str(), 0, 0);
    printit(2, 0, "Hawks", 0, 0);
    printit(6, 0, "", 0, 0);
    return "ok sent";
}

// report_stray: report output the host writes without giving it a box.
KV_SCENE(report_stray) {
    (void)app;
    printit(0, 0, "", 0, 0);
    printit(2, 0, "Stray", 0, 0);
    printit(1, 0, "", 0, 0);
    return "ok stray";
}

// report_rows: the rows this copy's box holds, "|" apart.
KV_SCENE(report_rows) {
    if (!open()) return "error report_rows";
    std::string rows;
    for (unsigned i = 0; i < box->GetRowCount(); ++i) rows.append(i ? "|" : "").append(std::string(box->GetRowText(int(i))));
    return "ok rows=" + rows;
}

}  // namespace report_scenes
