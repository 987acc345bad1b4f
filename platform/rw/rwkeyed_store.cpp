#include "platform/rw/rwkeyed_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/rw/write_pieces.h"

namespace rwkeyed {

namespace {

constexpr uint32_t kPage = kPageSize;
constexpr uint32_t kData = kPageData;  // data bytes of a page; then CRC-32 and page number
constexpr uint64_t kHeader = 64;
constexpr uint32_t kVersion = 1;
constexpr char kMagic[8] = {'K', 'V', 'K', 'E', 'Y', 'E', 'D', '1'};
// Journals of the first format name no file; they are believed only beside
// a file that has no identity yet.
constexpr char kJournalMagic1[8] = {'K', 'V', 'J', 'O', 'U', 'R', 'N', '1'};
constexpr char kJournalMagic[8] = {'K', 'V', 'J', 'O', 'U', 'R', 'N', '2'};
constexpr size_t kJournalHead1 = 8 + 8 + 4 + 4;
constexpr size_t kJournalEntry = 4 + kPage;

// Header fields (offsets in the offset space).
constexpr uint64_t kSeqAt = 16, kEndAt = 24, kIndexHeadAt = 32, kIndexTailAt = 40;

// Block kinds.
constexpr uint32_t kUsed = 0x55534544, kFree = 0x46524545, kIndex = 0x494E4458;
constexpr uint32_t kBlockHead = 8;
constexpr size_t kMaxBlock = size_t{1} << 30;
// The offset space a file may reach: what kMaxPages pages hold.
constexpr uint64_t kMaxSpace = uint64_t{kMaxPages} * kData;

// Index blocks: next block (u64), bytes used (u32), reserved (u32), entries
// of op (u8), key length (u8), key, value (i64).
constexpr uint32_t kIndexBlock = 4064;
constexpr uint32_t kIndexEntriesAt = 16;
constexpr uint8_t kOpInsert = 1, kOpRemove = 2;

RwKillHook g_hook = nullptr;

// Eight tables: table k gives the CRC of a byte followed by k zero bytes,
// so that eight bytes are folded in at a time (short inputs, the ends of
// long ones, and machines without carry-less multiplication).
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;
CrcTables make_crc_tables() {
    CrcTables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
        for (size_t k = 1; k < 8; ++k) t[k][i] = t[0][t[k - 1][i] & 0xFF] ^ (t[k - 1][i] >> 8);
    return t;
}
const CrcTables& crc_tables() {
    static const CrcTables t = make_crc_tables();
    return t;
}

// The register c (not inverted) run over n bytes, by the tables.
uint32_t crc_by_tables(uint32_t c, const uint8_t* p, size_t n) {
    const CrcTables& t = crc_tables();
    for (; n >= 8; n -= 8, p += 8) {
        const uint32_t lo = c ^ (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
            t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p) c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c;
}

#if defined(__x86_64__)
// Long inputs (a commit's pages, a day's journal record) are folded 64
// bytes at a time with carry-less multiplication. The register is folded
// into the first bytes; then a 128-bit block B followed by 128 bits C is
// worth B(x)·x^128 + C(x) modulo the polynomial, and B's two halves times
// x^k mod P for the right k are a congruent 96-bit value that is added
// into C. What is left, one 128-bit block, goes through the tables as the
// message it stands for, and so do the last bytes.
//
// Bytes are reflected (the first byte's low bit is the highest power), so
// the low half of a block is its high half as a polynomial, and a product
// of two reflected numbers comes out one power short: the constants are
// x^(k-1) mod P, reflected into the top 32 bits of a 64-bit half.
constexpr uint64_t xpow_mod_reflected(unsigned k) {
    uint64_t v = 1;  // x^0, bit d for the power d
    for (unsigned i = 0; i < k; ++i) {
        v <<= 1;
        if (v & (uint64_t{1} << 32)) v ^= 0x104C11DB7ull;
    }
    uint64_t r = 0;
    for (unsigned d = 0; d < 32; ++d)
        if (v & (uint64_t{1} << d)) r |= uint64_t{1} << (63 - d);
    return r;
}
// Folding across 512 bits (four blocks in flight) and across 128.
constexpr uint64_t kFold512Hi = xpow_mod_reflected(512 + 64 - 1), kFold512Lo = xpow_mod_reflected(512 - 1);
constexpr uint64_t kFold128Hi = xpow_mod_reflected(128 + 64 - 1), kFold128Lo = xpow_mod_reflected(128 - 1);

__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// At least 64 bytes.
__attribute__((target("pclmul,sse4.1"))) uint32_t crc_by_folding(uint32_t c, const uint8_t* p, size_t n) {
    auto load = [](const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x1 = load(p + 16), x2 = load(p + 32), x3 = load(p + 48);
    p += 64;
    n -= 64;
    const __m128i k512 = _mm_set_epi64x(static_cast<long long>(kFold512Lo), static_cast<long long>(kFold512Hi));
    for (; n >= 64; n -= 64, p += 64) {
        x0 = fold(x0, k512, load(p));
        x1 = fold(x1, k512, load(p + 16));
        x2 = fold(x2, k512, load(p + 32));
        x3 = fold(x3, k512, load(p + 48));
    }
    const __m128i k128 = _mm_set_epi64x(static_cast<long long>(kFold128Lo), static_cast<long long>(kFold128Hi));
    __m128i x = fold(fold(fold(x0, k128, x1), k128, x2), k128, x3);
    for (; n >= 16; n -= 16, p += 16) x = fold(x, k128, load(p));
    alignas(16) uint8_t rest[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(rest), x);
    return crc_by_tables(crc_by_tables(0, rest, 16), p, n);
}

bool can_fold() {
    static const bool yes = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return yes;
}
#endif

}  // namespace

uint32_t crc32_update(uint32_t crc, const uint8_t* p, size_t n) {
    const uint32_t c = crc ^ 0xFFFFFFFFu;
#if defined(__x86_64__)
    if (n >= 256 && can_fold()) return crc_by_folding(c, p, n) ^ 0xFFFFFFFFu;
#endif
    return crc_by_tables(c, p, n) ^ 0xFFFFFFFFu;
}

uint32_t crc32(const uint8_t* p, size_t n) { return crc32_update(0, p, n); }

namespace {

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint64_t le64(const uint8_t* p) { return le32(p) | static_cast<uint64_t>(le32(p + 4)) << 32; }
void set32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void set64(uint8_t* p, uint64_t v) {
    set32(p, static_cast<uint32_t>(v));
    set32(p + 4, static_cast<uint32_t>(v >> 32));
}

// The test hook: a non-negative answer carries out that much of the step
// and ends the process there, as a crash would.
bool hooked(RwIoStep step, size_t bytes, size_t& cut) {
    if (!g_hook) return false;
    long answer = g_hook(step, bytes);
    if (answer < 0) return false;
    cut = std::min(static_cast<size_t>(answer), bytes);
    return true;
}
[[noreturn]] void die() {
    kill(getpid(), SIGKILL);
    _exit(137);
}

bool write_all(int fd, const uint8_t* p, size_t n, uint64_t at) {
    while (n > 0) {
        ssize_t w = pwrite(fd, p, n, static_cast<off_t>(at));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
        at += static_cast<uint64_t>(w);
    }
    return true;
}

bool io_write(int fd, const uint8_t* p, size_t n, uint64_t at, RwIoStep step) {
    size_t cut = 0;
    if (hooked(step, n, cut)) {
        write_all(fd, p, cut, at);
        die();
    }
    return write_all(fd, p, n, at);
}

// The file's data and its length: the times a full sync would flush too
// are not needed to read the file back.
bool io_sync(int fd, RwIoStep step) {
    size_t cut = 0;
    if (hooked(step, 0, cut)) die();
    return fdatasync(fd) == 0;
}

bool io_truncate(int fd, RwIoStep step) {
    size_t cut = 0;
    if (hooked(step, 0, cut)) die();
    return ftruncate(fd, 0) == 0;
}

// Reads exactly n bytes at offset at; false when the file ends first.
bool read_at(int fd, uint8_t* out, size_t n, uint64_t at) {
    while (n > 0) {
        ssize_t r = pread(fd, out, n, static_cast<off_t>(at));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        out += r;
        n -= static_cast<size_t>(r);
        at += static_cast<uint64_t>(r);
    }
    return true;
}

// The size of a regular file; false for anything else.
bool regular_size(int fd, uint64_t& size) {
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return false;
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

uint64_t fresh_id() {
    uint64_t id = 0;
    while (id == 0) {
        if (getrandom(&id, sizeof id, 0) != static_cast<ssize_t>(sizeof id)) {
            // No random source: time and process still tell files apart.
            id = static_cast<uint64_t>(time(nullptr)) << 32 ^ static_cast<uint64_t>(getpid()) ^
                 reinterpret_cast<uintptr_t>(&id);
        }
    }
    return id;
}

bool page_sound(const uint8_t* page, uint32_t number) {
    return le32(page + kData) == crc32(page, kData) && le32(page + kData + 4) == number;
}

// The files open in this process, by device and inode.
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<Store>>& registry() {
    // Never destroyed: a file may be closed by another static's destructor.
    static auto* open_files = new std::map<std::pair<dev_t, ino_t>, std::weak_ptr<Store>>();
    return *open_files;
}

// Parked states, the longest parked first: a few files, together no more
// memory than a few seasons' game logs.
constexpr size_t kParkedFiles = 8;
constexpr size_t kParkedBytes = size_t{64} << 20;
std::vector<Store*>& parked() {
    // Never destroyed, as the registry; the states still parked at exit are
    // let go then, so that their empty journals go with them.
    static auto* states = [] {
        std::atexit(Store::let_go_parked);
        return new std::vector<Store*>();
    }();
    return *states;
}

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

std::shared_ptr<Store> Store::hold(Store* store) { return std::shared_ptr<Store>(store, &Store::release); }

void Store::release(Store* store) {
    if (!store->park()) {
        delete store;
        return;
    }
    std::vector<Store*>& list = parked();
    list.push_back(store);
    size_t bytes = 0;
    for (const Store* s : list) bytes += s->image_.size();
    while (list.size() > kParkedFiles || bytes > kParkedBytes) {
        Store* oldest = list.front();
        list.erase(list.begin());
        bytes -= oldest->image_.size();
        delete oldest;
    }
}

// At exit: the states this process parked are closed (a forked child
// leaves its parent's alone).
void Store::let_go_parked() {
    std::vector<Store*>& list = parked();
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->pid_ != getpid()) {
            ++it;
            continue;
        }
        Store* store = *it;
        it = list.erase(it);
        delete store;
    }
}

// Everything committed, the journal empty: what the file holds is the
// state; its times and size say later whether anyone changed it since.
bool Store::park() {
    if (!ok() || pid_ != getpid() || image_.size() > kParkedBytes || !commit()) return false;
    if (fstat(fd_, &parked_) != 0 || fstat(journal_fd_, &parked_journal_) != 0 || parked_journal_.st_size != 0) {
        return false;
    }
    return flock(fd_, LOCK_UN) == 0;
}

// A file renamed since (made under another name and moved into place) is
// read anew under its new name: its journal goes beside the name it has.
std::shared_ptr<Store> Store::take_parked(dev_t dev, ino_t ino, const std::string& journal_path) {
    std::vector<Store*>& list = parked();
    for (auto it = list.begin(); it != list.end(); ++it) {
        Store* store = *it;
        if (store->dev_ != dev || store->ino_ != ino || store->pid_ != getpid()) continue;
        list.erase(it);
        if (store->journal_path_ == journal_path && store->still_current()) return hold(store);
        delete store;
        return nullptr;
    }
    return nullptr;
}

// The parked state is taken up again only when the file is locked anew and
// no one changed it or its journal meanwhile: same size and times, the
// journal still the empty one beside it, and the header page, which every
// commit rewrites, still the one held here.
bool Store::still_current() {
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) return false;
    struct stat now{}, journal{}, named{};
    if (fstat(fd_, &now) != 0 || fstat(journal_fd_, &journal) != 0 || now.st_nlink == 0 ||
        now.st_size != parked_.st_size || !same_time(now.st_mtim, parked_.st_mtim) ||
        !same_time(now.st_ctim, parked_.st_ctim) || journal.st_size != 0 ||
        !same_time(journal.st_ctim, parked_journal_.st_ctim)) {
        return false;
    }
    if (lstat(journal_path_.c_str(), &named) != 0 || named.st_dev != journal.st_dev || named.st_ino != journal.st_ino) {
        return false;
    }
    std::vector<uint8_t> page(kPage);
    return image_.size() >= kData && read_at(fd_, page.data(), kPage, 0) && page_sound(page.data(), 0) &&
           std::memcmp(page.data(), image_.data(), kData) == 0;
}

std::shared_ptr<Store> Store::open(const std::string& path, RWFile::statVal& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec || path.empty()) {
        why = RWFile::CANNOT_OPEN;
        return nullptr;
    }
    struct stat st{};
    if (lstat(full.c_str(), &st) == 0) {
        auto it = registry().find({st.st_dev, st.st_ino});
        if (it != registry().end()) {
            // A forked child does not share its parent's state: it opens the
            // file anew and finds it locked.
            auto shared = it->second.lock();
            if (shared && shared->pid_ == getpid()) {
                why = shared->status_;
                return shared;
            }
        }
        if (auto revived = take_parked(st.st_dev, st.st_ino, full.string() + "-journal")) {
            registry()[{st.st_dev, st.st_ino}] = revived;
            why = revived->status_;
            return revived;
        }
    }
    // A link is never followed, nor made to create its target: the journal
    // lies beside the name, and would not guard the file the link reaches.
    int fd = ::open(full.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = RWFile::CANNOT_OPEN;
        return nullptr;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        why = RWFile::CANNOT_OPEN;
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        why = RWFile::LOCKED;
        return nullptr;
    }
    std::shared_ptr<Store> store = hold(new Store());
    store->pid_ = getpid();
    store->dev_ = st.st_dev;
    store->ino_ = st.st_ino;
    store->load(fd, full.string() + "-journal");
    why = store->status_;
    registry()[{st.st_dev, st.st_ino}] = store;
    return store;
}

Store::~Store() {
    if (ok()) commit();
    auto it = registry().find({dev_, ino_});
    if (it != registry().end() && it->second.expired()) registry().erase(it);
    drop_empty_journal();
    if (journal_fd_ >= 0) close(journal_fd_);
    if (fd_ >= 0) close(fd_);  // also releases the lock
}

// An empty journal guards nothing: the next open makes it again. It is
// removed only under the file's lock (a parked state takes the lock back
// first; when another holder has it, the journal is that holder's) and
// only when the name still leads to this journal.
void Store::drop_empty_journal() {
    if (fd_ < 0 || journal_fd_ < 0 || pid_ != getpid() || flock(fd_, LOCK_EX | LOCK_NB) != 0) return;
    struct stat journal{}, named{};
    if (fstat(journal_fd_, &journal) != 0 || journal.st_size != 0 || lstat(journal_path_.c_str(), &named) != 0 ||
        named.st_dev != journal.st_dev || named.st_ino != journal.st_ino) {
        return;
    }
    ::unlink(journal_path_.c_str());
}

bool Store::load(int fd, const std::string& journal_path) {
    fd_ = fd;
    journal_path_ = journal_path;
    journal_fd_ = ::open(journal_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    uint64_t size = 0;
    if (journal_fd_ < 0 || !regular_size(journal_fd_, size)) {
        status_ = RWFile::IO_ERROR;
        return false;
    }
    switch (recover()) {
        case Recovery::Clean:
            break;
        case Recovery::Refused:
            status_ = RWFile::DAMAGED;
            return false;
        case Recovery::Failed:
            status_ = RWFile::IO_ERROR;
            return false;
    }
    if (!regular_size(fd_, size)) {
        status_ = RWFile::IO_ERROR;
        return false;
    }
    if (size == 0) {
        init_new();
        return commit();
    }
    uint8_t magic[sizeof kMagic];
    if (size < sizeof kMagic || !read_at(fd_, magic, sizeof magic, 0) ||
        std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        status_ = RWFile::NOT_KEYED_FILE;
        return false;
    }
    // Bounded by the size before anything is held: a file extended by a
    // hole is refused at its first page that is not sound, without reading
    // (or holding) the rest.
    if (size % kPage != 0 || size / kPage > kMaxPages || !load_pages(size)) {
        status_ = RWFile::DAMAGED;
        return false;
    }
    if (get32(8) != kVersion || get32(12) != kPage || !scan_blocks() || !replay_index()) {
        status_ = RWFile::DAMAGED;
        return false;
    }
    disk_id_ = get64(kIdAt);
    return true;
}

bool Store::load_pages(uint64_t size) {
    constexpr uint32_t kChunk = 64;  // pages read at a time
    std::vector<uint8_t> chunk(static_cast<size_t>(kChunk) * kPage);
    uint32_t pages = static_cast<uint32_t>(size / kPage);
    image_.clear();
    disk_crcs_.clear();
    for (uint32_t first = 0; first < pages; first += kChunk) {
        uint32_t n = std::min(kChunk, pages - first);
        if (!read_at(fd_, chunk.data(), static_cast<size_t>(n) * kPage, static_cast<uint64_t>(first) * kPage)) {
            return false;
        }
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* page = chunk.data() + static_cast<size_t>(i) * kPage;
            if (!page_sound(page, first + i)) return false;
            image_.insert(image_.end(), page, page + kData);
            disk_crcs_.push_back(le32(page + kData));
        }
    }
    disk_pages_ = pages;
    return true;
}

// A whole journal (its checksum holds, its counts fit its size and the
// file's) that names this file and is not older than it is carried into the
// file (again, if it already was); a journal that is not whole is the
// remains of a commit that never completed, and the file still holds the
// state before it. A whole journal that names another file, or whose counts
// could not come from a commit of this one, is refused: the open fails and
// neither the file nor the journal is touched.
Store::Recovery Store::recover() {
    uint64_t jsize = 0, fsize = 0;
    if (!regular_size(journal_fd_, jsize) || !regular_size(fd_, fsize)) return Recovery::Failed;
    if (jsize == 0) return Recovery::Clean;

    uint8_t head[kJournalHead] = {};
    read_at(journal_fd_, head, static_cast<size_t>(std::min<uint64_t>(jsize, kJournalHead)), 0);
    bool named = std::memcmp(head, kJournalMagic, 8) == 0;
    bool first_format = std::memcmp(head, kJournalMagic1, 8) == 0;
    size_t head_size = named ? kJournalHead : kJournalHead1;
    uint64_t seq = le64(head + 8), id = named ? le64(head + 24) : 0, was = named ? le64(head + 32) : 0;
    uint32_t pages = le32(head + 16), count = le32(head + 20);
    // A commit carries each page once: never more pages than the file has.
    bool whole = (named || first_format) && jsize >= head_size + 4 && count > 0 && pages > 0 &&
                 pages <= kMaxPages && count <= pages && count <= (jsize - head_size - 4) / kJournalEntry;
    uint64_t length = head_size + static_cast<uint64_t>(count) * kJournalEntry;
    if (whole) {
        // The checksum, read a piece at a time: the journal is never held whole.
        std::vector<uint8_t> piece(64 * kJournalEntry);
        uint32_t crc = 0;
        for (uint64_t at = 0; whole && at < length; at += piece.size()) {
            size_t n = static_cast<size_t>(std::min<uint64_t>(piece.size(), length - at));
            whole = read_at(journal_fd_, piece.data(), n, at);
            crc = crc32_update(crc, piece.data(), n);
        }
        uint8_t stored[4];
        whole = whole && read_at(journal_fd_, stored, 4, length) && le32(stored) == crc;
    }
    if (!whole) return io_truncate(journal_fd_, RwIoStep::JournalTruncate) ? Recovery::Clean : Recovery::Failed;

    // The pages the journal carries: each within the file it describes, and
    // with every page past the file's present end among them, so that
    // carrying it in grows the file by no more than the journal holds.
    std::vector<uint32_t> numbers(count);
    int64_t page_zero = -1;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t b[4];
        if (!read_at(journal_fd_, b, 4, head_size + static_cast<uint64_t>(i) * kJournalEntry)) {
            return Recovery::Failed;
        }
        numbers[i] = le32(b);
        if (numbers[i] >= pages) return Recovery::Refused;
        if (numbers[i] == 0) page_zero = i;
    }
    // Every commit writes the header page.
    if (page_zero < 0) return Recovery::Refused;
    std::vector<uint8_t> zero(kPage);
    if (!read_at(journal_fd_, zero.data(), kPage, head_size + static_cast<uint64_t>(page_zero) * kJournalEntry + 4)) {
        return Recovery::Failed;
    }

