#include "tavrin/picture_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "tavrin/bmp.h"
#include "tavrin/display_interface.h"
#include "tavrin/folders.h"
#include "tessel/core/packet.h"

namespace fs = std::filesystem;

namespace {

bool g_cache_made = false;

// Writes the picture to the cache file, replacing it; never through a link.
bool write_cache_file(const fs::path& path, const TavrinImage& image) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        ::close(fd);
        return false;
    }
    bool ok = tavrin_write_bmp(image, out);
    ok = (std::fclose(out) == 0) && ok;
    return ok;
}

void cache_picture(const std::string& name) {
    const TavrinFolders& folders = tavrin_folders();
    // Pictures are read from the data folder, the tool-bar buttons from the
    // online folder; a name is a plain file name inside that folder.
    const fs::path& folder = findsubstring("buttons", name) != std::string::npos ? folders.online : folders.data;
    std::optional<fs::path> file = tavrin_find_file(folder, name);
    if (!file) return;
    std::optional<TavrinImage> image = tavrin_read_bmp(*file);
    if (!image) return;

    uint32_t checksum = imagechecksum(*image);
    std::string cache_name = tavrin_cache_file_name(checksum, image->format);
    fs::path cache = tavrin_cache_folder();
    if (!g_cache_made) {
        g_cache_made = true;
        std::error_code ec;
        fs::create_directories(cache, ec);  // an existing folder or a failure is not reported
    }
    if (!write_cache_file(cache / cache_name, *image)) {
        char text[128];
        std::snprintf(text, sizeof text, "%s error creating cache, crc=%08lx.", cache_name.c_str(),
                      static_cast<unsigned long>(checksum));
        tavrin_display()->post_note(text);
    }
}

}  // namespace

uint32_t imagechecksum(const TavrinImage& image) {
    if (image.height < 1) return 0xFFFFFFFFu;
    size_t n = 0;
    switch (image.format) {
        case TAVRIN_IMAGE_CL8: n = size_t(image.width); break;
        case TAVRIN_IMAGE_RGB: n = size_t(image.width) * 3; break;
        case TAVRIN_IMAGE_MONO: n = size_t(image.width) / 8; break;
        default: n = 0;
    }
    uint32_t sum = 0;
    for (int32_t y = 0; y < image.height && n > 0; ++y) {
        const uint8_t* row = image.row(y);
        for (size_t i = 0; i < n; ++i) sum += uint32_t(row[i]) << (i % 24);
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
    char name[260];
    // Before the folders are settled (sound operation 1) there is nowhere to
    // read from: the packet is dropped.
    if (tsl_packet_get_string(packet, name, sizeof name) && !tsl_packet_is_bad(packet) && tavrin_folders().settled)
        cache_picture(name);
    d->window_set_event_mask(task, -1);
}
