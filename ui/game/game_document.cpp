#include "ui/game/game_document.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/window.h"
#include "platform/xvt/api/fsys-dialog.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/chat_window.h"
#include "ui/game/game_screen.h"
#include "ui/game/game_setup_window.h"
#include "ui/game/lineup_window.h"
#include "ui/kit/bapp.h"
#include "ui/kit/color_dialog.h"
#include "ui/kit/layout.h"
#include "ui/kit/settings_files.h"
#include "ui/kit/undo_manager.h"
#include "ui/league/manager_window.h"
#include "ui/league/option_dialogs.h"
#include "ui/resources/menus.h"
#include "ui/season/autoplay_window.h"
#include "ui/stats/leaders_fields_dialog.h"

UGameDocument* currentdocument = nullptr;

namespace {

constexpr long kOpenGameScreen = 10, kOpenAutoplay = 11, kNullCommand = 20003;
constexpr const char* kNotConnected = "The remote user has not yet connected, please try again.";
constexpr float kScreenBottomStrip = 23;
constexpr COLOR kLightGrey = 0x0AC0C0C0, kBlack = 0x07000000, kWhite = 0x0BFFFFFF;

// Set while this copy opens a game set-up: the peer's forwarding of the
// same command does not come back into a second one.
bool setupopening = false;

// The option byte that chooses each summary line, and the lines by value.
struct SummaryRule {
    size_t byte;
    std::initializer_list<const char*> lines;
};
const SummaryRule kSummaryBefore[] = {
    {2,
     {"Main Rules: Advanced", "Main Rules: Super Advanced", "Main Rules: Super Advanced With BK/WP/PB",
      "Main Rules: Maximum Level"}},
};
const SummaryRule kSummaryAfter[] = {
    {4, {"Stealing: Advanced", "Stealing: Super Advanced"}},
    {5, {"Strategy: Advanced", "Strategy: Super Advanced"}},
    {6, {"Misc Rules: Off", "Misc Rules: On"}},
    {130, {"Closer Rules: Off", "Closer Rules: On"}},
    {7, {"Injury: Off", "Injury: On", "Injury: SADV"}},
    {35, {"Pitcher Fatigue: Off", "Pitcher Fatigue: SADV", "Pitcher Fatigue: SADV & Pitch Count"}},
    {131, {"Groundball: Prevent", "Groundball: Allow"}},
};
const char* const kOnOffRules[] = {
    "Improve statistical accuracy", "Bunt for base hit",          "Improve out distribution",
    "Improve baserunning realism",  "Home field advantage",       "Starting pitcher clutch",
    "More baserunning decisions",   "Doubles/Triples options",    "Force daily injuries",
    "Realistic throwing errors",    "Allow extra pre-1920 errors", "Pitch-Around option",
};
constexpr size_t kOnOffFirstByte = 203;
const char* const kMoreOnOffRules[14] = {"Robbing HR Rule", "Correct Board Game Excesses"};
constexpr size_t kMoreOnOffFirstByte = 150;

void notice(UChatWindow* chat, const char* text) {
    if (chat) chat->DoCommand(CHAT_NOTICE, const_cast<char*>(text));
}

std::string team_name(int side) {
    char name[17] = {};
    battlers[side].name(name, sizeof name);
    return name;
}

void put32(FILE* f, uint32_t v) {
    unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, sizeof b, f);
}

// The file a saved game was chosen as, when it lies in the games folder:
// its base name; else empty.
std::string saved_game_name(const FILE_SPEC& spec) {
    namespace fs = std::filesystem;
    std::string name = spec.name;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos)
        return {};
    std::error_code a, b;
    fs::path chosen = fs::weakly_canonical(fs::path(spec.dir.path), a);
    fs::path games = fs::weakly_canonical(fs::path(GameDirectory.path), b);
    if (a || b || chosen != games) return {};
    return name;
}

}  // namespace

int currentside() {
    auto* app = dynamic_cast<BApp*>(PWR_CObjectRWC::GetG()->GetApplication());
    return app ? app->GetSide() : -1;
}

UGameDocument::UGameDocument(BApp* app, long) : PWR_CDocument(app), application(app) {
    currentdocument = this;
    readoptions();
    // The document made second links the two both ways.
    BApp* peer = app ? app->itsPeer : nullptr;
    if (peer && peer->itsDocument) {
        peerDocument = peer->itsDocument;
        peerDocument->peerDocument = this;
    }
    std::snprintf(gameDirectory.spec.dir.path, sizeof gameDirectory.spec.dir.path, "%s", GameDirectory.path);
    if (option.byte(opts::kLeagueGame) != 0)
        std::snprintf(gameDirectory.spec.name, sizeof gameDirectory.spec.name, "%s.sav", currentleague);
}

