// The manager's game screen: the window on which a user manages one side of
// a game while the other user manages the other side on his own screen.
// Each copy of the interface has one, held by its game document. The two
// screens never talk over the network: each reaches the other through the
// application, the document and the peer document and calls the other's
// virtual operations directly, so every operation one screen calls on the
// other is virtual.
//
// The screen holds the ballpark picture with text boxes laid over it and,
// around it, movable info boxes: scoreboard, odds, due-up, statistics,
// toolbar, dice and cards, play-by-play and the player list panel. Where
// they stand, and what is shown, comes from the park's layout record.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/xvt/xvt.h"
#include "ui/game/game_screen_peer.h"
#include "ui/game/park_layout.h"
#include "ui/kit/tab_window.h"

class PWR_CCircle;
class PWR_CLine;
class PWR_CMenuBar;
class PWR_CPicture;
class PWR_CRectangle;
class PWR_CText;
class PWR_NCheckBox;
class PWR_NScrollText;
class PWR_CWireFrame;
class RWBTreeOnDisk;
class RWFileManager;
class UClickImageView;
class UImageButton;
class UInfoBox;
class UListBox;
class UText;
class USplitView;
class UGameScreen;
struct EngineFlight;
struct newplayer;

// The game directory record of the screen: the directory, the file type,
// then the save-game name.
struct UGameScreenDirectory {
    FILE_SPEC spec;
};

class UGameScreen : public UTabWindow, public UGameScreenPeer {
    PWR_DECLARE_TYPE();
    // The handlers of the screen's command table.
    friend struct ScreenCommands;

    // Info box indexes (also the boxes' view ids).
    enum Box : int {
        kPictureBox = 0,
        kScoreBox = 1,
        kOddsBox = 2,
        kDueUpBox = 3,
        kStatsBox = 4,
        kToolbarBox = 5,
        kPlayByPlayBox = 6,
        kDiceBox = 7,
        kListBox = 10,
    };
    static constexpr int32_t kLevel = 1202;
    // The play-by-play box's text limit, in characters.
    static constexpr int kPlayByPlayLimit = 32000;
    // Busy: wait cursor and this event mask; free: arrow and every event.
    static constexpr EVENT_MASK kBusyMask = 0xff83f;

    UGameScreen(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long attributes,
                int16_t type, int16_t menubar_rid);
    ~UGameScreen() override;

    // ---- the framework's operations the screen overrides
    void DoCommand(long command, void* data = nullptr) override;
    void Close() override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoKey(const PWR_CKey& key) override;

    // ---- the screen's own (the other copy calls them)
    PWR_CWindow* ScreenWindow() override { return this; }
    PWR_CMenuBar* ScreenMenuBar() override { return GetMenuBar(); }
    void RefreshMenus(PWR_CMenuBar* menubar, int16_t fromPeer) override;
    void AddPlayByPlay(char* line, int flag) override;
    // The ball's flight to this screen's display (the engine's values, the
    // count and field record beside them, then the field picture's frame);
    // a screen of this copy's own shows it itself (FlyBall).
    void AnimatePlay(const EngineFlight* flight) override;
    // The flight drawn over this screen's field picture, at the pace of the
    // league's base delay of the ball animation.
    void FlyBall(const EngineFlight& flight);
    void ShowDie(int which, int value) override;
    void ShowSplit(int value) override;
    // The box score window: flag 0 the end-of-game mode, run until it
    // closes (the run's result); any other flag the viewing mode, shown
    // without waiting.
    short OpenBoxScore(short flag) override;
    void CloseBoxScore() override;
    void BeginBusy() override;
    void EndBusy() override;
    int16_t IsReady() override;
    void Rebuild(int mode) override;
    void CreateTextBoxes() override;
    PWR_CPoint ScalePoint(int32_t x, int32_t y) override;
    PWR_CRect PlaceInfoBox(int index, PWR_CPoint origin, PWR_CPoint size) override;
    void EnableCommand(PWR_CMenuBar* menubar, MENU_TAG id, int button, int16_t enable) override;
    int16_t AfterPlay() override;
    void UpdateScoreboard() override;
    void DrawField(int flag) override;
    void DrawMatchup(int flag) override;
    void LoadParkLayout() override;
    // The layout record changed in memory (a box moved or resized, a colour
    // or the ballpark preferences accepted): it is written to the park
    // layout file under the park's key.
    void LayoutChanged() override;
    void ShowCards() override;
    // The player list panel; each copy fills its own list, the peer's first.
    void DoListCommand(long command, int16_t fromPeer) override;
    // The player notebook of the selected row of the player list.
    void OpenPlayerNotebook();
    // A line shown in the play-by-play box, kept for the next rebuild;
    // ForgetPlayByPlay empties the box and the record.
    void KeepPlayByPlay(const std::string& line);
    void ForgetPlayByPlay();
    // A play-by-play line shown on this screen only: the other screen
    // writes the play-by-play file.
    void ShowPlayByPlay(const char* line, int flag) override;
    // A play has ended: the next play-by-play line opens with a separator.
    void MarkNewPlay() override;
    const char* PlayByPlayLine(int index) override;

