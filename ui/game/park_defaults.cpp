// The park and play-by-play options the main window passes on to the
// document: outside a game screen they work on the park layout every park
// without a record of its own takes (the "Default" record of the park
// layout file) and on the options record's play-by-play colours. A game
// screen handles the same items over its own park's layout.
#include <filesystem>

#include "host/functions.h"
#include "host/globals.h"
#include "host/le.h"
#include "ui/game/park_layout.h"
#include "ui/kit/color_dialog.h"
#include "ui/kit/document_base.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/park_layout_owner.h"
#include "ui/resources/menus.h"

namespace {

// The park layout file in the data directory, open while one step of the
// command needs it.
struct ParkDefaultsFile {
    RWFileManager* file = nullptr;
    RWBTreeOnDisk* index = nullptr;
    ParkDefaultsFile() {
        SelectDirectory(&DataDirectory);
        openparklayoutfile(std::filesystem::path(DataDirectory.path) / park_layout::kFileName, file, index);
    }
    ~ParkDefaultsFile() { closeparklayoutfile(file, index); }
    ParkDefaultsFile(const ParkDefaultsFile&) = delete;
    ParkDefaultsFile& operator=(const ParkDefaultsFile&) = delete;
    explicit operator bool() const { return file && index; }
};

// The "Default" record as the ballpark preferences edit it; the copy into
// every park opens the file for itself.
struct ParkDefaultsOwner final : UParkLayoutOwner {
    ParkLayout record;
    ParkLayout& EditedParkLayout() override { return record; }
    bool CopyToEveryParkLayout(const ParkLayout& source, bool options, bool places, bool colours) override {
        ParkDefaultsFile f;
        if (!f) return false;
        ParkLayoutCopyRequest request{&source, nullptr, int16_t(options), int16_t(places), int16_t(colours)};
        return copyparklayouts(f.file, f.index, request);
    }
};

void parkdefaults(UDocumentBase* document, MENU_TAG command) {
    leagueop::begin("");
    ParkDefaultsOwner owner;
    {
        ParkDefaultsFile f;
        if (!f) {
            errormessage("Unable to open the ballpark layout file.");
            return;
        }
        loadparklayout(f.file, f.index, park_layout::kDefaultKey, owner.record);
    }
    if (command == CMD_BALLPARK_PREFERENCES) {
        if (!runballparkpreferences(document, &owner)) return;
    } else if (command == CMD_OFFENSE_COLOUR) {
        owner.record.setOffenseColor(choosecolor(owner.record.offenseColor()));
    } else {
        owner.record.setDefenseColor(choosecolor(owner.record.defenseColor()));
    }
    ParkDefaultsFile f;
    if (!f || !storeparklayout(f.file, f.index, park_layout::kDefaultKey, owner.record))
        errormessage("Unable to write the ballpark layout file.");
}

// The colour of the play-by-play's text or background, kept in the options
// record; a game's screens take it when they are built.
void playbyplaycolour(UDocumentBase*, MENU_TAG command) {
    leagueop::begin("");
    const size_t at = command == CMD_PBP_TEXT_COLOUR ? opts::kPbpColor : opts::kPbpBackColor;
    le::put32(option.b, at, choosecolor(le::u32(option.b, at)));
    writeoptions(0);
}

// No rule: a game screen's bar holds the same tags under its own rules,
// and the main window's bar keeps them as it has them.
const bool parkDefaultsRegistered = registerdocumentcommands({
    {CMD_BALLPARK_PREFERENCES, parkdefaults, COMMAND_BOTH, false, nullptr},
    {CMD_OFFENSE_COLOUR, parkdefaults, COMMAND_BOTH, false, nullptr},
    {CMD_DEFENSE_COLOUR, parkdefaults, COMMAND_BOTH, false, nullptr},
    {CMD_PBP_TEXT_COLOUR, playbyplaycolour, COMMAND_BOTH, false, nullptr},
    {CMD_PBP_BACK_COLOUR, playbyplaycolour, COMMAND_BOTH, false, nullptr},
});

}  // namespace
