// The computer manager editor: the modal window in which the user sets how
// the computer manager runs one club. Five pages share one place (pitchers,
// starter schedule, batters, manager tendencies, baserunning); eighteen
// slots take players dragged from the page's list. Nothing reaches the
// host's records before Save, which writes them all and then the club's
// roster file; Cancel writes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/drag_window.h"

class PWR_CDragSource;
class PWR_NButton;
class UCardTextBox;
class UListBox;
class UListButton;
class UListDragSink;
class UPlayerList;
class URectDragSink;
class UText;

class UComputerManagerWindow : public UDragTabModalWindow {
public:
    static constexpr int kPages = 5;
    static constexpr int kSlots = 18;
    static constexpr int kGames = 250;

    // Commands of the window.
    enum : long {
        kSave = 1,
        kCancel = 2,
        kSuperTobrik = 2006,
        kClear = 2007,
        kSlotEnter = 4032,
        kSlotLeave = 4033,
        kCategory = 6001,
        kPitcherClick = 6002,
        kPitcherDouble = 6003,
        kPitcherDrag = 6004,
        kStarterClick = 6005,
        kStarterDouble = 6006,
        kStarterDrag = 6007,
        kBatterClick = 6008,
        kBatterDouble = 6009,
        kBatterDrag = 6010,
        kGameDrag = 6011,
        kPresetLineups = 6012,
        kGameDrop = 6019,
        kSlotDrop = 6020,  // to 6037, slot 0 to 17
    };

    UComputerManagerWindow(PWR_CDocument* document, const PWR_CStringRW& title, int side);
    ~UComputerManagerWindow() override;

    // Loads the settings, shows the first page and runs the modal loop;
    // 1 once the window has closed, 0 at once (nothing shown) when the
    // club's statistics cannot be read.
    int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}

    // Shows the page chosen in the category list.
    void ShowPage();
    // A slot's name box and drop target on page `page`.
    void AddSlot(int page, int slot, const PWR_CRect& rect);
    // The slot keeps the key; 1 when it names a player of the club.
    int16_t SetSlot(int slot, int key);
    // Game k's row into the host's msg; 1 when its starter is a minor leaguer.
    int16_t FormatScheduleRow(int k);
    // The game list's rows and blue marks again from the game table.
    void RefreshSchedule();

    // ---- state (read by the tests' scenes through the window)
    struct Slot {
        UText* box = nullptr;
        URectDragSink* sink = nullptr;
        uint8_t key = 0;
    };
    struct Game {
        int opponent = 0;
        int away = 0;
        int day = 0;
        uint8_t starter = 0;
    };
    int side;
    Slot slots[kSlots];
    Game games[kGames];
    int gameCount = 0;
    // Set while Cancel processes pending events: every command is ignored.
    static int16_t commandGuard;

private:
    void BuildPitchersPage(float x, float y);
    void BuildSchedulePage(float x, float y);
    void BuildBattersPage(float x, float y);
    void BuildTendenciesPage(float x, float y);
    void BuildBaserunningPage(float x, float y);
    UListBox* MakePlayerList(int page, const PWR_CRect& frame, long click, long dbl, long drag);
    void LoadSchedule();
    void Save();
    void Cancel();
    // The key of the player chosen in a list (0: nothing or "None").
    int ChosenKey(UListBox* list, bool pitchers);
    int ChosenIndex(UListBox* list, bool pitchers);
    void ShowCard(UListBox* list, bool pitchers);
    void OpenPlayerDialog(UListBox* list, bool pitchers);
    void StartDrag(long command);
    void DropOnSlot(int slot, const void* data);
    void DropOnGame(const void* data);
    void DrawSlotFrame(const void* data);
    bool IsMinor(int key) const;

    UPlayerList* pitcherPlayers = nullptr;
    UPlayerList* batterPlayers = nullptr;
    std::vector<std::string> pitcherRows, batterRows;
    std::vector<bool> pitcherBlue, batterBlue;
    UListButton* category = nullptr;
    UText* legend = nullptr;
    std::vector<PWR_CView*> pages[kPages];
    UListBox* pitcherList = nullptr;
    UListBox* starterList = nullptr;
    UListBox* batterList = nullptr;
    UListBox* gameList = nullptr;
    UListButton* roles[7] = {};
    UListButton* positions[4] = {};
    UListButton* tendencies[12] = {};
    UListButton* baserunning[30] = {};
    UCardTextBox* card = nullptr;
    PWR_CDragSource* pitcherSource = nullptr;
    PWR_CDragSource* batterSource = nullptr;
    PWR_CDragSource* starterSource = nullptr;
    PWR_CDragSource* gameSource = nullptr;
    UListDragSink* gameSink = nullptr;
    PWR_NButton* clearButton = nullptr;
    int shownPage = 0;
    // The widest line of the baserunning notes (the window's width).
    PWR_CView* widest = nullptr;
};
