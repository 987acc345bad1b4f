#include "ui/game/recreate_play_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/result_codes.h"
#include "platform/pwr/native.h"
#include "platform/pwr/strings.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/entry_column.h"
#include "ui/game/game_document.h"
#include "ui/kit/colours.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/string_collection.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace {

constexpr long kRecreatePlayOk = 1, kRecreatePlayCancel = 2, kRecreatePlaySelectionChanged = 2006;
constexpr int kResultRows = 15;
constexpr int kNotOnBase = -2, kOut = -1, kScored = 4;

const char* const kBatterChoices[] = {"Out", "Stays at his Base", "Goes to 1st", "Goes to 2nd", "Goes to 3rd", "Scores"};
const char* const kFielderChoices[] = {"Pitcher",     "Catcher",     "1st Baseman",  "2nd Baseman",   "3rd Baseman",
                                       "Short Stop",  "Left Fielder", "Center Fielder", "Right Fielder"};
const char* const kBaseNames[] = {"1st", "2nd", "3rd"};

// The last name of a card, as the labels show it.
std::string lastname(const newplayer& card) {
    char name[card::kNameSize + 1] = {};
    card.lastName(name, sizeof name);
    return name;
}

// The final base of the man whose list stands at position k (-1 none);
// base 0 is the batter. Position 0 is out, 1 where he started, then the
// bases ahead of him in order, the last one home.
int finalbase(int base, int k) { return k < 0 ? kNotOnBase : k == 0 ? kOut : base + k - 1; }

// The entry's result and advancement bytes (6, 7, 9 and 10) for play
// result r, the fielder charged (1-9, for an error result), the final
// bases of the batter and the runners on 1st to 3rd and the outs made
// before the play. Bytes 9 and 10 are ORed in.
void fillrecreateentry(uint8_t e[playentry::kSize], int r, int fielder, const int finals[4], int outsBefore) {
    e[playentry::at::result] = uint8_t(r & 0x3f);
    if (iserrorplay(r)) {
        e[playentry::at::result] |= 0x80;
        e[playentry::at::errorFielder] = uint8_t(fielder);
    }
    // The bit each man's final base sets: the runners from 3rd, 2nd and 1st,
    // then the batter.
    constexpr int kRunners = playentry::at::runnerMoves, kBatter = playentry::at::batterMoves;
    struct MoveBit {
        int man, final, byte;
        uint8_t bit;
    };
    static constexpr MoveBit kMoveBits[] = {
        {3, kOut, kRunners, 0x40},    {3, kScored, kRunners, 0x80}, {2, kOut, kRunners, 0x08},  {2, 3, kRunners, 0x10},
        {2, kScored, kRunners, 0x20}, {1, kOut, kBatter, 0x80},     {1, 2, kRunners, 0x01},     {1, 3, kRunners, 0x02},
        {1, kScored, kRunners, 0x04}, {0, kOut, kBatter, 0x04},     {0, 1, kBatter, 0x08},      {0, 2, kBatter, 0x10},
        {0, 3, kBatter, 0x20},        {0, kScored, kBatter, 0x40},
    };
    int count = 0;
    for (int man = 0; man < 4; ++man) count += finals[man] == kOut;
    for (const MoveBit& m : kMoveBits)
        if (finals[m.man] == m.final) e[m.byte] |= m.bit;
    e[playentry::at::batterMoves] |= uint8_t(count);
    // The third out made while a runner crosses the plate.
    if (outsBefore + count == 3 && (e[playentry::at::runnerMoves] & (0x04 | 0x20 | 0x80))) e[playentry::at::result] |= 0x40;
}

}  // namespace

PWR_DEFINE_TYPE(URecreatePlayDialog, &UTabModalWindow::TypeInfo())

