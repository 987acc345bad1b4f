// The single-line text field of every dialog and form: the native edit
// control with an optional input mask (a regular expression every change of
// the text is filtered through), a maximum length, and constructors that
// size the field from a character count in dialog units. Every change of
// the text is the command 2005; the field filters its text first, so that
// the window that handles 2005 always sees the cleaned text.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/pwr/native.h"
#include "platform/rw/rwregexp.h"

// The text command of every field.
inline constexpr long UEDIT_TEXT_COMMAND = 2005;

class UEdit : public PWR_NEditControl {
    PWR_DECLARE_TYPE();

    // Width in pixels, 11 vertical dialog units high.
    UEdit(PWR_CSubview* enclosure, const PWR_CPoint& origin, float width, uint32_t maxLength);
    // Sized from chars (negative: laid out to the left of the origin); the
    // field holds |chars| characters.
    UEdit(PWR_CSubview* enclosure, const PWR_CPoint& origin, int chars, short wide);
    // As above, holding |maxLength| characters whatever its width shows.
    UEdit(PWR_CSubview* enclosure, const PWR_CPoint& origin, int maxLength, int chars, short wide);
    ~UEdit() override;

    // The first call gives the field its own copy; later calls replace it.
    void SetMask(RWCRegexp mask);
    void SelectAll();
    RWCString GetText() const;
    // Cleans the text: what remains is a chain of matches of the mask, no
    // longer than the maximum length; the text is set again only when it
    // changed.
    virtual void FilterText();
    // The text command is filtered first; every command goes on.
    void DoCommand(long command, void* data = nullptr) override;
    // An inactive field ignores the call.
    void Deactivate() override;

    const RWCRegexp* GetMask() const { return itsMask.get(); }
    uint32_t GetMaxLength() const { return itsMaxLength; }

    // The frame a field of chars characters takes at the origin.
    static PWR_CRect FrameFor(const PWR_CPoint& origin, int chars, short wide);

private:
    void Setup();

    std::unique_ptr<RWCRegexp> itsMask;
    uint32_t itsMaxLength;
};
