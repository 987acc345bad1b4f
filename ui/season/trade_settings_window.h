// "Auto Tradevane": for every club whether the computer may trade it, by
// telephone (each proposal put to the user) or not at all, the trade
// deadline and how often trades happen. Autoplay opens it before its first
// day when automatic trades are on; the settings block is its only output.
#pragma once

#include <memory>

#include "ui/kit/dialog_table.h"
#include "ui/kit/tab_window.h"
#include "ui/season/trade_settings.h"

class UListBox;

class UTradeSettingsWindow : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    explicit UTradeSettingsWindow(PWR_CDocument* document);
    ~UTradeSettingsWindow() override;

    // The settings chosen on OK (the caller owns them), null on Cancel.
    TradeSettings* Run();
    void DoCommand(long command, void* data = nullptr) override;

    // The text of a row showing club slot t.
    std::string RowText(int t) const;
    void FillRows();

    std::unique_ptr<TradeSettings> itsSettings;
    UListBox* itsList = nullptr;
    DialogViews itsViews;
    // Where Run finds the block OK handed over (the window is gone then).
    std::shared_ptr<TradeSettings*> itsResult;
};
