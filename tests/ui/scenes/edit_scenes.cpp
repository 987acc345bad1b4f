// Scenes of the entry widgets: an edit form bound to a host variable, masked
// edit fields, a radio group and text labels, each in a window of its own.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/globals.h"
#include "platform/pwr/document.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/kit/bapp.h"
#include "ui/kit/edit.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/layout.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {

// What this copy's scenes made, for the later calls that report on it.
UEditForm* g_form = nullptr;
// Set by radio_group and read by radio_state, which answers with an error while it is still null.
URadioGroup* g_group = nullptr;

// The form's variables: the first is the host's own.
uint8_t& host_runs() { return teamorder[29]; }
// The form is given the addresses of these variables and later scene calls use it again, so they
// need static storage; locals of edit_form would be gone by the time edit_form_apply runs.
uint8_t g_hits = 7;
int16_t g_year = 1990;
float g_average = 0.25f;
// Three characters and the terminating null.
char g_code[4] = "ABC";
// The first four bytes back the "Spare" rows. edit_form_fill uses the field count as index and
// byte 135 for its extra field, so UEditForm::kMaxFields must not exceed 136.
uint8_t g_spare[136];

// The size is given, not the far corner: 330 by 170 becomes the rectangle 30, 30, 360, 200.
UTabWindow* scene_window(BApp* app, const char* title, float w, float h) {
    return new UTabWindow(app->itsDocument, PWR_CRect(30, 30, 30 + w, 30 + h), title, WSF_CLOSE, W_DOC, 0);
}

}  // namespace

KV_SCENE(edit_form) {
    UTabWindow* w = scene_window(app, "Edit Form", 330, 170);
    // Overwrites a byte of the host's own state before the form is bound to it, so each run starts
    // from the same value.
    host_runs() = 10;
    new UText(w, PWR_CPoint(14, 8), "Season totals");
    g_form = new UEditForm(w, PWR_CPoint(10, 30), 0, 8, 6, 2, 4, 1);
    g_form->AddByteField("Runs", &host_runs(), 6, 0, 0, 0, 0, 0, 0);
    g_form->AddByteField("Hits", &g_hits, 3, 0, 0, 0, 0, 0, 0);
    g_form->AddShortField("Year", &g_year, 4, 1, 0, 0, 0, 0, 0);
    g_form->AddFloatField("Average", &g_average, 5, 2, 0, 1, 0, 0, 0);
    g_form->AddStringField("Code", g_code, 3, 1, 0, 0, 0);
    g_form->AddLabel("Pitching", 0, 0);
    for (int i = 0; i < 4; ++i) g_form->AddByteField("Spare", &g_spare[i], 3, 0, 0, 0, 0, 0, 0);
    g_form->FitToRows();
    g_form->FocusFirstField();
    return "ok edit_form";
}

// Applies the form: its result and the host variable.
KV_SCENE(edit_form_apply) {
    if (!g_form) return "error no form";
    // Runs before the host byte is read, so the reply shows what the form left there.
    int ok = g_form->Apply();
    return "apply " + std::to_string(ok) + " host " + std::to_string(host_runs());
}

// Adds labels up to the limit and one more.
KV_SCENE(edit_form_fill) {
    if (!g_form) return "error no form";
    // The index is the count before the call, so each added field gets a byte of its own. The loop
    // ends only because every call raises the count.
    while (g_form->GetFieldCount() < UEditForm::kMaxFields)
        g_form->AddByteField("More", &g_spare[g_form->GetFieldCount()], 3, 0, 0, 0, 0, 0, 0);
    // The form is already full here: a reply equal to kMaxFields means it refused this field.
    g_form->AddByteField("More", &g_spare[135], 3, 0, 0, 0, 0, 0, 0);
    return "fields " + std::to_string(g_form->GetFieldCount());
}

// One field per mask of the windows, with the maximum lengths the tests use.
KV_SCENE(masked_edit) {
    UTabWindow* w = scene_window(app, "Masked Edit", 300, 190);
    struct Field {
        const char* caption;
        const char* mask;
        int length;
    };
    // "Digits" and "Three digits" share a mask and differ only in length, which shows the length
    // limit apart from the mask. The range 0-z goes by character code, so it takes in both letter
    // cases and the punctuation between them, but no blank.
    const Field fields[] = {{"Digits", "[0-9]*", 10}, {"One to five", "[1-5]", 10}, {"Three digits", "[0-9]*", 3},
                            {"Decimal", "[0-9\\.]*", 10}, {"Sum", "[0-9\\+\\-]*", 10}, {"Name", "[0-z]*", 10}};
    float y = 10;
    for (const Field& f : fields) {
        auto* e = new UEdit(w, PWR_CPoint(120, y), f.length, 12, short(0));
        e->SetMask(RWCRegexp(f.mask));
        new UText(w, 10.0f, e, f.caption);
        // Six fields stand at 10, 38 and so on to 150, inside the window's height of 190.
        y += 28;
    }
    return "ok masked_edit";
}

