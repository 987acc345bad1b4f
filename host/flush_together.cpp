// Many flushes handed to the kernel at once, through an io_uring ring: each
// file still gets a flush of its own (its data, not the whole file
// system's), but a season's hundreds of small files are not flushed one
// after another, each waiting for the disk alone.
#include "host/flush_together.h"

#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace host {

namespace {

// A ring of `entries` submissions, mapped; unusable (ring < 0) when the
// kernel refuses it.
class Ring {
public:
    // The kernel fills params_ with the entry counts it settled on and the offsets of each ring's
    // parts, so sizes and pointers are taken from there and not from the count asked for.
    explicit Ring(unsigned entries) {
        params_ = io_uring_params{};
        ring_ = int(syscall(__NR_io_uring_setup, entries, &params_));
        if (ring_ < 0) return;
        // Each ring's mapping ends with its longest part, so that part's offset plus its length is
        // the size to map: 256 submission entries put 1024 bytes of indices after sq_off.array.
        sqSize_ = params_.sq_off.array + params_.sq_entries * sizeof(unsigned);
        cqSize_ = params_.cq_off.cqes + params_.cq_entries * sizeof(io_uring_cqe);
        sqesSize_ = params_.sq_entries * sizeof(io_uring_sqe);
        sq_ = map(sqSize_, IORING_OFF_SQ_RING);
        cq_ = map(cqSize_, IORING_OFF_CQ_RING);
        sqes_ = map(sqesSize_, IORING_OFF_SQES);
        // A partly mapped ring is given up whole: release() also sets ring_ to -1, which is what
        // usable() looks at.
        if (!sq_ || !cq_ || !sqes_) release();
    }
    ~Ring() { release(); }
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    bool usable() const { return ring_ >= 0; }
    unsigned capacity() const { return params_.sq_entries; }

    // The flushes of files [first, first + n) handed over and waited for:
    // 1 all succeeded, 0 one failed, -1 the ring failed.
    int flush(const OpenToFlush* files, unsigned n) {
        const unsigned mask = *reinterpret_cast<unsigned*>(sq_ + params_.sq_off.ring_mask);
        auto* tail = reinterpret_cast<std::atomic<unsigned>*>(sq_ + params_.sq_off.tail);
        unsigned* array = reinterpret_cast<unsigned*>(sq_ + params_.sq_off.array);
        auto* sqes = reinterpret_cast<io_uring_sqe*>(sqes_);
        const unsigned at = tail->load(std::memory_order_relaxed);
        for (unsigned i = 0; i < n; ++i) {
            // The tail counts on without wrapping and the mask finds the slot: with 256 entries,
            // at 250 and i 10 give 260 & 255 = 4.
            const unsigned slot = (at + i) & mask;
            io_uring_sqe& e = sqes[slot];
            // Slots are reused from batch to batch, and the zero offset and length make the flush
            // cover the whole file.
            std::memset(&e, 0, sizeof e);
            e.opcode = IORING_OP_FSYNC;
            e.fd = files[i].fd;
            e.fsync_flags = files[i].folder ? 0 : IORING_FSYNC_DATASYNC;
            e.user_data = i;
            array[slot] = slot;
        }
        // The release store lets the kernel see the new tail only after the entries and indices
        // above are written.
        tail->store(at + n, std::memory_order_release);
        unsigned submitted = 0;
        // The kernel may take fewer than offered: if 60 of 100 are taken, the next call offers 40.
        // A result of 0 counts as a ring failure, since repeating it might never end.
        while (submitted < n) {
            const long got = syscall(__NR_io_uring_enter, ring_, n - submitted, 0, 0, nullptr, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return -1;
            submitted += unsigned(got);
        }
        auto* head = reinterpret_cast<std::atomic<unsigned>*>(cq_ + params_.cq_off.head);
        auto* done = reinterpret_cast<std::atomic<unsigned>*>(cq_ + params_.cq_off.tail);
        const unsigned cmask = *reinterpret_cast<unsigned*>(cq_ + params_.cq_off.ring_mask);
        auto* cqes = reinterpret_cast<io_uring_cqe*>(cq_ + params_.cq_off.cqes);
        bool ok = true;
        for (unsigned reaped = 0; reaped < n;) {
            unsigned h = head->load(std::memory_order_relaxed);
            // Here the kernel moves the tail and this side the head; the acquire load makes the
            // results before t readable.
            const unsigned t = done->load(std::memory_order_acquire);
            if (h == t) {
                const long got = syscall(__NR_io_uring_enter, ring_, 0, n - reaped, IORING_ENTER_GETEVENTS, nullptr, 0);
                if (got < 0 && errno != EINTR) return -1;
                continue;
            }
            // Results may come in any order, so they are only counted. Reaping goes on after a
            // failure, or the next batch would take this one's leftovers for its own.
            for (; h != t; ++h, ++reaped) ok = ok && cqes[h & cmask].res == 0;
            head->store(h, std::memory_order_release);
        }
        return ok ? 1 : 0;
    }

private:
    uint8_t* map(size_t size, off_t what) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring_, what);
        return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
    }
    // Runs a second time from the destructor after a failed set-up, hence the pointers and ring_
    // are reset.
    void release() {
        if (sq_) munmap(sq_, sqSize_);
        if (cq_) munmap(cq_, cqSize_);
        if (sqes_) munmap(sqes_, sqesSize_);
        sq_ = cq_ = sqes_ = nullptr;
        if (ring_ >= 0) close(ring_);
        ring_ = -1;
    }
    io_uring_params params_{};
    int ring_ = -1;
    uint8_t *sq_ = nullptr, *cq_ = nullptr, *sqes_ = nullptr;
    size_t sqSize_ = 0, cqSize_ = 0, sqesSize_ = 0;
};

constexpr unsigned kRingEntries = 256;

}  // namespace

int flush_together(const std::vector<OpenToFlush>& files) {
    if (files.empty()) return 1;
    Ring ring(kRingEntries);
    if (!ring.usable()) return -1;
    bool ok = true;
    // With a capacity of 256, 600 files go as batches of 256, 256 and 88, each waited for before
    // the next.
    for (size_t first = 0; first < files.size();) {
        const unsigned n = unsigned(std::min<size_t>(files.size() - first, ring.capacity()));
        const int flushed = ring.flush(files.data() + first, n);
        if (flushed < 0) return -1;
        // A failed flush is remembered, but the remaining batches are still flushed.
        ok = flushed == 1 && ok;
        first += n;
    }
    return ok ? 1 : 0;
}

}  // namespace host
