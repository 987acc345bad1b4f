/*
 * Changes the name under which the seasons of an encyclopedia entry are filed, season by season.
 * Run gives each season a text field holding the present name and runs the dialog; OK passes the
 * rows in order to Rekey, which checks the text and moves keys in the file's tree, each keeping
 * its stored value. A club's new name also moves the keys of that season's players, gathered by
 * encyclopediateamkey. keysResult carries the outcome from DoCommand back to Run, and rekeyed
 * remembers finished rows between one OK and the next.
 */
#include "ui/stats/encyclopedia/encyclopedia_keys_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <utility>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/tab_window.h"

namespace {

// Indexed by category, which the constructor holds to 0, 1 or 2; the letter is the kind given to
// host::encyclopedia_key.
constexpr char kKinds[] = {'B', 'P', 'T'};
constexpr int kEncyclopediaKeysLabelChars = 34;
constexpr int kEncyclopediaKeysVisibleRows = 12;

// One dialog runs at a time: its result lives here, as the other dialogs
// of the statistics keep theirs.
short keysResult = 0;

// A season's "%4d%2s%3s" (year, league code, club), upper case.
std::string seasontext(int year, const std::string& league, const std::string& club) {
    // Widths pad and precisions cut, so a four-digit year always gives nine characters: 1998, "AL"
    // and "BOS" make "1998ALBOS". Rekey relies on the equal length when it puts one season text in
    // place of another.
    char text[32];
    std::snprintf(text, sizeof text, "%4d%2.2s%3.3s", year, league.c_str(), club.c_str());
    return enckey::upper(text);
}

}  // namespace

// Called for the keys of the tree during Rekey's walk. It only collects the batter and pitcher
// keys that contain the season's text; the club's own key is handled by Rekey.
void encyclopediateamkey(const char* rawKey, RWstoredValue, void* context) {
    auto& c = *static_cast<UEncyclopediaKeysDialog::TeamKeyContext*>(context);
    if (!rawKey || !c.keys || (rawKey[0] != 'B' && rawKey[0] != 'P')) return;
    if (enckey::upper(rawKey).find(enckey::upper(c.season)) == std::string::npos) return;
    // The set takes over the new string, and Rekey frees it with clearAndDestroy; one that is
    // already there is deleted at once.
    auto* s = new UPlayerNameString(rawKey);
    if (c.keys->contains(s)) delete s;
    else c.keys->insert(s);
}

PWR_DEFINE_TYPE(UEncyclopediaKeysDialog, &UTabModalWindow::TypeInfo())

UEncyclopediaKeysDialog::UEncyclopediaKeysDialog(PWR_CDocument* opener, const char* name, int c,
                                                 UEncyclopediaFile* f, const UEncyclopediaSeasons* s)
    : UTabModalWindow(dialogowner(opener), centeredrect(2048, 2048), name ? name : "", UMODAL_ATTRIBUTES, 1),
      entryName(name ? name : ""),
      category(std::clamp(c, 0, 2)),
      file(f),
      seasons(s) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    const int count = seasons ? seasons->Count() : 0;
    // At least one row is asked for even without seasons, and past twelve the last argument turns
    // to 1.
    form = new UEditForm(this, PWR_CPoint(7 * uh, 7 * uv), 0, kEncyclopediaKeysLabelChars, kNameChars + 1, 1,
                         std::clamp(count, 1, kEncyclopediaKeysVisibleRows), count > kEncyclopediaKeysVisibleRows ? 1 : 0);
    // The buttons are placed from the form's frame, so the form has to exist first; the window is
    // then sized round the form and the OK button.
    const PWR_CRect frame = form->GetFrame();
    const float y = frame.Bottom() + 7 * uv, bw = 40 * uh, bh = 14 * uv, right = frame.Right();
    auto* ok = new PWR_NButton(this, PWR_CRect(right - bw, y, right, y + bh), "OK", kOk, true);
    new PWR_NButton(this, PWR_CRect(right - 2 * bw - 4 * uh, y, right - bw - 4 * uh, y + bh), "Cancel", kCancel);
    Size(centerwindowrect(form, ok, 0));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

UEncyclopediaKeysDialog::~UEncyclopediaKeysDialog() = default;

// Returns 1 when at least one key was moved, even if the dialog was cancelled after a later row
// had been refused.
short UEncyclopediaKeysDialog::Run() {
    linkhelp(this, kHelpTopic);
    form->ClearFields();
    const int count = seasons && file ? seasons->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const encscratch& s = seasons->entries[i];
        char label[96];
        if (category == 2) {
            teamst t;
            file->ReadAt(s.offset(), t.b, sizeof t.b);
            std::snprintf(label, sizeof label, "%d %s %s Record: %d-%d", s.year(), s.league().c_str(),
                          s.team().c_str(), t.won(), t.lost());
        } else {
            playerst p;
            file->ReadAt(s.offset(), p.b, sizeof p.b);
            // A zero byte printed with %c would end the label early, so a blank stands in for it.
            const char hand = p.hand() ? char(p.hand()) : ' ';
            if (category == 0)
                std::snprintf(label, sizeof label, "%d %s %s Pos:%d Bats:%c AB:%d", s.year(), s.league().c_str(),
                              s.team().c_str(), p.position(), hand, p.atBatsVsL() + p.atBatsVsR());
            else
                std::snprintf(label, sizeof label, "%d %s %s Throws:%c IP:%d.%d", s.year(), s.league().c_str(),
                              s.team().c_str(), hand, p.innings(), p.thirds());
        }
        // Every field starts with the present name, and Rekey passes over a row whose text still
        // equals it.
        std::snprintf(values[i], sizeof values[i], "%s", entryName.c_str());
        form->AddStringField(label, values[i], kNameChars + 1, 0, 0, 0, 0);
    }
    form->FitToRows();
    bringtofront(this);
    form->FocusFirstField();
    // Cleared before the modal run, as DoCommand sets it while that run is going on.
    keysResult = 0;
    RunModal(0);
    return keysResult;
}

