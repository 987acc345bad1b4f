// Multiplying the current league's card at-bats and innings by a factor
// from 0.1 to 10 (the host's adjustleague).
#pragma once

#include <memory>

#include "ui/kit/tab_window.h"

class UEdit;

class UMultiplyLeagueDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    UMultiplyLeagueDialog(PWR_CDocument* document, const char* title);
    ~UMultiplyLeagueDialog() override;

    // 1 when the league was multiplied.
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}

    // The factor a text gives: its leading decimal number, 0 for none.
    static float Factor(const char* text);

    UEdit* itsFactor = nullptr;
    std::shared_ptr<int> itsResult = std::make_shared<int>(0);
};