    uint8_t first[kPage] = {};
    size_t have = static_cast<size_t>(std::min<uint64_t>(fsize, kPage));
    if (!read_at(fd_, first, have, 0)) return Recovery::Failed;
    if (fsize < kPage) {
        // The file's first commit, killed before its header page was on
        // disk: that commit held only an empty file, which the open makes
        // again; the journal is not needed. Anything else is not this file's.
        if (seq != 1 || std::memcmp(first, zero.data(), have) != 0) return Recovery::Refused;
        if (ftruncate(fd_, 0) != 0) return Recovery::Failed;
        return io_truncate(journal_fd_, RwIoStep::JournalTruncate) ? Recovery::Clean : Recovery::Failed;
    }
    // The identity bytes never change but from 0 to a file's first
    // identity, so even a header page torn in the middle still names it.
    uint64_t raw_id = le64(first + kIdAt);
    bool ours = std::memcmp(first, kMagic, sizeof kMagic) == 0 &&
                (named ? raw_id == id || raw_id == was : raw_id == 0);
    if (!ours || fsize > static_cast<uint64_t>(pages) * kPage) return Recovery::Refused;
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    uint32_t end_page = static_cast<uint32_t>(fsize / kPage);
    size_t past_end = numbers.end() - std::lower_bound(numbers.begin(), numbers.end(), end_page);
    if (past_end != pages - end_page) return Recovery::Refused;

