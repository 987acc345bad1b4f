// Palettes, pictures, pixmaps and printing. Palettes and print records are
// this display's values: it hands them out as tokens and checks every token
// it is given back. A print job is recorded (pages opened and closed on a
// page-sized canvas); nothing is printed.
#include <algorithm>

#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::text;
using S = on_detail::S;

namespace {

// The palette of a display with 256 colours.
constexpr uint16_t PALETTE_SIZE = 256;

}  // namespace

// Registers the handlers that keep pictures, palettes, pixmaps and print jobs. A palette request
// turns its token into a handle with palette() and the handle into the stored hs::Palette with
// s_.palette(); a token that leads nowhere gives a zero or empty reply. Printing is a small state
// machine on printing_, page_open_ and band_given_: a job is opened, then a page, the page gives
// one band, then page and job are closed. Pixmaps and print pages share s_.pixmap_create and are
// told apart by window type alone.
void Executor::add_palet() {
    using namespace tsl::rq;
    using std::tuple;

    on<xvt_pict_create>([this](Reply&, const std::vector<uint8_t>& data, uint32_t pict) {
        if (!fresh(pict)) return tuple<uint16_t, std::optional<RCT>>(0, RCT{});
        // Picture data this display reads: a BMP file's bytes.
        XVT_LIMAGE image = data.empty() ? nullptr : xvt_limage_read_bmp_mem(data.data(), data.size());
        // No bytes and bytes that cannot be decoded end the same way: reply 0 with an empty
        // rectangle, and the id stays out of picts_.
        if (!image) return tuple<uint16_t, std::optional<RCT>>(0, RCT{});
        int16_t w = 0, h = 0;
        xvt_limage_get_dimensions(image, &w, &h);
        Picture p;
        p.width = w;
        p.height = h;
        // Pixels are stored row by row, so pixel (x, y) sits at y * width + x: in a picture 10
        // wide, (3, 2) is entry 23. The mask keeps the low 24 bits.
        for (int16_t y = 0; y < h; ++y)
            for (int16_t x = 0; x < w; ++x) p.pixels.push_back(xvt_limage_get_pixel(image, x, y) & 0xFFFFFFu);
        xvt_limage_destroy(image);
        picts_[pict] = std::move(p);
        // RCT takes the bottom before the right, so a picture 300 wide and 200 high answers {0, 0,
        // 200, 300}.
        return tuple<uint16_t, std::optional<RCT>>(1, RCT{0, 0, h, w});
    });
    on<xvt_pict_destroy>([this](Reply&, uint32_t pict) {
        // Only an id that picts_ really held goes into released_.
        if (picts_.erase(pict))
            released_.insert(pict);
        else
            d_.violation("picture id " + std::to_string(pict) + " was never issued");
    });

    // ---- palettes
    on<xvt_palet_create>([this](Reply&, int16_t type) {
        return tuple<uint32_t>(palette_token(s_.palette_create(type)));
    });
    on<xvt_palet_default>([this](Reply&) {
        // Made on the first request and then shared: later requests get the same token until that
        // palette is destroyed.
        if (!default_palette_) default_palette_ = palette_token(s_.palette_create(0));
        return tuple<uint32_t>(default_palette_);
    });
    on<xvt_palet_destroy>([this](Reply&, uint32_t token) {
        XVT_PALETTE p = palette(token);
        if (!p) return;
        s_.palette_destroy(p);
        palettes_.erase(token);
        palette_tokens_.erase(token);
        // Forgetting the cached token makes the next xvt_palet_default build a new palette instead
        // of handing out the destroyed one.
        if (token == default_palette_) default_palette_ = 0;
    });
    on<xvt_palet_add_colors>([this](Reply&, uint32_t token, const std::vector<uint32_t>& colors) {
        hs::Palette* p = s_.palette(palette(token));
        uint16_t added = 0;
        for (COLOR c : colors) {
            // The limit is tested before the duplicate check and ends the whole loop. With 255
            // colours held, a request of one held colour and two new ones skips the first, adds
            // the second and stops at the third, so the reply is 1.
            if (!p || p->colors.size() >= PALETTE_SIZE) break;
            if (std::find(p->colors.begin(), p->colors.end(), c) != p->colors.end()) continue;
            p->colors.push_back(c);
            ++added;
        }
        return tuple<uint16_t>(added);
    });
    on<xvt_palet_get_colors>([this](Reply&, uint32_t token, int16_t max) {
        hs::Palette* p = s_.palette(palette(token));
        std::vector<uint32_t> out;
        // The clamp keeps the end iterator inside the list: with 4 colours held, a max of -1
        // copies none and a max of 10 copies 4.
        if (p) out.assign(p->colors.begin(), p->colors.begin() + std::clamp<long>(max, 0, long(p->colors.size())));
        return tuple(out);
    });
    on<xvt_palet_get_ncolors>([this](Reply&, uint32_t token) {
        hs::Palette* p = s_.palette(palette(token));
        return tuple<uint16_t>(p ? uint16_t(p->colors.size()) : 0);
    });
    on<xvt_palet_get_size>([this](Reply&, uint32_t token) {
        // This is the capacity, not the number of colours held, which xvt_palet_get_ncolors gives.
        return tuple<uint16_t>(palette(token) ? PALETTE_SIZE : 0);
    });
    on<xvt_palet_get_tolerance>([this](Reply&, uint32_t token) {
        hs::Palette* p = s_.palette(palette(token));
        return tuple<uint16_t>(p ? uint16_t(p->tolerance) : 0);
    });
    on<xvt_palet_get_type>([this](Reply&, uint32_t token) {
        hs::Palette* p = s_.palette(palette(token));
        return tuple<int16_t>(p ? p->type : 0);
    });
    on<xvt_palet_set_tolerance>([this](Reply&, uint32_t token, uint16_t t) {
        if (hs::Palette* p = s_.palette(palette(token))) p->tolerance = t;
    });

    // ---- pixmaps: windows of their own with a canvas of the size
    on<xvt_pmap_create>([this](Reply&, uint32_t parent, int16_t, int16_t width, int16_t height, uint32_t id,
                               uint16_t) {
        WINDOW p = win(parent, true);
        // Parent 0 is allowed and means the screen window below; a nonzero parent that cannot be
        // resolved is refused.
        if ((parent != 0 && !p) || !fresh(id)) return tuple<uint32_t>(0);
        // Sizes are forced into 1 to 4096, so 0 becomes 1 and 5000 becomes 4096.
        WINDOW x = s_.pixmap_create(p ? p : s_.screen_window(), std::clamp<int16_t>(width, 1, 4096),
                                    std::clamp<int16_t>(height, 1, 4096));
        return tuple<uint32_t>(bind(id, x, 0) ? id : 0);
    });
    on<xvt_pmap_destroy>([this](Reply&, uint32_t id) {
        WINDOW x = win(id);
        const hs::Window* w = s_.find(x);
        if (!w) return;
        // Without this test the request would destroy an ordinary window, or a print page, whose
        // type is W_PRINT.
        if (w->type != W_PIXMAP) {
            d_.violation("window id " + std::to_string(id) + " destroyed as a pixmap is not one");
            return;
        }
        s_.destroy(x);
    });

    // ---- printing
    on<xvt_print_create>([this](Reply&) {
        uint32_t record = next_print_++;
        prints_.insert(record);
        // The record is just its token, so the size reported with it is that of a uint32_t, 4
        // bytes.
        return tuple<int16_t, uint32_t>(int16_t(sizeof record), record);
    });
    on<xvt_print_destroy>([this](Reply&, uint32_t record) {
        if (known_value(prints_, record, "print record")) prints_.erase(record);
    });
    // Looks in the set directly, not through known_value, so an unknown record simply answers 0.
    on<xvt_print_is_valid>([this](Reply&, uint32_t record) { return tuple<uint16_t>(prints_.count(record) != 0); });
    on<xvt_print_create_win>([this](Reply&, uint32_t record, const S& title, uint32_t id) {
        if (!known_value(prints_, record, "print record") || !fresh(id)) return tuple<uint32_t>(0);
        WINDOW x = s_.pixmap_create(s_.screen_window(), PAGE_WIDTH, PAGE_HEIGHT);
        if (hs::Window* w = s_.find(x)) {
            // The new type sets the page apart from a pixmap: xvt_pmap_destroy will not take it.
            w->type = W_PRINT;
            w->title = text(title);
        }
        return tuple<uint32_t>(bind(id, x, 0) ? id : 0);
    });
    on<xvt_print_open>([this](Reply&) {
        // Taken before the flag is set. A second open answers 0 and leaves the running job open.
        bool ok = !printing_;
        printing_ = true;
        return tuple<uint16_t>(ok);
    });
    on<xvt_print_close>([this](Reply&) {
        if (!printing_) d_.violation("a print job closed that was not open");
        // A page still open is dropped with the job and is not added to print_pages_.
        printing_ = page_open_ = false;
    });
    on<xvt_print_open_page>([this](Reply&, uint32_t record) {
        bool ok = known_value(prints_, record, "print record") && printing_ && !page_open_;
        // Clearing band_given_ lets the new page hand out its band; otherwise pages after the
        // first would have none.
        if (ok) page_open_ = true, band_given_ = false, s_.print_page_opened();
        return tuple<uint16_t>(ok);
    });
    on<xvt_print_close_page>([this](Reply&, uint32_t record) {
        // printing_ need not be tested: a page opens only within a job, and closing the job clears
        // page_open_.
        bool ok = known_value(prints_, record, "print record") && page_open_;
        if (ok) page_open_ = false, ++print_pages_;
        return tuple<uint16_t>(ok);
    });
    // One band per page: the whole page, then none.
    on<xvt_print_get_next_band>([this](Reply&) {
        if (!page_open_ || band_given_) return tuple<std::optional<RCT>>(std::nullopt);
        band_given_ = true;
        return tuple<std::optional<RCT>>(RCT{0, 0, PAGE_HEIGHT, PAGE_WIDTH});
    });
    // The print thread runs on the application: the display calls the
    // function back and answers once the callback has returned.
    // One print thread at a time: a second one asked for while the first
    // runs is refused rather than nested.
    on<xvt_print_start_thread>([this](Reply&, uint32_t function, uint32_t data) {
        constexpr uint16_t PRINT_THREAD_CALLBACK = 26;
        if (print_thread_) {
            d_.violation("a print thread started while another runs");
            return tuple<uint16_t>(0);
        }
        print_thread_ = true;
        TSL_PACKET* cb = tsl_packet_new(CALLBACK_PACKET, PRINT_THREAD_CALLBACK);
        tsl_packet_put_long(cb, int32_t(function));
        tsl_packet_put_long(cb, int32_t(data));
        // Read before the callback is sent, because this is the level the count must come back to.
        // Returns already owed for earlier callbacks are thus not waited for.
        int owed = d_.owed_returns_[PRINT_THREAD_CALLBACK];
        // A failed send skips the wait. If the return does not come within the settle timeout, the
        // reply is 0.
        bool ok = d_.send_callback(cb) &&
                  d_.pump_until([&] { return d_.owed_returns_[PRINT_THREAD_CALLBACK] <= owed; },
                                d_.options_.settle_timeout_ms);
        // Cleared after a failure or timeout too, so that later print threads are not refused.
        print_thread_ = false;
        return tuple<uint16_t>(ok);
    });
}

}  // namespace dsp
