/*
 * Builds the league option dialogs from tables: each DialogRow gives a control's kind and place
 * and, where it holds a value, the record, offset and codec that tie it to a field. Build makes
 * the controls and takes the values for the Default button. On OK, a dialog's Accept sees a staged
 * copy of the records, which it may correct or refuse. The miscellaneous and print dialogs work on
 * the options record through builddialog and storedialog instead. Menu commands registered at
 * program start open the dialogs through the functions at the end.
 */
#include "ui/league/option_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"

namespace {

using DW = DialogWidth;

// ------------------------------------------------------------ row helpers

DialogRow radio(const char* caption, DialogPlace place, size_t offset, std::span<const char* const> choices,
                DialogCodec codec = choicecodec(), long command = 0) {
    // A radio group is one row however many choices it has. The position of a choice in the list
    // is what the codec stores, so the order of the caption arrays is part of the saved format.
    DialogRow r;
    r.control = DialogControl::Radio;
    r.label = caption;
    r.command = command;
    r.place = place;
    r.binding = {leaguerecord, offset, codec};
    r.choices = choices;
    return r;
}

DialogRow box(const char* label, DialogPlace place, DialogRecord (*record)(), size_t offset,
              DialogCodec codec = kFlagCodec, DW width = DW::U8, long command = 0) {
    // No control kind is set here, so the row keeps DialogRow's default. The record and width are
    // parameters because some boxes belong to the options record, to a 16-bit field or to the
    // event text.
    DialogRow r;
    r.label = label;
    r.command = command;
    r.place = place;
    r.binding = {record, offset, codec, nullptr, width};
    return r;
}

DialogRow leaguebox(const char* label, DialogPlace place, size_t offset, DialogCodec codec = kFlagCodec) {
    return box(label, place, leaguerecord, offset, codec);
}

DialogRow frame(const char* caption, DialogPlace place) {
    // A frame has no binding, yet it takes up a row index like a control. Code that reaches
    // controls by number must count it.
    DialogRow r;
    r.control = DialogControl::Group;
    r.label = caption;
    r.place = place;
    return r;
}

DialogRow button(const char* label, long command, DialogPlace place) {
    DialogRow r;
    r.control = DialogControl::Button;
    r.label = label;
    r.command = command;
    r.place = place;
    return r;
}

DialogRow optiontext(const char* label, DialogPlace place) {
    DialogRow r;
    r.control = DialogControl::Label;
    r.label = label;
    r.place = place;
    return r;
}

// A digits field of maxLength characters, its right edge at right.
DialogRow optionfield(float right, float y, DialogRecord (*record)(), size_t offset, DW width, int maxLength) {
    // The width follows from the length, 4 units a character and 8 more: 2 characters make 16
    // units, 5 make 28. Since the right edge is fixed, the left edge moves, and callers read
    // place.x to put the label beside it.
    DialogRow r;
    r.control = DialogControl::Edit;
    float w = float(4 * maxLength + 8);
    r.place = DialogPlace{right - w, y, w, 11};
    r.binding = {record, offset, kNumberCodec, nullptr, width};
    r.maxLength = maxLength;
    return r;
}

// A label that ends just left of a field whose left edge is at left.
DialogRow fieldlabel(const char* label, float left, float y) {
    // Also 4 units a character: "Base Delay for Dice:" has 20, so the label is 80 wide and starts
    // 83 units left of the field, with a gap of 3. The 1.5 lowers the text against the field's top
    // edge.
    const float w = float(4 * std::strlen(label));
    return optiontext(label, DialogPlace{left - w - 3, y + 1.5f, w, 10});
}

constexpr float kOptionBox = 10;      // a check box's height
constexpr float kOptionButton = 14;   // a button's height
constexpr float kOptionGap = 7;       // between groups

// The width has to be that of the field in the record, and so the same as in the row bound to it;
// the delays pass F32, for instance, and trivia and news U16.
DialogDefault leaguedefault(size_t offset, double value, DW width = DW::U8) {
    return DialogDefault{leaguerecord, offset, width, value};
}

}  // namespace

// ------------------------------------------------------------ sound

namespace {

// The stored value is the position, so the default of 2 given below means "Crowd Noise - Always".
constexpr const char* kFans[] = {"No Crowd Noise", "Crowd Noise After At-Bats", "Crowd Noise - Always"};
// The places are chained: each is worked out from the one before, so that adding a choice or
// widening a group moves what follows it.
constexpr DialogPlace kFansPlace = groupplace(7, 7, 25, 3);
constexpr DialogPlace kOtherSounds = groupplace(kFansPlace.x + kFansPlace.width + kOptionGap, 7, 25, 5);
// The buttons hang below the right-hand group because it has five rows and the left only three.
constexpr float kSoundButtons = kOtherSounds.y + kOtherSounds.height + kOptionGap;
constexpr float kSoundRight = kOtherSounds.x + kOtherSounds.width;

}  // namespace

PWR_DEFINE_TYPE(USoundSettingsDialog, &UTableOptionDialog::TypeInfo())

USoundSettingsDialog::USoundSettingsDialog(PWR_CDocument* owner)
    : UTableOptionDialog(owner, "Sound Settings for League", 310) {
    // The defaults hold stored values, not ticks: the 3 for music is the value its codec uses for
    // a ticked box, where the other boxes use 1.
    Build(
        {
            radio("Fans", kFansPlace, leaguei::at::crowd, kFans),
            frame("Other Sounds", kOtherSounds),
            // The music byte is 3 for on and 2 for off.
            leaguebox("Music Selections", groupcell(kOtherSounds, 0, 25), leaguei::at::music, equalscodec(3, 2)),
            leaguebox("Dice and Card Sounds", groupcell(kOtherSounds, 1, 25), leaguei::at::diceSounds),
            leaguebox("Crack Of Bat Sound", groupcell(kOtherSounds, 2, 25), leaguei::at::batCrack),
            leaguebox("Home Run Sound", groupcell(kOtherSounds, 3, 25), leaguei::at::homeRunSound),
            leaguebox("Vendor Sounds", groupcell(kOtherSounds, 4, 25), leaguei::at::vendor),
            button("Default", kDialogDefault, {7, kSoundButtons, 30, kOptionButton}),
            button("OK", kDialogOk, {kSoundRight - 64, kSoundButtons, 30, kOptionButton}),
            button("Cancel", kDialogCancel, {kSoundRight - 30, kSoundButtons, 30, kOptionButton}),
        },
        {leaguedefault(leaguei::at::crowd, 2), leaguedefault(leaguei::at::music, 3), leaguedefault(leaguei::at::diceSounds, 1),
         leaguedefault(leaguei::at::batCrack, 1), leaguedefault(leaguei::at::homeRunSound, 1),
         leaguedefault(leaguei::at::vendor, 1)});
}

// ------------------------------------------------------------ autoplay options

