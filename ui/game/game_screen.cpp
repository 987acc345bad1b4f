#include "ui/game/game_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/application.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/mouse.h"
#include "platform/pwr/native.h"
#include "platform/win/win.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/box_score_window.h"
#include "ui/game/click_image_view.h"
#include "ui/game/game_document.h"
#include "ui/game/game_packets.h"
#include "ui/game/info_box.h"
#include "ui/game/split_view.h"
#include "ui/game/game_turn.h"
#include "ui/game/screen_commands.h"
#include "ui/kit/bapp.h"
#include "ui/kit/colours.h"
#include "ui/kit/help_links.h"
#include "ui/kit/text.h"
#include "ui/kit/image_button.h"
#include "ui/kit/layout.h"
#include "ui/resources/help_topics.h"
#include "ui/resources/menus.h"

PWR_DEFINE_TYPE(UGameScreen, &UTabWindow::TypeInfo())

// ---- module state: one set per copy of the interface
int16_t menuCommandBusy = 0, commandBusy = 0, keyBusy = 0, playRunning = 0, quickInning = 0, startedByRoll = 0,
        playsHandled = 0;
int32_t cardCacheKey = -1, autoHoldPending = 0;
PWR_NScrollText* playByPlayView = nullptr;
PWR_CPicture* fieldPicture = nullptr;
UClickImageView* dieViews[3] = {};
USplitView* splitView = nullptr;
UText* bestColumnText = nullptr;
UText* cardCells[66] = {};
int32_t cardHighlight[3] = {-1, -1, -1};
UText* cardTitles[6] = {};
UText* cardHeadings[6] = {};
PWR_CLine* cardRule = nullptr;

namespace {

constexpr int16_t kWaitCursor = 4, kArrowCursor = 0;
constexpr size_t kSaveGames = opts::kLeagueGame;  // games are league games, saved

void setbusy(PWR_CWindow* w, bool busy) {
    if (!w->IsAlive()) return;
    xvt_win_set_cursor(w->GetXVTWindow(), busy ? kWaitCursor : kArrowCursor);
    xvt_win_set_event_mask(w->GetXVTWindow(), busy ? UGameScreen::kBusyMask : EVENT_MASK(-1));
    w->SetEventMask(busy ? UGameScreen::kBusyMask : EVENT_MASK(-1));
}

}  // namespace

// A screen made invisible while the display is off (autoplay's) is never
// shown: it is made without a window on the screen.
bool UGameScreen::neverShown(long attributes) { return (attributes & WSF_INVISIBLE) && displayon == 0; }

int turnside() { return currentside() == REMOTE_SIDE ? REMOTE_SIDE : HOST_SIDE; }

bool leaguelocked() { return leaguelockedas(leagueinfo, currentleague); }

BallparkTry ballparktry(int tryIndex, int park, bool night) {
    BallparkTry t{};
    char c = night ? 'n' : 'd';
    int n = tryIndex >= 3 ? 0 : park;
    switch (tryIndex) {
        case 0:
        case 3:
            std::snprintf(t.key, sizeof t.key, "bp%03d%c", n % 1000, c);
            std::snprintf(t.picture, sizeof t.picture, "%s.bmp", t.key);
            break;
        case 1:
            std::snprintf(t.key, sizeof t.key, "bp%03dd", n % 1000);
            std::snprintf(t.picture, sizeof t.picture, "%s.bmp", t.key);
            break;
        default:  // the park's plain file: its key gets a "d"
            std::snprintf(t.picture, sizeof t.picture, "bp%03d.bmp", n % 1000);
            std::snprintf(t.key, sizeof t.key, "bp%03dd", n % 1000);
            break;
    }
    std::snprintf(t.location, sizeof t.location, "%.*s.loc", int(std::strlen(t.picture) - 4), t.picture);
    return t;
}

