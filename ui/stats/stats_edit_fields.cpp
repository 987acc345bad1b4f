/*
 * Maps labels to byte offsets in a statistics record, binds those bytes to an edit form, and lays
 * out the controls the two editors share. Data flows from the record into private copies in Bind,
 * from the form into those copies when Store applies it, and back to the record in one block copy.
 * Bind has to come before Store, and the binding has to live as long as the form uses its fields,
 * because the form points into the binding's buffers. The window is fitted last, from the frames
 * of the controls already built.
 */
#include "ui/stats/stats_edit_fields.h"

#include <cstring>

#include "host/game_records.h"
#include "platform/pwr/native.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {
using at = playerst::at;
// The type decides which Add call Bind makes and how many bytes are edited. A 16-bit field listed
// as U8 would show and change only its low byte, since the record stores the low byte first.
constexpr int32_t U8 = UEDIT_BYTE, I16 = UEDIT_SHORT, I8 = UEDIT_CHAR;
}  // namespace

// The order here is the order in which Bind adds the fields. The header fixes the size: a surplus
// row fails to compile, but a missing one leaves a zeroed entry with a null label at offset 0,
// which Bind would still pass to the form.
const UStatField kBatterStatFieldList[kBatterStatFields] = {
        {"Games", at::games, U8},
        {"Runs", at::runs, U8},
        {"At Bats VsL", at::atBatsVsL, I16},
        {"Hits VsL", at::hitsVsL, I16},
        {"Doubles VsL", at::doublesVsL, U8},
        {"Triples VsL", at::triplesVsL, U8},
        {"Home Runs VsL", at::homeRunsVsL, U8},
        {"RBI VsL", at::rbiVsL, U8},
        {"BB VsL", at::walksVsL, U8},
        {"IBB VsL", at::intentionalVsL, U8},
        {"Strike Outs VsL", at::strikeoutsVsL, U8},
        {"Pinch Hits VsL", at::pinchHitsVsL, U8},
        {"Pinch AB VsL", at::pinchAtBatsVsL, U8},
        {"Pinch HR VsL", at::pinchHomeRunsVsL, U8},
        {"At Bats VsR", at::atBatsVsR, I16},
        {"Hits VsR", at::hitsVsR, I16},
        {"Doubles VsR", at::doublesVsR, U8},
        {"Triples VsR", at::triplesVsR, U8},
        {"Home Runs VsR", at::homeRunsVsR, U8},
        {"RBI VsR", at::rbiVsR, U8},
        {"BB VsR", at::walksVsR, U8},
        {"IBB VsR", at::intentionalVsR, U8},
        {"Strike Outs VsR", at::strikeoutsVsR, U8},
        {"Pinch Hits VsR", at::pinchHitsVsR, U8},
        {"Pinch AB VsR", at::pinchAtBatsVsR, U8},
        {"Pinch HR VsR", at::pinchHomeRunsVsR, U8},
        {"Sac Fly", at::sacFlies, U8},
        {"Sac Hits", at::sacHits, U8},
        {"Sac Attempts", at::sacAttempts, U8},
        {"HBP", at::hitByPitch, U8},
        {"Catch Int", at::catchersInterference, U8},
        {"GIDP", at::gidp, U8},
        {"Steals", at::steals, U8},
        {"Caught Steal", at::caughtStealing, U8},
        {"Grand Slams", at::grandSlams, U8},
        {"Current Streak", at::currentStreak, U8},
        {"Long Streak", at::longStreak, U8},
        {"HR at Home", at::homeRunsAtHome, U8},
        {"HR on Road", at::homeRunsOnRoad, U8},
        {"Errors", at::errors, U8},
        {"X Pri Chance", at::primaryChances, I16},
        {"X Pri Outs", at::primaryOuts, I16},
        {"X Tot Chance", at::totalChances, I16},
        {"X Tot Outs", at::totalOuts, I16},
        {"Passed Balls", at::passedBalls, U8},
        {"SB Against", at::stealsAgainst, U8},
        {"CS Against", at::caughtAgainst, U8},
        {"Bad Throws", at::badThrows, U8},
        {"Injury Days Left", at::injuryDays, U8},
        {"Injury Tot Days", at::injuryTotal, U8},
};

