/*
 * Builds two modal dialogs from tables of rows: one edits the game screen's park layout, the other
 * copies groups of it to every park. Bound rows refer to a static prototype record, and a stage
 * maps that record to the owner's when the controls are filled, or to a working copy when they are
 * read back. The values entered reach the owner's record only when a whole copy has been accepted.
 * Controls are found by row number, so the enums must follow the order in which the rows are
 * built.
 */
#include "ui/league/ballpark_dialogs.h"

#include <cstring>
#include <memory>

#include "host/functions.h"
#include "platform/pwr/native.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"

using namespace park_layout;

namespace {

// The rows bind to this stand-in of a record; the dialog reads and writes
// its owner's record through a stage over it.
ParkLayout& prototype() {
    static ParkLayout record;
    return record;
}
// A bound row names its byte by this record and an offset. The stages in Run and StageInto start
// from the same address, which is how a row reaches the byte of another record.
DialogRecord layoutrecord() { return {prototype().b, sizeof prototype().b}; }

constexpr float kBallparkGap = 7, kBox = 10, kButton = 14;

// Check box i edits display option kShownOptions[i].
constexpr const char* kShownLabels[] = {"Display Actual Stats",     "Display Replay Stats",  "Display Game Stats",
                                        "Display Matchup Box",      "Display Batter Pie Chart",
                                        "Display Button Palette",   "Box Offensive Players", "Box Defensive Players"};
constexpr int kShownOptions[] = {kActualStats, kReplayStats, kGameStats,     kDueUp,
                                 kOddsBox,     kButtonPalette, kOffenseOpaque, kDefenseOpaque};
// The length of both arrays above. The numbers of the rows after the check boxes derive from it,
// so a new option needs an entry in each array and a higher count here.
constexpr int kShownCount = 8;
constexpr const char* kBoards[] = {"Small Scoreboard", "Large Scoreboard", "Out-Of-Town Scoreboard"};

constexpr DialogPlace kShownPlace = groupplace(7, 7, 25, kShownCount);
constexpr DialogPlace kBoardPlace = groupplace(7, kShownPlace.y + kShownPlace.height + kBallparkGap, 25, 3);
// The right edge of the number fields: the group's right side, a gap, 100 for the label, 3 between
// and 20 for the field. The OK button ends here too.
constexpr float kFieldsRight = kShownPlace.x + kShownPlace.width + kBallparkGap + 100 + 3 + 20;
constexpr float kFactoryRow = kBoardPlace.y + kBoardPlace.height + kBallparkGap;
constexpr float kParkButtons = kFactoryRow + kBox + kBallparkGap;

struct SizeField {
    const char* label;
    // The byte's offset in the record; the last two fields lie among the display options.
    size_t at;
};
constexpr SizeField kFields[] = {
    {"Playing Field Point Size:", kFieldPointSize}, {"Info Boxes Point Size:", kInfoPointSize},
    {"Play by Play Point Size:", kPbpPointSize},    {"Play by Play Lines:", kPbpLines},
    {"Matchup Box Lines:", kDisplayOptions + kDueUpRows}, {"Bullpen/Bench Lines:", kDisplayOptions + kListRows},
};
constexpr int kFieldCount = 6;
// "Default": the fields' texts, in order.
constexpr const char* kDefaultFields[kFieldCount] = {"8", "8", "8", "6", "3", "9"};

// The rows, in order.
enum Row : size_t {
    // These numbers must match the order of the push_back calls in preferencerows.
    kShownGroup = 0,
    kFirstShown = 1,
    kBoardRow = kFirstShown + kShownCount,
    kFirstField,
    // Each field takes two rows, the edit and then its label: the edits are rows 10, 12 and so on
    // to 20, and this box is row 22.
    kFactoryBox = kFirstField + 2 * kFieldCount,
    kDefaultButton,
    kZapButton,
    kOkButton,
    kCancelButton,
};

// Rows with a binding are filled and stored through the table. The scoreboard choice and the
// factory box have none, so Run, StageInto and DoCommand handle them by hand.
std::vector<DialogRow> preferencerows() {
    std::vector<DialogRow> rows;
    DialogRow group;
    group.control = DialogControl::Group;
    group.label = "Display Options";
    group.place = kShownPlace;
    rows.push_back(group);
    for (int i = 0; i < kShownCount; ++i) {
        DialogRow box;
        box.label = kShownLabels[i];
        box.place = groupcell(kShownPlace, i, 25);
        box.binding = {layoutrecord, kDisplayOptions + size_t(kShownOptions[i]), kFlagCodec};
        rows.push_back(box);
    }
    DialogRow board;
    board.control = DialogControl::Radio;
    board.label = "Score Board";
    board.place = kBoardPlace;
    board.choices = kBoards;
    rows.push_back(board);
    for (int i = 0; i < kFieldCount; ++i) {
        const float y = 7 + float(i) * 14;
        DialogRow field;
        field.control = DialogControl::Edit;
        field.place = {kFieldsRight - 20, y, 20, 11};
        field.binding = {layoutrecord, kFields[i].at, kNumberCodec};
        // Three digits allow 999, more than a byte holds; StageInto turns such a value down.
        field.maxLength = 3;
        rows.push_back(field);
        DialogRow label;
        label.control = DialogControl::Label;
        label.label = kFields[i].label;
        label.place = {kFieldsRight - 20 - 3 - 100, y + 1.5f, 100, 10};
        rows.push_back(label);
    }
    DialogRow factory;
    factory.label = "Move field and info boxes to factory default positions";
    factory.place = {7, kFactoryRow, 4 * 56, kBox};
    rows.push_back(factory);
    auto button = [&](const char* label, long command, float x, float w) {
        DialogRow b;
        b.control = DialogControl::Button;
        b.label = label;
        b.command = command;
        b.place = {x, kParkButtons, w, kButton};
        rows.push_back(b);
    };
    button("Default", kDialogDefault, 7, 40);
    button("Zap All Parks...", kZapAllParksCommand, 51, 64);
    button("OK", kDialogOk, kFieldsRight - 40, 40);
    button("Cancel", kDialogCancel, kFieldsRight - 84, 40);
    return rows;
}

// Every box to its factory place, the field picture at its own size.
void factoryplaces(ParkLayout& r) {
    for (int i = 0; i < kBoxes; ++i) r.setOrigin(i, kNotPlaced, kNotPlaced);
    r.setFieldSize(0, 0);
}

}  // namespace

