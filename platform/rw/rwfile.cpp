/*
 * Keeps a byte position over a store that several managers of one file may share, and forwards
 * reads, writes, allocation and commits to it once isValid has passed. Read and Write advance the
 * position, while allocate and deallocate leave it alone, so a new block is filled by seeking to
 * its offset first. Changes reach the disk through Flush, or through PrepareCommit followed by
 * WritePrepared.
 */
#include "platform/rw/rwfile.h"

#include <algorithm>

#include "platform/rw/rwkeyed_store.h"

RWFile::RWFile(const char* name) : name_(name ? name : "") {}

RWFile::~RWFile() = default;

bool RWFile::isValid() const { return store_ && store_->ok(); }

RWFile::statVal RWFile::status() const { return store_ ? store_->status() : refused_; }

bool RWFile::SeekTo(RWoffset offset) {
    // Only negative offsets are refused; past the end of the data, Read finds no bytes and Write
    // fails.
    if (offset < 0) return false;
    pos_ = offset;
    return true;
}

bool RWFile::SeekToEnd() { return SeekTo(EndOffset()); }

RWoffset RWFile::EndOffset() const { return isValid() ? static_cast<RWoffset>(store_->data_end()) : 0; }

bool RWFile::IsEmpty() const { return !isValid() || store_->data_end() == store_->data_start(); }

bool RWFile::Read(void* buffer, size_t n) {
    if (!isValid() || !buffer) return false;
    uint64_t end = store_->data_end(), at = static_cast<uint64_t>(pos_);
    // With the data ending at 100 and the position at 90, a read of 20 copies 10 bytes, moves to
    // 100 and answers false.
    size_t there = at >= end ? 0 : static_cast<size_t>(std::min<uint64_t>(n, end - at));
    if (there > 0 && !store_->read(at, buffer, there)) return false;
    pos_ += static_cast<RWoffset>(there);
    return there == n;
}

bool RWFile::Write(const void* buffer, size_t n) {
    if (!isValid() || !buffer) return false;
    if (!store_->write(static_cast<uint64_t>(pos_), buffer, n)) return false;
    pos_ += static_cast<RWoffset>(n);
    return true;
}

bool RWFile::Flush() { return isValid() && store_->commit(); }

bool RWFile::PrepareCommit(std::vector<uint8_t>& pages, uint32_t& page_count) {
    return isValid() && store_->prepare_commit(pages, page_count);
}

bool RWFile::WritePrepared(const std::vector<uint8_t>& pages) {
    return isValid() && store_->write_prepared(pages);
}

bool RWFile::PageOnDisk(uint32_t number, uint8_t* page) const {
    return isValid() && store_->page_on_disk(number, page);
}

void RWFile::Drop() {
    if (store_) store_->drop();
}

RWFileManager::RWFileManager(const char* name, const char* /*mode*/) : RWFile(name) {
    // A damaged file still yields a store, whose own status is then reported; refused_ counts only
    // when open returns none.
    store_ = rwkeyed::Store::open(GetName(), refused_);
}

// The last owner of the state commits what is left when it goes.
RWFileManager::~RWFileManager() = default;

RWoffset RWFileManager::allocate(size_t size) {
    return isValid() ? static_cast<RWoffset>(store_->allocate(size)) : RWNIL;
}

bool RWFileManager::deallocate(RWoffset offset) {
    // The sign is tested before the cast, which would turn a negative offset into a huge one.
    return isValid() && offset > 0 && store_->deallocate(static_cast<uint64_t>(offset));
}

RWoffset RWFileManager::start() const { return isValid() ? static_cast<RWoffset>(store_->data_start()) : RWNIL; }
