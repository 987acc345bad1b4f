/*
 * Ties a text editor to one tab of a notebook and to one entry of the notes file. BuildNotes runs
 * once the notes page has been added, loads the note and remembers the text it gave the editor.
 * From then on DoKey offers typed characters to the editor before the base window sees them, and
 * DoCommand moves the editor in or out of view as tabs turn. Close compares the editor with the
 * remembered text and saves a difference.
 */
#include "ui/stats/notes_notebook.h"

#include "platform/pwr/native.h"
#include "platform/pwr/window.h"
#include "platform/xvt/api/tx.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/command_record.h"
#include "ui/stats/career_pages.h"
#include "ui/stats/notes_file.h"

PWR_DEFINE_TYPE(UNotesNotebook, &UNotebookWindow::TypeInfo())

UNotesNotebook::UNotesNotebook(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title,
                               int16_t* keyGuard, const char* defaultNote)
    : UNotebookWindow(document, frame, title), itsKeyGuard(keyGuard), itsDefaultNote(defaultNote) {}

int32_t UNotesNotebook::BuildNotes(PWR_CSubview* page, const std::string& key) {
    // Two pages make a tab. With eight pages this gives 7 / 2 = 3, and PlaceEditor finds the page
    // again at index 2 * 3 + 1 = 7, the second of the pair.
    itsNotesTab = (pageCount - 1) / 2;
    const PWR_CRect frame = page->GetFrame();
    // Long notes wrap to the page's width and scroll down as the user types.
    notesEditor = new PWR_NScrollText(page, PWR_CRect(frame.Left(), frame.Top(), frame.Left() + 251, frame.Top() + 406),
                                      false, 30000, TX_WRAP | TX_AUTOVSCROLL);
    itsKey = key;
    std::string note;
    long offset = -1;
    itsLoadedNote = loadnote(itsKey, &note, &offset) ? note : itsDefaultNote;
    notesEditor->SetText(PWR_CStringRW(itsLoadedNote.c_str()));
    return int32_t(offset);
}

void UNotesNotebook::DoKey(const PWR_CKey& key) {
    // The flag is up only while the base handles a key, so keys that arrive during that time are
    // dropped, also in other notebooks sharing the flag.
    if (*itsKeyGuard) return;
    int c = key.GetCharacter();
    // Enter starts a new line of the notes instead of acting on a button.
    if (c == 3 || c == 13) c = 10;
    if (NotesKey(key, c)) return;
    // An Enter that the notes did not take ends here and never reaches the base.
    if (c == 10) return;
    *itsKeyGuard = 1;
    UTabModalWindow::DoKey(key);
    *itsKeyGuard = 0;
}

void UNotesNotebook::Close() {
    if (!itsSaved && notesEditor && !itsKey.empty()) {
        // Set before the write, so a repeated Close does not save again. The text is read before
        // the base closes, while the editor still exists.
        itsSaved = true;
        const std::string text = editortext(notesEditor);
        if (text != itsLoadedNote) savenote(itsKey, text, itsDefaultNote);
    }
    UNotebookWindow::Close();
}

void UNotesNotebook::DoCommand(long command, void* data) {
    // Only a turn of the tabs: any other command may close (and end) the
    // window.
    long turned = command;
    // Worked out before the base call, so that afterwards neither data nor, for a command that
    // turns no tab, this object is touched.
    if (command == UCMD_FORWARDED && data) turned = static_cast<UCommandRecord*>(data)->itsCommand;
    const bool tab = turned >= kFirstTab && turned <= kLastTab;
    UNotebookWindow::DoCommand(command, data);
    if (tab) PlaceEditor();
    if (tab) placecareerlist(*this);
}

void UNotesNotebook::PlaceEditor() {
    if (!notesEditor || itsNotesTab < 0 || size_t(2 * itsNotesTab + 1) >= pageFrames.size()) return;
    const PWR_CRect page = pageFrames[size_t(2 * itsNotesTab + 1)]->GetFrame();
    if (currentTab == itsNotesTab) {
        notesEditor->Size(PWR_CRect(page.Left(), page.Top(), page.Left() + 251, page.Top() + 406));
        // On its page the notes take what the user types.
        if (notesEditor->GetTextEdit()) xvt_tx_set_active(notesEditor->GetTextEdit());
    } else {
        // The editor is moved out of view rather than destroyed, so it keeps its text and Close
        // can read it from whichever tab is showing.
        notesEditor->Size(PWR_CRect(-2000, -2000, -1990, -1990));
    }
}

bool UNotesNotebook::NotesKey(const PWR_CKey& key, int character) {
    if (!notesEditor || !notesEditor->GetTextEdit() || currentTab != itsNotesTab || key.IsControl()) return false;
    // Of the virtual keys only Enter, already turned into 10 by DoKey, goes to the editor; the
    // others return false and stay with the base.
    if (key.IsVirtual() && character != 10) return false;
    EVENT ev{};
    ev.type = E_CHAR;
    ev.v.chr.ch = int16_t(character);
    ev.v.chr.shift = key.IsShift();
    return xvt_tx_process_event(GetXVTWindow(), &ev) != FALSE;
}