UGameDocument::~UGameDocument() {
    // The set-up window may outlive this part of the document (the framework
    // closes windows after the document's own destructor ran): it must not
    // reach back into it.
    if (gameSetup && gameSetup->document == this) gameSetup->document = nullptr;
    if (peerDocument && peerDocument->peerDocument == this) peerDocument->peerDocument = nullptr;
    if (currentdocument == this) currentdocument = nullptr;
}

PWR_CWindow* UGameDocument::ScreenWindow() const { return managerScreen; }
PWR_CWindow* UGameDocument::MainWindow() const { return mainWindow; }

void UGameDocument::DoNew() {
    BuildChatWindow();
    OpenManagerWindow();
}

// ------------------------------------------------------------------ chat

void UGameDocument::BuildChatWindow() {
    chatWindow = new UChatWindow(this, PWR_CRect(40, 40, 350, 200));
    PWR_CEnvironment env = chatWindow->GetEnvironment();
    env.SetColor(kLightGrey, kBlack, kLightGrey, kBlack, kWhite, kBlack, kWhite, kBlack);
    chatWindow->SetEnvironment(env, true);
    chatWindow->BuildControls();
    if (peerDocument && peerDocument->chatWindow) {
        chatWindow->Link(peerDocument->chatWindow);
        peerDocument->chatWindow->Link(chatWindow);
        notice(chatWindow, "Remote User Connected!");
        notice(peerDocument->chatWindow, "Remote User Connected!");
        return;
    }
    // The host user learns where the remote user can connect.
    char host[257] = {};
    if (::gethostname(host, sizeof host - 1) == 0) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host, nullptr, &hints, &found) == 0) {
            for (addrinfo* a = found; a; a = a->ai_next) {
                const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
                const auto* q = reinterpret_cast<const unsigned char*>(&in->sin_addr);
                char line[kChatLineMax];
                std::snprintf(line, sizeof line, "%s IP addr=%u.%u.%u.%u", host, q[0], q[1], q[2], q[3]);
                notice(chatWindow, line);
            }
            ::freeaddrinfo(found);
        }
    }
    notice(chatWindow, "Waiting for remote user...");
}

// --------------------------------------------------------------- windows

void UGameDocument::ClearForGame() {
    std::vector<PWR_CWindow*> windows = GetWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        PWR_CWindow* w = *it;
        const auto& now = GetWindows();
        if (std::find(now.begin(), now.end(), w) == now.end()) continue;
        if (w == MainWindow()) {
            w->Hide();
            w->Invalidate();
            w->Disable();
        } else if (w != chatWindow) {
            w->Close();
        }
    }
}

void UGameDocument::OpenGameScreen() {
    ClearForGame();
    RCT client{};
    if (PWR_CWindow* task = GetG()->GetTaskWin()) xvt_vobj_get_client_rect(task->GetXVTWindow(), &client);
    PWR_CRect frame(0, 0, float(client.right - client.left), float(client.bottom - client.top) - kScreenBottomStrip);
    duringgame = 1;
    autogame = 0;
    std::string title = team_name(1) + " at " + team_name(0);
    managerScreen = new UGameScreen(this, frame, title.c_str(), 1, 1, MENUBAR_GAME_SCREEN);
    managerScreen->RefreshMenus(managerScreen->GetMenuBar(), 0);
    if (peerDocument) {
        // The first turn as every later one: both screens busy, then the
        // screen of the manager who must act freed (once both are open).
        managerScreen->BeginBusyBoth();
        managerScreen->EnableTurn();
        WriteRulesSummary();
        notice(chatWindow, "Ready to PLAYBALL!");
        notice(peerDocument->chatWindow, "Ready to PLAYBALL!");
    }
}

