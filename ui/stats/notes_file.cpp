/*
 * Keeps notes in one file that holds both a B-tree index and the note strings; the index maps a
 * key to the offset of the note's block. loadnote and savenote each open the file, then the index
 * over it, and let both go on return. Their keys come from teamnoteskey and playernoteskey, and
 * editortext gathers the text to be saved.
 */
#include "ui/stats/notes_file.h"

#include <cstdio>
#include <cstring>

#include "host/card.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwfile.h"
#include "platform/xvt/api/tx.h"
#include "platform/xvt/xvt_api.h"

namespace {

// The file is opened for each load and each save and closed at once, not
// held while a notebook is open: both users' notebooks may be open on the
// same league at the same time, and a keyed file is open in one place
// only.
std::string notespath() {
    SelectDirectory(&RosterDirectory);
    return std::string(RosterDirectory.path) + "/" + notesfilename();
}

}  // namespace

std::string notesfilename() {
    char name[64];
    std::snprintf(name, sizeof name, "%s%s.NOT", currentleague, "b");
    return name;
}

std::string teamnoteskey(const char* abbrev) {
    char key[40];
    // Short abbreviations are padded on the left, so "NY" gives " NY Team Notes"; a null one gives
    // three blanks.
    std::snprintf(key, sizeof key, "%3s Team Notes", abbrev ? abbrev : "");
    return key;
}

std::string playernoteskey(const newplayer& card, bool batter) {
    char team[8] = {}, first[20] = {}, last[20] = {};
    card.team(team, sizeof team);
    card.firstName(first, sizeof first);
    card.lastName(last, sizeof last);
    char key[64];
    // A 1985 batter J. Smith of BOS gets "B1985BOSJSmith". The part before the last name takes 9
    // characters here, which leaves 16 of the 25-character key for the name. A missing first name
    // leaves a blank, so the last name keeps its place.
    std::snprintf(key, sizeof key, "%c%4d%3s%c%s", batter ? 'B' : 'P', int(card.year()), team, first[0] ? first[0] : ' ',
                  last);
    return key;
}

bool loadnote(const std::string& key, std::string* text, long* offset) {
    // Set before anything can fail, so every false return leaves -1 here.
    if (offset) *offset = -1;
    RWFileManager file(notespath().c_str(), nullptr);
    if (!file.isValid()) return false;
    RWBTreeOnDisk index(file, 10, 0, kNotesKeyLength, 0, RWNIL, 0, 10, 10);
    if (!index.isValid()) return false;
    RWCString found;
    RWstoredValue at = RWNIL;
    if (!index.findKeyAndValue(key.c_str(), found, at) || at == RWNIL) return false;
    RWCString note;
    if (!file.SeekTo(at) || !note.restoreFrom(file)) return false;
    // The results are handed over only after the whole note has been read, so a failed read cannot
    // leave the caller with half of them.
    if (offset) *offset = at;
    if (text) *text = note.data();
    return true;
}

bool savenote(const std::string& key, const std::string& text, const std::string& defaultText) {
    RWFileManager file(notespath().c_str(), nullptr);
    if (!file.isValid()) return false;
    RWBTreeOnDisk index(file, 10, 0, kNotesKeyLength, 0, RWNIL, 0, 10, 10);
    if (!index.isValid()) return false;
    // The new block first: when there is no room, nothing has changed.
    const bool store = text != defaultText;
    const RWoffset block = store ? file.allocate(text.size() + 4) : RWNIL;
    if (store && block == RWNIL) return false;
    RWCString found;
    RWstoredValue at = RWNIL;
    if (index.findKeyAndValue(key.c_str(), found, at)) {
        // The old block is freed only after the new one was allocated, so the two can never
        // overlap.
        file.deallocate(at);
        index.removeKeyAndValue(key.c_str(), found, at);
    }
    if (store) {
        const RWCString note(text);
        if (!index.insertKeyAndValue(key.c_str(), block) || !file.SeekTo(block) || !note.saveOn(file)) return false;
    }
    return file.Flush();
}

std::string editortext(PWR_NScrollText* editor) {
    std::string out;
    if (!editor || !editor->GetTextEdit()) return out;
    TXEDIT tx = editor->GetTextEdit();
    const T_PNUM pars = xvt_tx_get_num_pars(tx);
    for (T_PNUM p = 0; p < pars; ++p) {
        int length = 0;
        const char* line = xvt_tx_get_line(tx, p, TX_LINE_READ, 0, &length);
        // The line feed goes before each paragraph but the first, so the text gains none at its
        // end. UNotesNotebook::Close compares this text with the loaded one, and an extra line
        // feed would look like an edit.
        if (p > 0) out += '\n';
        // Copying stops at a null character even when the reported length runs past it.
        if (line && length > 0) out.append(line, strnlen(line, size_t(length)));
    }
    return out;
}