    // The file's own header page, when sound, says how far it got.
    bool sound = page_sound(first, 0);
    if (!sound || seq >= le64(first + kSeqAt)) {
        std::vector<uint8_t> entry(kJournalEntry);
        for (uint32_t i = 0; i < count; ++i) {
            if (!read_at(journal_fd_, entry.data(), kJournalEntry, head_size + static_cast<uint64_t>(i) * kJournalEntry)) {
                return Recovery::Failed;
            }
            if (!io_write(fd_, entry.data() + 4, kPage, static_cast<uint64_t>(le32(entry.data())) * kPage,
                          RwIoStep::DataWrite)) {
                return Recovery::Failed;
            }
        }
        if (ftruncate(fd_, static_cast<off_t>(static_cast<uint64_t>(pages) * kPage)) != 0) return Recovery::Failed;
        if (!io_sync(fd_, RwIoStep::DataSync)) return Recovery::Failed;
    }
    return io_truncate(journal_fd_, RwIoStep::JournalTruncate) ? Recovery::Clean : Recovery::Failed;
}

void Store::init_new() {
    grow(kHeader);
    put_bytes(0, kMagic, sizeof kMagic);
    put32(8, kVersion);
    put32(12, kPage);
    put64(kEndAt, kHeader);
    put64(kIdAt, fresh_id());
    // The new file's directory entry must last as well as its contents.
    std::filesystem::path dir = std::filesystem::path(journal_path_).parent_path();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
}

