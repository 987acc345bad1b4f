// The trade window "Tradevane": the user puts up to three players of his
// club ("Your Team") and three of the computer's club ("Computer's Team")
// into trade slots by dragging them from each club's list, or asks the
// computer for ideas, and proposes the deal. An accepted deal the user
// confirms moves the players between the two clubs under one undo
// operation. The slots are the host's table `tvane`.
#pragma once

#include <cstdint>

#include "ui/kit/drag_window.h"

class PWR_CDragSource;
class UCardTextBox;
class UListBox;
class UListButton;
class UPlayerList;
class URectDragSink;
class UTeamList;
class UText;

class UTradeWindow : public UDragTabModalWindow {
public:
    enum : long {
        kPropose = 1,
        kCancel = 2,
        kIdeas = 6000,
        kClear = 6001,
        kListClick = 6002,  // + 3 * side
        kListDrag = 6004,   // + 3 * side
        kTeamChosen = 6010, // + side
        kSlotDrop = 6020,   // + slot
        kSlotClick = 6030,  // + slot
        kSlotDouble = 6040, // + slot
        kSlotEnter = 4032,
        kSlotLeave = 4033,
    };
    static constexpr int kSlots = 6;

    explicit UTradeWindow(PWR_CDocument* document);
    ~UTradeWindow() override;

    // Runs the window until it closes; 1 when a trade was made.
    virtual int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}

    // The shown text of slot k (" None" when empty).
    virtual const char* SlotText(int slot) const;

    // 1 after a completed trade (shared by every trade window).
    static int32_t result;
    int proposals = 0;

private:
    void Propose();
    void Consummate();
    void LoadSide(int side);
    void ShowPlayer(int side, int row);
    void ShowCard(int side, int index, char kind);
    void SetSlot(int slot, uint32_t key);
    void Drop(int slot, const void* data);
    void OpenExperience(int slot);
    void Outline(const void* data);

    UTeamList* teams = nullptr;
    UPlayerList* players[2] = {};
    UListButton* chooser[2] = {};
    UListBox* lists[2] = {};
    PWR_CDragSource* sources[2] = {};
    UText* slots[kSlots] = {};
    URectDragSink* sinks[kSlots] = {};
    char slotText[kSlots][48] = {};
    UCardTextBox* card = nullptr;
};