void UGameDocument::WriteRulesSummary() {
    auto table_line = [&](const SummaryRule& r) {
        size_t v = option.byte(r.byte);
        // A value outside the listed ones shows its number.
        if (v < r.lines.size()) {
            notice(chatWindow, r.lines.begin()[v]);
        } else {
            std::string first = r.lines.begin()[0];
            std::string line = first.substr(0, first.find(':') + 2) + std::to_string(v);
            notice(chatWindow, line.c_str());
        }
    };
    for (const SummaryRule& r : kSummaryBefore) table_line(r);
    std::string weather = "BP/Weather/Clutch: BE:";
    weather += bpcopt(3, 0) > 0 ? "On, WE:" : "Off, WE:";
    weather += bpcopt(3, 0) == 2 ? "On, CH:" : "Off, CH:";
    weather += bpcopt(3, 1) != 0 ? "On" : "Off";
    notice(chatWindow, weather.c_str());
    for (const SummaryRule& r : kSummaryAfter) table_line(r);
    auto on_off = [&](const char* name, size_t byte) {
        std::string line = std::string(name) + ": " + (option.byte(byte) != 0 ? "On" : "Off");
        notice(chatWindow, line.c_str());
    };
    for (size_t i = 0; i < std::size(kOnOffRules); ++i) on_off(kOnOffRules[i], kOnOffFirstByte + i);
    for (size_t i = 0; i < std::size(kMoreOnOffRules) && kMoreOnOffRules[i]; ++i)
        on_off(kMoreOnOffRules[i], kMoreOnOffFirstByte + i);
}

void UGameDocument::OpenAutoplayWindow() {
    ClearForGame();
    if (mainWindow) mainWindow->DisableMenus(1);
    autoplayWindow = new UAutoplayWindow(this, PWR_CRect(0, 0, 640, 480), GetG()->GetNULLString(), 0, 1,
                                         MENUBAR_AUTOPLAY);
    autoplayWindow->Run();
    if (mainWindow) mainWindow->DisableMenus(0);
}

void UGameDocument::OpenManagerWindow() {
    RCT client{};
    if (PWR_CWindow* task = GetG()->GetTaskWin()) xvt_vobj_get_client_rect(task->GetXVTWindow(), &client);
    PWR_CRect frame = screensmaller(640, 442)
                          ? cascadewindowrect(630, 402, 0, 1)
                          : PWR_CRect(0, 0, float(client.right - client.left), float(client.bottom - client.top));
    mainWindow = new UManagerWindow(this, frame, "Manager", 0x81, 1, MENUBAR_MANAGER);
}

void UGameDocument::RemoveWindow(PWR_CWindow* window) {
    PWR_CDocument::RemoveWindow(window);
    if (window == MainWindow()) mainWindow = nullptr;
    if (window == chatWindow) chatWindow = nullptr;
    // A box score window that closed itself leaves the screen no pointer.
    if (managerScreen && window && window == managerScreen->boxScoreWindow) managerScreen->boxScoreWindow = nullptr;
    if (window != ScreenWindow() && window != autoplayWindow) return;
    managerScreen = nullptr;
    autoplayWindow = nullptr;
    if (mainWindow) {
        mainWindow->Enable();
        mainWindow->Show();
        mainWindow->Invalidate();
        bringtofront(mainWindow);
        mainWindow->UpdateMenus(mainWindow->GetMenuBar());
        mainWindow->DoCommand(MANAGER_RELOAD_TEAMS);
    }
    // The next game's set-up starts by itself, once: the host user's copy
    // opens both.
    if (endofgame == 2 && application && application->GetSide() != 1) DoMenuCommand(CMD_NEW_GAME, false, false);
}

// -------------------------------------------------------------- commands

void UGameDocument::DoCommand(long command, void* data) {
    if (command == kOpenGameScreen) {
        OpenGameScreen();
    } else if (command == kOpenAutoplay) {
        OpenAutoplayWindow();
    } else if (command != kNullCommand) {
        PWR_CDocument::DoCommand(command, data);
    }
}

bool UGameDocument::PeerConnected() {
    if (application && application->itsPeer && peerDocument) return true;
    xvt_dm_post_note("%s", kNotConnected);
    return false;
}