bool Store::scan_blocks() {
    uint64_t end = get64(kEndAt);
    if (end < kHeader || end > image_.size()) return false;
    uint64_t at = kHeader;
    while (at < end) {
        if (end - at < kBlockHead) return false;
        uint32_t size = get32(at), kind = get32(at + 4);
        if (size % 8 != 0 || size > end - at - kBlockHead) return false;
        if (kind != kUsed && kind != kFree && kind != kIndex) return false;
        blocks_[at + kBlockHead] = Block{size, kind};
        if (kind == kFree) free_.emplace(size, at + kBlockHead);
        at += kBlockHead + size;
    }
    return true;
}

bool Store::replay_index() {
    uint32_t key_length = get32(kKeyLengthAt);
    if (key_length > 255) return false;
    uint64_t block = get64(kIndexHeadAt), last = 0;
    size_t guard = blocks_.size();
    while (block != 0) {
        auto it = blocks_.find(block);
        // An index block may be larger than asked for: it took a free block
        // too small to split.
        if (it == blocks_.end() || it->second.kind != kIndex || it->second.size < kIndexBlock || guard-- == 0) {
            return false;
        }
        uint32_t used = get32(block + 8);
        if (used > kIndexBlock - kIndexEntriesAt) return false;
        uint64_t at = block + kIndexEntriesAt, end = at + used;
        while (at < end) {
            if (end - at < 2) return false;
            uint8_t op = image_[at], len = image_[at + 1];
            if ((op != kOpInsert && op != kOpRemove) || len > key_length || end - at - 2 < len + 8u) return false;
            std::string key(reinterpret_cast<const char*>(&image_[at + 2]), len);
            int64_t value = static_cast<int64_t>(get64(at + 2 + len));
            if (op == kOpInsert) {
                if (!index_.emplace(key, value).second) return false;
            } else {
                if (index_.erase(key) != 1) return false;
                dead_entries_ += 2;
            }
            at += 2 + len + 8;
        }
        last = block;
        block = get64(block);
    }
    // Appends go to the tail: it must be the chain's last block.
    return get64(kIndexTailAt) == last;
}