PWR_DEFINE_TYPE(UBallparkPreferencesDialog, &UTableOptionDialog::TypeInfo())

UBallparkPreferencesDialog::UBallparkPreferencesDialog(PWR_CDocument* document, UParkLayoutOwner* owner)
    : UTableOptionDialog(document, "Ballpark Preferences", 411), itsOwner(owner) {
    Build(preferencerows(), {}, kFirstField);
}

// Fills the controls from the owner's record and runs the dialog. The two adjustments below go
// into that record itself, ahead of the fill, so that the controls show them.
short UBallparkPreferencesDialog::Run() {
    linkhelp(this, itsHelpTopic);
    ParkLayout& record = itsOwner->EditedParkLayout();
    // The screen always shows its button palette; a matchup box of 0 lines
    // has 3.
    record.setOption(kButtonPalette, 1);
    if (record.option(kDueUpRows) == 0) record.setOption(kDueUpRows, 3);
    const DialogStage stage[] = {{prototype().b, record.b}};
    filldialog(itsRows, itsControls, stage);
    // Small counts 1 and large 2, less 1 for the choice: small alone gives 0, large alone 1, both
    // 2. With neither the result is -1 and no choice is marked.
    const int board = record.option(kSmallBoard) + 2 * record.option(kLargeBoard) - 1;
    select(Control(kBoardRow), board >= 0 && board < 3 ? board : -1);
    setchecked(Control(kFactoryBox), false);
    bringtofront(this);
    if (auto* first = dynamic_cast<UEdit*>(Control(kFirstField))) {
        first->Activate();
        SetKeyFocus(first);
        first->SelectAll();
    }
    return RunDialog();
}

