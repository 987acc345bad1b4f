// Undo and redo of the last league maintenance command. Before a command
// changes a file it hands the file to the manager, which keeps a backup
// beside it; the command also records the window commands that refresh
// the screens. Exactly one operation is recorded at a time: starting the
// next forgets the previous one and deletes its backups.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/hooks.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwordered.h"
#include "platform/xvt/xvt.h"

class PWR_CView;
class PWR_CWindow;
class PWR_CDocument;

class UUndoAction : public RWCollectable {
public:
    virtual int GetKind() const = 0;
    // Undo (redo false) or redo the action.
    virtual void Perform(short redo) = 0;
};

// Kind 0: a file and its backup, swapped by each undo and redo.
class UFileBackupAction : public UUndoAction {
public:
    UFileBackupAction(const s_dir* directory, const std::string& name, const std::string& backup);
    // Deletes the backup.
    ~UFileBackupAction() override;
    int GetKind() const override { return 0; }
    void Perform(short redo) override;

    s_dir itsDirectory;
    std::string itsFileName;
    // The backup's path beside the file, empty for none.
    std::string itsBackupName;
    int itsFileExists = 1;
    // Set when someone changed the file after the operation had it (the
    // other user, or this user after an undo): putting the backup back
    // would take that change away.
    bool itsChangedSince = false;
};

// Kind 1: a file moved between two directories.
class UFileMoveAction : public UUndoAction {
public:
    UFileMoveAction(const std::string& name, s_dir* first, s_dir* second)
        : itsFirstDirectory(first), itsSecondDirectory(second), itsFileName(name) {}
    int GetKind() const override { return 1; }
    void Perform(short redo) override;

    s_dir* itsFirstDirectory;
    s_dir* itsSecondDirectory;
    std::string itsFileName;
};

// Kind 2: a command that refreshes a view, sent again on undo and redo.
// The view is held by its window and id and looked up in the document
// each time: a view gone meanwhile is not sent anything.
class UCommandAction : public UUndoAction {
public:
    UCommandAction(PWR_CView* view, long command);
    int GetKind() const override { return 2; }
    void Perform(short redo) override;
    // The view, when it still stands.
    PWR_CView* GetView() const;

    PWR_CDocument* itsDocument = nullptr;
    WINDOW itsWindow = NULL_WIN;
    long itsViewId = 0;
    long itsCommand = 0;
};

class UListBox;

// Kind 3: what a list showed when the operation was recorded: its top row,
// its rows (by their hash), its selection. Restored after the recorded
// commands have rebuilt the lists, only while the list holds the same rows
// again; a selection that changes sends the list's command, so that the
// lists that follow it are rebuilt too.
class UListStateAction : public UUndoAction {
public:
    explicit UListStateAction(UListBox* list);
    int GetKind() const override { return 3; }
    void Perform(short redo) override;
    UListBox* GetList() const;

    PWR_CDocument* itsDocument = nullptr;
    WINDOW itsWindow = NULL_WIN;
    long itsViewId = 0;
    int itsTopRow = 0;
    unsigned itsRowCount = 0;
    uint32_t itsRowsHash = 0;
    std::vector<int> itsSelectedRows;
};

class UUndoManager {
public:
    UUndoManager();
    ~UUndoManager();
    UUndoManager(const UUndoManager&) = delete;
    UUndoManager& operator=(const UUndoManager&) = delete;

    // Forgets the recorded operation (its backups are deleted) and starts
    // recording the named one; an empty name records nothing. While a named
    // operation records, the host tells the manager before it changes any
    // file for this copy's side (SaveFile keeps the old bytes), until the
    // next Begin.
    void Begin(const char* name);
    // Backs the file up before its first change in the operation: copied
    // (move false) or set aside whole (move true, for files written anew).
    // A file not there yet is recorded as absent: undo removes it. False
    // when the backup could not be made.
    short SaveFile(s_dir* directory, const char* name, short move);
    void AddFileMove(const char* name, s_dir* first, s_dir* second);
    // Sends the command to the view now, and again on undo and redo.
    void AddCommand(PWR_CView* view, long command);
    // Records the list's state as it stands now, restored on undo and redo.
    void AddListState(UListBox* list);
    // Undoes the operation, or redoes it after an undo. Refused (0), its
    // user told why, while the other user's operation holds a league whose
    // files it would put back; refused and forgotten once someone changed
    // one of its files after it. 1 when done.
    short Undo();
    short IsDone() const { return itsDone; }
    short CanUndo() const { return itsActions->entries() > 0; }
    RWCString GetMenuText() const;

    std::unique_ptr<RWOrdered> itsActions;
    RWCString itsName;
    short itsDone = 0;

private:
    bool Recording() const { return !itsName.isNull(); }
    // The host's file hooks for the side that began the operation.
    void ListenToHost(bool on);
    static void BeforeHostChange(void* context, s_dir* dir, const char* name);
    static void OtherHostChange(void* context, s_dir* dir, const char* name);
    // The backup action of that file, or null.
    UFileBackupAction* BackupOf(const s_dir* dir, const char* name) const;

    HostFileHooks itsFileHooks{};
    int itsHookSide = -1;
    // Set while undo or redo moves files itself.
    bool itsPerforming = false;
};

// The one manager, made at start-up.
extern UUndoManager* undomanager;

// Runs the window's command: as a step of the running undoable operation
// when one has a name, else at once.
void docommandundoable(PWR_CWindow* window, long command);