uint32_t Store::get32(uint64_t at) const { return le32(&image_[at]); }
uint64_t Store::get64(uint64_t at) const { return le64(&image_[at]); }

// Only a page whose bytes change is written at the commit: a record
// written back whole after one field changed (a game log's entry added)
// leaves the rest of its pages as they are on disk. The commit itself
// still counts every write.
void Store::put_bytes(uint64_t at, const void* p, size_t n) {
    if (n == 0) return;
    changed_ = true;
    const uint8_t* from = static_cast<const uint8_t*>(p);
    while (n > 0) {
        const uint64_t page = at / kData;
        const size_t k = static_cast<size_t>(std::min<uint64_t>(n, (page + 1) * kData - at));
        if (std::memcmp(&image_[at], from, k) != 0) {
            touch(static_cast<uint32_t>(page));
            std::memcpy(&image_[at], from, k);
        }
        at += k;
        from += k;
        n -= k;
    }
}

void Store::put32(uint64_t at, uint32_t v) {
    uint8_t b[4];
    set32(b, v);
    put_bytes(at, b, 4);
}

void Store::put64(uint64_t at, uint64_t v) {
    uint8_t b[8];
    set64(b, v);
    put_bytes(at, b, 8);
}

// A page about to change: dirty, and its data as on disk kept the first
// time.
void Store::touch(uint32_t page) {
    if (!dirty_.insert(page).second || page >= disk_pages_) return;
    before_.emplace(page, before_bytes_.size());
    const uint8_t* data = &image_[static_cast<size_t>(page) * kData];
    before_bytes_.insert(before_bytes_.end(), data, data + kData);
}

