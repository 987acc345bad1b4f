/*
 * Keeps the registrations through which window families plug into the document, and the document
 * base class that uses them. Families register command rows, window makers, starters and openers
 * in one shared registry, and the document looks them up when a command arrives, a menu is updated
 * or a window is opened. Registration therefore has to come before the lookup; a missing entry is
 * found as null and mostly leads to nothing being done. The document also remembers its windows by
 * role and passes word of league changes to the linked copy.
 */
#include "ui/kit/document_base.h"

#include <map>

#include "platform/pwr/application.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/window.h"
#include "ui/kit/bapp.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/main_window.h"

// Set by the constructor of UDocumentBase and cleared by its destructor, so it is null before the
// first document exists.
UDocumentBase* currentdocument = nullptr;

namespace {

// The arrays are indexed by the role's number and start out null, which marks a role nobody has
// registered.
struct Registry {
    DocumentCommandTable commands;
    DocumentWindowMaker makers[int(DocumentWindow::kCount)] = {};
    DocumentWindowStarter starters[int(DocumentWindow::kCount)] = {};
    DocumentMaker document = nullptr;
    size_t documentSize = 0;
    std::map<MENU_TAG, WindowOpener> openers;
};

// Made on first use: the families register from their statics, in no
// order the language fixes.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

int currentside() {
    auto* app = currentapplication();
    if (!app) return -1;
    // The host program's copy has no side of its own until a remote user
    // links (the remote copy is given its side before it starts): it is
    // the host user's all the same, and he works alone meanwhile.
    const int side = app->GetSide();
    // Any side other than REMOTE_SIDE is reported as the host's; -1 is left for the case of no
    // application.
    return side == REMOTE_SIDE ? REMOTE_SIDE : HOST_SIDE;
}

DocumentCommandTable& documentcommands() { return registry().commands; }

bool registerdocumentcommands(std::initializer_list<DocumentCommandRow> rows) {
    for (const DocumentCommandRow& r : rows) registry().commands.Add(r);
    return true;
}

bool registerdocumentwindow(DocumentWindow role, DocumentWindowMaker maker, DocumentWindowStarter start) {
    // Maker and starter are replaced together, so registering a role again without a starter drops
    // the earlier one.
    registry().makers[int(role)] = maker;
    registry().starters[int(role)] = start;
    return true;
}

DocumentWindowMaker documentwindowmaker(DocumentWindow role) { return registry().makers[int(role)]; }
DocumentWindowStarter documentwindowstarter(DocumentWindow role) { return registry().starters[int(role)]; }

bool registerwindowopener(MENU_TAG tag, WindowOpener opener) {
    registry().openers[tag] = opener;
    return true;
}

WindowOpener windowopener(MENU_TAG tag) {
    // find is used because indexing the map would add an empty entry for each tag asked about.
    auto it = registry().openers.find(tag);
    return it == registry().openers.end() ? nullptr : it->second;
}

void openregisteredwindow(PWR_CDocument* parent, MENU_TAG tag, int leagueRow, int teamIndex, const char* key) {
    WindowOpener open = windowopener(tag);
    auto* document = dynamic_cast<UDocumentBase*>(parent);
    // Checked before the league is selected, so a request that cannot open a window leaves the
    // current league as it was.
    if (!open || !document) return;
    WindowRequest request;
    request.tag = tag;
    request.leagueRow = leagueRow;
    // A null key keeps the current league. With a key, a failed selection ends the request before
    // the opener runs.
    if (key && !leagueop::selectleague(key)) return;
    request.teamIndex = teamIndex;
    // The opener's result is dropped here. Request fields not set above keep their defaults, such
    // as -1 for the rows.
    open(document, request);
}

bool registerdocumentmaker(DocumentMaker maker, size_t size) {
    registry().document = maker;
    registry().documentSize = size;
    return true;
}

UDocumentBase* makedocument(BApp* application) {
    return registry().document ? registry().document(application) : nullptr;
}

size_t documentsize() { return registry().documentSize; }

// Both rules ignore the side argument and ask the document, so a derived document decides by
// overriding CommandsFree and CommandsTurn.
CommandState documentfreerule(DocumentState& state, int) { return commandstate(state.document->CommandsFree()); }
CommandState documentturnrule(DocumentState& state, int) { return commandstate(state.document->CommandsTurn()); }

// The pointer is set before the body of a derived constructor runs, so code called from there can
// already find the document.
UDocumentBase::UDocumentBase(BApp* app) : PWR_CDocument(app), application(app) { currentdocument = this; }

UDocumentBase::~UDocumentBase() {
    // A later document may have taken the pointer over; it must not be cleared when an older one
    // goes.
    if (currentdocument == this) currentdocument = nullptr;
}

void UDocumentBase::DoCommand(long command, void* data) {
    if (command == UCMD_LEAGUES_CHANGED) {
        // Without an open main window the message is still used up here and does not reach the
        // framework.
        if (auto* main = dynamic_cast<UMainWindow*>(Window(DocumentWindow::Main))) main->LeaguesChanged();
        return;
    }
    PWR_CDocument::DoCommand(command, data);
}

void UDocumentBase::TellLeaguesChanged() {
    if (UDocumentPeer* peer = Peer()) peer->DoCommand(UCMD_LEAGUES_CHANGED);
}

void UDocumentBase::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    const DocumentCommandTable& table = documentcommands();
    const DocumentCommandRow* row = table.Find(command);
    // A row without a handler is treated like an unknown tag and left to the framework. A row
    // refused for its side, below, is dropped instead.
    if (!row || !row->run) {
        PWR_CDocument::DoMenuCommand(command, shift, control);
        return;
    }
    // The remote user's menus hold the host user's items disabled; one
    // that comes anyway changes nothing.
    if (!DocumentCommandTable::SideMay(*row, currentside())) return;
    row->run(this, command);
}

void UDocumentBase::UpdateMenus(PWR_CWindow* window) {
    // The framework goes first, so that the registered rules have the last word on their items.
    PWR_CDocument::UpdateMenus(window);
    if (window) UpdateMenus(window->GetMenuBar());
}

void UDocumentBase::UpdateMenus(PWR_CMenuBar* bar) {
    if (!bar) return;
    DocumentState state{this};
    const int side = currentside();
    for (const DocumentCommandRow& r : documentcommands().Rows()) {
        // A row without a rule counts as Keep, which leaves the item in whatever state it already
        // has.
        CommandState s = r.enabled ? r.enabled(state, side) : CommandState::Keep;
        if (s != CommandState::Keep) bar->SetEnabled(r.tag, s == CommandState::On);
    }
}

void UDocumentBase::RemoveWindow(PWR_CWindow* window) {
    PWR_CDocument::RemoveWindow(window);
    // The pointer is only compared, never followed, so this holds even if the framework call above
    // has already destroyed the window.
    for (PWR_CWindow*& w : windows_)
        if (w == window) w = nullptr;
}

PWR_CWindow* UDocumentBase::OpenWindow(DocumentWindow role, const PWR_CRect& frame) {
    DocumentWindowMaker maker = registry().makers[int(role)];
    PWR_CWindow* w = maker ? maker(this, frame) : nullptr;
    // Stored before the starter runs, so a starter that asks the document for this role finds the
    // new window. A missing or failing maker leaves the role empty.
    windows_[int(role)] = w;
    if (w && registry().starters[int(role)]) registry().starters[int(role)](w);
    return w;
}
