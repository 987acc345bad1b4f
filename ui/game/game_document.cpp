#include "ui/game/game_document.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "host/clubs.h"
#include "host/day_business.h"
#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/window.h"
#include "platform/xvt/api/fsys-dialog.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/ballpark_entry.h"
#include "ui/game/chat_window.h"
#include "ui/game/game_screen.h"
#include "ui/game/game_setup_window.h"
#include "ui/game/lineup_request.h"
#include "ui/game/lineup_window.h"
#include "ui/game/starting_pitcher_dialog.h"
#include "ui/kit/autoplay_runs.h"
#include "ui/kit/bapp.h"
#include "ui/kit/color_dialog.h"
#include "ui/kit/colours.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/main_window.h"
#include "ui/kit/notebook_window.h"
#include "ui/kit/settings_files.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"

namespace {

constexpr long kOpenGameScreen = 10, kOpenAutoplay = 11, kGameDocumentNullCommand = UCMD_NULL;
constexpr const char* kNotConnected = "The remote user has not yet connected, please try again.";
constexpr float kScreenBottomStrip = 23;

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
const char* const kMoreOnOffRules[14] = {"Robbing HR Rule", "Correct Board Game Excesses"};

void notice(UChatPeer* chat, const char* text) {
    if (chat) chat->DoCommand(CHAT_NOTICE, const_cast<char*>(text));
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

UGameDocument* gamedocument(BApp* application) {
    // The only document class: a static cast, which also holds for the other
    // copy's application (whose classes are that copy's own).
    return application ? static_cast<UGameDocument*>(application->itsDocument) : nullptr;
}

UGameDocumentPeer* peergamedocument(BApp* application) {
    UApplicationPeer* peer = application ? application->itsPeer : nullptr;
    // Every copy's document is a game document, so the peer interface it
    // offers is the game document's.
    return peer ? static_cast<UGameDocumentPeer*>(peer->DocumentPeer()) : nullptr;
}

namespace {

UDocumentBase* makegamedocument(BApp* application) {
    return new UGameDocument(application, PWR_CObjectRWC::GetG()->GetId());
}

const bool gameDocumentRegistered = registerdocumentmaker(makegamedocument, sizeof(UGameDocument)) &&
                        registerdocumentcommands({
                            {CMD_NEW_GAME, UGameDocument::RunCommand, COMMAND_BOTH, false, documentfreerule},
                            {CMD_RESTORE_GAME, UGameDocument::RunCommand, COMMAND_HOST, false, documentfreerule},
                            {CMD_PROJECT_STANDINGS, UGameDocument::RunCommand, COMMAND_HOST, false, documentfreerule},
                            {CMD_PROJECT_STATISTICS, UGameDocument::RunCommand, COMMAND_HOST, false,
                             documentfreerule},
                            {CMD_FONT_AND_COLOURS, UGameDocument::RunCommand, COMMAND_HOST, false, documentfreerule},
                            {CMD_QUIT, nullptr, COMMAND_BOTH, false, documentturnrule},
                            {CMD_NULL, UGameDocument::RunCommand, COMMAND_BOTH},
                        });

}  // namespace

UGameDocument::UGameDocument(BApp* app, long) : UDocumentBase(app) {
    rereadoptions();
    // The document made second links the two both ways.
    UGameDocumentPeer* peer = peergamedocument(app);
    if (peer) {
        peerDocument = peer;
        peerDocument->SetPeerDocument(this);
    }
    std::snprintf(gameDirectory.spec.dir.path, sizeof gameDirectory.spec.dir.path, "%s", GameDirectory.path);
    if (option.byte(opts::kLeagueGame) != 0)
        std::snprintf(gameDirectory.spec.name, sizeof gameDirectory.spec.name, "%s.sav", currentleague);
    // The host user's document answers the host's lineup requests for both
    // users (it opens the remote user's window through the peer).
    if (!app || app->GetSide() != 1) installlineuprequest(this);
}

UGameDocument::~UGameDocument() {
    // The set-up window may outlive this part of the document (the framework
    // closes windows after the document's own destructor ran): it must not
    // reach back into it.
    if (gameSetup && gameSetup->document == this) gameSetup->document = nullptr;
    if (peerDocument && peerDocument->PeerDocument() == this) peerDocument->SetPeerDocument(nullptr);
    installlineuprequest(nullptr);
}

PWR_CWindow* UGameDocument::ScreenWindow() const { return managerScreen; }
UMainWindow* UGameDocument::MainWindow() const { return static_cast<UMainWindow*>(Window(DocumentWindow::Main)); }
PWR_CWindow* UGameDocument::AutoplayWindow() const { return Window(DocumentWindow::Autoplay); }

void UGameDocument::DoNew() {
    BuildChatWindow();
    OpenManagerWindow();
}

// ------------------------------------------------------------------ chat


void UGameDocument::BuildChatWindow() {
    // At the right, level with the outfield: over the game screen it
    // leaves the statistics box, the toolbar, the line score, the
    // play-by-play and the odds free (at the top left it hid the batter's
    // and the pitcher's lines).
    chatWindow = new UChatWindow(this, kChatFrame);
    PWR_CEnvironment env = chatWindow->GetEnvironment();
    env.SetColor(kLightGrey, kBlack, kLightGrey, kBlack, kWhite, kBlack, kWhite, kBlack);
    chatWindow->SetEnvironment(env, true);
    chatWindow->BuildControls();
    if (UChatPeer* other = peerDocument ? peerDocument->ChatWindow() : nullptr) {
        chatWindow->Link(other);
        other->Link(chatWindow);
        notice(chatWindow, "Remote User Connected!");
        notice(other, "Remote User Connected!");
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
    showballparkentry(this);
    RCT client{};
    if (PWR_CWindow* task = GetG()->GetTaskWin()) xvt_vobj_get_client_rect(task->GetXVTWindow(), &client);
    PWR_CRect frame(0, 0, float(client.right - client.left), float(client.bottom - client.top) - kScreenBottomStrip);
    duringgame = 1;
    autogame = 0;
    std::string title = gameclubname(1) + " at " + gameclubname(0);
    managerScreen = new UGameScreen(this, frame, title.c_str(), 1, 1, MENUBAR_GAME_SCREEN);
    dropballparkentrypicture();
    managerScreen->RefreshMenus(managerScreen->GetMenuBar(), 0);
    if (peerDocument) {
        // The first turn as every later one: both screens busy, then the
        // screen of the manager who must act freed (once both are open).
        managerScreen->BeginBusyBoth();
        managerScreen->EnableTurn();
        WriteRulesSummary();
        notice(chatWindow, "Ready to PLAYBALL!");
        notice(peerDocument->ChatWindow(), "Ready to PLAYBALL!");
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
    for (size_t i = 0; i < std::size(kOnOffRules); ++i) on_off(kOnOffRules[i], opts::kOnOffRules + i);
    for (size_t i = 0; i < std::size(kMoreOnOffRules) && kMoreOnOffRules[i]; ++i)
        on_off(kMoreOnOffRules[i], opts::kMoreOnOffRules + i);
}

void UGameDocument::OpenAutoplayWindow() {
    if (autoplayrefused()) return;
    ClearForGame();
    if (UMainWindow* main = MainWindow()) main->DisableMenus(1);
    OpenWindow(DocumentWindow::Autoplay, PWR_CRect(0, 0, 640, 480));
    if (UMainWindow* main = MainWindow()) main->DisableMenus(0);
}

void UGameDocument::OpenManagerWindow() {
    RCT client{};
    if (PWR_CWindow* task = GetG()->GetTaskWin()) xvt_vobj_get_client_rect(task->GetXVTWindow(), &client);
    PWR_CRect frame = screensmaller(640, 442)
                          ? cascadewindowrect(630, 402, 0, 1)
                          : PWR_CRect(0, 0, float(client.right - client.left), float(client.bottom - client.top));
    OpenWindow(DocumentWindow::Main, frame);
}

void UGameDocument::ReopenMainWindow() { RemakeMainWindow(nullptr); }

void UGameDocument::RemakeMainWindow(const PWR_CEnvironment* environment) {
    // What the old window holds that outlives it (a draft in progress) is
    // handed to the new one.
    std::unique_ptr<UMainWindowCarry> carried;
    if (UMainWindow* main = MainWindow()) {
        carried = main->Carry();
        main->Close();
    }
    // The new main window and every window made after it take the
    // application's new environment.
    if (PWR_CApplication* app = environment ? GetG()->GetApplication() : nullptr) app->DoSetEnvironment(*environment);
    OpenManagerWindow();
    if (UMainWindow* main = MainWindow()) main->TakeCarry(std::move(carried));
}

void UGameDocument::RemoveWindow(PWR_CWindow* window) {
    const bool autoplay = window && window == AutoplayWindow();
    UDocumentBase::RemoveWindow(window);
    if (window == chatWindow) chatWindow = nullptr;
    // A box score window that closed itself leaves the screen no pointer.
    if (managerScreen && window && window == managerScreen->boxScoreWindow) managerScreen->boxScoreWindow = nullptr;
    if (window != ScreenWindow() && !autoplay) return;
    managerScreen = nullptr;
    if (UMainWindow* mainWindow = MainWindow()) {
        mainWindow->Enable();
        mainWindow->Show();
        mainWindow->Invalidate();
        bringtofront(mainWindow);
        mainWindow->UpdateMenus(mainWindow->GetMenuBar());
        mainWindow->DoCommand(MANAGER_RELOAD_TEAMS);
    }
    // The next game's set-up starts by itself, once: the host user's copy
    // opens both.
    if (endofgame == 2 && currentside() != REMOTE_SIDE) DoMenuCommand(CMD_NEW_GAME, false, false);
}

// -------------------------------------------------------------- commands

void UGameDocument::DoCommand(long command, void* data) {
    if (command == kOpenGameScreen) {
        OpenGameScreen();
    } else if (command == kOpenAutoplay) {
        OpenAutoplayWindow();
    } else if (command != kGameDocumentNullCommand) {
        UDocumentBase::DoCommand(command, data);
    }
}

bool UGameDocument::PeerConnected() {
    if (application && application->itsPeer && peerDocument) return true;
    xvt_dm_post_note("%s", kNotConnected);
    return false;
}

void UGameDocument::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    // New game carries two further values when the peer document passes it on.
    if (command == CMD_NEW_GAME) {
        // The remote user's copy takes new game only from the host user's.
        if (currentside() != REMOTE_SIDE || (peerDocument && peerDocument->IsForwarding())) NewGame(shift, control);
        return;
    }
    UDocumentBase::DoMenuCommand(command, shift, control);
}

void UGameDocument::RunCommand(UDocumentBase* document, MENU_TAG command) {
    auto* self = static_cast<UGameDocument*>(document);
    switch (command) {
        case CMD_FONT_AND_COLOURS:
            self->FontAndColours();
            return;
        case CMD_PROJECT_STANDINGS:
        case CMD_PROJECT_STATISTICS: {
            // Drawn one after the other: as arguments their order would be the compiler's.
            const int first = randomly(3257), second = randomly(3257);
            Project(command == CMD_PROJECT_STANDINGS ? 2 : 3, first, second, nullptr);
            return;
        }
        case CMD_RESTORE_GAME:
            if (!self->PeerConnected()) return;
            seedrandnum();
            leagueop::begin("");
            self->DoOpen();
            return;
        default:
            return;
    }
}

void UGameDocument::FontAndColours() {
    UMainWindow* mainWindow = MainWindow();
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
    PWR_CApplication* app = GetG()->GetApplication();
    PWR_CEnvironment env = app ? app->GetEnvironment() : GetG()->GetSTDEnvironment();
    PWR_CFont chosen = env.GetFont();
    if (font) {
        char family[256] = {};
        xvt_font_get_family(font, family, sizeof family);
        chosen = PWR_CFont(family, xvt_font_get_style(font), xvt_font_get_size(font));
        xvt_font_destroy(font);
    }
    if (font_changed) env.SetFont(chosen);
    env.SetColor(kLightGrey, kBlack, kLightGrey, kBlack, kWhite, kBlack, kWhite, kBlack);
    if (mainWindow) RemakeMainWindow(&env);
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
        leagueop::begin("");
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
    {
        UForwardingFlag::Scope handing_over(forwarding_);
        peerDocument->DoMenuCommand(CMD_NEW_GAME, shift, control);
    }
    unblockuserinput();
    if (opened && gameSetup) gameSetup->Enable();
    setupopening = false;
}

// ------------------------------------------------------- saving, closing

void replaysavedgame() {
    holdpspointer = int16_t(pspointer - 1);
    // The mound visit is the saved game's: playing the game again would
    // clear it with each pitcher who came in.
    uint8_t visited = moundvisited;
    rebuildgame();
    moundvisited = visited;
    for (int side = 0; side < 2; ++side)
        for (int position = 1; position <= 9; ++position) findfielder(side, position, 1);
}

short UGameDocument::DoOpen() {
    // Saved games are the host user's to choose, from the games folder.
    if (currentside() == REMOTE_SIDE) return 0;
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
            std::snprintf(msg, sizeof msg, "Cannot restore game (%.16s %s at %s) - it has already been played!",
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
    replaysavedgame();
    msg[0] = tempmsg[0] = '\0';
    determineleaguemeans();
    displayon = 1;
    if (application) application->BlockInput(1);
    DoCommand(kOpenGameScreen);
    if (peerDocument) peerDocument->DoCommand(kOpenGameScreen);
    // Where the game resumes, written once both screens stand: each
    // play-by-play box begins with it.
    initpbp(1);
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
    if (currentside() == REMOTE_SIDE && peerDocument)
        return peerDocument->AskSaveGame("Save game before closing?") != 0;
    return AskSaveGame("Save game before closing?") != 0;
}

short UGameDocument::DoClose() {
    // The question is the host user's; the remote copy closes only its own
    // windows.
    UGameDocumentPeer* asker = currentside() == REMOTE_SIDE && peerDocument ? peerDocument : this;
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
    if (currentside() == REMOTE_SIDE) return peerDocument->SaveBoxScore(frame);
    // The host user's game screen shows the finished game's box score in
    // its end-of-game mode, from which it is saved, printed or blogged and
    // the next step is chosen.
    if (managerScreen) {
        const short result = managerScreen->OpenBoxScore(0);
        if (managerScreen) managerScreen->CloseBoxScore();
        // "Same Teams": once the screens have closed, the next game's set-up
        // opens with this game's choices (RemoveWindow reads endofgame).
        if (result == 2) endofgame = 2;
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

short UGameDocument::OpenLineupWindow(ULineupPeer* partner, int team, int value, const char* message) {
    auto* window = new ULineupWindow(this, team, 2, message, value);
    if (currentside() == HOST_SIDE && peerDocument) {
        window->Run(1);
        window->Disable();
        bringtofront(window);
        peerDocument->OpenLineupWindow(window, team, value, message);
    } else if (partner) {
        // The other copy's window.
        window->SetPartner(partner);
        partner->SetPartner(window);
        bringtofront(window);
        // The host user's copy is waiting for this one: it runs without a
        // nested wait so that the host's call returns, and the host's copy
        // takes input again.
        window->Run(1);
        partner->EnableWindow();
        // Drawn now: its first update would wait behind the host's call.
        xvt_dwin_update(window->GetXVTWindow());
    } else {
        window->Run(0);
    }
    return 1;
}

short UGameDocument::OpenStartingPitcher(UStartingPitcherPeer* partner, int team) {
    auto* dialog = new UStartingPitcherDialog(this, team);
    if (partner) {
        dialog->SetPartner(partner);
        partner->SetPartner(dialog);
    }
    // The other copy is waiting for this one: it runs without a wait of its
    // own, and is drawn now (its first update would wait behind that call).
    dialog->Run();
    bringtofront(dialog);
    xvt_dwin_update(dialog->GetXVTWindow());
    return 1;
}

short UGameDocument::AskStartingPitcher(int team) {
    team = team == 0 ? 0 : 1;
    // The visitors' starter is the remote user's to choose, the home
    // side's the host user's: without the one who manages it nobody could.
    if (!peerDocument && currentside() != team) return 0;
    currentpitcher[team] = 0;
    auto* dialog = new UStartingPitcherDialog(this, team);
    std::shared_ptr<int16_t> running = dialog->itsRunning;
    dialog->Run();
    bringtofront(dialog);
    if (peerDocument) peerDocument->OpenStartingPitcher(dialog, team);
    // While the other user answers, this one keeps a way out: his Cancel
    // withdraws the question, and the run's window (its Stop) takes input.
    const bool watching = dialog->partner && currentside() != team;
    if (watching) {
        dialog->AllowWithdraw();
        if (PWR_CWindow* run = Window(DocumentWindow::Autoplay)) run->Enable();
        askedStarter = dialog;
        askedStarterRunning = running;
    }
    // The wait runs in the remote copy's loop, as a question waits on the
    // box of the side that answers: the remote user's input comes through
    // it and the host user's alongside. Either dialog's Select or Cancel
    // closes both, so the remote copy waits on its own dialog whichever
    // user chooses.
    if (UStartingPitcherPeer* partner = dialog->partner) {
        if (currentside() != REMOTE_SIDE) partner->WaitUntilClosed();
        else dialog->WaitUntilClosed();
    }
    if (watching) {
        askedStarter = nullptr;
        askedStarterRunning.reset();
    }
    if (running && *running) {
        // The other copy's dialog went without an answer (its display
        // left): the user of this copy still answers for his own side.
        if (currentside() == team) dialog->WaitUntilClosed();
        else dialog->Close();
    }
    return currentpitcher[team] != 0 ? 1 : 0;
}

void UGameDocument::WithdrawQuestion() {
    if (askedStarter && askedStarterRunning && *askedStarterRunning) askedStarter->Withdraw();
}

namespace {

// The starting pitcher autoplay asks for: the request's mode is the side.
long askautoplaystarter(UDocumentBase* document, const WindowRequest& request) {
    auto* game = dynamic_cast<UGameDocument*>(document);
    return game ? game->AskStartingPitcher(request.mode) : 0;
}

const bool registeredStarter = registerwindowopener(CMD_AUTOPLAY_STARTER, askautoplaystarter);

}  // namespace

// ----------------------------------------------------------------- menus

// The remote user's copy holds the document's items disabled; the host
// user's are free while no game is on and no autoplay runs, and those that
// wait for his turn follow the turn during a game.
bool UGameDocument::CommandsFree() {
    // Either copy's autoplay holds both copies' games (the host's flag).
    return currentside() != REMOTE_SIDE && duringgame == 0 && !AutoplayWindow() && !autoplayactive;
}

bool UGameDocument::CommandsTurn() {
    if (currentside() == REMOTE_SIDE || AutoplayWindow() || autoplayactive) return false;
    if (duringgame) return (half != 0 && defenseReady != 0) || (half == 0 && defenseReady == 0);
    return true;
}

UChatPeer* UGameDocument::ChatWindow() { return chatWindow; }
UGameSetupPeer* UGameDocument::GameSetup() { return gameSetup; }
UNotebookPeer* UGameDocument::NotebookWindow() { return notebookWindow; }

UGameScreenPeer* UGameDocument::ManagerScreen() { return managerScreen; }

void UGameDocument::SetPeerDocument(UGameDocumentPeer* peer) {
    // The other copy's document going (its user's session has ended): the
    // user who was told "Remote User Connected!" is told he has gone.
    if (peerDocument && !peer) notice(chatWindow, "Remote User Disconnected!");
    peerDocument = peer;
}
