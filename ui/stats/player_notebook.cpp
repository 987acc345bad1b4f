#include "ui/stats/player_notebook.h"

#include <cstdio>
#include <cstring>

#include "host/card.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "platform/xvt/api/tx.h"
#include "ui/kit/command_record.h"
#include "ui/kit/layout.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/notes_file.h"

PWR_DEFINE_TYPE(UPlayerNotebook, &UNotebookWindow::TypeInfo())

namespace {

// Shared by every player notebook of the copy (the club notebooks have
// their own).
int16_t g_playerKeyGuard = 0;

void openplayer(const PlayerNotebookRequest& r) {
    auto* book = new UPlayerNotebook(r.parent, PWR_CStringRW(r.title.c_str()), r.card, r.stats, r.batter, r.team);
    book->BuildPages();
}

}  // namespace

UPlayerNotebook::UPlayerNotebook(PWR_CWindow* parent, const PWR_CStringRW& title, const newplayer* player,
                                 const playerst* stats, int batter, int team)
    : UNotebookWindow(parent ? parent->GetDocument() : nullptr, centeredrect(640, 442), title),
      playerRecord(player),
      statsRecord(stats),
      batterFlag(batter),
      teamIndex(team) {}

UPlayerNotebook::~UPlayerNotebook() = default;

void UPlayerNotebook::BuildPages() {
    const WINDOW w = GetXVTWindow();
    const PWR_CFont pageFont = notebookpagefont(w);
    const PWR_CFont fixedFont = notebookfixedfont(w, true);
    SetFont(pageFont);
    if (playerRecord) {
        BuildCardPage(fixedFont);
        BuildPercentagePages(fixedFont);
        BuildRatingPages();
        BuildSummaryPage(AddPageFrame("NOTES"));
        BuildNotesPage(AddPageFrame(""));
    }
    // The statistics and career tabs (game logs, encyclopedia) come with
    // the statistics pages.
    ShowTabs();
    PlaceEditor();
    bringtofront(this);
    xvt_win_set_cursor(w, CURSOR_ARROW);
    RunModal(1);
    // The records belong to the caller from here on.
    playerRecord = nullptr;
    statsRecord = nullptr;
}

void UPlayerNotebook::AddResult(uint8_t code, int side, float weight) {
    addresultweight(resultWeights[side & 1], code, weight);
}

void UPlayerNotebook::FormatDiceList() {
    std::snprintf(tempmsg, sizeof tempmsg, "%s", dicelist(diceFlags).c_str());
}

void UPlayerNotebook::BuildNotesPage(PWR_CSubview* page) {
    itsNotesTab = (pageCount - 1) / 2;
    const PWR_CRect frame = page->GetFrame();
    notesEditor = new PWR_NScrollText(page, PWR_CRect(frame.Left(), frame.Top(), frame.Left() + 251, frame.Top() + 406),
                                      false, 30000);
    std::snprintf(fileName, sizeof fileName, "%s", notesfilename().c_str());
    itsKey = playernoteskey(*playerRecord, batterFlag != 0);
    std::snprintf(notesKey, sizeof notesKey, "%s", itsKey.c_str());
    std::string note;
    long offset = -1;
    itsLoadedNote = loadnote(itsKey, &note, &offset) ? note : kPlayerNotesDefault;
    notesOffset = int32_t(offset);
    notesEditor->SetText(PWR_CStringRW(itsLoadedNote.c_str()));
}

void UPlayerNotebook::DoKey(const PWR_CKey& key) {
    if (g_playerKeyGuard) return;
    int c = key.GetCharacter();
    // Enter starts a new line of the notes instead of acting on a button.
    if (c == 3 || c == 13) c = 10;
    if (NotesKey(key, c)) return;
    if (c == 10) return;
    g_playerKeyGuard = 1;
    UTabModalWindow::DoKey(key);
    g_playerKeyGuard = 0;
}

void UPlayerNotebook::Close() {
    if (!itsSaved && notesEditor && !itsKey.empty()) {
        itsSaved = true;
        // Only a note this user changed is written: with both users'
        // notebooks open on one player, the one who did not edit does not
        // overwrite the other's note.
        const std::string text = editortext(notesEditor);
        if (text != itsLoadedNote) savenote(itsKey, text, kPlayerNotesDefault);
    }
    UNotebookWindow::Close();
}

namespace {
const bool registered = registerplayernotebookopener(openplayer);
}  // namespace

void UPlayerNotebook::DoCommand(long command, void* data) {
    // Only a turn of the tabs: any other command may close (and end) the
    // window.
    long turned = command;
    if (command == UCMD_FORWARDED && data) turned = static_cast<UCommandRecord*>(data)->itsCommand;
    const bool tab = turned >= kFirstTab && turned <= kLastTab;
    UNotebookWindow::DoCommand(command, data);
    if (tab) PlaceEditor();
}

void UPlayerNotebook::PlaceEditor() {
    if (!notesEditor || itsNotesTab < 0 || size_t(2 * itsNotesTab + 1) >= pageFrames.size()) return;
    const PWR_CRect page = pageFrames[size_t(2 * itsNotesTab + 1)]->GetFrame();
    if (currentTab == itsNotesTab) {
        notesEditor->Size(PWR_CRect(page.Left(), page.Top(), page.Left() + 251, page.Top() + 406));
        // On its page the notes take what the user types.
        if (notesEditor->GetTextEdit()) xvt_tx_set_active(notesEditor->GetTextEdit());
    }
    else
        notesEditor->Size(PWR_CRect(-2000, -2000, -1990, -1990));
}

bool UPlayerNotebook::NotesKey(const PWR_CKey& key, int character) {
    if (!notesEditor || !notesEditor->GetTextEdit() || currentTab != itsNotesTab || key.IsControl()) return false;
    if (key.IsVirtual() && character != 10) return false;
    EVENT ev{};
    ev.type = E_CHAR;
    ev.v.chr.ch = int16_t(character);
    ev.v.chr.shift = key.IsShift();
    return xvt_tx_process_event(GetXVTWindow(), &ev) != FALSE;
}