void UGameDocument::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    // The remote user's menus hold the document's items disabled; one that
    // comes anyway changes nothing. The host user's copy passes new game on
    // to this document while it forwards.
    const bool remote = application && application->GetSide() == 1;
    const bool passed_on = command == CMD_NEW_GAME && peerDocument && peerDocument->forwarding_;
    switch (command) {
        case CMD_GAME_RULES:
        case CMD_LINEUP_USAGE:
        case CMD_GAME_PREFERENCES:
        case CMD_DICE_SETTINGS:
        case CMD_SOUND_SETTINGS:
        case CMD_AUTOPLAY_OPTIONS:
        case CMD_AUTOPLAY_EVENTS:
        case CMD_LEADERS_FIELDS:
        case CMD_MISC_OPTIONS:
            if (!remote) RunOptionDialog(command);
            return;
        case CMD_FONT_AND_COLOURS:
            if (!remote) FontAndColours();
            return;
        case CMD_PROJECT_STANDINGS:
        case CMD_PROJECT_STATISTICS:
            if (!remote) {
                // Drawn one after the other: as arguments their order would be the compiler's.
                const int first = randomly(3257), second = randomly(3257);
                Project(command == CMD_PROJECT_STANDINGS ? 2 : 3, first, second, nullptr);
            }
            return;
        case kNullCommand:
            return;
        case CMD_NEW_GAME:
            if (!remote || passed_on) NewGame(shift, control);
            return;
        case CMD_RESTORE_GAME:
            if (remote) return;
            if (!PeerConnected()) return;
            seedrandnum();
            if (undomanager) undomanager->Begin("");
            DoOpen();
            return;
        default:
            PWR_CDocument::DoMenuCommand(command, shift, control);
    }
}

void UGameDocument::RunOptionDialog(MENU_TAG command) {
    if (undomanager) undomanager->Begin("");
    switch (command) {
        case CMD_GAME_RULES: (new UGameRulesDialog(this))->Run(); break;
        case CMD_LINEUP_USAGE: (new ULineupUsageOptionsDialog(this))->Run(); break;
        case CMD_GAME_PREFERENCES: (new UGamePreferencesDialog(this))->Run(); break;
        case CMD_DICE_SETTINGS: (new UDiceSettingsDialog(this))->Run(); break;
        case CMD_SOUND_SETTINGS: (new USoundSettingsDialog(this))->Run(); break;
        case CMD_AUTOPLAY_OPTIONS: (new UAutoplayOptionsDialog(this))->Run(); break;
        case CMD_AUTOPLAY_EVENTS: (new UAutoplayEventsDialog(this))->Run(); break;
        case CMD_LEADERS_FIELDS: (new ULeadersFieldsDialog(this))->Run(1, GetG()->GetNULLString(), 1); break;
        case CMD_MISC_OPTIONS: MiscOptions(); break;
        default: break;
    }
}

void UGameDocument::MiscOptions() {
    const uint8_t toolbar = option.byte(opts::kToolbar), colour = option.byte(opts::kColorHeadings),
                  bold = option.byte(opts::kBoldHeadings), old_style = option.byte(opts::kOldStyle);
    (new UMiscOptionsDialog(this))->Run();
    auto reopen_main = [&] {
        if (mainWindow) mainWindow->Close();
        OpenManagerWindow();
    };
    if (toolbar != option.byte(opts::kToolbar) && duringgame == 0) reopen_main();
    if (old_style != option.byte(opts::kOldStyle) && duringgame == 0) reopen_main();
    if (colour != option.byte(opts::kColorHeadings) || bold != option.byte(opts::kBoldHeadings))
        for (PWR_CWindow* w : GetWindows()) xvt_dwin_invalidate_rect(w->GetXVTWindow(), nullptr);
}

void UGameDocument::FontAndColours() {
    WINDOW main = mainWindow ? mainWindow->GetXVTWindow() : NULL_WIN;
    XVT_FNTID font = main ? xvt_dwin_get_font(main) : NULL_FNTID;
    bool font_changed = false, colours_changed = false;
    static const char* const kChoices[] = {"Change Font", "Change Text Color", "Change Background Color",
                                           "Save Changes", nullptr};
    for (;;) {
        wret = int16_t(askuser("Update Font", nullptr, nullptr, const_cast<const char**>(kChoices), 1, 0, 1));
        if (wret < 0 || wret > 3) {
            if (font) xvt_font_destroy(font);
            return;
        }
        if (wret == 3) break;
        if (wret == 0) {
            if (!font || !xvt_dm_post_font_sel(main, font, nullptr, 0)) {
                if (font) xvt_font_destroy(font);
                return;
            }
            font_changed = true;
        } else if (wret == 1) {
            txcolor = choosecolor(txcolor);
            colours_changed = true;
        } else {
            bgcolor = choosecolor(bgcolor);
            colours_changed = true;
        }
    }
    PWR_CFont chosen = applicationfont();
    if (font) {
        char family[256] = {};
        xvt_font_get_family(font, family, sizeof family);
        chosen = PWR_CFont(family, xvt_font_get_style(font), xvt_font_get_size(font));
        xvt_font_destroy(font);
    }
    if (mainWindow) {
        mainWindow->Close();
        if (font_changed) applicationfont() = chosen;
        applicationcolours() = ApplicationColours{kLightGrey, kBlack, kLightGrey, kBlack, kWhite, kBlack, kWhite, kBlack};
        OpenManagerWindow();
    }
    if (font_changed) {
        if (FILE* f = dfopen(&GameDirectory, kFontFile, "wb")) {
            put32(f, uint32_t(chosen.GetSize()));
            put32(f, uint32_t(chosen.GetStyle()));
            std::fwrite(chosen.GetFamily().data(), 1, chosen.GetFamily().size(), f);
            std::fclose(f);
        }
    }
    if (colours_changed) {
        if (FILE* f = dfopen(&GameDirectory, kColourFile, "wb")) {
            put32(f, txcolor);
            put32(f, bgcolor);
            std::fclose(f);
        }
    }
}