UGameScreen::UGameScreen(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title,
                         long attributes, int16_t type, int16_t menubar_rid)
    : UTabWindow(document, frame, title, attributes, type, menubar_rid, !neverShown(attributes)) {
    // The display's hooks are asked for their level only where the screen
    // is shown.
    if (IsAlive()) sendlevelpacket(kLevel);
    ready = 0;
    boxScoreWindow = nullptr;
    lineupWindow = nullptr;

    std::snprintf(gameDirectory.spec.dir.path, sizeof gameDirectory.spec.dir.path, "%s", GameDirectory.path);
    if (option.byte(kSaveGames)) std::snprintf(saveName, sizeof saveName, "%s.sav", currentleague);
    else saveName[0] = 0;
    std::snprintf(gameDirectory.spec.name, sizeof gameDirectory.spec.name, "%s", saveName);

    layoutFile = nullptr;
    layoutIndex = nullptr;
    playsHandled = 0;
    std::fill(std::begin(cardCellForeColors), std::end(cardCellForeColors), COLOR(0));
    std::fill(std::begin(cardCellBackColors), std::end(cardCellBackColors), COLOR(0));
    cardCacheKey = -1;
    quickInning = 0;
    reopenLayout = 1;
    // Autoplay's screen keeps both sides with the computer, as its run set
    // them; the league's own choice of managers is for games on screen.
    const uint8_t managers[2] = {option.b[opts::kHomeHuman], option.b[opts::kVisitorHuman]};
    CopyOptionsFromLeague(autogame == 0 ? 1 : 0);
    if (!HasScreenWindow()) {
        option.b[opts::kHomeHuman] = managers[0];
        option.b[opts::kVisitorHuman] = managers[1];
    }

    PWR_CEnvironment env = GetEnvironment();
    COLOR back = option.byte(opts::kOldStyle) ? kGrey : kDarkGrey;
    env.SetColor(PWR_CEnvironment::BRUSH, back);
    env.SetColor(PWR_CEnvironment::BACK, back);
    env.SetColor(PWR_CEnvironment::PEN, kWhite);
    SetEnvironment(env);

    // A screen that opens after the other user's has shown the game's first
    // lines (the heading is written while only the first screen stands)
    // begins with them: both boxes tell the same game.
    if (shownPlayByPlay.empty())
        if (UGameScreenPeer* peer = PeerScreenByDocument(); peer && peer != this)
            for (int i = 0; const char* line = peer->PlayByPlayLine(i); ++i) KeepPlayByPlay(line);

    parkPicture = nullptr;
    if (displayon) {
        Rebuild(0);
        playsound(1, 0);
    } else {
        ClearWidgets(false);
    }
    SetEventMask(EVENT_MASK(-1));
    if (IsAlive()) xvt_win_set_event_mask(GetXVTWindow(), EVENT_MASK(-1));
    FinishSetup();
}

void UGameScreen::FinishSetup() {
    // The help key over the screen and over the play items.
    linkhelp(this, 322, kGameScreenMenuHelp);
    noautohold = 0;
    nocount = 0;
    soundoff = 1;
    autoHoldPending = 1;
    for (int t = 0; t < 2; ++t) {
        for (int j = 0; j < kBatters; ++j) {
            newplayer& card = newbatter[t][j];
            card.b[card::kGameRating] = 0;
            if (!option.byte(kSaveGames)) continue;
            int n = std::min<int>(playerstats[t].count(), 75);
            for (int k = 0; k < n; ++k) {
                if (statcardno[t][k] != card.code()) continue;
                card.b[card::kGameRating] = playerstats[t].entry(k)->b[playerst::at::totalChances];
                break;
            }
        }
    }
    if (!AfterPlay()) return;
    DrawField(0);
    DrawMatchup(0);
    if (displayon) {
        // The anthem before the first pitch, with the music on and the
        // sounds loaded: the screen is drawn first so that it plays over it.
        const bool firstPitch = inning == 1 && outs == 0 && offense == 1 && batterup[1] == 0;
        if (option.byte(opts::kMusic) > 2 && soundblaster && firstPitch) {
            if (IsAlive()) xvt_dwin_update(GetXVTWindow());
            playsound(3, ballpark.b[park::kAnthem] == 1 ? 1 : 0);
        }
        if (option.byte(opts::kCrowd) == 2) playsound(2, 11);
    }
    ready = 1;
    reopenLayout = 1;
}

