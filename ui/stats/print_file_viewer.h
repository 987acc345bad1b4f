// The print-file viewer ("Stats"): the "*.PRT" files of one folder in a
// drop-down list, the chosen one shown in a report box with the colour
// code a line may begin with.
#pragma once

#include <string>
#include <vector>

#include "host/globals.h"
#include "ui/kit/tab_window.h"

class UListButton;
class UReportBox;

class UPrintFileViewer : public UTabWindow {
    PWR_DECLARE_TYPE();

    // Lines are read this many characters at a time.
    static constexpr int kLinePiece = 1500;

    // name: the file to show first (any case), or null.
    UPrintFileViewer(PWR_CDocument* parent, s_dir directory, const char* name);
    ~UPrintFileViewer() override;

    short Start();
    void ShowFile();

    void DoCommand(long command, void* data) override;
    void DoMenuCommand(MENU_TAG tag, bool shift, bool control) override;
    void UpdateMenus() override;

    int selectedIndex = 0;
    s_dir directory{};
    std::vector<std::string> fileNames;
    UListButton* fileList = nullptr;
    UReportBox* reportBox = nullptr;
};