void UGameDocument::NewGame(bool shift, bool control) {
    if (!shift && !control) {
        if (undomanager) undomanager->Begin("");
        autogame = 0;
        seedrandnum();
    }
    if (!PeerConnected()) return;
    if (setupopening) return;
    setupopening = true;
    blockuserinput();
    gameSetup = new UGameSetupWindow(this);
    // A window that could not be filled has closed itself: it is not used.
    const bool opened = gameSetup->Run() != 0;
    forwarding_ = true;
    peerDocument->DoMenuCommand(CMD_NEW_GAME, shift, control);
    forwarding_ = false;
    unblockuserinput();
    if (opened && gameSetup) gameSetup->Enable();
    setupopening = false;
}

// ------------------------------------------------------- saving, closing

short UGameDocument::DoOpen() {
    // Saved games are the host user's to choose, from the games folder.
    if (application && application->GetSide() == 1) return 0;
    GameDirectoryRecord record{};
    std::snprintf(record.spec.dir.path, sizeof record.spec.dir.path, "%s", GameDirectory.path);
    std::snprintf(record.spec.type, sizeof record.spec.type, "SAV");
    SelectDirectory(nullptr);
    if (xvt_dm_post_file_open(&record.spec, "Select game to open:") != FL_OK) return 0;
    std::string name = saved_game_name(record.spec);
    if (name.empty()) {
        errormessage("Saved games are opened from the games folder only.");
        return 0;
    }
    SetGameDirectory(&record, 1);
    SelectDirectory(&record.spec.dir);
    if (!readsaved(name.c_str())) return 0;
    if (option.byte(opts::kLeagueGame) == 1) {
        if (!currentscheduleio(0)) {
            errormessage("Unable to read schedule to restore game");
            return 0;
        }
        if (legschedule.status(currentgame) > 1) {
            figurescheduleday(currentday);
            std::snprintf(tempmsg, sizeof tempmsg, "%s %d", mm >= 1 && mm <= 12 ? month[mm - 1] : "", int(dd));
            char visitors[17] = {}, home[17] = {};
            leagueinfo.team(legschedule.visitors(currentgame))->name(visitors, sizeof visitors);
            leagueinfo.team(legschedule.home(currentgame))->name(home, sizeof home);
            std::snprintf(msg, sizeof msg, "Cannot restore game (%s %s at %s) - it has already been played!",
                          tempmsg, visitors, home);
            errormessage(msg);
            return 0;
        }
    }
    if (option.byte(opts::kLeagueGame) != 0) {
        readstatsforgame(1);
        ++savedgames;
    }
    seedrandnum();
    if (!readpitchershit()) return 0;
    holdpspointer = int16_t(pspointer - 1);
    uint8_t visited = moundvisited;
    rebuildgame();
    moundvisited = visited;
    for (int side = 0; side < 2; ++side)
        for (int position = 1; position <= 9; ++position) findfielder(side, position, 1);
    msg[0] = tempmsg[0] = '\0';
    determineleaguemeans();
    initpbp(1);
    displayon = 1;
    if (application) application->BlockInput(1);
    DoCommand(kOpenGameScreen);
    if (peerDocument) peerDocument->DoCommand(kOpenGameScreen);
    if (application) application->UnblockInput(1);
    return 1;
}

short UGameDocument::DoSave() {
    if (PWR_CWindow* screen = ScreenWindow()) screen->DoMenuCommand(CMD_SAVE_GAME, false, false);
    return NeedsSaving() ? 0 : 1;
}

short UGameDocument::AskSaveGame(const char* question) {
    if (!NeedsSaving()) return 1;
    switch (xvt_dm_post_ask("Save", "Discard", "Cancel", "%s", question)) {
        case 0:
            if (!DoSave()) return 0;
            SetSave(false);
            return 1;
        case 1:
            SetSave(false);
            return 1;
        default:
            return 0;
    }
}

