/*
 * Lets the user pick a colour by button or by number and hands it back from a modal run. The three
 * fields hold the current choice: a standard button writes its channels into them, an edit
 * repaints the sample from them, and OK reads them. Run first stores the starting colour in
 * colorresult, which only OK replaces, so closing in another way returns the colour unchanged.
 */
#include "ui/kit/color_dialog.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/pwr/drawn.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/native.h"
#include "ui/kit/document_base.h"
#include "ui/kit/layout.h"

namespace {

// The standard buttons take the sixteen commands 2100 to 2115, in the order of kStandard; other
// commands must stay outside that range.
constexpr long kColorOk = 1, kColorCancel = 2, kFirstStandard = 2100, kFieldChanged = 2120;

struct Standard {
    const char* name;
    COLOR rgb;
};
// The sixteen standard colours, in rows of four.
constexpr Standard kStandard[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000}, {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080}, {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},    {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF}, {"White", 0xFFFFFF},
};
constexpr const char* kChannels[] = {"Red", "Green", "Blue"};
// Runs parallel to kChannels: teal, 0x008080, splits into 0, 128 and 128.
constexpr int kShift[] = {16, 8, 0};

// Lives outside the dialog, so Run reads no member once the window has closed. Every dialog shares
// it, which is why Run sets it anew.
COLOR colorresult = 0;

}  // namespace

UColorDialog::UColorDialog(PWR_CDocument* document, COLOR color)
    : UTabModalWindow(document, centeredrect(2048, 2048), "Color", 0, W_DOC), itsColor(XVT_COLOR_RGB(color)) {
    const float uh = hdialogunit, uv = vdialogunit;
    auto* heading = new PWR_CText(this, PWR_CPoint(7 * uh, 7 * uv), "Standard colors:");
    PWR_CView* above = heading;
    PWR_CView* last = heading;
    for (int row = 0; row < 4; ++row) {
        PWR_CView* left = nullptr;
        for (int col = 0; col < 4; ++col) {
            int i = row * 4 + col;
            PWR_CRect r = placebuttonrect(left, above, left ? 0x46 : 0x42, 40);
            // The first button of a row goes to the heading's left margin; the others follow their
            // left neighbour.
            if (!left) r = PWR_CRect(7 * uh, r.Top(), 7 * uh + r.Width(), r.Bottom());
            auto* b = new PWR_NButton(this, r, kStandard[i].name, kFirstStandard + i);
            left = b;
            last = b;
        }
        above = last;
    }
    // The last button is the grid's lower right corner: the fields stand to its right, OK and
    // Cancel below it.
    PWR_CView* right_edge = last;
    above = heading;
    for (int c = 0; c < 3; ++c) {
        PWR_CPoint at = placepoint(right_edge, above, c == 0 ? 0x05 : 0x45);
        auto* label = new PWR_CText(this, at, kChannels[c]);
        PWR_CRect field = placerect(label, label, 3, 1, 0x06);
        field = PWR_CRect(at.x + 24 * uh, field.Top(), at.x + 24 * uh + field.Width(), field.Bottom());
        itsFields[c] = new PWR_NEditControl(this, field, std::to_string((itsColor >> kShift[c]) & 0xFF));
        // Handling this command needs all three fields and the sample, which exist only further
        // down, so it is attached after the starting text is in place.
        itsFields[c]->SetTextCommand(kFieldChanged);
        above = itsFields[c];
    }
    PWR_CRect sample = placerect(itsFields[2], itsFields[2], 3, 1, 0x40);
    sample = PWR_CRect(itsFields[2]->GetFrame().Left(), sample.Top(), itsFields[2]->GetFrame().Right(),
                       sample.Top() + 20 * uv);
    itsSample = new PWR_CRectangle(this, sample);
    ShowColor(itsColor);
    auto* ok = new PWR_NButton(this, placebuttonrect(nullptr, last, 0x42, 40), "OK", kColorOk);
    auto* cancel = new PWR_NButton(this, placebuttonrect(ok, last, 0x46, 40), "Cancel", kColorCancel);
    // The window was opened oversized and is now cut to its contents, as wide as the sample or
    // Cancel, whichever reaches further right.
    PWR_CView* right = itsSample;
    if (cancel->GetFrame().Right() > right->GetFrame().Right()) right = cancel;
    Size(centerwindowrect(right, cancel, 0));
}

COLOR UColorDialog::Run() {
    colorresult = itsColor;
    bringtofront(this);
    RunModal(0);
    return colorresult;
}

COLOR UColorDialog::FieldColor() const {
    COLOR out = 0;
    for (int c = 0; c < 3; ++c) {
        // The fallback is the colour the dialog was opened with, not the standard colour pressed
        // last.
        unsigned channel = (itsColor >> kShift[c]) & 0xFF;
        std::string text = itsFields[c]->GetText().data();
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it, so an old error would otherwise
        // reject a good number.
        errno = 0;
        long v = std::strtol(text.c_str(), &end, 10);
        // The whole text must be a number: "300" gives 255 and "-5" gives 0, while "12a", an empty
        // field or an overflowing number keeps the fallback.
        if (!text.empty() && end && *end == '\0' && errno == 0) channel = unsigned(v < 0 ? 0 : v > 255 ? 255 : v);
        out |= COLOR(channel << kShift[c]);
    }
    return out;
}

void UColorDialog::ShowColor(COLOR color) {
    setviewforecolor(itsSample, color);
    setviewbackcolor(itsSample, color);
    itsSample->Invalidate();
}

void UColorDialog::DoCommand(long command, void* data) {
    if (command >= kFirstStandard && command < kFirstStandard + 16) {
        COLOR c = kStandard[command - kFirstStandard].rgb;
        for (int i = 0; i < 3; ++i) itsFields[i]->SetText(std::to_string((c >> kShift[i]) & 0xFF));
        // Painted after all three fields are set, so the sample ends on the full colour rather
        // than a mix of old and new channels.
        ShowColor(c);
        return;
    }
    if (command == kFieldChanged) {
        ShowColor(FieldColor());
        return;
    }
    if (command == kColorOk) {
        // Read before closing, while the fields are still there.
        colorresult = FieldColor();
        UTabModalWindow::Close();
        return;
    }
    if (command == kColorCancel) {
        UTabModalWindow::Close();
        return;
    }
    UTabModalWindow::DoCommand(command, data);
}

COLOR choosecolor(COLOR color) {
    auto* dialog = new UColorDialog(dialogowner(currentdocument), color);
    return dialog->Run();
}
