// The report box: a list of text lines, each with a colour code, shown on
// screen, printed page by page, saved as a print file (which goes to the
// remote user's machine) and as an HTML file.
//
// Colour codes: -2 and -1 heading lines, 0 plain, 1 highlighted, 2 page
// break (ends a printed page, not printed itself), 3 to 10 further colours.
// A mark "[n]" inside a line switches the colour for the text after it; the
// mark is neither shown nor printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/globals.h"
#include "platform/pwr/font.h"
#include "ui/kit/list_box.h"

class UReportBox : public UListBox {
    PWR_DECLARE_TYPE();

    // Lines stored at most; the next one is replaced by a notice.
    static constexpr size_t kMaxLines = 30000;
    static constexpr const char* kTooManyLines = "Too many lines, scrolling cancelled";

    UReportBox(PWR_CSubview* enclosure, const PWR_CRect& frame);
    ~UReportBox() override;

    // selectable 0: presses on the lines do nothing.
    virtual short IReportBox(RWOrdered* rows, short hScroll, short vScroll, short flag3, long command,
                             long doubleCommand, short flag7, unsigned long flag8, short selectable);

    void MouseDown(const PWR_CPoint& p, bool shift, bool control) override;
    void Draw(const PWR_CRect* clip) override;
    // One printed page, from the print position on.
    void PrintDraw(WINDOW page, const PWR_CRect& band) override;
    void ClearRows() override;
    void SetRows(RWOrdered* strings) override;
    // A plain line, as AddLine with code 0.
    void AddRow(PWR_CStringRW text) override;

    // Appends a line; neither redraws nor updates the extent (the writer
    // calls UpdateExtent when its lines are in).
    virtual void AddLine(PWR_CStringRW text, int code);
    // Prints the whole report (the area is not used): 1 when the print job
    // ran, 0 when it did not.
    virtual short Print(const PWR_CRect& area);

    // Writes the print file and hands it to the user of this copy (see
    // sendprintfile); name null: "Report.prt" in a private temporary folder.
    // With the host's option, its HTML copy goes to the HTML directory.
    void SaveToFile(s_dir* directory, const char* name);
    // Writes "Report.htm" into the HTML directory and hands it to the blog
    // plug-in.
    void SaveHtml();

    // The colour code of line row (0 out of range).
    int GetLineCode(int row) const;

    // The screen colour of a code (codes outside -2..10: the plain colour).
    static COLOR CodeColour(int code);
    // A line's print-file form: with formatting, led by "[code]" unless the
    // code is 0; without, every mark "[0]" to "[9]" removed.
    static std::string PrintFileLine(const std::string& text, int code, bool formatting);
    // A line's HTML form: the opening tag of its code, the text escaped with
    // the marks "[0]", "[1]", "[2]" and "[4]" as colour changes, the closing
    // tag.
    static std::string HtmlLine(const std::string& text, int code, bool formatting);

protected:
    // A line as Draw paints it: its colour code and marks, inverted when
    // selected; beyond the last line a blank row.
    void PaintRowContent(int row, const PWR_CRect& painted) override;
    // Writes the HTML copy of the report; false when it stopped on an error
    // (shown to the user).
    bool WriteHtml(s_dir* directory, const std::string& name);

    std::vector<int8_t> itsColours;
    int16_t itsSelectable = 0;
    // The next line to print, of the print job numbered itsPrintJob: each
    // job starts from the first line, whichever boxes it prints.
    uint32_t itsPrintPosition = 0;
    unsigned itsPrintJob = 0;
};

// Runs the blog plug-in's dialog without a report file.
void postblog();

// The fixed-pitch font of the reports drawn on a window of their own (a box
// score, a notebook's report page).
PWR_CFont reportfont();