namespace {

constexpr const char* kWhen[] = {"Never", "Only For Event", "Always"};
constexpr const char* kWhere[] = {"Save To File", "Printer"};
// The position fills the units of the byte, and the game story box adds ten. The default 12 is
// thus choice 2, "Boxscore and Scoresheet", with the story on.
constexpr const char* kWhat[] = {"Boxscore Only", "PAC (Play Accounts) Only", "Boxscore and Scoresheet",
                                 "Boxscore, PAC and Scoresheet"};
// This group stands at the upper left, the "When" group to its right and the "Where" group below
// it. The order of the rows in the table is a different one.
constexpr DialogPlace kOptionWhatPlace = groupplace(7, 7, 29, 4);
constexpr DialogPlace kWhenPlace = groupplace(kOptionWhatPlace.x + kOptionWhatPlace.width + kOptionGap, 7, 29, 3);
constexpr DialogPlace kWherePlace = groupplace(7, kOptionWhatPlace.y + kOptionWhatPlace.height + kOptionGap, 29, 2);
constexpr float kAutoBoxes = kWherePlace.y + kWherePlace.height + kOptionGap;
constexpr float kAutoLeft = kWherePlace.x + 4, kAutoRight = kWhenPlace.x + 4, kBoxWide = 4 * 29;
// Leaves room for three lines of boxes at 10 + 4 units each, 42 in all, and 3 more before the
// buttons.
constexpr float kAutoButtons = kAutoBoxes + 3 * (kOptionBox + 4) + 3;
constexpr float kWhenRight = kWhenPlace.x + kWhenPlace.width;

DialogPlace autobox(float x, int row) { return DialogPlace{x, kAutoBoxes + float(row) * (kOptionBox + 4), kBoxWide, kOptionBox}; }

}  // namespace

PWR_DEFINE_TYPE(UAutoplayOptionsDialog, &UTableOptionDialog::TypeInfo())

UAutoplayOptionsDialog::UAutoplayOptionsDialog(PWR_CDocument* owner)
    : UTableOptionDialog(owner, leaguetitle("Autoplay Options for %d %s"), 311) {
    // Two rows share the autoplayWhat byte, the radio group and the story box. Their codecs each
    // have to leave the other's part alone: units for the group, tens for the box.
    Build(
        {
            radio("Output - When", kWhenPlace, leaguei::at::autoplayWhen, kWhen),
            radio("Output - Where", kWherePlace, leaguei::at::autoplayWhere, kWhere),
            // The choice in the units, the game story as 10 (12: both).
            radio("Output - What", kOptionWhatPlace, leaguei::at::autoplayWhat, kWhat, choicecodec(10)),
            leaguebox("Display Game Story On Boxscore", {kWhenPlace.x + 4, kWherePlace.y, kBoxWide, kOptionBox},
                      leaguei::at::autoplayWhat, kTensCodec),
            leaguebox("View Scores During Autoplay", autobox(kAutoLeft, 0), leaguei::at::viewScores),
            leaguebox("Create Game Result Files", autobox(kAutoRight, 0), leaguei::at::resultFiles),
            leaguebox("Team vs. Team Subsets", autobox(kAutoLeft, 1), leaguei::at::subsetsAt(0)),
            leaguebox("Home vs. Road Subsets", autobox(kAutoRight, 1), leaguei::at::subsetsAt(1)),
            leaguebox("Day vs. Night Subsets", autobox(kAutoLeft, 2), leaguei::at::subsetsAt(2)),
            leaguebox("Subsets By Month", autobox(kAutoRight, 2), leaguei::at::subsetsAt(3)),
            button("Default", kDialogDefault, {7, kAutoButtons, 40, kOptionButton}),
            button("OK", kDialogOk, {kWhenRight - 40, kAutoButtons, 40, kOptionButton}),
            button("Cancel", kDialogCancel, {kWhenRight - 84, kAutoButtons, 40, kOptionButton}),
        },
        {leaguedefault(leaguei::at::autoplayWhen, 1), leaguedefault(leaguei::at::autoplayWhere, 0),
         leaguedefault(leaguei::at::autoplayWhat, 12), leaguedefault(leaguei::at::viewScores, 1),
         leaguedefault(leaguei::at::resultFiles, 0), leaguedefault(leaguei::at::subsetsAt(0), 0),
         leaguedefault(leaguei::at::subsetsAt(1), 0), leaguedefault(leaguei::at::subsetsAt(2), 0),
         leaguedefault(leaguei::at::subsetsAt(3), 0)});
}

// ------------------------------------------------------------ autoplay events

namespace {

// Event n has the letter 'A' + n.
constexpr const char* kEvents[] = {"Shutout",
                                   "2 or less hits by a team",
                                   "15 or more runs by a team",
                                   "20 or more hits by a team",
                                   "15 or more inning game",
                                   "5 or more hits by batter",
                                   "5 or more RBIs by a batter",
                                   "2 or more HRs by a batter",
                                   "3 or more HRs by a batter",
                                   "Grand Slam by a batter",
                                   "10 or more Ks by a pitcher",
                                   "15 or more Ks by a pitcher",
                                   "Batter hits for cycle",
                                   "Pitcher tosses a no-hitter",
                                   "3 or more SB's by a player"};
// The left column holds 7 events and the right the other 8. A new event needs its text, a higher
// count and a look at this split.
constexpr int kEventCount = 15, kLeftEvents = 7;
constexpr float kEventWide = 4 * 26, kEventRight = 7 + kEventWide + kOptionGap;
// Measured by the longer right column: 7 + 8 * 14 + 3 puts the buttons at 122.
constexpr float kEventButtons = 7 + (kEventCount - kLeftEvents) * (kOptionBox + 4) + 3;

}  // namespace

PWR_DEFINE_TYPE(UAutoplayEventsDialog, &UTableOptionDialog::TypeInfo())

UAutoplayEventsDialog::UAutoplayEventsDialog(PWR_CDocument* owner)
    : UTableOptionDialog(owner, leaguetitle("Autoplay Events for %d %s"), 312) {
    std::vector<DialogRow> rows;
    // The event boxes are all bound to one text field, each through its own letter, from 'A' for
    // "Shutout" to 'O' for the last. They are added before the buttons so that row n is event n,
    // which DoCommand relies on.
    for (int n = 0; n < kEventCount; ++n) {
        const bool left = n < kLeftEvents;
        // Each column counts from its own top: event 9 is the third on the right, at 7 + 2 * 14 =
        // 35.
        const float y = 7 + float(left ? n : n - kLeftEvents) * (kOptionBox + 4);
        rows.push_back(box(kEvents[n], {left ? 7 : kEventRight, y, kEventWide, kOptionBox}, leaguerecord,
                           leaguei::at::autoplayEvents, lettercodec(char('A' + n)), DW::Text16));
    }
    const float right = kEventRight + kEventWide;
    rows.push_back(button("Select All", kSelectAllCommand, {7, kEventButtons, 50, kOptionButton}));
    rows.push_back(button("Select None", kSelectNoneCommand, {61, kEventButtons, 50, kOptionButton}));
    rows.push_back(button("OK", kDialogOk, {right - 40, kEventButtons, 40, kOptionButton}));
    rows.push_back(button("Cancel", kDialogCancel, {right - 84, kEventButtons, 40, kOptionButton}));
    // The list of defaults is empty because this dialog has no Default button; Select All and
    // Select None take its place.
    Build(std::move(rows), {});
}

