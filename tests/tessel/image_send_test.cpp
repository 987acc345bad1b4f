// Image upload as the display sees it: offers by checksum, palettes, the
// JPEG stream decoded back to the picture, and the display's cache.
#include <cstdlib>
#include <memory>
#include <set>

#include "tessel/image/checksum.h"
#include "tessel/image/receiver.h"
#include "tessel/image_send.h"
#include "tests/tessel/transfer_fixture.h"

namespace {

using Image = std::unique_ptr<xvt_limage, decltype(&xvt_limage_destroy)>;

// The indexed picture is three vertical bands: x * 3 / w gives 0, 1 and 2, which at width 60
// changes at columns 20 and 40. The RGB one varies differently in each channel, so swapped
// channels raise the mean difference.
Image picture(int16_t format, int16_t w, int16_t h) {
    Image im(xvt_limage_create(format, w, h), xvt_limage_destroy);
    if (format == XVT_IMAGE_CL8) {
        xvt_limage_set_ncolors(im.get(), 3);
        xvt_limage_set_clut(im.get(), 0, XVT_MAKE_COLOR(10, 20, 30));
        xvt_limage_set_clut(im.get(), 1, XVT_MAKE_COLOR(200, 10, 10));
        xvt_limage_set_clut(im.get(), 2, XVT_MAKE_COLOR(10, 200, 10));
    }
    for (int16_t y = 0; y < h; ++y)
        for (int16_t x = 0; x < w; ++x) {
            if (format == XVT_IMAGE_CL8)
                xvt_limage_set_index(im.get(), x, y, int16_t(x * 3 / w));
            else
                xvt_limage_set_pixel(im.get(), x, y, XVT_MAKE_COLOR(x * 2, y * 3, (x + y) & 0xFF));
        }
    return im;
}

}  // namespace

// Plays the display: the fixture's peer_turn_ runs when the sender waits for an answer, and
// display_turn then reads what has arrived, answers offers and assembles uploads.
class ImageSendTest : public TransferTest {
public:
    void SetUp() override {
        TransferTest::SetUp();
        // The display: answers offers from its cache, assembles uploads.
        peer_turn_ = [this] { display_turn(); };
    }
    void TearDown() override {
        // Pictures taken from the receiver are owned by this list as raw pointers.
        for (XVT_LIMAGE im : received_) xvt_limage_destroy(im);
        TransferTest::TearDown();
    }
    void display_turn() {
        for (TSL_PACKET* p : display_reads()) {
            codes_.push_back(p->code);
            if (p->type == IMAGE_PACKET) {
                uint16_t code = p->code;
                TSL_IMAGE_STEP step = tsl_image_receive(&receiver_, p);
                EXPECT_NE(step, TSL_IMAGE_STEP_BAD) << "code " << code;
                // Each begin is recorded, with checksum 0 for an upload that was not offered.
                if (code == TSL_IMAGE_BEGIN) offered_.push_back(receiver_.checksum);
                if (step == TSL_IMAGE_STEP_OFFER) {
                    // The answer is 0 when the picture is in the cache and 1 when it has to be
                    // sent. In the first case no data follows, so the receiver is reset rather
                    // than left waiting.
                    bool have = cache_.count(receiver_.checksum) != 0;
                    TSL_PACKET* answer = tsl_packet_new(RETURN_PACKET, 0);
                    tsl_packet_put_ushort(answer, have ? 0 : 1);
                    display_write(answer);
                    if (have) tsl_image_receiver_reset(&receiver_);
                    else pending_checksum_ = receiver_.checksum;
                }
                if (step == TSL_IMAGE_STEP_COMPLETE) {
                    XVT_LIMAGE im = tsl_image_receiver_take(&receiver_);
                    EXPECT_NE(im, nullptr);
                    if (im) received_.push_back(im);
                    // The key was noted at the offer; 0 means there was none, and such a picture
                    // stays out of the cache.
                    if (pending_checksum_) cache_.insert(pending_checksum_);
                    pending_checksum_ = 0;
                }
            }
            tsl_packet_free(p);
        }
    }
    // Mean channel difference between the source and what the display got.
    double mean_difference(XVT_LIMAGE src, XVT_LIMAGE got) {
        int16_t w, h, gw, gh;
        xvt_limage_get_dimensions(src, &w, &h);
        xvt_limage_get_dimensions(got, &gw, &gh);
        EXPECT_EQ(w, gw);
        EXPECT_EQ(h, gh);
        long total = 0;
        for (int16_t y = 0; y < h; ++y)
            for (int16_t x = 0; x < w; ++x) {
                COLOR a = xvt_limage_get_pixel(src, x, y), b = xvt_limage_get_pixel(got, x, y);
                for (int s : {16, 8, 0}) total += std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF));
            }
        return double(total) / (double(w) * h * 3);
    }
    int upload(XVT_LIMAGE im) {
        // Codes are kept per upload, while offered_, received_ and the count of waits run on
        // across uploads.
        codes_.clear();
        int ok = tsl_send_image(&link_, 0x22, im);
        display_turn();  // what was batched after the last wait
        return ok;
    }

    TSL_IMAGE_RECEIVER receiver_;
    std::set<uint32_t> cache_;
    uint32_t pending_checksum_ = 0;
    std::vector<uint32_t> offered_;
    std::vector<uint16_t> codes_;
    std::vector<XVT_LIMAGE> received_;
};

