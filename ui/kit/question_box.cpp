/*
 * Builds a modal box from a heading, a text and a list of button labels, and returns the index of
 * the answer chosen. The constructor lays out the texts and buttons and sizes the window to them;
 * Run then enters the modal loop. A click or a short-cut letter ends in DoCommand, which stores
 * the index in the global modalresult and closes the box. Run sets modalresult to -1 first, so -1
 * comes back when the box closes without an answer, as on Cancel.
 */
#include "ui/kit/question_box.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/pwr/drawn.h"
#include "platform/pwr/font.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/layout.h"

int modalresult = -1;

namespace {

// Answer i sends command 2006 + i: the third label (i = 2) sends 2008, and DoCommand turns that
// back into 2.
constexpr long kFirstAnswer = 2006;
constexpr long kQuestionBoxCancel = 2;
constexpr long kBoxAttributes = 0x8810;
constexpr int16_t kBoxType = 9;

// The lines of a text as labels one below the other from the point; the
// union of their frames (empty at the point when there is no text).
PWR_CRect text_block(PWR_CWindow* box, PWR_CPoint at, const std::string& text, const PWR_CFont* font) {
    PWR_CRect all(at.x, at.y, at.x, at.y);
    size_t start = 0;
    float y = at.y;
    for (;;) {
        size_t end = text.find('\n', start);
        // On the last line end is npos, and substr cuts the oversized count to the rest of the
        // text.
        auto* label = new PWR_CText(box, PWR_CPoint(at.x, y), text.substr(start, end - start));
        if (font) label->SetFont(*font);  // the label refits to the font
        const PWR_CRect& f = label->GetFrame();
        all = PWR_CRect(all.Left(), all.Top(), std::max(all.Right(), f.Right()), std::max(all.Bottom(), f.Bottom()));
        y = f.Bottom();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return all;
}

void unite(PWR_CRect* r, const PWR_CRect& f) {
    *r = PWR_CRect(std::min(r->Left(), f.Left()), std::min(r->Top(), f.Top()), std::max(r->Right(), f.Right()),
                   std::max(r->Bottom(), f.Bottom()));
}

// Searches from the start again after each replacement, so a run of several spaces beside a line
// break shrinks one space at a time until none is left. The replacement must not contain the
// searched text, or the loop would never end.
void replace_all(std::string* s, const std::string& from, const std::string& to) {
    for (size_t at; (at = s->find(from)) != std::string::npos;) s->replace(at, from.size(), to);
}

}  // namespace

// Strips spaces around line breaks, then spaces and breaks at both ends: " A  \n  B\n" becomes
// "A\nB". Null or blank input gives an empty string.
std::string cleanheading(const char* heading) {
    std::string s = heading ? heading : "";
    replace_all(&s, "\n ", "\n");
    replace_all(&s, " \n", "\n");
    size_t first = s.find_first_not_of(" \n"), last = s.find_last_not_of(" \n");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

UQuestionBox::UQuestionBox(const char* title, const char* heading, const char* text, const char** labels, int cancel,
                           int fixed, short answerable)
    : UTabModalWindow(dialogowner(currentdocument), centeredrect(2048, 2048), title ? title : "", kBoxAttributes, kBoxType) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    // Right and bottom start at 0 so that unite takes them from the first block placed. A bottom
    // still 0 further down means there was no heading, and the text then starts at the top margin.
    PWR_CRect area(7 * uh, 7 * uv, 0, 0);

    std::string clean = cleanheading(heading);
    if (heading && !clean.empty()) {
        PWR_CFont fixed_font("fixed", 0, 8);
        unite(&area, text_block(this, area.TopLeft(), clean, fixed ? &fixed_font : nullptr));
    }
    if (text && *text) {
        float y = area.Bottom() != 0 ? area.Bottom() + 7 * uv : area.Top();
        unite(&area, text_block(this, PWR_CPoint(area.Left(), y), text, nullptr));
    }

    int n = 0;
    while (labels && labels[n]) ++n;
    const int m = n + (cancel ? 1 : 0);
    itsButtons.reserve(size_t(m));
    itsHotKeys.reserve(size_t(m));
    const PWR_CFont& font = GetEnvironment().GetFont();
    font.Map(GetXVTWindow());
    int widest = 0;
    for (int i = 0; i < n; ++i) widest = std::max(widest, font.GetTextWidth(GetXVTWindow(), labels[i]));
    const float w = float(int(std::max(35 * uh, float(widest)) + 5 * uh)), h = float(int(14 * uv));
    // ex is how far a row of buttons would overshoot the text's right edge, ey how far a column
    // would overshoot its bottom. Three buttons of 100 by 28 with gaps of 10 and 8, beside text
    // ending at 200 and 60, give ex = 320 - 200 = 120 and ey = 100 - 60 = 40, so they stand in a
    // column at the right. Text ending at 400 makes ex negative, and they go in a row below.
    const int ex = int((w + 4 * uh) * float(m) - 4 * uh - area.Right());
    const int ey = int((h + 4 * uv) * float(m) - 4 * uv - area.Bottom());
    const bool column = ex >= 0 && ex >= ey;
    PWR_CRect at = column ? PWR_CRect(area.Right() + 7 * uh, area.Top(), area.Right() + 7 * uh + w, area.Top() + h)
                          : PWR_CRect(area.Left(), area.Bottom() + 7 * uv, area.Left() + w, area.Bottom() + 7 * uv + h);
    const PWR_CPoint step = column ? PWR_CPoint(0, h + 4 * uv) : PWR_CPoint(w + 4 * uh, 0);

    auto add = [&](const std::string& label, char hotkey, long command) {
        // "~" marks the short-cut letter: the toolkit underlines it.
        auto* b = new PWR_NButton(this, at, label, command);
        if (!answerable) b->Disable();
        b->SetFont(font);
        itsButtons.push_back(b);
        itsHotKeys.push_back(hotkey);
    };
    for (int i = 0; i < n; ++i) {
        std::string label = labels[i];
        // The letter after the first "&" is the hot key, else the first letter: "Sa&ve" becomes
        // "Sa~ve" with v, "No" becomes "~No" with N. An empty label or a trailing "&" leaves '\0',
        // which DoKey never matches.
        size_t amp = label.find('&');
        char hotkey = label.empty() ? '\0' : label[0];
        if (amp != std::string::npos) {
            hotkey = amp + 1 < label.size() ? label[amp + 1] : '\0';
            label[amp] = '~';
        } else {
            label.insert(0, 1, '~');
        }
        add(label, hotkey, kFirstAnswer + i);
        at += step;
    }
    if (cancel) {
        // In a row, Cancel moves right to line up with the text's right edge if it would end short
        // of it. In a column the buttons already lie beyond that edge, so nothing moves.
        if (at.Right() < area.Right()) at += PWR_CPoint(area.Right() - at.Right(), 0);
        add("~Cancel", 'C', kQuestionBoxCancel);
    } else {
        // The loop has stepped one place past the last answer; stepping back lets the size below
        // be measured from a real button.
        at -= step;
    }
    itsButtonCount = int(itsButtons.size());

    PWR_CRect content = area;
    if (itsButtonCount > 0) unite(&content, at);
    Size(centeredrect(int(content.Right() + 7 * uh), int(content.Bottom() + 7 * uv)));
}

UQuestionBox::~UQuestionBox() = default;

int UQuestionBox::Run(bool* ended) {
    bringtofront(this);
    modalresult = -1;
    const bool standing = RunModal(0);
    // Nothing after RunModal may touch a member, since the window can be gone once the loop ends;
    // the answer is therefore read from the global.
    if (ended) *ended = standing;
    return modalresult;
}

void UQuestionBox::DoCommand(long command, void* data) {
    if (command >= kFirstAnswer && command < kFirstAnswer + itsButtonCount) {
        modalresult = int(command - kFirstAnswer);
        UTabModalWindow::Close();
        return;
    }
    if (command == kQuestionBoxCancel) {
        UTabModalWindow::Close();
        return;
    }
    PWR_CWindow::DoCommand(command, data);
}

void UQuestionBox::DoKey(const PWR_CKey& key) {
    if (!IsEnabled()) return;
    const int c = std::toupper(key.GetCharacter() & 0xFF);
    // Codes from 256 up are left out because their low byte alone could pass for a letter. When
    // two buttons share a hot key, the first one wins.
    if (key.GetCharacter() < 256 && c != 0) {
        for (size_t i = 0; i < itsHotKeys.size() && i < itsButtons.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(itsHotKeys[i])) == c) {
                DoCommand(itsButtons[i]->GetCommand(), nullptr);
                return;
            }
    }
    UTabModalWindow::DoKey(key);
}
