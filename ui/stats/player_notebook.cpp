/*
 * Opens a notebook window for one player. Static initialisation registers an opener; a request
 * runs it, which creates the window and calls BuildPages. The constructor only stores the record
 * pointers. BuildPages adds the pages in tab order, shows the window and then drops the pointers,
 * so page builders may read the records only during that call.
 */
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
#include "ui/stats/career_pages.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/notes_file.h"

PWR_DEFINE_TYPE(UPlayerNotebook, &UNotesNotebook::TypeInfo())

namespace {

// Shared by every player notebook of the copy (the club notebooks have
// their own).
int16_t g_playerKeyGuard = 0;

// BuildPages returns while the window is still open, so the window is not deleted here.
void openplayer(const PlayerNotebookRequest& r) {
    auto* book = new UPlayerNotebook(r.parent, PWR_CStringRW(r.title.c_str()), r.card, r.stats, r.batter, r.team);
    book->BuildPages();
}

}  // namespace

UPlayerNotebook::UPlayerNotebook(PWR_CWindow* parent, const PWR_CStringRW& title, const newplayer* player,
                                 const playerst* stats, int batter, int team)
    : UNotesNotebook(parent ? parent->GetDocument() : nullptr, centeredrect(640, 442), title, &g_playerKeyGuard,
                     kPlayerNotesDefault),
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
        // Adds nothing when there is no statistics record, so a player with only a card still gets
        // the tabs above.
        BuildStatsPages(fixedFont);
        buildplayercareerpages(*this, fixedFont);
    }
    ShowTabs();
    PlaceEditor();
    // Has to follow the page builders, because it looks up the STATS page frame by its tab number.
    PlaceStatsList();
    bringtofront(this);
    xvt_win_set_cursor(w, CURSOR_ARROW);
    RunModal(1);
    // The records belong to the caller from here on.
    playerRecord = nullptr;
    statsRecord = nullptr;
}

void UPlayerNotebook::AddResult(uint8_t code, int side, float weight) {
    // Only the low bit of side counts: 0 and 2 pick entry 0, 1 and 3 pick entry 1.
    addresultweight(resultWeights[side & 1], code, weight);
}

void UPlayerNotebook::FormatDiceList() {
    std::snprintf(tempmsg, sizeof tempmsg, "%s", dicelist(diceFlags).c_str());
}

void UPlayerNotebook::BuildNotesPage(PWR_CSubview* page) {
    std::snprintf(fileName, sizeof fileName, "%s", notesfilename().c_str());
    const std::string key = playernoteskey(*playerRecord, batterFlag != 0);
    // Only this stored copy is cut to 26 characters; BuildNotes gets the whole key.
    std::snprintf(notesKey, sizeof notesKey, "%s", key.c_str());
    notesOffset = BuildNotes(page, key);
}

namespace {
const bool playerNotebookRegistered = registerplayernotebookopener(openplayer);
}  // namespace

