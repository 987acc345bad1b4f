// The computer manager editor of the season family opens its club's preset
// lineups, the lineup window of the game family in its presets mode, through
// this hook: the game family registers the opener.
#pragma once

class PWR_CDocument;

// Makes and shows (without waiting) the preset lineups of the club loaded
// on side team, for the user of this copy whatever his side.
using PresetLineupsOpener = void (*)(PWR_CDocument* document, int team);

inline PresetLineupsOpener& presetlineupsopener() {
    static PresetLineupsOpener opener = nullptr;
    return opener;
}
inline bool registerpresetlineupsopener(PresetLineupsOpener opener) {
    presetlineupsopener() = opener;
    return true;
}
// False when no family registered the window.
inline bool openpresetlineups(PWR_CDocument* document, int team) {
    PresetLineupsOpener open = presetlineupsopener();
    if (!open) return false;
    open(document, team);
    return true;
}
