// Images by the application's image id: made, destroyed, their colour
// count and resolution. Their pixels come as IMAGE packets right behind the
// draw that needs them.
#include <algorithm>

#include "programs/display/executor_on.h"

namespace dsp {

void Executor::add_image() {
    using namespace tsl::rq;
    using std::tuple;

    // ---- image setters
    auto image_of = [this](uint32_t id) -> XVT_LIMAGE {
        auto it = d_.images_.find(id);
        if (it != d_.images_.end()) return it->second;
        d_.violation("image id " + std::to_string(id) + " was never issued");
        return nullptr;
    };
    // Requests are carried out in order: answered, everything sent before
    // it has been handled.
    on<image_return>([](Reply&) { return tuple<>(); });

    on<xvt_image_create>([this](Reply&, int16_t format, int16_t width, int16_t height, uint32_t id, uint16_t) {
        if (id == 0 || id == 0xFFFFFFFFu || d_.images_.count(id)) {
            d_.violation("image id " + std::to_string(int32_t(id)) + " cannot name a new image");
            return tuple<uint32_t>(0);
        }
        XVT_LIMAGE image = xvt_limage_create(format, std::clamp<int16_t>(width, 0, 4096),
                                             std::clamp<int16_t>(height, 0, 4096));
        if (!image) return tuple<uint32_t>(0);
        d_.images_[id] = image;
        return tuple<uint32_t>(id);
    });
    on<xvt_image_destroy>([this](Reply&, uint32_t id) {
        auto it = d_.images_.find(id);
        if (it == d_.images_.end()) {
            d_.violation("image id " + std::to_string(id) + " was never issued");
            return;
        }
        xvt_limage_destroy(it->second);
        d_.images_.erase(it);
    });
    on<xvt_image_set_ncolors>([image_of](Reply&, uint32_t id, int16_t n) {
        if (XVT_LIMAGE i = image_of(id)) xvt_limage_set_ncolors(i, std::clamp<int16_t>(n, 0, 256));
    });
    on<xvt_image_set_resolution>([image_of](Reply&, uint32_t id, uint32_t h, uint32_t v) {
        if (XVT_LIMAGE i = image_of(id)) xvt_limage_set_resolution(i, long(h), long(v));
    });
}

}  // namespace dsp