UGameScreen::~UGameScreen() {
    playByPlayView = nullptr;
    std::fill(std::begin(dieViews), std::end(dieViews), nullptr);
    splitView = nullptr;
    bestColumnText = nullptr;
    fieldPicture = nullptr;
    duringgame = 0;
    if (HasScreenWindow()) {
        playsound(5, 0);
        playsound(0, 0);
    }
    for (PWR_CWireFrame* f : wireFrames) delete f;
    wireFrames.clear();
    closeparklayoutfile(layoutFile, layoutIndex);
}

// ---------------------------------------------------------------- peers

UGameScreenPeer* UGameScreen::PeerScreenByDocument() const {
    UGameDocument* d = gamedocument(currentapplication());
    UGameDocumentPeer* p = d ? d->peerDocument : nullptr;
    return p ? p->ManagerScreen() : nullptr;
}

UGameScreenPeer* UGameScreen::PeerScreenByApplication() const {
    BApp* a = currentapplication();
    UGameDocumentPeer* d = peergamedocument(a);
    return d ? d->ManagerScreen() : nullptr;
}

void UGameScreen::Close() { UTabWindow::Close(); }

// ---------------------------------------------------------------- busy, ready, turn

void UGameScreen::BeginBusy() { setbusy(this, true); }
void UGameScreen::EndBusy() { setbusy(this, false); }
int16_t UGameScreen::IsReady() { return ready; }

void UGameScreen::BeginBusyBoth() {
    setbusy(this, true);
    if (UGameScreenPeer* peer = PeerScreenByDocument()) peer->BeginBusy();
}

void UGameScreen::EnableTurn() {
    UGameScreenPeer* peer = PeerScreenByDocument();
    if (!ready || !peer || !peer->IsReady()) return;
    int s = turnside(), o = otherside(s);
    auto acts = [](int side) {
        return (side == defense && defenseReady == 0) || (side == offense && defenseReady != 0);
    };
    if (acts(s)) EndBusy();
    if (acts(o)) peer->EndBusy();
}

void UGameScreen::EnableCommand(PWR_CMenuBar* menubar, MENU_TAG id, int button, int16_t enable) {
    if (menubar) menubar->SetEnabled(id, enable != 0);
    if (button < 0 || button > 10) return;
    UImageButton* b = toolbarButtons[button];
    if (!b) return;
    if (enable && !b->IsEnabled()) b->Enable();
    else if (!enable && b->IsEnabled()) b->Disable();
}

void UGameScreen::RefreshMenus(PWR_CMenuBar* menubar, int16_t fromPeer) {
    if (!fromPeer) {
        if (UGameScreenPeer* peer = PeerScreenByApplication()) peer->RefreshMenus(peer->ScreenMenuBar(), 1);
    }
    int s = turnside();
    GameTurn t = gameturn(s);
    UpdateMenus();

    // A league its commissioner locked plays with the board's dice and
    // splits and without manual entry.
    if (menubar && t.fields && leaguelocked())
        for (size_t b : {size_t(opts::kEntryMode), size_t(opts::kDice), size_t(opts::kSplits)})
            if (option.b[b] == 0) option.b[b] = 1;

    // Every row of the command table: its item and button from its rule,
    // its title where it changes.
    const ScreenCommandTable& table = screencommands();
    ScreenContext context{this};
    for (const ScreenCommandRow& row : table.Rows()) {
        CommandState state = table.State(row, context, s);
        if (state != CommandState::Keep) {
            if (row.button >= 0) EnableCommand(menubar, row.tag, row.button, state == CommandState::On);
            else if (menubar) menubar->SetEnabled(row.tag, state == CommandState::On);
        }
        if (row.title && menubar)
            if (const char* title = row.title(context, s)) menubar->SetTitle(row.tag, title);
    }
    if (layout.option(park_layout::kListRows) && listPanel) {
        if (t.myTurn) listPanel->Enable();
        else listPanel->Disable();
    }
    if (menubar) menubar->DoUpdate();
}

