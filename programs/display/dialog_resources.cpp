// The display's own dialog resources (see dialog_resources.h).
#include "programs/display/dialog_resources.h"

namespace dsp {

namespace {

WIN_DEF control(int16_t type, RCT rect, const char* text, int16_t id, long flags = 0) {
    WIN_DEF d{};
    d.wtype = type;
    d.rct = rect;
    d.text = const_cast<char*>(text);  // the screen copies it and never writes it
    d.v.ctl.ctrl_id = id;
    d.v.ctl.flags = flags;
    return d;
}

// The file open and save dialog. The application lists and chooses the
// files itself: it fills the lists, titles the dialog and its confirm
// button, and hides the drive list where it has no drives. Controls 1, 4,
// 5, 6, 7, 8, 9, 11 and 12 are the ones it names; the other labels are
// ours.
const WIN_DEF* file_dialog() {
    static const WIN_DEF defs[] = {
            [] {
                WIN_DEF d{};
                d.wtype = WD_MODAL;
                d.rct = RCT{60, 80, 320, 510};
                d.text = const_cast<char*>("File");
                return d;
            }(),
            control(WC_TEXT, RCT{8, 10, 24, 160}, "File Name:", 2),
            control(WC_EDIT, RCT{26, 10, 50, 160}, "", 1),
            control(WC_LBOX, RCT{54, 10, 190, 160}, "", 4),
            control(WC_TEXT, RCT{8, 172, 24, 322}, "Directories:", 3),
            control(WC_LBOX, RCT{26, 172, 92, 322}, "", 6),
            control(WC_LBOX, RCT{96, 172, 190, 322}, "", 5),
            control(WC_TEXT, RCT{198, 10, 214, 160}, "List Files of Type:", 10),
            control(WC_LISTBUTTON, RCT{216, 10, 240, 160}, "", 9),
            control(WC_TEXT, RCT{198, 172, 214, 322}, "Drives:", 11),
            control(WC_LISTBUTTON, RCT{216, 172, 240, 322}, "", 12),
            control(WC_PUSHBUTTON, RCT{26, 336, 50, 420}, "OK", 7, CTL_FLAG_DEFAULT),
            control(WC_PUSHBUTTON, RCT{58, 336, 82, 420}, "Cancel", 8),
            [] {
                WIN_DEF end{};
                end.wtype = W_NONE;
                return end;
            }(),
    };
    return defs;
}

}  // namespace

const WIN_DEF* dialog_resource(int16_t res) {
    constexpr int16_t kFileDialog = 28103;
    return res == kFileDialog ? file_dialog() : nullptr;
}

}  // namespace dsp
