// A fixture for kit widgets on the host copy's framework over a screen of
// the test's own: one kit window to put them in, the screen's view of
// controls, and the error texts the host shows to the host user.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/hooks.h"
#include "platform/pwr/document.h"
#include "platform/pwr/native.h"
#include "programs/dovovavo/binding/binding.h"
#include "tests/ui/edit_change.h"
#include "ui/kit/tab_window.h"

class KitWidgetHost : public ::testing::Test {
protected:
    struct Attached {
        Attached() { dvv::binding_attach(&screen); }
        hs::Screen screen{true};
    };

    void SetUp() override {
        hooks_ = HostMessageHooks{this, [](void* c, const char* t) { static_cast<KitWidgetHost*>(c)->errors.push_back(t); },
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        old_hooks_ = host_set_message_hooks(0, &hooks_);
        old_side_ = host_set_acting_side(0);
        window = new UTabWindow(&doc, PWR_CRect(10, 10, 610, 410), "Widgets", WSF_NONE, W_DOC, 0);
    }
    void TearDown() override {
        while (!doc.GetWindows().empty()) delete doc.GetWindows().back();
        EXPECT_EQ(dvv::binding_foreign_handles(), 0);
        PWR_CObjectRWC::GetG()->Reset();
        dvv::binding_attach(nullptr);
        host_set_message_hooks(0, old_hooks_);
        host_set_acting_side(old_side_);
    }

    // The screen's record of a native view's control.
    hs::Window* control(PWR_CNativeView* v) { return screen.find(dvv::binding_screen_window(v->GetXVTControl())); }
    WINDOW screen_ctl(PWR_CNativeView* v) { return dvv::binding_screen_window(v->GetXVTControl()); }

    // The control reports a change of its text (as after a paste).
    void edit_changed(PWR_CNativeView* v, const std::string& text, int caret) {
        ASSERT_TRUE(post_edit_change(screen, screen_ctl(v), text, caret));
        screen.dispatch();
    }

    Attached attached;
    hs::Screen& screen = attached.screen;
    PWR_CDocument doc{nullptr};
    UTabWindow* window = nullptr;
    std::vector<std::string> errors;

private:
    HostMessageHooks hooks_{};
    const HostMessageHooks* old_hooks_ = nullptr;
    int old_side_ = 0;
};