// The caller passes a copy of the record, so bytes without a control keep their values. After
// false the caller must drop the copy; the focus is then on the refused field, ready for another
// try.
bool UBallparkPreferencesDialog::StageInto(ParkLayout& staged, bool limits) {
    const DialogStage stage[] = {{prototype().b, staged.b}};
    int refused = -1;
    if (!storedialog(itsRows, itsControls, stage, &refused)) {
        // A number past what its byte holds is refused, not cut.
        errormessage("The value entered is too large.");
        if (auto* edit = dynamic_cast<UEdit*>(Control(size_t(refused)))) {
            SetKeyFocus(edit);
            edit->SelectAll();
        }
        return false;
    }
    if (limits) {
        const uint8_t due = staged.option(kDueUpRows), list = staged.option(kListRows);
        // OK holds the matchup box to 1 to 9 lines, so 0 becomes 1 and 12 becomes 9. The list rows
        // are only capped at 9: a 0 there stands.
        staged.setOption(kDueUpRows, due < 1 ? 1 : due > 9 ? 9 : due);
        if (list > 9) staged.setOption(kListRows, 9);
    }
    if (ischecked(Control(kFactoryBox))) factoryplaces(staged);
    return true;
}

void UBallparkPreferencesDialog::DoCommand(long command, void* data) {
    ParkLayout& record = itsOwner->EditedParkLayout();
    switch (command) {
        case kDialogOk: {
            // Changes go to a copy that is assigned back in one step: a refused number leaves the
            // record as it was and the dialog open.
            ParkLayout staged = record;
            if (!StageInto(staged, true)) return;
            const int s = selection(Control(kBoardRow));
            // The reverse of the sum in Run: choice 2 sets both boards, and a value outside 0 to 2
            // clears both.
            staged.setOption(kSmallBoard, s == 0 || s == 2);
            staged.setOption(kLargeBoard, s == 1 || s == 2);
            record = staged;
            *itsAccepted = 1;
            Close();
            return;
        }
        case kZapAllParksCommand: {
            // The scoreboard keeps the record's style; no limits.
            auto local = std::make_unique<ParkLayout>(record);
            if (!StageInto(*local, false)) return;
            // The copy dialog keeps a plain pointer to local, which has to live until its Run
            // returns. When that copy is cancelled, the record stays as it was and the preferences
            // remain open.
            auto* copy = new UCopyParkLayoutDialog(GetDocument(), local.get(), itsOwner);
            if (copy->Run()) {
                record = *local;
                *itsAccepted = 1;
                Close();
            }
            return;
        }
        case kDialogDefault:
            // Only the controls change here; the record waits for OK or an accepted copy. The
            // matchup box and the defensive box are the two options left unchecked.
            for (int i = 0; i < kShownCount; ++i)
                setchecked(Control(kFirstShown + size_t(i)), kShownOptions[i] != kDueUp && kShownOptions[i] != kDefenseOpaque);
            select(Control(kBoardRow), 0);
            // Steps by two rows to pass over the labels: field 5 is row 20.
            for (int i = 0; i < kFieldCount; ++i)
                if (auto* edit = dynamic_cast<UEdit*>(Control(kFirstField + 2 * size_t(i))))
                    edit->SetText(kDefaultFields[i]);
            setchecked(Control(kFactoryBox), true);
            return;
        default: UTableOptionDialog::DoCommand(command, data); return;
    }
}

// ------------------------------------------------------------ copy