bool Store::page_on_disk(uint32_t number, uint8_t* page) const {
    if (!ok() || number >= disk_pages_) return false;
    auto kept = before_.find(number);
    const uint8_t* data =
        kept != before_.end() ? &before_bytes_[kept->second] : &image_[static_cast<size_t>(number) * kData];
    std::memcpy(page, data, kData);
    set32(page + kData, disk_crcs_[number]);
    set32(page + kData + 4, number);
    return true;
}

// The pages of a commit (prepared, each its number and its page) are on
// disk: what the file holds from here.
void Store::committed(const std::vector<uint8_t>& pages) {
    disk_pages_ = static_cast<uint32_t>(image_.size() / kData);
    disk_crcs_.resize(disk_pages_);
    for (size_t at = 0; at + kJournalEntry <= pages.size(); at += kJournalEntry)
        disk_crcs_[le32(&pages[at])] = le32(&pages[at + 4 + kData]);
    before_.clear();
    before_bytes_.clear();
    dirty_.clear();
    changed_ = false;
}

void Store::grow(uint64_t end) {
    if (end <= image_.size()) return;
    size_t pages = static_cast<size_t>((end + kData - 1) / kData);
    for (size_t p = image_.size() / kData; p < pages; ++p) dirty_.insert(static_cast<uint32_t>(p));
    changed_ = true;
    image_.resize(pages * kData, 0);
}

uint64_t Store::data_start() const { return kHeader; }
uint64_t Store::data_end() const { return ok() ? get64(kEndAt) : kHeader; }

bool Store::read(uint64_t offset, void* buffer, size_t n) const {
    if (!ok() || offset > data_end() || n > data_end() - offset) return false;
    if (n) std::memcpy(buffer, &image_[offset], n);
    return true;
}

bool Store::write(uint64_t offset, const void* buffer, size_t n) {
    if (!ok()) return false;
    auto it = blocks_.upper_bound(offset);
    if (it == blocks_.begin()) return false;
    --it;
    const Block& b = it->second;
    if (b.kind != kUsed || offset - it->first > b.size || n > b.size - (offset - it->first)) return false;
    put_bytes(offset, buffer, n);
    return true;
}