void UAutoplayEventsDialog::DoCommand(long command, void* data) {
    // The two commands only set or clear the boxes on screen. The league's event text is not
    // touched here, so Cancel still drops the change.
    if (command == kSelectAllCommand || command == kSelectNoneCommand) {
        for (int n = 0; n < kEventCount; ++n) setchecked(Control(size_t(n)), command == kSelectAllCommand);
        return;
    }
    UTableOptionDialog::DoCommand(command, data);
}

// ------------------------------------------------------------ lineups and usage

namespace {

// Entry 4, counted from 0, must stay "Automatic Lineups": kAutomaticLineups is compared with the
// stored byte in Accept.
constexpr const char* kLineupModes[] = {"Primary With Rest", "Primary", "Secondary", "Manual Mode",
                                        "Automatic Lineups", "Draft League Mode With Rest",
                                        "Draft League Mode No Rest"};
constexpr const char* kDaysOff[] = {"No Scheduled Days Off", "Give Scheduled Days Off"};
constexpr const char* kTradevane[] = {"No Auto Tradevane", "Use Auto Tradevane"};
constexpr const char* kMinors[] = {"Minor Leaguers - Eligible", "Minor Leaguers - 40/25 Method",
                                   "Minor Leaguers - INELIGIBLE", "Automatic Transactions"};
constexpr const char* kOverusage[] = {"Fully Control Overusage", "Try To Limit Overusage", "Ignore Overusage"};
constexpr uint8_t kAutomaticLineups = 4;
// The tens of the overusage byte are its extra starts box.
static_assert(kTensCodec.on == league::kExtraStarts);

constexpr DialogPlace kVisitingPlace = groupplace(7, 7, 29, 7);
constexpr DialogPlace kHomePlace = groupplace(kVisitingPlace.x + kVisitingPlace.width + kOptionGap, 7, 29, 7);
// The second line of groups takes its y from here and the third from kMinorsPlace, so the groups
// of a line keep a common top edge.
constexpr DialogPlace kDaysOffPlace = groupplace(7, kVisitingPlace.y + kVisitingPlace.height + kOptionGap, 28, 2);
constexpr DialogPlace kTradevanePlace = groupplace(kHomePlace.x, kDaysOffPlace.y, 28, 2);
constexpr DialogPlace kMinorsPlace = groupplace(7, kDaysOffPlace.y + kDaysOffPlace.height + kOptionGap, 29, 4);
constexpr DialogPlace kOverusagePlace = groupplace(kHomePlace.x, kMinorsPlace.y, 28, 3);
// Taken from the left group, whose four rows reach lower than the three of "Overusage" beside it.
constexpr float kUsageBoxes = kMinorsPlace.y + kMinorsPlace.height + kOptionGap;
constexpr float kUsageButtons = kUsageBoxes + 2 * (kOptionBox + 4) + 3;
constexpr float kHomeRight = kHomePlace.x + kHomePlace.width;

}  // namespace

PWR_DEFINE_TYPE(ULineupUsageOptionsDialog, &UTableOptionDialog::TypeInfo())

ULineupUsageOptionsDialog::ULineupUsageOptionsDialog(PWR_CDocument* owner)
    : UTableOptionDialog(owner, leaguetitle("Lineups and Usage Options for %d %s"), 490) {
    // Two bytes serve several rows. In overUse the choice is the units and the extra starts box
    // the tens; in computerManager each box owns one bit, so both ticked give 3 and neither
    // changes the other.
    Build(
        {
            radio("Visiting Team Lineup", kVisitingPlace, leaguei::at::visitorLineup, kLineupModes),
            radio("Home Team Lineup", kHomePlace, leaguei::at::homeLineup, kLineupModes),
            radio("Minor Leaguers", kMinorsPlace, leaguei::at::autoMinor, kMinors),
            radio("Auto Tradevane", kTradevanePlace, leaguei::at::autoTrades, kTradevane),
            // The choice in the units, the extra starts as 10.
            radio("Overusage", kOverusagePlace, leaguei::at::overUse, kOverusage, choicecodec(league::kExtraStarts)),
            radio("Scheduled Days Off", kDaysOffPlace, leaguei::at::daysOff, kDaysOff),
            // The computer manager's use: bit values 1 and 2.
            leaguebox("Use 'Super Tobrik' Bullpen", {11, kUsageBoxes, 4 * 29, kOptionBox}, leaguei::at::computerManager,
                      bitcodec(1)),
            leaguebox("Use 'Super Tobrik' Lineup Subs", {11, kUsageBoxes + kOptionBox + 4, 4 * 29, kOptionBox},
                      leaguei::at::computerManager, bitcodec(2)),
            leaguebox("Allow Extra GS For Certain Pitchers", {kHomePlace.x + 4, kUsageBoxes, 4 * 36, kOptionBox},
                      leaguei::at::overUse, kTensCodec),
            button("Default", kDialogDefault, {7, kUsageButtons, 40, kOptionButton}),
            button("OK", kDialogOk, {kHomeRight - 40, kUsageButtons, 40, kOptionButton}),
            button("Cancel", kDialogCancel, {kHomeRight - 84, kUsageButtons, 40, kOptionButton}),
        },
        {leaguedefault(leaguei::at::visitorLineup, 0), leaguedefault(leaguei::at::homeLineup, 0),
         leaguedefault(leaguei::at::daysOff, 1), leaguedefault(leaguei::at::autoTrades, 0),
         leaguedefault(leaguei::at::autoMinor, league::kFortyTwentyFive),
         leaguedefault(leaguei::at::overUse, league::overusebyte(league::kTryToLimitOveruse, false)),
         leaguedefault(leaguei::at::computerManager, 0)});
}

// Asks for confirmation only when automatic lineups or transactions are being switched on, by
// comparing the staged bytes with the league as it still is. With none newly on, the choices pass
// without a question.
bool ULineupUsageOptionsDialog::Accept(StagedRecords& staged) {
    const uint8_t* now = leagueinfo.b;
    const uint8_t* chosen = staged.league.b;
    // The value must be new as well as chosen: a lineup byte going from 0 to 4 counts, one that
    // was 4 already does not, so a user who changes something else is not asked again.
    auto turnedon = [&](size_t at, uint8_t value) { return chosen[at] != now[at] && chosen[at] == value; };
    if (!turnedon(leaguei::at::visitorLineup, kAutomaticLineups) && !turnedon(leaguei::at::homeLineup, kAutomaticLineups) &&
        !turnedon(leaguei::at::autoMinor, league::kAutomaticTransactions))
        return true;
    std::snprintf(msg, sizeof msg, "%s%s%s", "You should read the 'As Played' directions found in",
                  "\nthe help file before turning on Automatic Lineups or", "\nAutomatic Transactions.");
    if (leagueinfo.started()) {
        // The warning for a league under way is joined to the text already in msg, and the size
        // passed is what remains of the buffer.
        const size_t used = std::strlen(msg);
        std::snprintf(msg + used, sizeof msg - used, "%s%s", "  It is important that you",
                      "\nnever turn these features on in the middle of a season.");
    }
    // Only answer 0 lets the choices through; another answer returns false and refuses the OK.
    return askuser("Use Automatic Lineups or Transactions", msg, "Have you read the help file?", yesorno, 0, 0,
                   1) == 0;
}

