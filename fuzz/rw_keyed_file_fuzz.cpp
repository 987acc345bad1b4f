// Keyed files as found on disk: the fuzzer writes the file's contents after
// its magic, version and page size, with sound page checksums, so that the
// block and index readers see them. Opening must refuse or accept the file,
// never crash, and an accepted file must take a walk, reads and a commit;
// what was committed must open again.
//
// After the separator "#KV#" the input goes on with a shape byte and the
// bytes of a journal left beside the file. Shape bits: 1 seals the journal
// (sound page checksums and numbers, and its own checksum, so that its
// counts are judged), 2 names the file in it (its identity, as the file's
// header carries it), 4 stretches the file by a hole (bits 8 and 16 choose
// 3 pages, 2 GiB, 64 GiB or 1 TiB), 32 puts a link in the file's place. A
// link or a stretched file must be refused, and no open may grow the file
// by more than the journal beside it holds.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"
#include "platform/rw/rwkeyed_store.h"

namespace {

constexpr char kSeparator[4] = {'#', 'K', 'V', '#'};
enum Shape : uint8_t { kSeal = 1, kName = 2, kStretch = 4, kStretchSize = 8 | 16, kLink = 32 };

std::string& folder() {
    static std::string dir = [] {
        char pattern[] = "/tmp/kv_keyed_fuzz_XXXXXX";
        if (!mkdtemp(pattern)) abort();
        return std::string(pattern);
    }();
    return dir;
}

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

void seal_page(uint8_t* page, uint32_t number) {
    put32(page + rwkeyed::kPageData, rwkeyed::crc32(page, rwkeyed::kPageData));
    put32(page + rwkeyed::kPageData + 4, number);
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

off_t size_of(const std::string& path) {
    struct stat st{};
    return lstat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

void visit(const char* key, RWstoredValue value, void* context) {
    auto* fm = static_cast<RWFileManager*>(context);
    unsigned char buf[16];
    if (!key) abort();
    fm->SeekTo(value);
    fm->Read(buf, sizeof buf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rwkeyed;
    if (size > 64 * 1024) return 0;
    const uint8_t* split = std::search(data, data + size, kSeparator, kSeparator + sizeof kSeparator);
    size_t contents = static_cast<size_t>(split - data);
    uint8_t shape = 0;
    std::vector<uint8_t> journal;
    if (split != data + size) {
        const uint8_t* rest = split + sizeof kSeparator;
        if (rest < data + size) {
            shape = *rest++;
            journal.assign(rest, data + size);
        }
    }

    std::vector<uint8_t> image(16 + contents);
    std::memcpy(image.data(), "KVKEYED1", 8);
    const uint8_t fixed[8] = {1, 0, 0, 0, 0x00, 0x10, 0, 0};  // version 1, page size 4096
    std::memcpy(image.data() + 8, fixed, 8);
    if (contents) std::memcpy(image.data() + 16, data, contents);
    size_t pages = (image.size() + kPageData - 1) / kPageData;
    image.resize(pages * kPageData, 0);
    std::vector<uint8_t> file(pages * kPageSize, 0);
    for (size_t p = 0; p < pages; ++p) {
        uint8_t* page = file.data() + p * kPageSize;
        std::memcpy(page, image.data() + p * kPageData, kPageData);
        seal_page(page, static_cast<uint32_t>(p));
    }

    if (journal.size() >= kJournalHead) {
        if (shape & kName) {
            // The file's identity, after the commit and before it.
            std::memcpy(journal.data() + 24, image.data() + kIdAt, 8);
            std::memcpy(journal.data() + 32, image.data() + kIdAt, 8);
        }
        if (shape & kSeal) {
            size_t entry = 4 + kPageSize;
            uint32_t count = static_cast<uint32_t>(std::min<size_t>(get32(journal.data() + 20),
                                                                    (journal.size() - kJournalHead) / entry));
            put32(journal.data() + 20, count);
            size_t length = kJournalHead + count * entry;
            for (uint32_t i = 0; i < count; ++i) {
                uint8_t* e = journal.data() + kJournalHead + i * entry;
                seal_page(e + 4, get32(e));
            }
            journal.resize(length + 4);
            put32(journal.data() + length, crc32(journal.data(), length));
        }
    }

    const std::string dir = folder();
    const std::string path = dir + "/fuzz.FLD", target = dir + "/target.FLD";
    unlink(path.c_str());
    unlink(target.c_str());
    unlink((target + "-journal").c_str());
    bool link = shape & kLink;
    write_file(link ? target : path, file);
    if (link && symlink(target.c_str(), path.c_str()) != 0) abort();
    bool stretched = !link && (shape & kStretch);
    if (stretched) {
        static const off_t sizes[4] = {0, off_t{2} << 30, off_t{64} << 30, off_t{1} << 40};
        off_t to = sizes[(shape & kStretchSize) >> 3];
        if (to == 0) to = static_cast<off_t>(file.size() + 3 * kPageSize);
        if (truncate(path.c_str(), to) != 0) abort();
    }
    write_file(path + "-journal", journal);
    const off_t before = size_of(link ? target : path);

    bool committed = false;
    {
        RWFileManager fm(path.c_str());
        if ((link || stretched) && fm.isValid()) abort();
        if (size_of(link ? target : path) > before + static_cast<off_t>(journal.size())) abort();
        if (fm.isValid()) {
            uint32_t key_length = image[48] | image[49] << 8;
            RWBTreeOnDisk tree(fm, 10, 0, key_length ? key_length : 8, 0, RWNIL, 0, 10, 10);
            tree.apl(tree.rootLocation(), visit, &fm);
            RWoffset spare = fm.allocate(4100);
            RWoffset at = fm.allocate(96);
            fm.deallocate(spare);
            tree.insertKeyAndValue("Default", at);
            unsigned char rec[96] = {1, 2, 3};
            fm.SeekTo(at);
            fm.Write(rec, sizeof rec);
            tree.remove("bp000d");
            fm.deallocate(at);
            committed = fm.Flush() && tree.isValid();
        }
    }
    if (link) {
        // The file the link reaches is as it was.
        if (size_of(target) != before || size_of(target + "-journal") != -1) abort();
        return 0;
    }
    // What was not committed (refused, damaged, a journal cut short) is
    // opened again too: its recovery must hold a second time. It is read
    // from disk, as only committed states are kept for taking up again.
    if (!committed) {
        RWFileManager again(path.c_str());
        return 0;
    }
    // What was committed opens again, read from disk: a copy under another
    // name, since this process would take the file's closed state up again
    // without reading it.
    const std::string copy = dir + "/again.FLD";
    unlink(copy.c_str());
    unlink((copy + "-journal").c_str());
    FILE* in = fopen(path.c_str(), "rb");
    if (!in) abort();
    std::vector<uint8_t> bytes(static_cast<size_t>(size_of(path)));
    if (!bytes.empty() && fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) abort();
    fclose(in);
    write_file(copy, bytes);
    RWFileManager again(copy.c_str());
    if (!again.isValid()) abort();
    return 0;
}
