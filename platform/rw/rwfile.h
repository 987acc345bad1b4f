// Keyed files: RWFileManager hands out blocks of one file and RWFile reads
// and writes them at a position; RWBTreeOnDisk (rwbtree.h) maps text keys to
// block offsets in the same file.
//
// Durability: changes live in memory until Flush() (or the last manager of
// the file is destroyed) and are then committed as one transaction through
// a journal beside the file (written and synced before the file is touched),
// so a process killed at any point leaves, on reopening, either everything
// before the commit or everything after it, never a torn block. Every page
// carries a checksum; a damaged file is reported (status()) and neither
// read nor written.
//
// One file opened twice in one process shares one state (each manager keeps
// its own position); a file another process holds open is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rw/rwdefs.h"

using RWoffset = long;
using RWstoredValue = long;
inline constexpr RWoffset RWNIL = -1;

namespace rwkeyed {
class Store;
}

class RWFile {
public:
    enum statVal { OK = 0, CANNOT_OPEN, LOCKED, NOT_KEYED_FILE, DAMAGED, IO_ERROR };

    virtual ~RWFile();
    RWFile(const RWFile&) = delete;
    RWFile& operator=(const RWFile&) = delete;

    // False when no file could be opened, or the file is damaged or refused.
    bool isValid() const;
    statVal status() const;
    const std::string& GetName() const { return name_; }

    bool SeekTo(RWoffset offset);
    bool SeekToBegin() { return SeekTo(0); }
    bool SeekToEnd();
    RWoffset CurOffset() const { return pos_; }
    // The end of the file's data: the last block's end.
    RWoffset EndOffset() const;
    bool IsEmpty() const;

    // Reads n bytes at the position and moves past them. When the file ends
    // first, what there is is read, the rest of the buffer is left as it was,
    // and the answer is false.
    bool Read(void* buffer, size_t n);
    // Writes n bytes at the position, which must lie wholly inside one
    // block handed out by allocate; false otherwise.
    bool Write(const void* buffer, size_t n);
    // Commits every change made so far; true when it is on disk.
    bool Flush();
    // A commit carried by a journal of the caller's: PrepareCommit hands
    // out the pages the commit writes (each its number, u32 little-endian,
    // and its 4096 bytes as on disk) and the file's page count after it;
    // once the caller's journal holds them on disk, WritePrepared writes
    // them in place, unflushed (the caller's journal carries them until
    // they are on disk; carried in again, they leave the same file). Empty
    // pages: nothing changed. A failure refuses the file, as Drop does.
    bool PrepareCommit(std::vector<uint8_t>& pages, uint32_t& page_count);
    bool WritePrepared(const std::vector<uint8_t>& pages);
    // Page `number` (kPageSize bytes) as the file holds it on disk since
    // its last commit, whatever has changed in it since; false when the
    // file on disk has no such page.
    bool PageOnDisk(uint32_t number, uint8_t* page) const;
    // Forgets every change since the last commit: the file is refused from
    // here on (by every manager on it), and read anew from disk at its next
    // open once no one holds it.
    void Drop();

protected:
    explicit RWFile(const char* name);
    std::shared_ptr<rwkeyed::Store> store_;
    statVal refused_ = CANNOT_OPEN;  // why there is no store

private:
    friend class RWBTreeOnDisk;
    std::string name_;
    RWoffset pos_ = 0;
};

class RWFileManager : public RWFile {
public:
    // Opens the file for update, or creates and initialises it when it is
    // missing or empty. The mode is accepted for the callers' sake; every
    // file is opened for update.
    explicit RWFileManager(const char* name, const char* mode = nullptr);
    ~RWFileManager() override;

    // The offset of a new block of size bytes (zero-filled), RWNIL on failure.
    RWoffset allocate(size_t size);
    // Frees a block handed out by allocate; false for any other offset.
    bool deallocate(RWoffset offset);
    // The offset of the first block, where the data starts.
    RWoffset start() const;
    RWoffset endData() const { return EndOffset(); }
};

// Test hook: called before every write, sync and truncation of a keyed
// file, and of its journal. It answers -1 to go on, or the number of bytes
// of this step to carry out before the process kills itself (SIGKILL).
enum class RwIoStep { JournalWrite, JournalSync, DataWrite, DataSync, JournalTruncate };
using RwKillHook = long (*)(RwIoStep step, size_t bytes);
void rw_set_kill_hook(RwKillHook hook);
