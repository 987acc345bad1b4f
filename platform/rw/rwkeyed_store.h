// The state of one open keyed file, shared by every manager and tree on it
// in the process: the file's bytes in memory, its blocks, its key index and
// the pages changed since the last commit. Internal to the keyed files.
//
// On disk: pages of 4096 bytes, each 4088 bytes of data, a CRC-32 of them
// and the page's own number. The data of the pages, one after the other,
// is the file's offset space: a 64-byte header, then blocks, each an 8-byte
// head (size, kind) and its bytes. Index blocks hold the key index as a log
// of inserts and removals, replayed into memory at open and rewritten when
// most of it is dead. Freed blocks merge with free neighbours; a free block
// at the end gives its space back to the end.
//
// The header carries the file's identity, a random number drawn when the
// file is made (files made before it carry 0 until their next commit), and
// every journal names the identity of the file it belongs to: a journal
// found beside a file it does not name is never carried into it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/rw/rwfile.h"

namespace rwkeyed {

// The page layout, for tools that build files (the fuzz target).
inline constexpr uint32_t kPageSize = 4096;
inline constexpr uint32_t kPageData = 4088;
// The most pages a file or a journal may name (4 GiB of file).
inline constexpr uint32_t kMaxPages = uint32_t{1} << 20;
// Header fields (offsets in the offset space).
inline constexpr uint64_t kKeyLengthAt = 48, kIdAt = 56;
// The journal: magic, sequence number (u64), pages of the file after the
// commit (u32), pages carried (u32), the file's identity after the commit
// and on disk before it (u64 each); then each page carried as its number
// (u32) and its 4096 bytes; then a CRC-32 of all that.
inline constexpr size_t kJournalHead = 40;
uint32_t crc32(const uint8_t* p, size_t n);
uint32_t crc32_update(uint32_t crc, const uint8_t* p, size_t n);

class Store {
public:
    // The one state of the file at path in this process (opened, recovered
    // and checked when it is not open yet); null with why set when refused.
    static std::shared_ptr<Store> open(const std::string& path, RWFile::statVal& why);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    RWFile::statVal status() const { return status_; }
    bool ok() const { return status_ == RWFile::OK; }

    uint64_t data_start() const;
    uint64_t data_end() const;
    bool read(uint64_t offset, void* buffer, size_t n) const;
    // Only inside one allocated block.
    bool write(uint64_t offset, const void* buffer, size_t n);
    int64_t allocate(size_t n);
    bool deallocate(uint64_t offset);
    bool commit();
    // A commit in two steps, its journal the caller's (RWFile::PrepareCommit).
    bool prepare_commit(std::vector<uint8_t>& pages, uint32_t& page_count);
    bool write_prepared(const std::vector<uint8_t>& pages);
    // Page `number` as the file holds it on disk since the last commit;
    // false when the file on disk has no such page.
    bool page_on_disk(uint32_t number, uint8_t* page) const;
    // The changes since the last commit are never committed: the state is
    // refused, and neither parked nor committed when it goes.
    void drop() {
        if (ok()) status_ = RWFile::IO_ERROR;
    }
    // Closes the states this process still keeps parked (run at exit).
    static void let_go_parked();

    // The key index. open_index fixes the key length of a new file's index
    // and refuses another length than the file's.
    bool open_index(uint32_t key_length);
    uint32_t key_length() const;
    std::string make_key(const char* key) const;
    const std::map<std::string, int64_t>& index() const { return index_; }
    bool index_insert(const std::string& key, int64_t value);
    bool index_remove(const std::string& key);

private:
    struct Block {
        uint32_t size;
        uint32_t kind;
    };

    Store() = default;
    // A state no one holds is kept open for a while (parked), so that the
    // next open of the file in this process takes it up again without
    // reading the file anew; it lets go of its lock meanwhile.
    static void release(Store* store);
    static std::shared_ptr<Store> take_parked(dev_t dev, ino_t ino, const std::string& journal_path);
    static std::shared_ptr<Store> hold(Store* store);
    bool park();
    bool still_current();
    void drop_empty_journal();
    enum class Recovery { Clean, Refused, Failed };
    bool load(int fd, const std::string& journal_path);
    Recovery recover();
    bool load_pages(uint64_t size);
    bool scan_blocks();
    bool replay_index();
    void init_new();

    uint32_t get32(uint64_t at) const;
    uint64_t get64(uint64_t at) const;
    void put32(uint64_t at, uint32_t v);
    void put64(uint64_t at, uint64_t v);
    void put_bytes(uint64_t at, const void* p, size_t n);
    void grow(uint64_t end);
    void touch(uint32_t page);
    void committed(const std::vector<uint8_t>& pages);

    int64_t take_block(size_t n, uint32_t kind);
    void free_block(uint64_t offset);
    void unlist_free(uint32_t size, uint64_t offset);
    bool append_entry(uint8_t op, const std::string& key, int64_t value);
    void compact_index();

    RWFile::statVal status_ = RWFile::OK;
    int fd_ = -1;
    int journal_fd_ = -1;
    std::string journal_path_;
    uint64_t disk_id_ = 0;  // the identity the file has on disk
    pid_t pid_ = 0;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    // The file and its journal as they were when the state was parked.
    struct stat parked_{};
    struct stat parked_journal_{};

    std::vector<uint8_t> image_;  // the offset space, whole pages of data
    std::set<uint32_t> dirty_;    // pages whose bytes changed since the last commit
    // The file on disk as of the last commit: its pages, each page's
    // checksum, and the data of the pages changed since as they were
    // (their offsets in before_bytes_), so that a commit's caller can tell
    // what changed in a page without reading it back.
    uint32_t disk_pages_ = 0;
    std::vector<uint32_t> disk_crcs_;
    std::map<uint32_t, size_t> before_;
    std::vector<uint8_t> before_bytes_;
    bool changed_ = false;        // anything written since the last commit
    std::map<uint64_t, Block> blocks_;           // by the offset of their bytes
    std::multimap<uint32_t, uint64_t> free_;     // free blocks by size
    std::map<std::string, int64_t> index_;
    size_t dead_entries_ = 0;
};

}  // namespace rwkeyed