// ---------------------------------------------------------------- placing

PWR_CPoint UGameScreen::ScalePoint(int32_t x, int32_t y) {
    const float fx = 0.0015625f, fy = 0.0022624435f;
    return PWR_CPoint(float(x) * float(layout.fieldWidth()) * fx, float(y) * float(layout.fieldHeight()) * fy);
}

PWR_CRect UGameScreen::PlaceInfoBox(int index, PWR_CPoint origin, PWR_CPoint size) {
    if (index < 0 || index >= park_layout::kBoxes) return PWR_CRect(origin.x, origin.y, origin.x + size.x, origin.y + size.y);
    if (layout.isPlaced(index)) origin = PWR_CPoint(layout.originX(index), layout.originY(index));
    PWR_CRect R = GetFrame();
    R = PWR_CRect(0, 0, R.Width(), R.Height());
    if (origin.x + size.x > R.Right()) origin.x = R.Right() - size.x;
    if (origin.y + size.y > R.Bottom()) origin.y = R.Bottom() - size.y;
    if (origin.x < 0) origin.x = 0;
    if (origin.y < 0) origin.y = 0;
    if (index != 0) {
        size.x = std::min(size.x, R.Right());
        size.y = std::min(size.y, R.Bottom());
    } else if (size.y > R.Bottom()) {
        origin.y = R.Bottom() - size.y;
    }
    layout.setOrigin(index, int16_t(std::trunc(origin.x)), int16_t(std::trunc(origin.y)));
    return PWR_CRect(origin.x, origin.y, origin.x + size.x, origin.y + size.y);
}

// ---------------------------------------------------------------- the layout file

// Both copies of the interface use the one park layout file, each with a
// keyed-file library of its own, which would take the other's open file for
// another program's: the screen holds the file only while it reads or
// writes it, so that it is never open twice.
bool UGameScreen::OpenLayoutFile() {
    SelectDirectory(&DataDirectory);
    return openparklayoutfile(std::filesystem::path(DataDirectory.path) / park_layout::kFileName, layoutFile,
                              layoutIndex);
}

void UGameScreen::LoadParkLayout() {
    OpenLayoutFile();
    reopenLayout = 0;
    loadparklayout(layoutFile, layoutIndex, pictureName, layout);
    closeparklayoutfile(layoutFile, layoutIndex);
}

void UGameScreen::LayoutChanged() {
    if (!pictureName[0]) return;
    OpenLayoutFile();
    storeparklayout(layoutFile, layoutIndex, pictureName, layout);
    closeparklayoutfile(layoutFile, layoutIndex);
}

// ---------------------------------------------------------------- keys and mouse

void UGameScreen::DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) {
    rollTillMouseUp = 0;
    PWR_CSubview::DoMouseUp(p, button, shift, control);
    // The ballpark picture's rubber band never stays behind a release.
    PWR_CDocument* doc = GetDocument();
    if (!doc || !parkPicture) return;
    const std::vector<PWR_CWindow*>& windows = doc->GetWindows();
    if (std::find(windows.begin(), windows.end(), this) == windows.end()) return;
    for (PWR_CWireFrame* frame : wireFrames)
        if (frame->GetOwner() == parkPicture) frame->DoDeselect(this);
}