// ------------------------------------------------------------ dice settings

namespace {

constexpr const char* kDiceInput[] = {"Dice Rolled Manually", "Dice Rolled Automatically"};
constexpr const char* kDiceStop[] = {"All 3 Dice Stop Together", "Single Die Stops First",
                                     "Single Die & Best Column"};
// The positions matter to Accept: 0 is manual and 2 tactile, and both are turned into 1,
// automatic.
constexpr const char* kSplitInput[] = {"Split Cards Input Manually", "Split Cards Are Automatic",
                                       "Tactile Split Cards"};
constexpr DialogPlace kDiceInputPlace = groupplace(7, 7, 26, 2);
constexpr DialogPlace kCardsPlace = groupplace(kDiceInputPlace.x + kDiceInputPlace.width + kOptionGap, 7, 26, 2);
constexpr DialogPlace kDiceStopPlace = groupplace(7, kDiceInputPlace.y + kDiceInputPlace.height + kOptionGap, 26, 3);
constexpr DialogPlace kSplitPlace = groupplace(kCardsPlace.x, kDiceStopPlace.y, 26, 3);
constexpr float kDelayRow = kSplitPlace.y + kSplitPlace.height + kOptionGap + 4;
// Below the delay line: 11 units for the field's height, then the usual gap.
constexpr float kDiceButtons = kDelayRow + 11 + kOptionGap;
constexpr float kSplitRight = kSplitPlace.x + kSplitPlace.width;
constexpr float kDiceStopRight = kDiceStopPlace.x + kDiceStopPlace.width;

const char* const kManualDice = "Manual dice not available with Internet game - using automatic.";
const char* const kManualSplits = "Manual splits not available with Internet game - using automatic.";
const char* const kTactile = "Tactile dice/splits not available with Internet game - using automatic.";
// Shared with the game preferences, which refuse the same combination.
const char* const kLockedSplits = "Cannot use manual splits - league is locked";

}  // namespace

PWR_DEFINE_TYPE(UDiceSettingsDialog, &UTableOptionDialog::TypeInfo())

UDiceSettingsDialog::UDiceSettingsDialog(PWR_CDocument* owner)
    : UTableOptionDialog(owner, leaguetitle("Dice/Cards/Splits Settings for %d %s"), 320) {
    // Built ahead of the table because its label needs the field's left edge. At 2 characters the
    // field is 16 wide and ends flush with the "Dice Stop" group.
    DialogRow delay = optionfield(kDiceStopRight, kDelayRow, leaguerecord, leaguei::at::diceDelay, DW::I8, 2);
    // The rows write to two records, the league's and, for the card images, the options. The final
    // 1 is the index of the row that gets the focus, here the delay field, so it must follow if a
    // row is put in front.
    Build(
        {
            radio("Dice Input", kDiceInputPlace, leaguei::at::dice, kDiceInput),
            delay,
            radio("Dice Stop", kDiceStopPlace, leaguei::at::diceStop, kDiceStop),
            radio("Split Input", kSplitPlace, leaguei::at::splits, kSplitInput),
            frame("Card Image Options", kCardsPlace),
            box("Show Cards In Notebook", groupcell(kCardsPlace, 0, 26), optionrecord, opt::at::cardsInNotebook),
            box("Show Cards During Game", groupcell(kCardsPlace, 1, 26), optionrecord, opt::at::cardsDuringGame),
            fieldlabel("Base Delay for Dice:", delay.place.x, kDelayRow),
            button("Default", kDialogDefault, {7, kDiceButtons, 40, kOptionButton}),
            button("OK", kDialogOk, {kSplitRight - 40, kDiceButtons, 40, kOptionButton}),
            button("Cancel", kDialogCancel, {kSplitRight - 84, kDiceButtons, 40, kOptionButton}),
        },
        {leaguedefault(leaguei::at::dice, 1), leaguedefault(leaguei::at::diceDelay, 2, DW::I8),
         leaguedefault(leaguei::at::diceStop, 2), leaguedefault(leaguei::at::splits, 1),
         DialogDefault{optionrecord, opt::at::cardsInNotebook, DW::U8, 0},
         DialogDefault{optionrecord, opt::at::cardsDuringGame, DW::U8, 0}},
        1);
}

// Works on the staged copy, so a correction made here is what gets stored. With dice 0 and splits
// 2, for example, two messages appear and both bytes end as 1.
bool UDiceSettingsDialog::Accept(StagedRecords& staged) {
    uint8_t* l = staged.league.b;
    // In the Internet game the program rolls the dice and turns the split
    // cards.
    if (l[leaguei::at::dice] == 0) {
        errormessage(kManualDice);
        l[leaguei::at::dice] = 1;
    }
    if (l[leaguei::at::splits] == 0) {
        // For a locked league manual splits are not corrected but refused, and this is the only
        // case in which the method returns false.
        if (leaguelockedas(staged.league, currentleague)) {
            errormessage(kLockedSplits);
            return false;
        }
        errormessage(kManualSplits);
        l[leaguei::at::splits] = 1;
    }
    // Reached with 2 only when the user chose tactile cards, since the step above leaves 1 behind.
    if (l[leaguei::at::splits] == 2) {
        errormessage(kTactile);
        l[leaguei::at::splits] = 1;
    }
    return true;
}

// ------------------------------------------------------------ game preferences

namespace {

// The constants below are positions in this list, and the default entry mode of 3 is "Preswing
// Play by Play".
constexpr const char* kEntryModes[] = {"Manual Entry", "Dice Mode", "Cadenzo", "Preswing Play by Play", "None"};
constexpr const char* kPbpLevels[] = {"No Play by Play", "Minimal Play by Play", "Normal Play by Play",
                                      "Detailed Play by Play"};
constexpr uint8_t kOptionManualEntry = 0, kDiceMode = 1, kCadenzo = 2, kNoEntry = 4;
constexpr DialogPlace kEntryPlace = groupplace(7, 7, 32, 5);
constexpr DialogPlace kLevelPlace = groupplace(kEntryPlace.x + kEntryPlace.width + kOptionGap, 7, 32, 4);
constexpr DialogPlace kResultsPlace = groupplace(7, kEntryPlace.y + kEntryPlace.height + kOptionGap, 32, 6);
constexpr DialogPlace kManagerPlace = groupplace(kLevelPlace.x, kResultsPlace.y, 32, 2);
// The left group in this line has six rows against two on the right, so it decides where the delay
// fields go.
constexpr float kPrefsDelays = kResultsPlace.y + kResultsPlace.height + kOptionGap;
constexpr float kPrefsButtons = kPrefsDelays + 11 + kOptionGap;
constexpr float kResultsRight = kResultsPlace.x + kResultsPlace.width;
constexpr float kManagerRight = kManagerPlace.x + kManagerPlace.width;

}  // namespace

