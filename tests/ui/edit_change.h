// A display's edit control reports a change of its text, as after a
// person's typing or paste: the text and caret are the control's, then the
// control event goes to its window.
#pragma once

#include <string>

#include "platform/xvt/screen/screen.h"

inline bool post_edit_change(hs::Screen& s, WINDOW ctl, const std::string& text, int caret) {
    hs::Window* c = s.find(ctl);
    if (!c) return false;
    c->title = text;
    c->text_first = c->text_last = caret;
    EVENT ev{};
    ev.type = E_CONTROL;
    ev.v.ctl.id = c->ctl_id;
    ev.v.ctl.ci.win = ctl;
    ev.v.ctl.ci.type = c->type;
    ev.v.ctl.ci.v.edit.active = TRUE;
    s.post(c->parent, ev);
    return true;
}
