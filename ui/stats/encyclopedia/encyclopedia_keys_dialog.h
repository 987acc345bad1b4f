// The encyclopedia's key editor: one field per season of the entry chosen
// in the encyclopedia window, holding the name (or club abbreviation) the
// season is stored under; a changed field stores that season under the
// new key. A club season takes its players' seasons with it.
#pragma once

#include <string>
#include <vector>

#include "platform/rw/rwsorted.h"
#include "ui/kit/tab_window.h"
#include "ui/stats/encyclopedia/encyclopedia_reader.h"

class UEditForm;

class UEncyclopediaKeysDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    static constexpr long kOk = 1, kCancel = 2;
    static constexpr int kHelpTopic = 485;
    // A player's key name: initial, period, last name.
    static constexpr int kNameChars = 16;

    // name: the entry as the encyclopedia window lists it ("J.Smith" or a
    // club abbreviation); category 0 batters, 1 pitchers, 2 clubs; the
    // seasons already filled and sorted, without year totals.
    UEncyclopediaKeysDialog(PWR_CDocument* opener, const char* name, int category, UEncyclopediaFile* file,
                            const UEncyclopediaSeasons* seasons);
    ~UEncyclopediaKeysDialog() override;

    // 1 when at least one season was stored under a new key.
    short Run();
    void DoCommand(long command, void* data) override;

    // What the club walk is given: the file, the season text ("%4d%2s%3s")
    // the player keys must hold, and the keys collected.
    struct TeamKeyContext {
        const UEncyclopediaFile* file = nullptr;
        std::string season;
        RWSortedVector* keys = nullptr;
    };

    UEditForm* form = nullptr;
    std::string entryName;
    int category = 0;
    UEncyclopediaFile* file = nullptr;
    TeamKeyContext teamContext;
    const UEncyclopediaSeasons* seasons = nullptr;
    // One value per season: room for one character more than a key name
    // takes, so that a name too long is seen and refused rather than cut.
    char values[UEncyclopediaSeasons::kEntries][kNameChars + 2] = {};
    // Seasons already stored under their new key: a second OK after a
    // refused field passes them over.
    bool rekeyed[UEncyclopediaSeasons::kEntries] = {};

private:
    // Re-keys season i to the field's text; false (with the user told) when
    // the text or the keys refuse it.
    bool Rekey(int i, bool& changed);
};

// The club walk: collects every batter or pitcher key that holds the
// season text anywhere (without regard to case), each once.
void encyclopediateamkey(const char* key, RWstoredValue value, void* context);