int64_t Store::take_block(size_t n, uint32_t kind) {
    uint32_t size = static_cast<uint32_t>(std::max<size_t>(8, (n + 7) / 8 * 8));
    auto fit = free_.lower_bound(size);
    uint64_t at;
    if (fit != free_.end()) {
        at = fit->second;
        uint32_t have = fit->first;
        free_.erase(fit);
        if (have - size >= 64) {
            // Split: the rest stays free as a block of its own.
            uint64_t rest = at + size + kBlockHead;
            uint32_t rest_size = have - size - kBlockHead;
            put32(rest - kBlockHead, rest_size);
            put32(rest - kBlockHead + 4, kFree);
            blocks_[rest] = Block{rest_size, kFree};
            free_.emplace(rest_size, rest);
        } else {
            size = have;
        }
    } else {
        at = get64(kEndAt) + kBlockHead;
        // A file must stay one that opens again.
        if (at + size > kMaxSpace) return -1;
        grow(at + size);
        put64(kEndAt, at + size);
    }
    put32(at - kBlockHead, size);
    put32(at - kBlockHead + 4, kind);
    std::vector<uint8_t> zero(size, 0);
    put_bytes(at, zero.data(), size);
    blocks_[at] = Block{size, kind};
    return static_cast<int64_t>(at);
}

void Store::unlist_free(uint32_t size, uint64_t offset) {
    auto [from, to] = free_.equal_range(size);
    for (auto it = from; it != to; ++it) {
        if (it->second == offset) {
            free_.erase(it);
            return;
        }
    }
}

// The freed block merges with the free blocks on either side of it (files
// written before merging may hold runs of them); a free block that ends the
// data gives its space back to the end.
void Store::free_block(uint64_t offset) {
    auto it = blocks_.find(offset);
    it->second.kind = kFree;
    for (auto next = std::next(it); next != blocks_.end() && next->second.kind == kFree; next = std::next(it)) {
        unlist_free(next->second.size, next->first);
        it->second.size += kBlockHead + next->second.size;
        blocks_.erase(next);
    }
    while (it != blocks_.begin() && std::prev(it)->second.kind == kFree) {
        auto prev = std::prev(it);
        unlist_free(prev->second.size, prev->first);
        prev->second.size += kBlockHead + it->second.size;
        blocks_.erase(it);
        it = prev;
    }
    uint64_t at = it->first;
    uint32_t size = it->second.size;
    if (at + size == get64(kEndAt)) {
        blocks_.erase(it);
        put64(kEndAt, at - kBlockHead);
        return;
    }
    put32(at - kBlockHead, size);
    put32(at - kBlockHead + 4, kFree);
    free_.emplace(size, at);
}

int64_t Store::allocate(size_t n) {
    if (!ok() || n > kMaxBlock) return RWNIL;
    return take_block(n, kUsed);
}

bool Store::deallocate(uint64_t offset) {
    if (!ok()) return false;
    auto it = blocks_.find(offset);
    if (it == blocks_.end() || it->second.kind != kUsed) return false;
    free_block(offset);
    return true;
}

// The pages a commit writes, each its number and its page as on disk, and
// the file's page count after it; the header's sequence number (and a file
// made before identities, its identity) moves on.
bool Store::prepare_commit(std::vector<uint8_t>& pages, uint32_t& page_count) {
    pages.clear();
    if (!ok()) return false;
    page_count = static_cast<uint32_t>(image_.size() / kData);
    if (!changed_) return true;
    put64(kSeqAt, get64(kSeqAt) + 1);
    // A file made before files had identities takes one now.
    if (get64(kIdAt) == 0) put64(kIdAt, fresh_id());
    page_count = static_cast<uint32_t>(image_.size() / kData);
    // Each page's bytes copied once, not first cleared.
    pages.reserve(dirty_.size() * kJournalEntry);
    for (uint32_t p : dirty_) {
        const uint8_t* data = &image_[static_cast<size_t>(p) * kData];
        uint8_t tail[8];
        set32(tail, crc32(data, kData));
        set32(tail + 4, p);
        uint8_t number[4];
        set32(number, p);
        pages.insert(pages.end(), number, number + 4);
        pages.insert(pages.end(), data, data + kData);
        pages.insert(pages.end(), tail, tail + 8);
    }
    return true;
}

// The prepared pages in place; the commit is over when they are on disk.
// Pages that follow one another in the file go in one call (a test's kill
// hook still sees each page's write).
bool Store::write_prepared(const std::vector<uint8_t>& pages) {
    if (!ok()) return false;
    bool done = pages.size() % kJournalEntry == 0;
    std::vector<iovec> run;
    for (size_t at = 0; done && at < pages.size();) {
        const uint32_t first = le32(pages.data() + at);
        if (g_hook) {
            done = io_write(fd_, pages.data() + at + 4, kPage, static_cast<uint64_t>(first) * kPage, RwIoStep::DataWrite);
            at += kJournalEntry;
            continue;
        }
        run.clear();
        for (uint32_t next = first; at < pages.size() && run.size() < kMaxWritePieces && le32(pages.data() + at) == next;
             ++next, at += kJournalEntry)
            run.push_back({const_cast<uint8_t*>(pages.data() + at + 4), kPage});
        done = write_pieces(fd_, run, static_cast<uint64_t>(first) * kPage,
                            [](int f, const iovec* v, int n, uint64_t off) { return pwritev(f, v, n, off_t(off)); });
    }
    if (!done) {
        // Memory and disk no longer agree: refuse everything from here on.
        status_ = RWFile::IO_ERROR;
        return false;
    }
    committed(pages);
    disk_id_ = get64(kIdAt);
    return true;
}