// Games and the two injury fields use the same offsets as in the batter list. Equal labels do not
// otherwise mean equal bytes: "Errors" and "HR at Home" point to separate pitching fields here.
const UStatField kPitcherStatFieldList[kPitcherStatFields] = {
        {"Games", at::games, U8},
        {"Starts", at::starts, U8},
        {"CG", at::completeGames, U8},
        {"Shutouts", at::shutouts, U8},
        {"Saves", at::saves, U8},
        {"Save Opps", at::saveOpportunities, U8},
        {"Won", at::won, U8},
        {"Lost", at::lost, U8},
        {"Innings", at::innings, I16},
        {"Third of Inn", at::thirds, I8},
        {"Runs", at::runsAllowed, I16},
        {"Earned Runs", at::earnedRuns, I16},
        {"At Bats VsL", at::pitAtBatsVsL, I16},
        {"Hits VsL", at::pitHitsVsL, I16},
        {"Doubles VsL", at::pitDoublesVsL, U8},
        {"Triples VsL", at::pitTriplesVsL, U8},
        {"Home Runs VsL", at::pitHomeRunsVsL, U8},
        {"BB VsL", at::pitWalksVsL, I16},
        {"IBB VsL", at::pitIntentionalVsL, U8},
        {"Ks VsL", at::pitStrikeoutsVsL, I16},
        {"Other BFP VsL", at::pitOtherVsL, U8},
        {"At Bats VsR", at::pitAtBatsVsR, I16},
        {"Hits VsR", at::pitHitsVsR, I16},
        {"Doubles VsR", at::pitDoublesVsR, U8},
        {"Triples VsR", at::pitTriplesVsR, U8},
        {"Home Runs VsR", at::pitHomeRunsVsR, U8},
        {"BB VsR", at::pitWalksVsR, I16},
        {"IBB VsR", at::pitIntentionalVsR, U8},
        {"Ks VsR", at::pitStrikeoutsVsR, I16},
        {"Other BFP VsR", at::pitOtherVsR, U8},
        {"Pitcher's AB", at::pitcherAtBats, U8},
        {"Pitcher's Hits", at::pitcherHits, U8},
        {"Pitcher's HR", at::pitcherHomeRuns, U8},
        {"Pitcher's Sacs", at::pitcherSacrifices, U8},
        {"Run Support", at::runSupport, I16},
        {"GF", at::gamesFinished, U8},
        {"Inherit Runr", at::inheritedRunners, U8},
        {"Inherit ScPos", at::inheritedScoring, U8},
        {"Inherit Scored", at::inheritedScored, U8},
        {"Consec Games", at::consecutiveGames, U8},
        {"Days To Next", at::daysToNext, U8},
        {"HR at Home", at::pitHomeRunsAtHome, U8},
        {"HR on Road", at::pitHomeRunsOnRoad, U8},
        {"Errors", at::pitErrors, U8},
        {"X Chances", at::pitChances, U8},
        {"X Outs", at::pitOuts, U8},
        {"Balks", at::balks, U8},
        {"Wild Pitch", at::wildPitches, U8},
        {"SB Against", at::pitStealsAgainst, U8},
        {"CS Against", at::pitCaughtAgainst, U8},
        {"Injury Days Left", at::injuryDays, U8},
        {"Injury Tot Days", at::injuryTotal, U8},
};

// Each offset also appears in the full batter list, so its type has to agree with the one given
// there. Hits entered here show up there as "Hits VsR".
const UStatField kBatterAddFieldList[kBatterAddFields] = {
        {"Games", at::games, U8},
        {"At Bats", at::atBatsVsR, I16},
        {"Runs", at::runs, U8},
        {"Hits", at::hitsVsR, I16},
        {"RBI", at::rbiVsR, U8},
        {"Doubles", at::doublesVsR, U8},
        {"Triples", at::triplesVsR, U8},
        {"Home Runs", at::homeRunsVsR, U8},
        {"BB", at::walksVsR, U8},
        {"Strike Outs", at::strikeoutsVsR, U8},
        {"Steals", at::steals, U8},
        {"Caught Steal", at::caughtStealing, U8},
        {"HBP", at::hitByPitch, U8},
        {"Sac Hits", at::sacHits, U8},
        {"GIDP", at::gidp, U8},
        {"Errors", at::errors, U8},
};

// Innings take two fields, the whole innings and the odd thirds: 6 2/3 is entered as 6 and 2.
const UStatField kPitcherAddFieldList[kPitcherAddFields] = {
        {"Games", at::games, U8},
        {"Starts", at::starts, U8},
        {"CG", at::completeGames, U8},
        {"Shutouts", at::shutouts, U8},
        {"Won", at::won, U8},
        {"Lost", at::lost, U8},
        {"Saves", at::saves, U8},
        {"Innings", at::innings, I16},
        {"Third of Inn", at::thirds, I8},
        {"Hits", at::pitHitsVsR, I16},
        {"Runs", at::runsAllowed, I16},
        {"Earned Runs", at::earnedRuns, I16},
        {"BB", at::pitWalksVsR, I16},
        {"Ks", at::pitStrikeoutsVsR, I16},
        {"Home Runs", at::pitHomeRunsVsR, U8},
        {"Errors", at::pitErrors, U8},
        {"Pitcher's AB", at::pitcherAtBats, U8},
        {"Pitcher's Hits", at::pitcherHits, U8},
        {"Pitcher's HR", at::pitcherHomeRuns, U8},
        {"Pitcher's Sacs", at::pitcherSacrifices, U8},
};

void UStatFieldBinding::Bind(UEditForm* form, playerst* rec, const UStatField* fields, int count) {
    Bind(form, rec->b, sizeof rec->b, fields, count);
}