PWR_DEFINE_TYPE(UGamePreferencesDialog, &UTableOptionDialog::TypeInfo())

UGamePreferencesDialog::UGamePreferencesDialog(PWR_CDocument* owner)
    : UTableOptionDialog(owner, leaguetitle("Game Preferences for %d %s"), 327) {
    // During a game the boxes name the two clubs (home first in battlers).
    const bool ingame = duringgame != 0;
    // These stand in when no game is running; during one they are overwritten with the clubs'
    // names.
    char home[17] = "Home Team", visitor[17] = "Visitor Team";
    if (ingame) {
        battlers[0].name(home, sizeof home);
        battlers[1].name(visitor, sizeof visitor);
    }
    // The rows get only the character pointers of these two labels. They are members and not
    // locals so that the text outlives the constructor, and they must be complete before the table
    // is built.
    itsHomeLabel = std::string(home) + " Managed by Computer";
    itsVisitorLabel = std::string(visitor) + " Managed by Computer";
    // Both delays are floats of up to 5 characters, so each field is 28 units wide and its label
    // is placed from the left edge worked out here.
    DialogRow flight = optionfield(kResultsRight, kPrefsDelays, leaguerecord, leaguei::at::flightDelay, DW::F32, 5);
    DialogRow pbp = optionfield(kManagerRight, kPrefsDelays, leaguerecord, leaguei::at::pbpDelay, DW::F32, 5);
    // The visitor's box stands above the home team's although its row comes second. Both defaults
    // are 1, which leaves the computer manager's boxes unticked.
    std::vector<DialogRow> rows = {
        radio("Entry Mode", kEntryPlace, leaguei::at::entryMode, kEntryModes),
        frame("Results & Options", kResultsPlace),
        leaguebox("Show Flight of Ball", groupcell(kResultsPlace, 0, 32), leaguei::at::showFlight),
        leaguebox("Show Board Game Information", groupcell(kResultsPlace, 1, 32), leaguei::at::boardInfo),
        box("Display Trivia Questions", groupcell(kResultsPlace, 2, 32), leaguerecord, leaguei::at::trivia, kFlagCodec,
            DW::U16),
        box("Display Newsworthy Events", groupcell(kResultsPlace, 3, 32), leaguerecord, leaguei::at::news, kFlagCodec,
            DW::U16),
        leaguebox("Play by Play Test Mode", groupcell(kResultsPlace, 4, 32), leaguei::at::pbpTest),
        leaguebox("Save Play by Play to file", groupcell(kResultsPlace, 5, 32), leaguei::at::savePbp),
        frame("Computer Manager", kManagerPlace),
        // The byte is 1 when a person manages the side: the box shows the
        // computer.
        leaguebox(itsHomeLabel.c_str(), groupcell(kManagerPlace, 1, 32), leaguei::at::homeHuman, equalscodec(0, 1)),
        leaguebox(itsVisitorLabel.c_str(), groupcell(kManagerPlace, 0, 32), leaguei::at::visitorHuman,
                  equalscodec(0, 1)),
        radio(" Play by Play Level ", kLevelPlace, leaguei::at::pbpLevel, kPbpLevels),
        flight,
        pbp,
        fieldlabel("Base Delay for Animation:", flight.place.x, kPrefsDelays),
        fieldlabel("Base Delay for Play by Play:", pbp.place.x, kPrefsDelays),
        button("Default", kDialogDefault, {7, kPrefsButtons, 40, kOptionButton}),
        button("OK", kDialogOk, {kManagerRight - 40, kPrefsButtons, 40, kOptionButton}),
        button("Cancel", kDialogCancel, {kManagerRight - 84, kPrefsButtons, 40, kOptionButton}),
    };
    if (ingame) {
        // The ballpark's picture number, in memory only.
        // Its label beside the Default button, the field after a small gap.
        constexpr DialogPlace kFieldLabel{54, kPrefsButtons + 1.5f, 24, 11};
        // Room for 3 digits: the label ends at 54 + 24 = 78, the field starts 2 further on and is
        // 20 wide, so its right edge is at 100.
        constexpr float kFieldRight = kFieldLabel.x + kFieldLabel.width + 2 + 4 * 3 + 8;
        rows.push_back(optiontext("Field:", kFieldLabel));
        DialogRow picture = optionfield(kFieldRight, kPrefsButtons, ballparkrecord, bpark::at::number, DW::U16, 3);
        // Added at the end, so the indexes of the earlier rows are the same with and without a
        // game.
        rows.push_back(picture);
    }
    // Looks up the row of the animation delay by its offset instead of a fixed number, so rows can
    // be added in front of it. As the table stands the search stops at 12.
    size_t focus = 0;
    while (focus < rows.size() && rows[focus].binding.offset != leaguei::at::flightDelay) ++focus;
    Build(std::move(rows),
          {leaguedefault(leaguei::at::entryMode, 3), leaguedefault(leaguei::at::pbpLevel, 2),
           leaguedefault(leaguei::at::showFlight, 1), leaguedefault(leaguei::at::boardInfo, 0),
           leaguedefault(leaguei::at::trivia, 1, DW::U16), leaguedefault(leaguei::at::news, 1, DW::U16),
           leaguedefault(leaguei::at::pbpTest, 0), leaguedefault(leaguei::at::savePbp, 0),
           leaguedefault(leaguei::at::homeHuman, 1), leaguedefault(leaguei::at::visitorHuman, 1),
           leaguedefault(leaguei::at::flightDelay, 5, DW::F32), leaguedefault(leaguei::at::pbpDelay, 5, DW::F32)},
          focus);
}

// The order of the steps matters: first an entry mode that cannot be used is replaced, then the
// dice and splits are made to fit the mode, and the lock is tested last, on the values that would
// be stored.
bool UGamePreferencesDialog::Accept(StagedRecords& staged) {
    uint8_t* l = staged.league.b;
    // The replacement is "None", which is not dice mode either, so the next step also sets dice
    // and splits to automatic. Such a choice therefore passes the lock test.
    if (l[leaguei::at::entryMode] == kCadenzo) {
        errormessage("Cadenzo not available with Internet game - option has been disabled.");
        l[leaguei::at::entryMode] = kNoEntry;
    }
    // Only dice mode takes the dice and the splits from the user.
    if (l[leaguei::at::entryMode] != kDiceMode) {
        l[leaguei::at::splits] = 1;
        l[leaguei::at::dice] = 1;
    }
    // Because of the step above, a manual dice or split byte can only still be there in dice mode.
    // Just the first reason that applies is shown, with manual entry before dice and dice before
    // splits.
    if (leaguelockedas(staged.league, currentleague)) {
        const char* refusal = l[leaguei::at::entryMode] == kOptionManualEntry ? "Cannot use manual entry - league is locked"
                              : l[leaguei::at::dice] == 0               ? "Cannot use manual dice - league is locked"
                              : l[leaguei::at::splits] == 0             ? kLockedSplits
                                                                    : nullptr;
        if (refusal) {
            errormessage(refusal);
            return false;
        }
    }
    return true;
}