KV_SCENE(radio_group) {
    UTabWindow* w = scene_window(app, "Radio Group", 240, 150);
    g_group = new URadioGroup(w, PWR_CPoint(16, 10), "Bats", 14, 4, 1);
    for (const char* c : {"Left", "Right", "Switch", "Unknown"}) g_group->AddButton(c);
    // Buttons are reached by index, so this has to follow the loop that adds them.
    g_group->GetButton(2)->Disable();
    g_group->SetSelectedButton(0);
    return "ok radio_group";
}

KV_SCENE(radio_state) {
    if (!g_group) return "error no group";
    // A group without a window gives null, which is reported as "other", as is a window with no
    // focused view.
    PWR_CView* focus = g_group->GetCWindow() ? g_group->GetCWindow()->GetKeyFocus() : nullptr;
    return "selected " + std::to_string(g_group->GetSelectedButton()) + " focus " + (focus == g_group ? "group" : "other");
}

KV_SCENE(text_labels) {
    UTabWindow* w = scene_window(app, "Text Labels", 340, 200);
    new UText(w, PWR_CPoint(10, 10), "Top left\nsecond line");
    auto* right = new UText(w, PWR_CRect(10, 50, 200, 70), "");
    right->SetLayout(UTEXT_RIGHT);
    right->SetText("Right aligned");
    auto* centred = new UText(w, PWR_CRect(10, 76, 200, 100), "");
    centred->SetLayout(UTEXT_CENTER);
    centred->SetOpaque(true);
    centred->itsBorder = 1;
    setviewbackcolor(centred, COLOR_WHITE);
    centred->SetText("Centred, boxed");
    auto* indented = new UText(w, PWR_CRect(10, 106, 200, 126), "");
    indented->SetLayout(UTEXT_INDENTED);
    indented->SetText("Indented");
    auto* button = new UText(w, PWR_CRect(10, 134, 120, 156), "");
    button->SetLayout(UTEXT_CENTER);
    button->SetText("Press me");
    button->SetCommand(4100);
    button->SetOpaque(true);
    button->SetSelected(true);
    auto* vertical = new UText(w, PWR_CPoint(260, 10), "");
    vertical->SetLayout(UTEXT_VERTICAL);
    vertical->SetText("SCORE");
    return "ok text_labels";
}

// A dialog with a radio group whose command it listens to: what it heard.
namespace {

constexpr long kPitchCommand = 7001;

// Counts the group's commands and keeps the selection at the latest one, for radio_dialog_state to
// report.
class RadioDialog : public UTabModalWindow {
public:
    explicit RadioDialog(PWR_CDocument* document)
        : UTabModalWindow(document, PWR_CRect(40, 40, 300, 200), "Radio Dialog", UMODAL_ATTRIBUTES, 9) {
        group = new URadioGroup(this, PWR_CPoint(16, 10), "Pitch", 14, 3, 1);
        for (const char* c : {"Fastball", "Curve", "Change"}) group->AddButton(c);
        group->SetSelectedButton(0);
        // Set after the initial selection, so that selection cannot arrive as this command and be
        // counted in told.
        group->SetCommand(kPitchCommand);
    }
    void DoCommand(long command, void* data) override {
        // The sender is checked as well as the number; whatever does not match goes on to the base
        // class, which the dialog's other commands need.
        if (command == kPitchCommand && data == group) {
            ++told;
            heard = group->GetSelectedButton();
            return;
        }
        UTabModalWindow::DoCommand(command, data);
    }
    URadioGroup* group = nullptr;
    // While told is 0, heard stays -1, which tells "nothing heard" from a choice of button 0.
    int told = 0, heard = -1;
};

RadioDialog* g_radio_dialog = nullptr;

}  // namespace

KV_SCENE(radio_dialog) {
    // Stored before RunModal, so the pointer is already set while the dialog runs.
    g_radio_dialog = new RadioDialog(app->itsDocument);
    g_radio_dialog->RunModal(1);
    return "ok radio_dialog";
}

KV_SCENE(radio_dialog_state) {
    if (!g_radio_dialog) return "error no dialog";
    return "told " + std::to_string(g_radio_dialog->told) + " heard " + std::to_string(g_radio_dialog->heard);
}
