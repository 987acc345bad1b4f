// The bullpen logic of one club's computer manager: fifteen named pitching
// orders of relievers and fifty bullpen lines, each naming the order to use
// for a range of scores and outs and the kinds of batter. The window edits
// copies; OK checks every line, then stores them and writes the roster.
#pragma once

#include <cstdint>
#include <string>

#include "ui/kit/drag_window.h"

class PWR_CDragSource;
class PWR_NButton;
class PWR_NCheckBox;
class UCardTextBox;
class UEdit;
class UListBox;
class UListButton;
class UListDragSink;
class URadioGroup;
class UText;

class UBullpenLogicWindow : public UDragTabModalWindow {
public:
    enum : long {
        kOk = 1,
        kCancel = 2,
        kOrderChosen = 2004,
        kOrderName = 6001,
        kDelete = 6002,
        kLineChosen = 6003,
        kReliefDrag = 6004,
        kLineDrag = 6005,
        kLineEdited = 6006,
        kReliefChosen = 6008,
        kReliefDrop = 6020,
        kLineDrop = 6030,
    };
    static constexpr int kOrders = 15, kOrderSize = 25, kNameSize = 21, kLines = 50, kLineSize = 7;

    UBullpenLogicWindow(PWR_CDocument* document, const PWR_CStringRW& title, int side);
    ~UBullpenLogicWindow() override;

    // Loads and cleans the copies, fills the controls and runs the window
    // without waiting.
    virtual int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}

    // The row text of line i.
    std::string LineText(int i) const;
    // The first line that fails its check, with its message; -1 when all pass.
    int CheckLines(std::string* message) const;

    int side;
    uint8_t orders[kOrders][kOrderSize] = {};
    char names[kOrders][kNameSize] = {};
    uint8_t lines[kLines][kLineSize] = {};
    int currentLine = 0;
    int currentOrder = -1;
    int relievers = 0;

private:
    void CleanOrders();
    void FillOrderList();
    void FillOrderIds();
    void FillLineList();
    void ShowLine();
    void StoreLine();
    void StoreName();
    void ShowEditor(bool editor);
    void DescribeReliever();
    void DeleteLine();
    void MoveReliever(const void* data);
    void MoveLine(const void* data);
    void Ok();

    URadioGroup* idGroup = nullptr;
    UEdit* nameField = nullptr;
    UEdit* numbers[4] = {};
    PWR_NCheckBox* batTypes[5] = {};
    UListButton* orderIds = nullptr;
    PWR_NCheckBox* force = nullptr;
    PWR_NButton* deleteButton = nullptr;
    UListBox* orderList = nullptr;
    UListBox* lineList = nullptr;
    UCardTextBox* card = nullptr;
    PWR_CView* editorViews[16] = {};
    int editorCount = 0;
    bool editorShown = false;
    PWR_CDragSource* orderSource = nullptr;
    PWR_CDragSource* lineSource = nullptr;
    UListDragSink* orderSink = nullptr;
    UListDragSink* lineSink = nullptr;
    bool storing = false;
};