// ------------------------------------------------------------ game rules

namespace {

constexpr const char* kLevels[] = {"Advanced Rules", "Super Advanced Rules", "Super Advanced With BK/WP/PB",
                                   "Maximum Level"};
constexpr const char* kStealing[] = {"Advanced Steal System", "Super Advanced Steal System"};
constexpr const char* kStrategy[] = {"Advanced Strategy Charts", "Super Advanced Strategy Charts"};
constexpr const char* kMiscRules[] = {"Do Not Use Miscellaneous Rules", "Use Miscellaneous Rules"};
constexpr const char* kCloser[] = {"Do Not Use Closer Rules", "Use Closer Rules"};
constexpr const char* kInjuries[] = {"Do Not Use Injuries", "Use Injuries", "Use SADV Injuries"};
constexpr const char* kFatigue[] = {"Do Not Use SADV Fatigue Rules", "Use SADV Fatigue Rules",
                                    "Use SADV Fatigue & Pitch Count"};
constexpr const char* kGroundball[] = {"Prevent GBA On Pitcher Cards", "Allow GBA On Pitcher Cards"};
// The position of "Maximum Level" in kLevels; the Max Rules button and the pitch count rule both
// depend on it.
constexpr uint8_t kMaximumLevel = 3;

// The left edge of the second column: 7 + 128 + 7 = 142.
constexpr float kRulesRight = 7 + 4 * 32 + kOptionGap;
// Column 0 starts at the margin and any other number means the right-hand column.
constexpr DialogPlace rulesgroup(int column, float y, int rows) {
    return groupplace(column == 0 ? 7 : kRulesRight, y, 28, rows);
}
constexpr DialogPlace kMainPlace = rulesgroup(0, 7, 4);
constexpr DialogPlace kParkPlace = rulesgroup(1, 7, 3);
constexpr float kRulesRow2 = kMainPlace.y + kMainPlace.height + kOptionGap;
// A group of n rows takes 8 * n + 12 units, so two rows and the gap advance the line by 35, and
// the three-row groups further down by 43. These sums must follow if the number of choices in a
// line changes.
constexpr float kRulesRow3 = kRulesRow2 + 8 * 2 + 12 + kOptionGap;
constexpr float kRulesRow4 = kRulesRow3 + 8 * 2 + 12 + kOptionGap;
constexpr float kRulesRow5 = kRulesRow4 + 8 * 3 + 12 + kOptionGap;
constexpr float kRulesButtons = kRulesRow5 + 8 * 2 + 12 + kOptionGap;

// Rows of the dialog that its commands reach.
enum RulesRow : size_t { kMainRow = 0, kBallparkRow = 2, kWeatherRow = 3, kMaxRulesRow = 12 };

// Text i belongs to the byte at maxRules + i, so the order is fixed by the saved record and new
// texts can only go where their byte is.
const char* const kMaxRuleTexts[league::kMaxRuleCount] = {
    "Improve statistical accuracy", "Bunt for base hit",       "Improve out distribution",
    "Improve baserunning realism",  "Home field advantage",    "Starting pitcher clutch",
    "More baserunning decisions",   "Doubles/Triples options", "Force daily injuries",
    "Realistic throwing errors",    "Allow extra pre-1920 errors", "Pitch-Around option"};
// Only the first entries have texts; the walk stops at the first empty one.
const char* const kMoreMaxRuleTexts[league::kMoreMaxRuleCount] = {"Robbing HR Rule", "Correct Board Game Excesses"};

}  // namespace

PWR_DEFINE_TYPE(UGameRulesDialog, &UTableOptionDialog::TypeInfo())

UGameRulesDialog::UGameRulesDialog(PWR_CDocument* owner)
    : UTableOptionDialog(owner, leaguetitle("Game Rules for %d %s"), 330) {
    itsStagedFlags = leagueinfo;
    const DialogPlace park = kParkPlace;
    // The three boxes share the parkCode byte: 1 is ballpark only, 2 adds the weather, and 12 is
    // both with clutch hitting off. The default 2 thus means ballpark, weather and clutch hitting
    // on.
    Build(
        {
            radio("Main Rules", kMainPlace, leaguei::at::ruleLevel, kLevels, choicecodec(), kRulesRadioCommand),
            frame("BP/Weather/Clutch", park),
            // The code's units: 1 ballpark, 2 ballpark and weather; 10 more
            // when clutch hitting is off.
            box("Ballpark Effects", groupcell(park, 0, 28), leaguerecord, leaguei::at::parkCode, unitscodec(1), DW::U8,
                kBallparkGroupCommand),
            leaguebox("Weather Effects", groupcell(park, 1, 28), leaguei::at::parkCode, unitscodec(2)),
            leaguebox("Clutch Hitting", groupcell(park, 2, 28), leaguei::at::parkCode, kTensOffCodec),
            radio("Stealing", rulesgroup(0, kRulesRow2, 2), leaguei::at::stealing, kStealing, choicecodec(),
                  kRulesRadioCommand),
            radio("Strategy", rulesgroup(1, kRulesRow2, 2), leaguei::at::strategy, kStrategy, choicecodec(),
                  kRulesRadioCommand),
            radio("Miscellaneous", rulesgroup(0, kRulesRow3, 2), leaguei::at::miscRules, kMiscRules, choicecodec(),
                  kRulesRadioCommand),
            radio("Closer", rulesgroup(1, kRulesRow3, 2), leaguei::at::closer, kCloser, choicecodec(),
                  kRulesRadioCommand),
            radio("Injuries", rulesgroup(0, kRulesRow4, 3), leaguei::at::injuries, kInjuries, choicecodec(),
                  kRulesRadioCommand),
            radio("Pitcher Fatigue", rulesgroup(1, kRulesRow4, 3), leaguei::at::fatigue, kFatigue, choicecodec(),
                  kRulesRadioCommand),
            radio("Groundball A", rulesgroup(0, kRulesRow5, 2), leaguei::at::groundballA, kGroundball, choicecodec(),
                  kRulesRadioCommand),
            button("Max Rules", kMaxRulesCommand, {51, kRulesButtons, 40, kOptionButton}),
            button("Default", kDialogDefault, {7, kRulesButtons, 40, kOptionButton}),
            button("OK", kDialogOk, {kRulesRight, kRulesButtons, 40, kOptionButton}),
            button("Cancel", kDialogCancel, {kRulesRight + 44, kRulesButtons, 40, kOptionButton}),
        },
        {leaguedefault(leaguei::at::ruleLevel, kMaximumLevel), leaguedefault(leaguei::at::parkCode, 2),
         leaguedefault(leaguei::at::stealing, 1), leaguedefault(leaguei::at::strategy, 1),
         leaguedefault(leaguei::at::miscRules, 1), leaguedefault(leaguei::at::injuries, 1),
         leaguedefault(leaguei::at::closer, 1), leaguedefault(leaguei::at::groundballA, 1),
         leaguedefault(leaguei::at::fatigue, 2)});
    // Off until Filled has seen that the main rules are at the maximum level.
    if (PWR_CView* max = Control(kMaxRulesRow)) max->Disable();
}

