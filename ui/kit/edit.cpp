/*
 * Keeps a native text field's contents clean while the user types. Setup gives the field its text
 * command; when DoCommand meets that command, FilterText puts the title through the mask and the
 * maximum length before the command goes on, so the later handler reads the cleaned text.
 */
#include "ui/kit/edit.h"
#include "ui/kit/colours.h"

#include <cstdlib>
#include <string>

#include "platform/pwr/environment.h"
#include "platform/rw/rwmask.h"
#include "ui/kit/layout.h"

PWR_DEFINE_TYPE(UEdit, &PWR_NEditControl::TypeInfo())

namespace {

constexpr int kSelectToEnd = 32767;

}  // namespace

// Ten characters take 4 * 10 + 4 = 44 units, and -10 takes the same width to the left of the
// origin. With wide set, three characters take 16 + 9 = 25.
PWR_CRect UEdit::FrameFor(const PWR_CPoint& origin, int chars, short wide) {
    float width = float(4 * std::abs(chars) + 4) * hdialogunit;
    if (chars <= 3 && wide) width += float(3 * chars) * hdialogunit;
    float top = origin.y, bottom = top + layout::kLineUnits * vdialogunit;
    if (chars > 0) return PWR_CRect(origin.x, top, origin.x + width, bottom);
    return PWR_CRect(origin.x - width, top, origin.x, bottom);
}

UEdit::UEdit(PWR_CSubview* enclosure, const PWR_CPoint& origin, float width, uint32_t maxLength)
    : PWR_NEditControl(enclosure, PWR_CRect(origin.x, origin.y, origin.x + width, origin.y + layout::kLineUnits * vdialogunit)),
      itsMaxLength(maxLength) {
    Setup();
}

UEdit::UEdit(PWR_CSubview* enclosure, const PWR_CPoint& origin, int chars, short wide)
    : PWR_NEditControl(enclosure, FrameFor(origin, chars, wide)), itsMaxLength(uint32_t(std::abs(chars))) {
    Setup();
}

UEdit::UEdit(PWR_CSubview* enclosure, const PWR_CPoint& origin, int maxLength, int chars, short wide)
    : PWR_NEditControl(enclosure, FrameFor(origin, chars, wide)), itsMaxLength(uint32_t(std::abs(maxLength))) {
    Setup();
}

UEdit::~UEdit() = default;

// Black on white whatever the window's colours.
void UEdit::Setup() {
    SetTextCommand(UEDIT_TEXT_COMMAND);
    PWR_CEnvironment env = GetEnvironment();
    env.SetColor(kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack);
    SetEnvironment(env, false);
}

// The text already in the field is not filtered here, but at the next text command.
void UEdit::SetMask(RWCRegexp mask) {
    if (itsMask)
        *itsMask = std::move(mask);
    else
        itsMask = std::make_unique<RWCRegexp>(std::move(mask));
}

void UEdit::SelectAll() { SetTextSelection(0, kSelectToEnd); }

RWCString UEdit::GetText() const { return GetTitle(); }

void UEdit::FilterText() {
    std::string text = GetTitle().str();
    int first = 0, last = 0;
    GetTextSelection(&first, &last);
    // The selection's start becomes the caret; it is read before SetTitle replaces the text and
    // held to the cleaned length, which may be shorter.
    size_t caret = first > 0 ? size_t(first) : 0;
    if (!rwFilterMaskedText(itsMask.get(), text, caret, itsMaxLength)) return;
    if (caret > text.size()) caret = text.size();
    SetTitle(PWR_CStringRW(text));
    SetTextSelection(int(caret), int(caret));
}

void UEdit::DoCommand(long command, void* data) {
    if (command == GetTextCommand()) FilterText();
    PWR_CView::DoCommand(command, data);
}

void UEdit::Deactivate() {
    if (IsActive()) PWR_CView::Deactivate();
}