    // ---- not virtual: only this copy calls them
    // Both screens busy (this one first).
    void BeginBusyBoth();
    // Frees the screen of the manager who must act, when both are ready.
    void EnableTurn();
    // The last step of construction.
    void FinishSetup();
    // The end of the game, from the between-plays step: 0 once the game is
    // closed with both screens; -1 when the last play was taken back.
    int16_t EndOfGame();
    // A lineup change as one undo operation of this copy's user: begun
    // before the change reaches the game, ended once it has; forgotten when
    // anything else changes the game (peerToo: on the other copy as well);
    // read back on undo and redo.
    void BeginLineupUndo();
    void EndLineupUndo();
    void ForgetLineupUndo(bool peerToo);
    void ReadLineupUndo();

    // The opponent's screen, through the documents or through the
    // applications (null when either link is missing).
    UGameScreenPeer* PeerScreenByDocument() const;
    UGameScreenPeer* PeerScreenByApplication() const;

    // ---- fields
    PWR_CWindow* lineupWindow = nullptr;
    PWR_CPicture* parkPicture = nullptr;
    int32_t parkNumber = -1;
    UText* fieldLabels[15] = {};
    UText* lineScore[2] = {};
    UText* outOfTownLabels[15][2] = {};
    PWR_CCircle* battingMarks[2] = {};
    UText* outsText = nullptr;
    UText* dueUpNames[9] = {};
    UText* dueUpNumbers[9] = {};
    UText* statLines[6] = {};
    UImageButton* toolbarButtons[11] = {};
    UInfoBox* oddsBox = nullptr;
    UInfoBox* statsBox = nullptr;
    PWR_CRectangle* oddsGraph = nullptr;
    UInfoBox* diceBox = nullptr;
    UInfoBox* listPanel = nullptr;
    UText* oddsLines[3] = {};
    UListBox* playerList = nullptr;
    PWR_NCheckBox* clutchCheck = nullptr;
    // The width of a digit of the field's font on the screen: the pitcher's
    // side column is 14 of them wide, whatever the picture's scale.
    int32_t columnDigit = 0;
    int32_t outOfTownCount = 0;
    UGameScreenDirectory gameDirectory{};
    char saveName[SZ_FNAME + 1] = {};
    char pictureName[10] = {};
    ParkLayout layout{};
    // The park layout file and its index, open only while the screen
    // reads or writes a record.
    RWFileManager* layoutFile = nullptr;
    RWBTreeOnDisk* layoutIndex = nullptr;
    PWR_CWindow* boxScoreWindow = nullptr;
    int16_t ready = 0;
    int16_t reopenLayout = 1;
    // The play-by-play lines this screen has shown, newest last, within the
    // box's text limit: a rebuild makes the box anew and puts them back.
    std::deque<std::string> shownPlayByPlay;
    size_t shownPlayByPlayChars = 0;