// Handles one row and returns false when it is refused, after telling the user why. changed is set
// only once a key has really moved.
bool UEncyclopediaKeysDialog::Rekey(int i, bool& changed) {
    const encscratch& s = seasons->entries[i];
    const std::string text = values[i];
    // A finished row must not be tried again: its old key is gone, and the lookup below would
    // fail.
    if (rekeyed[i] || strcasecmp(text.c_str(), entryName.c_str()) == 0) return true;
    const char kind = kKinds[category];
    if (category == 2) {
        if (text.size() != 3) {
            errormessage("Team keys must be 3 characters long!");
            return false;
        }
    } else if (text.size() < 3) {
        errormessage("Player keys must be at least 3 characters long!");
        return false;
    } else if (text.size() > size_t(kNameChars)) {
        errormessage("Player keys must not exceed 16 characters in length!");
        return false;
    } else if (text[1] != '.') {
        errormessage("Player keys must have a period following the first initial");
        return false;
    }
    const int year = s.year();
    const std::string league = s.league(), club = s.team();
    // A player's name is split into its first character and the text from the third on, skipping
    // the period: "J.SMITH" gives 'J' and "SMITH". Shorter names fall back to a blank initial or
    // an empty rest.
    const std::string oldKey =
            category == 2 ? host::encyclopedia_key(kind, year, league.c_str(), club.c_str(), 0, nullptr)
                          : host::encyclopedia_key(kind, year, league.c_str(), club.c_str(),
                                                   entryName.empty() ? ' ' : entryName[0],
                                                   entryName.size() > 2 ? entryName.c_str() + 2 : "");
    RWBTreeOnDisk& tree = *file->Tree();
    RWCString found;
    RWstoredValue value = RWNIL;
    if (!tree.findKeyAndValue(oldKey.c_str(), found, value)) {
        errormessage("Internal error - original key not found");
        return false;
    }
    // Every key this season moves: its own, and for a club its players'.
    std::vector<std::pair<std::string, std::string>> moves;
    if (category == 2) {
        moves.emplace_back(oldKey, host::encyclopedia_key(kind, year, league.c_str(), text.c_str(), 0, nullptr));
        teamContext = TeamKeyContext{file, seasontext(year, league, club), nullptr};
        const std::string renamed = seasontext(year, league, text);
        RWSortedVector keys;
        teamContext.keys = &keys;
        // The walk only gathers keys. Moving them at the same time would change the tree while it
        // is being walked.
        tree.apl(tree.rootLocation(), encyclopediateamkey, &teamContext);
        for (size_t k = 0; k < keys.entries(); ++k) {
            std::string key = static_cast<UPlayerNameString*>(keys.at(k))->data();
            // The search is done in upper case but the position is used on the key itself, which
            // has the same length.
            const size_t at = enckey::upper(key).find(teamContext.season);
            if (at == std::string::npos) continue;
            const std::string before = key;
            key.replace(at, teamContext.season.size(), renamed);
            moves.emplace_back(before, enckey::upper(key).substr(0, enc::kKeyLength));
        }
        keys.clearAndDestroy();
        // The set is local to this block, so the pointer to it is cleared; the callback ignores a
        // null one.
        teamContext.keys = nullptr;
    } else {
        moves.emplace_back(oldKey,
                           host::encyclopedia_key(kind, year, league.c_str(), club.c_str(), text[0], text.c_str() + 2));
    }
    // A key in use is never taken over: its season would be lost.
    for (const auto& [from, to] : moves)
        if (to != from && tree.findValue(to.c_str()) != RWNIL) {
            // All the new keys are checked before the first is moved, so a refusal here leaves
            // this row's keys untouched.
            errormessage(("Key " + to + " is already in use").c_str());
            return false;
        }
    for (const auto& [from, to] : moves) {
        if (to == from) continue;
        RWCString removedKey;
        RWstoredValue v = RWNIL;
        if (!tree.removeKeyAndValue(from.c_str(), removedKey, v)) continue;
        if (!tree.insertKeyAndValue(to.c_str(), v)) {
            // Puts the old key back with its value, so the season can still be found. Moves made
            // earlier in this loop stay, and changed reports them.
            tree.insertKeyAndValue(from.c_str(), v);
            errormessage(("Key " + to + " could not be stored").c_str());
            return false;
        }
        changed = true;
    }
    rekeyed[i] = true;
    return true;
}

void UEncyclopediaKeysDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kOk: {
            // If the form refuses its fields or the file is not open, the dialog stays up and
            // nothing is moved.
            if (!form->Apply() || !file || !file->IsOpen()) return;
            bool changed = false, done = true;
            const int count = seasons->Count();
            // Stops at the first row refused. After a correction the next OK starts from the top
            // again and passes over the rows already done.
            for (int i = 0; i < count && done; ++i) done = Rekey(i, changed);
            // What was re-keyed stays so, whether or not a later field was
            // refused; the encyclopedia window commits it with the rebuild
            // that follows.
            if (changed) keysResult = 1;
            if (done) Close();
            return;
        }
        case kCancel: Close(); return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}