bool Store::commit() {
    if (!ok()) return false;
    if (!changed_) return true;
    std::vector<uint8_t> pages;
    uint32_t page_count = 0;
    if (!prepare_commit(pages, page_count)) return false;
    const uint64_t seq = get64(kSeqAt), id = get64(kIdAt);

    std::vector<uint8_t> journal(kJournalHead + pages.size() + 4, 0);
    std::memcpy(journal.data(), kJournalMagic, 8);
    set64(journal.data() + 8, seq);
    set32(journal.data() + 16, page_count);
    set32(journal.data() + 20, static_cast<uint32_t>(dirty_.size()));
    set64(journal.data() + 24, id);
    set64(journal.data() + 32, disk_id_);
    std::memcpy(journal.data() + kJournalHead, pages.data(), pages.size());
    size_t length = journal.size() - 4;
    set32(journal.data() + length, crc32(journal.data(), length));

    bool done = io_write(journal_fd_, journal.data(), journal.size(), 0, RwIoStep::JournalWrite) &&
                io_sync(journal_fd_, RwIoStep::JournalSync);
    const uint8_t* entry = journal.data() + kJournalHead;
    for (size_t i = 0; done && i < dirty_.size(); ++i, entry += 4 + kPage) {
        done = io_write(fd_, entry + 4, kPage, static_cast<uint64_t>(le32(entry)) * kPage, RwIoStep::DataWrite);
    }
    done = done && io_sync(fd_, RwIoStep::DataSync) && io_truncate(journal_fd_, RwIoStep::JournalTruncate);
    if (!done) {
        // Memory and disk no longer agree: refuse everything from here on;
        // the next open recovers from the journal or the old state.
        status_ = RWFile::IO_ERROR;
        return false;
    }
    committed(pages);
    disk_id_ = id;
    return true;
}

bool Store::open_index(uint32_t key_length) {
    if (!ok() || key_length == 0 || key_length > 255) return false;
    uint32_t have = get32(kKeyLengthAt);
    if (have == 0) {
        put32(kKeyLengthAt, key_length);
        return true;
    }
    return have == key_length;
}

uint32_t Store::key_length() const { return ok() ? get32(kKeyLengthAt) : 0; }

std::string Store::make_key(const char* key) const {
    if (!key) return std::string();
    return std::string(key, strnlen(key, key_length()));
}

bool Store::append_entry(uint8_t op, const std::string& key, int64_t value) {
    size_t need = 2 + key.size() + 8;
    uint64_t tail = get64(kIndexTailAt);
    if (tail == 0 || get32(tail + 8) + need > kIndexBlock - kIndexEntriesAt) {
        int64_t block = take_block(kIndexBlock, kIndex);
        if (block < 0) return false;
        if (tail == 0) {
            put64(kIndexHeadAt, static_cast<uint64_t>(block));
        } else {
            put64(tail, static_cast<uint64_t>(block));
        }
        put64(kIndexTailAt, static_cast<uint64_t>(block));
        tail = static_cast<uint64_t>(block);
    }
    uint32_t used = get32(tail + 8);
    uint8_t entry[2 + 255 + 8];
    entry[0] = op;
    entry[1] = static_cast<uint8_t>(key.size());
    std::memcpy(entry + 2, key.data(), key.size());
    set64(entry + 2 + key.size(), static_cast<uint64_t>(value));
    put_bytes(tail + kIndexEntriesAt + used, entry, need);
    put32(tail + 8, used + static_cast<uint32_t>(need));
    return true;
}

bool Store::index_insert(const std::string& key, int64_t value) {
    if (!ok() || key_length() == 0 || index_.count(key)) return false;
    if (!append_entry(kOpInsert, key, value)) return false;
    index_.emplace(key, value);
    return true;
}

bool Store::index_remove(const std::string& key) {
    if (!ok() || index_.count(key) == 0) return false;
    if (!append_entry(kOpRemove, key, 0)) return false;
    index_.erase(key);
    dead_entries_ += 2;
    if (dead_entries_ > 1024 && dead_entries_ > index_.size()) compact_index();
    return true;
}

// Writes the live keys into new index blocks and frees the old ones, all in
// the current transaction.
void Store::compact_index() {
    uint64_t old = get64(kIndexHeadAt);
    put64(kIndexHeadAt, 0);
    put64(kIndexTailAt, 0);
    for (const auto& [key, value] : index_) append_entry(kOpInsert, key, value);
    size_t guard = blocks_.size();
    while (old != 0 && guard-- > 0) {
        uint64_t next = get64(old);
        free_block(old);
        old = next;
    }
    dead_entries_ = 0;
}

}  // namespace rwkeyed

void rw_set_kill_hook(RwKillHook hook) { rwkeyed::g_hook = hook; }
