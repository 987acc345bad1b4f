/*
 * Keeps one named operation as a list of actions and takes it back or repeats it. Begin drops the
 * previous operation and hooks into the host's file changes; from then on a file is backed up
 * before its first change, while moves, commands and list states are added by calls. Undo first
 * checks for held leagues and for files changed since, then performs the file actions before the
 * other kinds. A backup action swaps the two versions of its file, so the same list serves undo
 * and redo in turn.
 */
#include "ui/kit/undo_manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/shared_state.h"
#include "platform/pwr/document.h"
#include "platform/pwr/view.h"
#include "platform/pwr/window.h"
#include "ui/kit/list_box.h"

UUndoManager* undomanager = nullptr;

void docommandundoable(PWR_CWindow* window, long command) {
    // AddCommand runs the command as well as recording it, so it is not sent again here. Without a
    // named operation the command just runs, and the window must not be null.
    if (undomanager && undomanager->itsName.length()) undomanager->AddCommand(window, command);
    else window->DoCommand(command, nullptr);
}

namespace {

// A league key's length: the first characters of each of its files' names.
constexpr size_t kLeagueKeySize = 6;

// The path may fill its array without a terminating null, so the length is bounded.
std::string dir_path(const s_dir* dir) { return std::string(dir->path, strnlen(dir->path, sizeof dir->path)); }

// A file name of the directory itself: no separators, not "." or "..".
bool plain_name(const char* name) {
    return name && *name && !std::strchr(name, '/') && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// A new private file beside the others of dir (made empty, so that no one
// else takes the name); its path, or empty.
std::string private_name(const std::string& dir) {
    // The file sits in the same directory as the one it stands for, because rename cannot cross
    // file systems. mkstemp writes the final name over the X's in place.
    std::string path = dir + "/.undo-XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd < 0) return std::string();
    ::close(fd);
    return path;
}

// Copies the bytes of from over to (an existing private file); false on
// any failure.
bool copy_bytes(const std::string& from, const std::string& to) {
    // With O_NOFOLLOW a symbolic link in the place of the file makes the open, and so the copy,
    // fail.
    int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(to.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    bool ok = out >= 0;
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the file and the only good way out of the loop; a negative count
            // is a read error.
            ok = n == 0;
            break;
        }
        // write may take fewer bytes than asked, so the rest of the block is offered again from
        // off.
        for (ssize_t off = 0; ok && off < n;) {
            ssize_t w = ::write(out, buf + off, size_t(n - off));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            off += w > 0 ? w : 0;
        }
    }
    if (out >= 0) {
        // Some write errors show up only at fsync or close, so both results count. The close
        // stands first in its expression so that it runs even after a failure.
        ok = ok && ::fsync(out) == 0;
        ok = ::close(out) == 0 && ok;
    }
    ::close(in);
    return ok;
}

// The view with the id in the tree under v, or null.
PWR_CView* find_view(PWR_CView* v, long id) {
    // Depth first, the view itself before its children; if an id occurs twice, the first one found
    // wins.
    if (v->GetId() == id) return v;
    if (auto* s = dynamic_cast<PWR_CSubview*>(v))
        for (PWR_CView* c : s->GetSubviews())
            if (PWR_CView* found = find_view(c, id)) return found;
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------ file backup

UFileBackupAction::UFileBackupAction(const s_dir* directory, const std::string& name, const std::string& backup)
    : itsDirectory(*directory), itsFileName(name), itsBackupName(backup) {}

// The action owns its backup file, which goes with it when the operation is dropped.
UFileBackupAction::~UFileBackupAction() {
    if (!itsBackupName.empty()) ::unlink(itsBackupName.c_str());
}

// Swaps the file with its backup, so the direction does not matter. With the old version in the
// backup, the first call brings it back and keeps the new one as the backup; the second call
// reverses that. A file the operation created has no backup: it is set aside, and the next call
// brings it back.
void UFileBackupAction::Perform(short) {
    const std::string dir = dir_path(&itsDirectory), file = dir + "/" + itsFileName;
    std::string aside;
    if (itsFileExists) {
        aside = private_name(dir);
        if (aside.empty()) return;
        // The rename replaces the empty placeholder made by private_name; if it fails, the
        // placeholder has to be removed.
        if (std::rename(file.c_str(), aside.c_str()) != 0) {
            ::unlink(aside.c_str());
            // A file that stands but cannot be set aside is not replaced.
            if (::access(file.c_str(), F_OK) == 0) return;
            // It is gone (removed meanwhile): only the backup comes back.
            aside.clear();
        }
    }
    if (!itsBackupName.empty()) {
        if (std::rename(itsBackupName.c_str(), file.c_str()) != 0) {
            // No swap: the current version goes back in its place and the
            // backup stays kept.
            if (!aside.empty()) std::rename(aside.c_str(), file.c_str());
            return;
        }
        itsFileExists = 1;
    } else {
        itsFileExists = 0;
    }
    // What was set aside is the backup for the next call; empty means there was no file.
    itsBackupName = aside;
}

// -------------------------------------------------------------- file move

void UFileMoveAction::Perform(short redo) {
    if (redo) MoveFile(itsFileName.c_str(), itsFirstDirectory, itsSecondDirectory);
    else MoveFile(itsFileName.c_str(), itsSecondDirectory, itsFirstDirectory);
}

// ---------------------------------------------------------------- command

UCommandAction::UCommandAction(PWR_CView* view, long command) : itsViewId(view->GetId()), itsCommand(command) {
    // The view is remembered by window and id, not by pointer, since it may be destroyed before
    // the undo.
    if (PWR_CWindow* w = view->GetCWindow()) {
        itsDocument = w->GetDocument();
        itsWindow = w->GetXVTWindow();
    }
}

// Null once the window has left its document or the view is gone from it; Perform then does
// nothing.
PWR_CView* UCommandAction::GetView() const {
    if (!itsDocument || !itsWindow) return nullptr;
    for (PWR_CWindow* w : itsDocument->GetWindows())
        if (w->GetXVTWindow() == itsWindow) return find_view(w, itsViewId);
    return nullptr;
}

// The same command is sent for undo and for redo; the view is not told which one it is.
void UCommandAction::Perform(short) {
    if (PWR_CView* v = GetView()) v->DoCommand(itsCommand, nullptr);
}

// ------------------------------------------------------------- list state

UListStateAction::UListStateAction(UListBox* list)
    : itsViewId(list->GetId()),
      itsTopRow(list->GetFirstVisibleRow()),
      itsRowCount(list->GetRowCount()),
      itsRowsHash(list->GetRowsHash()),
      itsSelectedRows(list->GetSelectedRows()) {
    if (PWR_CWindow* w = list->GetCWindow()) {
        itsDocument = w->GetDocument();
        itsWindow = w->GetXVTWindow();
    }
}

UListBox* UListStateAction::GetList() const {
    if (!itsDocument || !itsWindow) return nullptr;
    for (PWR_CWindow* w : itsDocument->GetWindows())
        if (w->GetXVTWindow() == itsWindow) return dynamic_cast<UListBox*>(find_view(w, itsViewId));
    return nullptr;
}

void UListStateAction::Perform(short) {
    UListBox* list = GetList();
    // The selection is kept as row numbers, which mean the same entries only while the rows are
    // unchanged. A different count or hash leaves the list alone.
    if (!list || list->GetRowCount() != itsRowCount || list->GetRowsHash() != itsRowsHash) return;
    // Compared before the selection is cleared below, or the old selection would be lost.
    const bool changed = list->GetSelectedRows() != itsSelectedRows;
    list->ClearSelection();
    for (int row : itsSelectedRows) list->SelectRow(row, 1);
    if (itsTopRow > 0 && itsTopRow < int(itsRowCount)) list->ScrollToRow(itsTopRow);
    list->Invalidate();
    // The window is sent the list's command only if the selection differs, so that whatever
    // depends on it can follow.
    if (changed)
        if (PWR_CWindow* w = list->GetCWindow()) w->DoCommand(list->GetCommand(), nullptr);
}

// ---------------------------------------------------------------- manager

UUndoManager::UUndoManager() : itsActions(std::make_unique<RWOrdered>()) {
    // The host calls back through plain function pointers and gets the manager as context, so the
    // hooks must be taken out before the manager is destroyed.
    itsFileHooks.context = this;
    itsFileHooks.beforeChange = &UUndoManager::BeforeHostChange;
    itsFileHooks.otherChange = &UUndoManager::OtherHostChange;
}

UUndoManager::~UUndoManager() {
    ListenToHost(false);
    itsActions->clearAndDestroy();
}

void UUndoManager::ListenToHost(bool on) {
    if (itsHookSide >= 0) {
        // Another manager may have taken the side meanwhile: it stays.
        const HostFileHooks* previous = host_set_file_hooks(itsHookSide, nullptr);
        if (previous != &itsFileHooks) host_set_file_hooks(itsHookSide, previous);
        itsHookSide = -1;
    }
    if (on) {
        // The side is remembered because a different one may be acting when the hooks are taken
        // out.
        itsHookSide = host_acting_side() == 1 ? 1 : 0;
        host_set_file_hooks(itsHookSide, &itsFileHooks);
    }
}

void UUndoManager::BeforeHostChange(void* context, s_dir* dir, const char* name) {
    auto* self = static_cast<UUndoManager*>(context);
    // Changes made while Undo runs are its own and must be neither saved nor counted as later
    // changes.
    if (self->itsPerforming || !self->Recording()) return;
    if (self->itsDone) {
        self->SaveFile(dir, name, 0);
    } else if (UFileBackupAction* b = self->BackupOf(dir, name)) {
        // Changed by this user after his undo: a redo would take it away.
        b->itsChangedSince = true;
    }
}

void UUndoManager::OtherHostChange(void* context, s_dir* dir, const char* name) {
    auto* self = static_cast<UUndoManager*>(context);
    if (self->itsPerforming || !self->Recording()) return;
    // Marked whether the operation is done or undone: swapping the file either way would take the
    // other side's change away.
    if (UFileBackupAction* b = self->BackupOf(dir, name)) b->itsChangedSince = true;
}

UFileBackupAction* UUndoManager::BackupOf(const s_dir* dir, const char* name) const {
    if (!dir || !name) return nullptr;
    for (size_t i = 0; i < itsActions->entries(); ++i) {
        auto* a = static_cast<UUndoAction*>(itsActions->at(i));
        // The kind is what makes the cast below valid.
        if (a->GetKind() != 0) continue;
        auto* b = static_cast<UFileBackupAction*>(a);
        // The action holds its own copy of the directory, so paths are compared and not pointers.
        if (dir_path(&b->itsDirectory) == dir_path(dir) && b->itsFileName == name) return b;
    }
    return nullptr;
}

void UUndoManager::Begin(const char* name) {
    // Destroying the old actions also deletes their backup files, so the previous operation cannot
    // be undone from here on.
    itsActions->clearAndDestroy();
    itsName = RWCString(name);
    itsDone = 1;
    ListenToHost(Recording());
}

// Returns 0 only when a wanted backup could not be made; not recording, or a file already saved,
// counts as success.
short UUndoManager::SaveFile(s_dir* directory, const char* name, short move) {
    if (!Recording()) return 1;
    if (!directory || !plain_name(name)) return 0;
    // The first version saved is the one to go back to; a later save would keep a state from the
    // middle of the operation.
    if (BackupOf(directory, name)) return 1;
    const std::string dir = dir_path(directory), file = dir + "/" + name;
    std::string backup = private_name(dir);
    if (backup.empty()) return 0;
    // With move the file itself becomes the backup and is gone from its name afterwards; otherwise
    // it stays and its bytes are copied.
    if (move) {
        // A file not there yet has no backup: undo removes what the
        // command creates.
        if (std::rename(file.c_str(), backup.c_str()) != 0) {
            ::unlink(backup.c_str());
            backup.clear();
        }
    } else if (::access(file.c_str(), F_OK) != 0 && errno == ENOENT) {
        // Created by the operation: undo removes it.
        ::unlink(backup.c_str());
        backup.clear();
    } else if (!copy_bytes(file, backup)) {
        ::unlink(backup.c_str());
        return 0;
    }
    itsActions->append(new UFileBackupAction(directory, name, backup));
    return 1;
}

void UUndoManager::AddFileMove(const char* name, s_dir* first, s_dir* second) {
    if (!Recording() || !plain_name(name)) return;
    for (size_t i = 0; i < itsActions->entries(); ++i) {
        auto* a = static_cast<UUndoAction*>(itsActions->at(i));
        if (a->GetKind() != 1) continue;
        auto* m = static_cast<UFileMoveAction*>(a);
        // The same two directories in either order count as the same move, and the first record
        // keeps its direction.
        bool same = (m->itsFirstDirectory == first && m->itsSecondDirectory == second) ||
                    (m->itsFirstDirectory == second && m->itsSecondDirectory == first);
        if (same && m->itsFileName == name) return;
    }
    itsActions->append(new UFileMoveAction(name, first, second));
}

void UUndoManager::AddCommand(PWR_CView* view, long command) {
    // When nothing is being recorded the command is not run either, so a caller has to handle that
    // case, as docommandundoable does by looking at the name first.
    if (!Recording() || !view) return;
    auto* a = new UCommandAction(view, command);
    itsActions->append(a);
    view->DoCommand(command, nullptr);
}

void UUndoManager::AddListState(UListBox* list) {
    if (!Recording() || !list) return;
    itsActions->append(new UListStateAction(list));
}

short UUndoManager::Undo() {
    if (!CanUndo()) return 0;
    // The side whose operation this is: the other side's holds are its
    // refusals.
    const int side = itsHookSide >= 0 ? itsHookSide : (host_acting_side() == 1 ? 1 : 0);
    // Every name is checked before any file is touched, so a refusal leaves the operation whole.
    // For "ABC123.dat" the key is "ABC123"; names of six characters or fewer are not checked.
    for (size_t i = 0; i < itsActions->entries(); ++i) {
        auto* a = static_cast<UUndoAction*>(itsActions->at(i));
        const std::string* name = a->GetKind() == 0   ? &static_cast<UFileBackupAction*>(a)->itsFileName
                                  : a->GetKind() == 1 ? &static_cast<UFileMoveAction*>(a)->itsFileName
                                                      : nullptr;
        // A league's files are named by its key; the holder's user is told.
        if (name && name->size() > kLeagueKeySize &&
            host_refuse_held_league(side, name->substr(0, kLeagueKeySize).c_str()))
            return 0;
    }
    // One changed file gives up the whole operation, since taking back only the others would leave
    // a mixture. Begin with an empty name then drops the actions and their backups.
    for (size_t i = 0; i < itsActions->entries(); ++i) {
        auto* a = static_cast<UUndoAction*>(itsActions->at(i));
        if (a->GetKind() != 0 || !static_cast<UFileBackupAction*>(a)->itsChangedSince) continue;
        std::string text = "\"";
        text += itsName.data();
        text += "\" can no longer be ";
        text += itsDone ? "undone" : "redone";
        text += ": its files have been changed since.";
        errormessage(text.c_str());
        Begin("");
        return 0;
    }
    // Buffered output reaches the files before they are swapped; the
    // streams stay open.
    std::fflush(nullptr);
    // While the operation stands, itsDone is 1 and redo becomes 0, which is also the next itsDone;
    // the following call gets 1 and repeats the operation.
    const short redo = !itsDone;
    itsPerforming = true;
    // Three passes over the list: the file kinds 0 and 1 first, then kind 2, then kind 3, so that
    // commands and lists find the files already exchanged. Within a pass the recorded order holds
    // in both directions.
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < itsActions->entries(); ++i) {
            auto* a = static_cast<UUndoAction*>(itsActions->at(i));
            int kind = a->GetKind();
            bool now = pass == 0 ? (kind == 0 || kind == 1) : pass == 1 ? kind == 2 : kind == 3;
            if (now) a->Perform(redo);
        }
    itsPerforming = false;
    itsDone = redo;
    return 1;
}

RWCString UUndoManager::GetMenuText() const {
    // An operation named "Sort" reads "Undo Sort", and "Redo Sort" once undone; a name without
    // recorded actions offers nothing.
    if (itsName.isNull() || itsActions->entries() == 0) return RWCString("Can't Undo");
    return RWCString((itsDone ? "Undo " : "Redo ") + std::string(itsName.data()));
}
