// Keyed files as found on disk: the fuzzer writes the file's contents after
// its magic, version and page size, with sound page checksums, so that the
// block and index readers see them. Opening must refuse or accept the file,
// never crash, and an accepted file must take a walk, reads and a commit.
#include <unistd.h>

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

std::string& file_path() {
    static std::string path = [] {
        char dir[] = "/tmp/kv_keyed_fuzz_XXXXXX";
        if (!mkdtemp(dir)) abort();
        return std::string(dir) + "/fuzz.FLD";
    }();
    return path;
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
    std::vector<uint8_t> image(16 + size);
    std::memcpy(image.data(), "KVKEYED1", 8);
    const uint8_t fixed[8] = {1, 0, 0, 0, 0x00, 0x10, 0, 0};  // version 1, page size 4096
    std::memcpy(image.data() + 8, fixed, 8);
    if (size) std::memcpy(image.data() + 16, data, size);
    size_t pages = (image.size() + kPageData - 1) / kPageData;
    image.resize(pages * kPageData, 0);
    std::vector<uint8_t> file(pages * kPageSize, 0);
    for (size_t p = 0; p < pages; ++p) {
        uint8_t* page = file.data() + p * kPageSize;
        std::memcpy(page, image.data() + p * kPageData, kPageData);
        uint32_t crc = crc32(page, kPageData), number = static_cast<uint32_t>(p);
        for (int i = 0; i < 4; ++i) {
            page[kPageData + i] = static_cast<uint8_t>(crc >> (8 * i));
            page[kPageData + 4 + i] = static_cast<uint8_t>(number >> (8 * i));
        }
    }
    const std::string& path = file_path();
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    fwrite(file.data(), 1, file.size(), f);
    fclose(f);
    unlink((path + "-journal").c_str());

    {
        RWFileManager fm(path.c_str());
        if (fm.isValid()) {
            uint32_t key_length = image[48] | image[49] << 8;
            RWBTreeOnDisk tree(fm, 10, 0, key_length ? key_length : 8, 0, RWNIL, 0, 10, 10);
            tree.apl(tree.rootLocation(), visit, &fm);
            RWoffset at = fm.allocate(96);
            tree.insertKeyAndValue("Default", at);
            unsigned char rec[96] = {1, 2, 3};
            fm.SeekTo(at);
            fm.Write(rec, sizeof rec);
            tree.remove("bp000d");
            fm.deallocate(at);
            fm.Flush();
        }
    }
    // What was committed opens again.
    RWFileManager again(path.c_str());
    (void)again.isValid();
    return 0;
}