    // The boxes by index (the picture, info boxes, play-by-play), by which
    // a moved box is found again; and their rubber-band frames.
    PWR_CView* boxViews[park_layout::kBoxes] = {};
    std::vector<PWR_CWireFrame*> wireFrames;

protected:
    // Whether a screen made with these attributes is never shown.
    static bool neverShown(long attributes);
    // The screen's whole build (Rebuild's steps), and its parts.
    bool FindBallpark();
    void BuildPicture(bool keep);
    void BuildScoreboard(const PWR_CRect& R, int W, int H);
    void BuildDueUp(const PWR_CRect& R, int W, int H);
    void BuildStats(const PWR_CRect& R, int W, int H);
    void BuildToolbar(const PWR_CRect& R);
    void BuildDice(const PWR_CRect& R, int W, int H);
    void BuildOdds(const PWR_CRect& R, int W, int H);
    void BuildListPanel(const PWR_CRect& R, int W, int H);
    void BuildPlayByPlay(const PWR_CRect& R);
    // After a rebuild of a screen in play: its boxes filled from the game
    // as it stands (the build makes them empty).
    void ShowGameAgain();
    // A new info box of index at its place, dragging on.
    UInfoBox* MakeBox(int index, PWR_CPoint origin, PWR_CPoint size);
    void MakeDraggable(PWR_CView* view, bool sizing);
    void ClearWidgets(bool keepPicture);
    // Rebuilds this screen with mode, then the opponent's with peerMode,
    // this copy's input blocked meanwhile.
    void RebuildBoth(int mode, int peerMode);
    // Whether side may act on command now (the turn, the menu's mirror).
    bool MayRun(MENU_TAG command);
    void TellOpponent(const char* text);
    // Opens the park layout file into layoutFile and layoutIndex.
    bool OpenLayoutFile();
};

// The screen's module state (one set per copy of the interface).
extern int16_t menuCommandBusy, commandBusy, keyBusy, playRunning, quickInning, startedByRoll, playsHandled;
extern int32_t cardCacheKey, autoHoldPending;
extern PWR_NScrollText* playByPlayView;
// Set after every play; the next play-by-play line opens with a separator.
extern int16_t newPlayPending;
// The text under the dice (shown in bestColumnText).
extern char diceMessage[256];
extern PWR_CPicture* fieldPicture;
extern UClickImageView* dieViews[3];
extern USplitView* splitView;
extern UText* bestColumnText;
extern UText* cardCells[66];
// The normal text and background colour of each card cell (the dice
// display's highlight gives them back).
extern COLOR cardCellForeColors[66];
extern COLOR cardCellBackColors[66];
extern int32_t cardHighlight[3];
extern UText* cardTitles[6];
extern UText* cardHeadings[6];
extern PWR_CLine* cardRule;

// The file names of the ballpark's location file and picture, in the
// order they are tried (day or night first, then day, then the park's
// plain file, then ballpark 000's): try 0 to 4. The picture name is also
// the key of the park's layout record.
struct BallparkTry {
    char location[16];  // "bp012n.loc"
    char picture[16];   // "bp012n.bmp"
    char key[10];       // "bp012n"
};
BallparkTry ballparktry(int tryIndex, int park, bool night);

// The player list of this copy: the card number on a row (-1 for the
// heading or a row past the list) and the side shown.
int listrowcard(int row);
int listsideshown();
// Appends to the host's msg the balance of the first player (of side)
// against the second (of the other side), four characters wide.
void appendmatchupbalance(int side, int firstCard, int secondCard);
// The text of one cell of a card (side 0: against left-handers) into the
// host's msg, eleven characters; the cell's result type. A null card gives
// blanks.
int formatcardcell(const newplayer* card, int side, int column, int row);
// The side whose turns this copy's game screen shows: its own, the host
// user's when there is no application (a screen under test).
int turnside();
// A league locked by its commissioner for Internet play: manual entry,
// dice and splits are not allowed in its games.
bool leaguelocked();

// A play-by-play line as the screens show it: blanks around its line ends
// and empty lines dropped, leading and trailing blanks and newlines cut.
std::string cleanplaybyplay(const char* line);
// The play-by-play print file's name: "PBP" and the league statistics'
// total for a league game, else "PBP" and the league's name; ".prt".
std::string playbyplayfilename();
