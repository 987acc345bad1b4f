// What the player and club notebooks share: a NOTES page whose native
// editor shows only while its page does, takes what is typed there, and
// writes the note back on closing when this user changed it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/kit/notebook_window.h"

class PWR_NScrollText;

class UNotesNotebook : public UNotebookWindow {
    PWR_DECLARE_TYPE();

    void DoKey(const PWR_CKey& key) override;
    // Tabs turn as the base turns them; the notes editor follows its page.
    void DoCommand(long command, void* data = nullptr) override;
    // Saves the notes (when this user changed them), then closes.
    void Close() override;

    PWR_NScrollText* notesEditor = nullptr;

protected:
    // keyGuard: the re-entry guard of the notebook's kind, shared by every
    // notebook of that kind in the copy.
    UNotesNotebook(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, int16_t* keyGuard,
                   const char* defaultNote);

    // Makes the editor on page (the notebook's last page so far) and loads
    // key's note, or the default text when it has none; the block's offset
    // (-1: none).
    int32_t BuildNotes(PWR_CSubview* page, const std::string& key);
    // The notes editor is a native text: it shows only while its page does.
    void PlaceEditor();

private:
    // A key typed on the NOTES page goes into the notes: true when taken.
    bool NotesKey(const PWR_CKey& key, int character);

    int16_t* itsKeyGuard;
    const char* itsDefaultNote;
    int itsNotesTab = -1;
    // The full key (the file cuts it to its key length) and the text the
    // editor was given: the save writes only a text this user changed, so
    // with both users' notebooks open on one key, the one who did not edit
    // does not overwrite the other's note.
    std::string itsKey;
    std::string itsLoadedNote;
    bool itsSaved = false;
};