// Weather effects depend on ballpark effects, as the stored code has no value for weather alone.
// Unticking the ballpark box also clears the weather box, and ticking it again enables that box
// without bringing the tick back.
void UGameRulesDialog::UpdateWeatherBox() {
    PWR_CView* weather = Control(kWeatherRow);
    if (!weather) return;
    if (ischecked(Control(kBallparkRow))) {
        weather->Enable();
    } else {
        setchecked(weather, false);
        weather->Disable();
    }
}

// Brings the dependent controls in line with the values on screen. DoCommand also calls it for
// each radio change, though only the main rules group affects the button.
void UGameRulesDialog::Filled() {
    UpdateWeatherBox();
    if (PWR_CView* max = Control(kMaxRulesRow)) {
        if (selection(Control(kMainRow)) == kMaximumLevel) max->Enable();
        else max->Disable();
    }
}

short UGameRulesDialog::Run() {
    // Taken afresh so that the Max Rules flags start from the league as it is when the dialog
    // opens.
    itsStagedFlags = leagueinfo;
    return UTableOptionDialog::Run();
}

void UGameRulesDialog::DoCommand(long command, void* data) {
    // Done for every command before it is sorted out, because the ballpark box's own command has
    // no case below and goes on to the base class.
    UpdateWeatherBox();
    switch (command) {
        case kRulesRadioCommand: Filled(); break;
        case kMaxRulesCommand: {
            // The second dialog edits itsStagedFlags through the pointer, not the league. Its OK
            // only changes this dialog's copy, which a Cancel here discards.
            auto* max = new UMaxRulesDialog(GetDocument(), "Maximum Rules Settings", &itsStagedFlags);
            max->Run();
            break;
        }
        case kDialogDefault:
            // Every refinement on; they reach the league with OK.
            std::memset(itsStagedFlags.b + leaguei::at::maxRules, 1, league::kMaxRuleCount);
            // The whole range is set, including flags that have no text and so no box in the Max
            // Rules dialog.
            std::memset(itsStagedFlags.b + leaguei::at::moreMaxRules, 1, league::kMoreMaxRuleCount);
            // This case does not reach the base class, so the default values have to be put into
            // the controls from here.
            Fill(true);
            break;
        default: UTableOptionDialog::DoCommand(command, data); break;
    }
}

bool UGameRulesDialog::Accept(StagedRecords& staged) {
    uint8_t* l = staged.league.b;
    // Fatigue 2 is the choice with pitch count and needs rule level 3. Level 2 with fatigue 2 is
    // refused, while fatigue 0 or 1 goes with each level.
    if (l[leaguei::at::ruleLevel] < kMaximumLevel && l[leaguei::at::fatigue] > 1) {
        errormessage("You cannot use Pitch Count rules unless Main Rules are set to Maximum level!");
        return false;
    }
    // Only the two ranges of flags are copied. The rest of itsStagedFlags is the record as it was
    // when the dialog opened and would undo the choices just staged.
    std::memcpy(l + leaguei::at::maxRules, itsStagedFlags.b + leaguei::at::maxRules, league::kMaxRuleCount);
    std::memcpy(l + leaguei::at::moreMaxRules, itsStagedFlags.b + leaguei::at::moreMaxRules, league::kMoreMaxRuleCount);
    return true;
}

PWR_DEFINE_TYPE(UMaxRulesDialog, &UTableOptionDialog::TypeInfo())

UMaxRulesDialog::UMaxRulesDialog(PWR_CDocument* owner, const PWR_CStringRW& title, leaguei* flags)
    : UTableOptionDialog(owner, title, 412), itsFlags(flags) {
    std::vector<DialogRow> rows;
    float y = 7;
    // Adds one box and moves y down by 12. The fourteen texts bring y from 7 to 175, and 5 more
    // put the buttons at 180.
    auto add = [&](const char* label, size_t offset) {
        rows.push_back(leaguebox(label, {7, y, 128, kOptionBox}, offset));
        y += kOptionBox + 2;
    };
    // The loop ends at the count or at the first entry without a text, so a gap in the list would
    // hide the boxes after it.
    for (int i = 0; i < league::kMaxRuleCount && kMaxRuleTexts[i]; ++i) add(kMaxRuleTexts[i], leaguei::at::maxRules + i);
    for (int i = 0; i < league::kMoreMaxRuleCount && kMoreMaxRuleTexts[i]; ++i)
        add(kMoreMaxRuleTexts[i], leaguei::at::moreMaxRules + i);
    y += 5;
    rows.push_back(button("OK", kDialogOk, {7, y, 40, kOptionButton}));
    rows.push_back(button("Cancel", kDialogCancel, {51, y, 40, kOptionButton}));
    Build(std::move(rows), {});
}

short UMaxRulesDialog::Run() {
    linkhelp(this, itsHelpTopic);
    // The rows are bound to the league record; this pair makes the caller's flags stand in for it,
    // so that the boxes show choices not yet stored in the league.
    const DialogStage stage[] = {{leagueinfo.b, itsFlags->b}};
    filldialog(itsRows, itsControls, stage);
    bringtofront(this);
    if (PWR_CView* first = Control(0)) SetKeyFocus(first);
    // Kept alive for the return, since the window may not outlast the modal loop.
    std::shared_ptr<short> accepted = itsAccepted;
    RunModal(0);
    return *accepted;
}

void UMaxRulesDialog::DoCommand(long command, void* data) {
    if (command == kDialogOk) {
        // Into the game rules dialog's flags: the league gets them with its
        // OK.
        const DialogStage stage[] = {{leagueinfo.b, itsFlags->b}};
        // If the values cannot be stored the dialog stays open and the result remains unaccepted.
        if (!storedialog(itsRows, itsControls, stage)) return;
        *itsAccepted = 1;
        Close();
        return;
    }
    if (command == kDialogCancel) {
        Close();
        return;
    }
    // Goes past UTableOptionDialog, because the OK handled above must end in the caller's flags
    // and not in the league.
    UTabModalWindow::DoCommand(command, data);
}

// ------------------------------------------------------------ miscellaneous

