#include "tavrin/picture_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tavrin/display_interface.h"
#include "tavrin/folders.h"
#include "tessel/core/packet.h"
#include "tessel/core/user_packet.h"

namespace fs = std::filesystem;

namespace {

// Writes the picture as a BMP file, replacing the cache file; never through a link.
bool write_cache_file(const fs::path& path, XVT_LIMAGE image) {
    size_t size = xvt_limage_write_bmp_mem(image, nullptr, 0);
    if (size == 0) return false;
    std::vector<uint8_t> bytes(size);
    if (xvt_limage_write_bmp_mem(image, bytes.data(), bytes.size()) != size) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes.data() + done, size - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    return (::close(fd) == 0) && done == size;
}

using ImagePtr = std::unique_ptr<xvt_limage, void (*)(XVT_LIMAGE)>;

void cache_picture(const std::string& name) {
    const TavrinFolders& folders = tavrin_folders();
    // Pictures are read from the data folder, the tool-bar buttons from the
    // online folder; a name is a plain file name inside that folder.
    const fs::path& folder = findsubstring("buttons", name) != std::string::npos ? folders.online : folders.data;
    std::optional<fs::path> file = tavrin_find_file(folder, name);
    if (!file) return;
    ImagePtr image(xvt_limage_read_bmp(file->c_str()), xvt_limage_destroy);
    if (!image) return;

    uint32_t checksum = imagechecksum(image.get());
    std::string cache_name = tavrin_cache_file_name(checksum, xvt_limage_get_format(image.get()));
    fs::path cache = tavrin_cache_folder();
    // Made when missing (also after the data folder changed); an existing
    // folder or a failure is not reported.
    std::error_code ec;
    fs::create_directories(cache, ec);
    if (!write_cache_file(cache / cache_name, image.get())) {
        char text[128];
        std::snprintf(text, sizeof text, "%s error creating cache, crc=%08lx.", cache_name.c_str(),
                      static_cast<unsigned long>(checksum));
        tavrin_display()->post_note(text);
    }
}

}  // namespace

uint32_t imagechecksum(XVT_LIMAGE image) {
    int16_t width = 0, height = 0;
    xvt_limage_get_dimensions(image, &width, &height);
    if (height < 1) return 0xFFFFFFFFu;
    long n = 0;
    switch (xvt_limage_get_format(image)) {
        case XVT_IMAGE_CL8: n = width; break;
        case XVT_IMAGE_RGB: n = long(width) * 3; break;
        case XVT_IMAGE_MONO: n = width / 8; break;
        default: n = 0;
    }
    uint32_t sum = 0;
    for (int16_t y = 0; y < height && n > 0; ++y) {
        const uint8_t* row = xvt_limage_get_scanline(image, y);
        for (long i = 0; row && i < n; ++i) sum += uint32_t(row[i]) << (i % 24);
    }
    return sum == 0 ? 0xFFFFFFFFu : sum;
}

std::string tavrin_cache_file_name(uint32_t checksum, int format) {
    static const char* const kExtensions[] = {"NON", "CL8", "RGB", "MNO"};
    const char* ext = format >= 0 && format <= 3 ? kExtensions[format] : "NON";
    char name[32];
    std::snprintf(name, sizeof name, "%08lx.%s", static_cast<unsigned long>(checksum), ext);
    return name;
}

void receiveballparkimage(TSL_PACKET* packet) {
    const TavrinDisplayInterface* d = tavrin_display();
    uintptr_t task = d->task_window();
    // No events reach the task window while the picture is handled.
    d->window_set_event_mask(task, 0);
    // Before the folders are settled (sound operation 1) there is nowhere to
    // read from: the packet is dropped.
    auto v = tsl::up::read_user_packet<tsl::up::BallparkImage>(packet);
    if (v && std::get<0>(*v) && tavrin_folders().settled) {
        std::string name = *std::get<0>(*v);
        if (name.size() > 259) name.resize(259);  // the longest name a picture has
        cache_picture(name);
    }
    d->window_set_event_mask(task, -1);
}