// 100 * 80 * 3 = 24000 is just enough for an offer and 100 * 79 * 3 = 23700 is not. The small
// picture is sent with checksum 0 and without waiting.
TEST_F(ImageSendTest, OfferThresholdIs24000RawBytes) {
    Image big = picture(XVT_IMAGE_RGB, 100, 80);    // 24000 raw bytes
    Image small = picture(XVT_IMAGE_RGB, 100, 79);  // 23700
    ASSERT_EQ(upload(big.get()), 1);
    EXPECT_EQ(waits_, 1);
    ASSERT_EQ(upload(small.get()), 1);
    EXPECT_EQ(waits_, 1);  // no round trip for the small one
    ASSERT_EQ(offered_.size(), 2u);
    EXPECT_EQ(offered_[0], tsl_image_checksum(big.get()));
    EXPECT_NE(offered_[0], 0u);
    EXPECT_EQ(offered_[1], 0u);
    ASSERT_EQ(received_.size(), 2u);
    EXPECT_LT(mean_difference(big.get(), received_[0]), 3.0);
    EXPECT_LT(mean_difference(small.get(), received_[1]), 3.0);
}

TEST_F(ImageSendTest, SecondUploadIsAnsweredFromTheCache) {
    Image im = picture(XVT_IMAGE_RGB, 160, 120);
    ASSERT_EQ(upload(im.get()), 1);
    // Both codes are counted because a stream that fits one packet would travel in the end packet
    // alone.
    EXPECT_NE(std::count(codes_.begin(), codes_.end(), TSL_IMAGE_DATA) +
                  std::count(codes_.begin(), codes_.end(), TSL_IMAGE_END),
              0);
    ASSERT_EQ(upload(im.get()), 1);
    // Equal pixels give an equal checksum, which the display stored on the first upload, so the
    // begin is the whole second upload.
    EXPECT_EQ(codes_, std::vector<uint16_t>{TSL_IMAGE_BEGIN});  // no JPEG data at all
    EXPECT_EQ(received_.size(), 1u);
}

TEST_F(ImageSendTest, IndexedImageSendsItsPaletteBeforeTheData) {
    Image im = picture(XVT_IMAGE_CL8, 60, 30);
    ASSERT_EQ(upload(im.get()), 1);
    ASSERT_GE(codes_.size(), 3u);
    EXPECT_EQ(codes_[0], TSL_IMAGE_BEGIN);
    EXPECT_EQ(codes_[1], TSL_IMAGE_PALETTE);
    EXPECT_EQ(codes_.back(), TSL_IMAGE_END);
    // The palette is still in the receiver after the picture was taken from it.
    ASSERT_EQ(receiver_.palette.size(), 3u);
    EXPECT_EQ(receiver_.palette[1], XVT_MAKE_COLOR(200, 10, 10));
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_LT(mean_difference(im.get(), received_[0]), 4.0);
}

TEST_F(ImageSendTest, GrayscaleAndQualityComeFromTheConnection) {
    Image im = picture(XVT_IMAGE_RGB, 40, 40);
    link_.grayscale = 1;
    link_.image_quality = 100;
    ASSERT_EQ(upload(im.get()), 1);
    ASSERT_EQ(received_.size(), 1u);
    COLOR src = xvt_limage_get_pixel(im.get(), 20, 20), got = xvt_limage_get_pixel(received_[0], 20, 20);
    // Pixel (20, 20) is 40, 60, 40, so the mean is 140 / 3 = 46. Weighted JPEG luma would be about
    // 52, outside the tolerance of 3.
    int mean = int(((src >> 16) & 0xFF) + ((src >> 8) & 0xFF) + (src & 0xFF)) / 3;
    for (int s : {16, 8, 0}) EXPECT_NEAR(int((got >> s) & 0xFF), mean, 3);
}

TEST_F(ImageSendTest, DisplayGoneDuringTheOfferEndsTheUpload) {
    // The size must reach the offer threshold, or the sender would not wait and peer_turn_ would
    // not run.
    Image im = picture(XVT_IMAGE_RGB, 100, 80);
    peer_turn_ = [this] {
        ::close(app_.socket);
        // A closed descriptor's number may be reused by the next open, so it is replaced at once.
        app_.socket = -1;
    };
    EXPECT_EQ(tsl_send_image(&link_, 0x22, im.get()), 0);
    EXPECT_EQ(tsl_queue_count(queue_), 0u);  // the begin went out; nothing followed it
}