namespace {

// A switch of the options record: checked when its byte is not 0.
constexpr DialogRow optionswitch(const char* label, size_t byte) {
    // The y of -1 names no fixed line; builddialog is handed the next free line and gives back the
    // one after its rows.
    return DialogRow{DialogControl::CheckBox, label, 0, DialogPlace{7, -1, 130, 10}, {optionrecord, byte, kFlagCodec}};
}

// The seven switches of the miscellaneous dialog.
const DialogRow kMiscRows[] = {
    optionswitch("Toolbar on manager screen", opt::at::toolbar),
    optionswitch("Color headings on reports", opt::at::colorHeadings),
    optionswitch("Bold headings on reports", opt::at::boldHeadings),
    optionswitch("Save formatting to prt files", opt::at::saveFormatting),
    optionswitch("Also save print files as HTML", opt::at::alsoHtml),
    optionswitch("Use old style interface", opt::at::oldStyle),
    optionswitch("Don't show ballpark entry", opt::at::noBallparkEntry),
};

}  // namespace

PWR_DEFINE_TYPE(UMiscOptionsDialog, &UOptionDialog::TypeInfo())

UMiscOptionsDialog::UMiscOptionsDialog(PWR_CDocument* owner) : UOptionDialog(owner, "Miscellaneous", 425) {
    itsControls = builddialog(this, kMiscRows, nextRow);
    // Must be carried over before FinishLayout, which places the buttons after the rows.
    nextRow = itsControls.nextRow;
    // OK under the column's right edge, Cancel to its left.
    FinishLayout(true);
}

void UMiscOptionsDialog::Run() {
    linkhelp(this, itsHelpTopic);
    RunDialog();
}

void UMiscOptionsDialog::Store() {
    // The options are written out only when the boxes could be stored.
    if (storedialog(kMiscRows, itsControls)) writeoptions(0);
}

// ------------------------------------------------------------ print options

namespace {

// Bound to the same bytes as four switches of the miscellaneous dialog, so a change made in one
// shows in the other.
const DialogRow kPrintRows[] = {
    optionswitch("Color headings on reports", opt::at::colorHeadings),
    optionswitch("Bold headings on reports", opt::at::boldHeadings),
    optionswitch("Save formatting to prt files", opt::at::saveFormatting),
    optionswitch("Also save print files as HTML", opt::at::alsoHtml),
};

}  // namespace

PWR_DEFINE_TYPE(UPrintOptionsDialog, &UOptionDialog::TypeInfo())

UPrintOptionsDialog::UPrintOptionsDialog(PWR_CDocument* owner) : UOptionDialog(owner, "Print Options", 233) {
    itsControls = builddialog(this, kPrintRows, nextRow);
    nextRow = itsControls.nextRow;
    FinishLayout(true);
}

void UPrintOptionsDialog::Run() {
    linkhelp(this, itsHelpTopic);
    RunDialog();
}

void UPrintOptionsDialog::Store() {
    if (storedialog(kPrintRows, itsControls)) writeoptions(0);
}

// ---------------------------------------------------------------- commands

short runoptiondialog(PWR_CDocument* document, long command) {
    // Gives back what the dialog's Run returns, and 0 for a command it does not know. The
    // miscellaneous and print dialogs are opened elsewhere, as their Run returns nothing.
    switch (command) {
        case CMD_GAME_RULES: return (new UGameRulesDialog(document))->Run();
        case CMD_LINEUP_USAGE: return (new ULineupUsageOptionsDialog(document))->Run();
        case CMD_GAME_PREFERENCES: return (new UGamePreferencesDialog(document))->Run();
        case CMD_DICE_SETTINGS: return (new UDiceSettingsDialog(document))->Run();
        case CMD_SOUND_SETTINGS: return (new USoundSettingsDialog(document))->Run();
        case CMD_AUTOPLAY_OPTIONS: return (new UAutoplayOptionsDialog(document))->Run();
        case CMD_AUTOPLAY_EVENTS: return (new UAutoplayEventsDialog(document))->Run();
        default: return 0;
    }
}

namespace {

void rundialog(UDocumentBase* document, MENU_TAG command) {
    leagueop::begin("");
    runoptiondialog(document, command);
}

// The main window shows the toolbar and the interface's style: it is made
// again when they change (not during a game); report headings are drawn
// again in every window.
void runmiscoptions(UDocumentBase* document, MENU_TAG) {
    leagueop::begin("");
    // The values are noted before the dialog runs, because it changes the options record itself.
    // After a Cancel they compare equal and no window is reopened or redrawn.
    const uint8_t toolbar = option.byte(opt::at::toolbar), colour = option.byte(opt::at::colorHeadings),
                  bold = option.byte(opt::at::boldHeadings), old_style = option.byte(opt::at::oldStyle);
    (new UMiscOptionsDialog(document))->Run();
    // During a game the main window is left as it is, though the option has been stored.
    if (toolbar != option.byte(opt::at::toolbar) && duringgame == 0) document->ReopenMainWindow();
    if (old_style != option.byte(opt::at::oldStyle) && duringgame == 0) document->ReopenMainWindow();
    if (colour != option.byte(opt::at::colorHeadings) || bold != option.byte(opt::at::boldHeadings))
        for (PWR_CWindow* w : document->GetWindows()) xvt_dwin_invalidate_rect(w->GetXVTWindow(), nullptr);
}

// The report headings are drawn again in every window when their look
// changed.
void runprintoptions(UDocumentBase* document, MENU_TAG) {
    leagueop::begin("");
    // Only these two switches are compared; the other two of this dialog concern saved files and
    // need no redrawing.
    const uint8_t colour = option.byte(opt::at::colorHeadings), bold = option.byte(opt::at::boldHeadings);
    (new UPrintOptionsDialog(document))->Run();
    if (colour != option.byte(opt::at::colorHeadings) || bold != option.byte(opt::at::boldHeadings))
        for (PWR_CWindow* w : document->GetWindows()) xvt_dwin_invalidate_rect(w->GetXVTWindow(), nullptr);
}

// Either copy may run them: each follows its own menu's enabling (the
// main window enables the league options for a chosen league).
const bool optionRegistered = registerdocumentcommands({
    {CMD_GAME_RULES, rundialog, COMMAND_BOTH, false, documentfreerule},
    {CMD_LINEUP_USAGE, rundialog, COMMAND_BOTH, false, documentfreerule},
    {CMD_GAME_PREFERENCES, rundialog, COMMAND_BOTH, false, documentturnrule},
    {CMD_DICE_SETTINGS, rundialog, COMMAND_BOTH, false, documentturnrule},
    {CMD_SOUND_SETTINGS, rundialog, COMMAND_BOTH, false, documentturnrule},
    {CMD_AUTOPLAY_OPTIONS, rundialog, COMMAND_BOTH, false, documentturnrule},
    {CMD_AUTOPLAY_EVENTS, rundialog, COMMAND_BOTH, false, documentturnrule},
    {CMD_MISC_OPTIONS, runmiscoptions, COMMAND_BOTH, false, documentturnrule},
    // No rule: the report windows' "Save..." has the tag under their own.
    {CMD_FILE_DOCUMENT_ITEM, runprintoptions, COMMAND_BOTH, false, nullptr},
});

}  // namespace