URecreatePlayDialog::URecreatePlayDialog()
    : UTabModalWindow(dialogowner(currentdocument), centeredrect(2048, 2048), "Recreate Play", UMODAL_ATTRIBUTES, 1) {
    const int team = offense & 1;
    UListColumn column(this);

    std::vector<const char*> results(playdescriptions, playdescriptions + kPlayDescriptions);
    resultList = column.Add("Play Result:", stringcollection(results), kResultRows, kRecreatePlaySelectionChanged);

    char found = 0;
    const int batter = gamelineup[team][batterup[team] % 9];
    std::string name = findslot(team, batter, &found) >= 0 ? lastname(rosterrec) : "";
    std::snprintf(tempmsg, sizeof tempmsg, "%s at bat:", name.c_str());
    std::vector<const char*> choices(std::begin(kBatterChoices), std::end(kBatterChoices));
    batterList = column.Add(tempmsg, stringcollection(choices), int(choices.size()), kRecreatePlaySelectionChanged);

    for (int b = 1; b <= 3; ++b) {
        choices.erase(choices.begin() + 2);
        const baserec& on = bases[b];
        if (on.runner() == 0) continue;
        const int index = on.b[baserec::at::index];
        const bool pitcher = on.b[baserec::at::isPitcher] != 0;
        if (pitcher ? index < kPitchers : index < kBatters)
            name = lastname(pitcher ? newpitcher[team][index] : newbatter[team][index]);
        else
            name.clear();
        std::snprintf(tempmsg, sizeof tempmsg, "%s on %s:", name.c_str(), kBaseNames[b - 1]);
        runnerLists[b - 1] = column.Add(tempmsg, stringcollection(choices), int(choices.size()), kRecreatePlaySelectionChanged);
    }

    std::vector<const char*> fielders(std::begin(kFielderChoices), std::end(kFielderChoices));
    fielderList = column.Add("Charge Error to:", stringcollection(fielders), int(fielders.size()), kRecreatePlaySelectionChanged,
                             &fielderLabel);
    okButton = column.Finish();
}

URecreatePlayDialog::~URecreatePlayDialog() = default;

void URecreatePlayDialog::Run() {
    linkhelp(this, 328);
    runentrydialog(this, resultList);
}

void URecreatePlayDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kRecreatePlaySelectionChanged: SelectionChanged(); return;
        case kRecreatePlayOk: Accept(); return;
        case kRecreatePlayCancel: Close(); return;
        case CMD_LIST_NOTICE:
        case CMD_NULL: return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

bool URecreatePlayDialog::Ready() const {
    const int r = resultList->GetSelectPosition() + 1;
    if (r < 1 || r > kPlayDescriptions || batterList->GetSelectPosition() < 0) return false;
    for (UListButton* runner : runnerLists)
        if (runner && runner->GetSelectPosition() < 0) return false;
    return !iserrorplay(r) || fielderList->GetSelectPosition() >= 0;
}

void URecreatePlayDialog::SelectionChanged() {
    const int r = resultList->GetSelectPosition() + 1;
    const bool error = iserrorplay(r);
    if (error != fielderList->IsEnabled()) {
        setviewforecolor(fielderLabel, error ? kBlack : kGrey);
        fielderLabel->Invalidate();
        if (error) fielderList->Enable();
        else fielderList->Disable();
    }
    const bool ready = Ready();
    if (ready == okButton->IsEnabled()) return;
    if (ready) okButton->Enable();
    else okButton->Disable();
}

void URecreatePlayDialog::Accept() {
    // OK stays disabled until every choice is made; a press that comes all
    // the same changes nothing.
    if (!Ready()) return;
    const int r = resultList->GetSelectPosition() + 1;
    int finals[4] = {finalbase(0, batterList->GetSelectPosition()), kNotOnBase, kNotOnBase, kNotOnBase};
    for (int b = 1; b <= 3; ++b)
        if (runnerLists[b - 1]) finals[b] = finalbase(b, runnerLists[b - 1]->GetSelectPosition());

    // A trailing man may not reach or pass the base of a man ahead of him,
    // unless both score.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            if (finals[i] < 0 || finals[j] < 0) continue;
            if (finals[i] >= finals[j] && finals[j] != kScored) {
                xvt_dm_post_error(
                    "Invalid combination of advancement options. Players may not pass each other or end up on the "
                    "same base");
                return;
            }
        }
    // The men marked Out are not limited here: a play with more outs than
    // the inning has left is the engine's to refuse (it enters nothing and
    // says why).

    std::memset(psplay.b, 0, sizeof psplay.b);
    setsituation();
    const int team = offense & 1;
    psplay.set_batter(gamelineup[team][batterup[team] % 9]);
    for (int b = 1; b <= 3; ++b) psplay.set_runners(b - 1, bases[b].runner());
    chancetoadvance = 0;
    outonthrow = 0;
    resultx = 0;
    fillrecreateentry(psplay.b, r, fielderList->GetSelectPosition() + 1, finals, outs);
    ++manualentries;
    if (pspointer >= 0 && size_t(pspointer) < kPlayStackSize) playstack[pspointer] = psplay;
    processplay(0, 0);
    Close();
}