// Bind a given form once. Nothing here removes fields the form already has, and refilling the
// vectors on a second call may move the storage those fields point into.
void UStatFieldBinding::Bind(UEditForm* form, uint8_t* record, size_t size, const UStatField* fields, int count) {
    itsForm = form;
    itsRecord = record;
    // The form edits a copy of the bytes: a refused entry leaves the
    // record as it was.
    itsBytes.assign(record, record + size);
    // The two vectors are parallel: entry i of one belongs to entry i of the other. They are
    // emptied together so that Store cannot write values left from an earlier record.
    itsShorts.clear();
    itsShortAt.clear();
    // The form keeps the copies' addresses: they must not move.
    itsShorts.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const UStatField& f = fields[i];
        // Entries that do not fit in the record are skipped silently. A 16-bit field needs its
        // second byte inside too: with a size of 100, a byte field at offset 99 is added but a
        // short there is not, as 99 + 1 reaches the size.
        if (f.at >= size || (f.type == UEDIT_SHORT && f.at + 1 >= size)) continue;
        if (f.type == UEDIT_SHORT) {
            // The offset is kept because an index into the shorts is not an index into the list:
            // in the batter list "At Bats VsL" is entry 2 but the first short.
            itsShortAt.push_back(f.at);
            itsShorts.push_back(le::i16(record, f.at));
            // The address is taken after the push, and stays valid because at most count shorts
            // are pushed into room reserved for count.
            form->AddShortField(f.label, &itsShorts.back(), 0, 0, 0, 0, 0, 0, 0);
        } else if (f.type == UEDIT_CHAR) {
            // A single byte has no alignment to respect, so the form edits it directly in the
            // copy, viewed as signed.
            form->AddCharField(f.label, reinterpret_cast<int8_t*>(&itsBytes[f.at]), 0, 0, 0, 0, 0, 0, 0);
        } else {
            form->AddByteField(f.label, &itsBytes[f.at], 0, 0, 0, 0, 0, 0, 0);
        }
    }
}

// Returns 0 without touching the record when nothing was bound or the form refuses. The record
// pointer from Bind is used again here, so that record must still exist.
int UStatFieldBinding::Store() {
    if (!itsForm || !itsRecord || !itsForm->Apply()) return 0;
    // The shorts live outside the byte copy, so they have to be merged in before the block copy,
    // or the 16-bit edits would be lost. The cast keeps the bit pattern: -1 is stored as 0xFFFF.
    for (size_t i = 0; i < itsShorts.size(); ++i) le::put16(itsBytes.data(), itsShortAt[i], uint16_t(itsShorts[i]));
    // The whole record is written, not just the listed fields. A byte changed elsewhere since Bind
    // goes back to the value it had then.
    std::memcpy(itsRecord, itsBytes.data(), itsBytes.size());
    return 1;
}

namespace {

constexpr const char* kNote = "Note: You may use + or - in expression, such as 4+4+3";

}  // namespace

UStatEditorControls buildstateditor(UTabModalWindow* window, const PWR_CStringCollection& entries, long listCommand,
                                    int blankZeros) {
    UStatEditorControls c;
    // The first entry starts selected; an empty list gets -1, for no selection.
    c.list = new UListButton(window, dialogunitrect(7, 7, 80, 25 * 10), entries, entries.Count() > 0 ? 0 : -1,
                             listCommand);
    // 94 is the list's left edge 7 plus its width 80 plus a gap of 7.
    c.note = new UText(window, PWR_CPoint(94 * hdialogunit, 9 * vdialogunit), kNote);
    setviewforecolor(c.note, COLOR_RED);
    c.form = new UEditForm(window, PWR_CPoint(7 * hdialogunit, 25 * vdialogunit), blankZeros, 14, 6, 3, 12, 1);
    // The buttons hang from the form's actual frame, so the form must exist first. Dividing by the
    // dialog units turns its pixels back into the units dialogunitrect takes.
    const PWR_CRect f = c.form->GetFrame();
    const float y = f.Bottom() / vdialogunit + 7;
    const float right = f.Right() / hdialogunit;
    // Both buttons are 40 wide with a gap of 4: for a form ending at 300, "Save" starts at 260 and
    // "Cancel" at 300 - 84 = 216, ending at 256.
    c.save = new PWR_NButton(window, dialogunitrect(right - 40, y, 40, 14), "Save", 1, true);
    new PWR_NButton(window, dialogunitrect(right - 84, y, 40, 14), "Cancel", 2);
    return c;
}

void fitstateditor(UTabModalWindow* window, const UStatEditorControls& c) {
    // Right edges are compared, not widths: the note starts further right than the form, so it can
    // reach past it while being narrower. On a tie the form is used.
    PWR_CView* widest =
            c.note->GetFrame().Right() > c.form->GetFrame().Right() ? static_cast<PWR_CView*>(c.note) : c.form;
    window->Size(centerwindowrect(widest, c.save, 0));
}