namespace {

constexpr const char* kWarning[] = {"You are about to copy some or all of ",  "the ballpark layout information from ",
                                    "the current park to all other ballparks. ", "This replaces the selected settings of ",
                                    "each park with the settings of this park. ", "THIS OPERATION CANNOT BE UNDONE!"};
constexpr int kWarningLines = 6;
// The group lies below six warning lines of 10 each: 7 + 60 + 7 puts its top at 74.
constexpr DialogPlace kWhatPlace = groupplace(7, 7 + kWarningLines * 10 + kBallparkGap, 31, 3);
constexpr float kCopyButtons = kWhatPlace.y + kWhatPlace.height + kBallparkGap;
// The warning lines take rows 0 to 5, so the group is row 6 and the three boxes are 7, 8 and 9.
enum CopyRow : size_t { kWhatGroup = kWarningLines, kCopyOptions, kCopyPlaces, kCopyColours };

std::vector<DialogRow> copyrows() {
    std::vector<DialogRow> rows;
    for (int i = 0; i < kWarningLines; ++i) {
        DialogRow line;
        line.control = DialogControl::Label;
        line.label = kWarning[i];
        line.place = {7, 7 + float(i) * 10, 4 * 42, 10};
        rows.push_back(line);
    }
    DialogRow group;
    group.control = DialogControl::Group;
    group.label = "What to Copy";
    group.place = kWhatPlace;
    rows.push_back(group);
    // The labels must keep the order of kCopyOptions, kCopyPlaces and kCopyColours, since
    // DoCommand reads the boxes by those numbers.
    for (int i = 0; const char* label : {"Copy Display Options", "Copy Locations and Sizes",
                                          "Copy Offense and Defense Colors"}) {
        DialogRow box;
        box.label = label;
        box.place = groupcell(kWhatPlace, i++, 31);
        rows.push_back(box);
    }
    const float right = kWhatPlace.x + kWhatPlace.width;
    DialogRow ok, cancel;
    ok.control = cancel.control = DialogControl::Button;
    ok.label = "OK";
    ok.command = kDialogOk;
    ok.place = {right - 84, kCopyButtons, 40, kButton};
    cancel.label = "Cancel";
    cancel.command = kDialogCancel;
    cancel.place = {right - 40, kCopyButtons, 40, kButton};
    rows.push_back(ok);
    rows.push_back(cancel);
    return rows;
}

}  // namespace

PWR_DEFINE_TYPE(UCopyParkLayoutDialog, &UTableOptionDialog::TypeInfo())

UCopyParkLayoutDialog::UCopyParkLayoutDialog(PWR_CDocument* document, const ParkLayout* source,
                                             UParkLayoutOwner* owner)
    : UTableOptionDialog(document, "Game Preferences", 411), itsSource(source), itsOwner(owner) {
    Build(copyrows(), {}, kCopyOptions);
}

short UCopyParkLayoutDialog::Run() {
    linkhelp(this, itsHelpTopic);
    // These rows are bound to no record, so their start values are set here; colours are copied
    // only when the user asks for them.
    setchecked(Control(kCopyOptions), true);
    setchecked(Control(kCopyPlaces), true);
    setchecked(Control(kCopyColours), false);
    bringtofront(this);
    if (PWR_CView* first = Control(kCopyOptions)) SetKeyFocus(first);
    return RunDialog();
}

// OK hands the source and the three choices to the owner, which does the copying. The accepted
// result then makes the preferences dialog put the same working copy into its own record.
void UCopyParkLayoutDialog::DoCommand(long command, void* data) {
    if (command == kDialogOk) {
        itsOwner->CopyToEveryParkLayout(*itsSource, ischecked(Control(kCopyOptions)), ischecked(Control(kCopyPlaces)),
                                        ischecked(Control(kCopyColours)));
        *itsAccepted = 1;
        Close();
        return;
    }
    UTableOptionDialog::DoCommand(command, data);
}

namespace {

short runpreferences(PWR_CDocument* document, UParkLayoutOwner* owner) {
    return (new UBallparkPreferencesDialog(document, owner))->Run();
}

// The variable exists for its initialiser, which registers the function during static
// initialisation, so the dialog can be run without naming its class.
const bool ballparkRegistered = registerballparkpreferences(runpreferences);

}  // namespace