bool UGameDocument::CanCloseWindow(PWR_CWindow* window) {
    if (window != ScreenWindow() || endofgame != 0) return true;
    // The host user's copy asks for either screen: the game is saved there.
    if (application && application->GetSide() == 1 && peerDocument)
        return peerDocument->AskSaveGame("Save game before closing?") != 0;
    return AskSaveGame("Save game before closing?") != 0;
}

short UGameDocument::DoClose() {
    // The question is the host user's; the remote copy closes only its own
    // windows.
    UGameDocument* asker = application && application->GetSide() == 1 && peerDocument ? peerDocument : this;
    if (duringgame && !asker->AskSaveGame("Save game before quiting?")) return 0;
    CloseAll();
    return 1;
}

short UGameDocument::MarkSaved() {
    SetSave(false);
    return NeedsSaving() ? 0 : 1;
}

short UGameDocument::MarkUnchanged() { return MarkSaved(); }

short UGameDocument::SaveBoxScore(const PWR_CRect& frame) {
    if (!peerDocument) return 0;
    // The remote copy's answer is the host copy's: the box score is saved
    // on the host side, which does not pass it back.
    if (application && application->GetSide() == 1) return peerDocument->SaveBoxScore(frame);
    // The host user's game screen shows the finished game's box score in
    // its end-of-game mode, from which it is saved, printed or blogged and
    // the next step is chosen.
    if (managerScreen) {
        managerScreen->OpenBoxScore(0);
        if (managerScreen) managerScreen->CloseBoxScore();
    }
    return 1;
}

void UGameDocument::GetGameDirectory(GameDirectoryRecord* record) {
    if (record) *record = gameDirectory;
}

void UGameDocument::SetGameDirectory(const GameDirectoryRecord* record, short mirror) {
    if (!record) return;
    gameDirectory = *record;
    if (mirror && peerDocument) peerDocument->SetGameDirectory(record, 0);
}

short UGameDocument::OpenLineupWindow(PWR_CWindow* partner, int team, int value, const char* message) {
    auto* window = new ULineupWindow(this, team, 2, message, value);
    if (currentside() == 0 && peerDocument) {
        window->Run(1);
        window->Disable();
        bringtofront(window);
        peerDocument->OpenLineupWindow(window, team, value, message);
    } else if (partner) {
        // The other copy's window, of the other copy's class.
        auto* other = static_cast<ULineupWindow*>(partner);
        window->partner = other;
        other->partner = window;
        bringtofront(window);
        // The host user's copy is waiting for this one: it runs without a
        // nested wait so that the host's call returns, and the host's copy
        // takes input again.
        window->Run(1);
        other->Enable();
        // Drawn now: its first update would wait behind the host's call.
        xvt_dwin_update(window->GetXVTWindow());
    } else {
        window->Run(0);
    }
    return 1;
}

// ----------------------------------------------------------------- menus

void UGameDocument::UpdateMenus(PWR_CWindow* window) {
    PWR_CDocument::UpdateMenus(window);
    if (window) UpdateMenus(window->GetMenuBar());
}

void UGameDocument::UpdateMenus(PWR_CMenuBar* bar) {
    if (!bar) return;
    bool free = duringgame == 0 && !autoplayWindow;
    bool turn = !autoplayWindow;
    if (currentside() == 1) {
        free = turn = false;
    } else if (duringgame && !autoplayWindow) {
        turn = (half != 0 && defenseReady != 0) || (half == 0 && defenseReady == 0);
    }
    for (MENU_TAG t : {CMD_NEW_GAME, CMD_RESTORE_GAME, CMD_PROJECT_STANDINGS, CMD_PROJECT_STATISTICS, CMD_GAME_RULES,
                       CMD_LINEUP_USAGE, CMD_FONT_AND_COLOURS})
        bar->SetEnabled(t, free);
    for (MENU_TAG t : {CMD_QUIT, CMD_GAME_PREFERENCES, CMD_DICE_SETTINGS, CMD_SOUND_SETTINGS, CMD_AUTOPLAY_OPTIONS,
                       CMD_AUTOPLAY_EVENTS, CMD_LEADERS_FIELDS, CMD_MISC_OPTIONS})
        bar->SetEnabled(t, turn);
}

UGameDocument* makegamedocument(BApp* application) {
    return new UGameDocument(application, PWR_CObjectRWC::GetG()->GetId());
}