void UGameScreen::DoKey(const PWR_CKey& key) {
    if (keyBusy) return;
    struct Shortcut {
        const char* keys;
        MENU_TAG must;
        MENU_TAG also;  // 0: none
        MENU_TAG runs;
        bool asCommand;
    };
    static const Shortcut kShortcuts[] = {
        {"\n\rGgSs", SCREEN_PLAY, 0, SCREEN_PLAY, false},
        {"1", SCREEN_STEAL, 0, SCREEN_STEAL, false},
        {"2", SCREEN_HIT_AND_RUN, 0, SCREEN_HIT_AND_RUN, false},
        {"3", SCREEN_BUNT, 0, SCREEN_BUNT, false},
        {"4", SCREEN_SQUEEZE, 0, SCREEN_SQUEEZE, false},
        {"9", SCREEN_VISITOR_LINEUP, SCREEN_HOME_LINEUP, SCREEN_QUICK_SUBSTITUTE, false},
        {"Bb", SCREEN_HOLD_RUNNER, 0, SCREEN_HOLD_RUNNER, false},
        {"Cc", SCREEN_NOTEBOOK, 0, SCREEN_NOTEBOOK, false},
        {"DdPp", SCREEN_HOLD_RUNNER, 0, SCREEN_SET_DEFENSE, false},
        {"Hh", SCREEN_HOME_LINEUP, 0, SCREEN_HOME_LINEUP, true},
        {"Ii", SCREEN_WALK, 0, SCREEN_WALK, false},
        {"QqUu", SCREEN_QUICK_INNING, 0, SCREEN_QUICK_INNING, false},
        {"Vv", SCREEN_VISITOR_LINEUP, 0, SCREEN_VISITOR_LINEUP, true},
    };
    int c = key.GetCharacter();
    const Shortcut* found = nullptr;
    if (!key.IsControl() && c > 0 && c < 128) {
        for (const Shortcut& s : kShortcuts)
            if (std::strchr(s.keys, c)) found = &s;
    }
    if (!found) {
        keyBusy = 1;
        UTabWindow::DoKey(key);
        keyBusy = 0;
        return;
    }
    PWR_CMenuBar* bar = GetMenuBar();
    bool on = bar && (bar->IsEnabled(found->must) || (found->also && bar->IsEnabled(found->also)));
    if (!on) return;
    if (found->asCommand) DoCommand(found->runs, nullptr);
    else DoMenuCommand(found->runs, false, false);
}

// ---------------------------------------------------------------- the game's displays

short UGameScreen::OpenBoxScore(short flag) {
    auto* window = new UBoxScoreWindow(GetDocument(), flag == 0 ? 1 : 0);
    boxScoreWindow = window;
    return window->Run(flag);
}

void UGameScreen::CloseBoxScore() {
    // A window that closed itself is gone from the document's list.
    PWR_CDocument* doc = GetDocument();
    if (boxScoreWindow && doc) {
        const std::vector<PWR_CWindow*> windows = doc->GetWindows();
        if (std::find(windows.begin(), windows.end(), boxScoreWindow) != windows.end()) boxScoreWindow->Close();
    }
    boxScoreWindow = nullptr;
}

// ---------------------------------------------------------------- autoplay's screen

namespace {

PWR_CWindow* makeautogame(UDocumentBase* document, const PWR_CRect& frame) {
    return new UGameScreen(document, frame, "Autogame", WSF_NO_MENUBAR | WSF_INVISIBLE | WSF_DECORATED, W_DOC, 0);
}

// The play command plays the whole game when the display is off. Nobody
// takes a play back on this screen: its game is played and recorded, or
// dropped, inside that one call, so its plays keep nothing to go back to.
void startautogame(PWR_CWindow* window) {
    const int kept = keeptakebacks(0);
    static_cast<UGameScreen*>(window)->DoMenuCommand(SCREEN_PLAY, false, false);
    keeptakebacks(kept);
}

const bool registeredAutoGame = registerdocumentwindow(DocumentWindow::AutoGame, makeautogame, startautogame);

}  // namespace
