/*
 * Plays the application's side of a two-window ball game session over an AppLink, from the
 * display's connection to the destruction of both windows. run() does the handshake, creates the
 * windows and then feeds each packet in turn to on_event(). The game window's first update sends
 * the set-up packets, the picture and one play; later updates just redraw the picture by its id.
 * Closing the game window starts the destruction of both, and run() counts the events and returns
 * that confirm it.
 */
#include "tests/e2e/ball_app.h"

#include <array>

#include "tessel/core/requests.h"
#include "tessel/core/user_packet.h"
#include "tessel/image/checksum.h"
#include "tessel/image/jpeg.h"
#include "tessel/image/receiver.h"

using namespace tsl::rq;

namespace {

constexpr COLOR kGrass = 0x2E8B3A, kDirt = 0xB07840, kChalk = 0xFFFFFF;

// Writes x, then y, as 16-bit values with the low byte first, four bytes from offset on: x 320
// (0x140) becomes 0x40, 0x01.
void put_point(std::array<uint8_t, 232>& f, int offset, int x, int y) {
    f[size_t(offset)] = uint8_t(x);
    f[size_t(offset) + 1] = uint8_t(unsigned(x) >> 8);
    f[size_t(offset) + 2] = uint8_t(y);
    f[size_t(offset) + 3] = uint8_t(unsigned(y) >> 8);
}

}  // namespace

// Drawn from constants alone, so each call gives the same pixels and the offered checksum can
// match a copy the display kept earlier. The caller destroys the image.
XVT_LIMAGE ball_app_park_picture() {
    XVT_LIMAGE img = xvt_limage_create(XVT_IMAGE_RGB, 320, 221);
    RCT all{0, 0, 221, 320};
    xvt_limage_fill_rect(img, kGrass, &all);
    // The infield: a dirt diamond round the bases, home at the bottom.
    for (int16_t y = 0; y < 221; ++y)
        for (int16_t x = 0; x < 320; ++x) {
            // Distances from the centre (160, 160). A sum of at most 55 makes the diamond, so row
            // 160 is dirt from x 105 to 215. Chalk comes second to overwrite the dirt: row 180
            // gets it at x 140 and 180.
            int dx = x > 160 ? x - 160 : 160 - x, dy = y > 160 ? y - 160 : 160 - y;
            if (dx + dy <= 55) xvt_limage_set_pixel(img, x, y, kDirt);
            if (dx == dy && y > 160 - 1 && y < 212) xvt_limage_set_pixel(img, x, y, kChalk);  // foul lines near home
        }
    return img;
}

TSL_PACKET* ball_app_play_packet() {
    // The field record of the ballpark: fielders, the batter, target tables.
    std::array<uint8_t, 232> f{};
    const int fielders[9][2] = {{320, 250}, {320, 430}, {420, 300}, {380, 230}, {220, 300},
                                {260, 230}, {150, 120}, {320, 80},  {490, 120}};
    // Fielder n takes bytes 4n-4 to 4n-1, so the nine fill bytes 0 to 35.
    for (int n = 1; n <= 9; ++n) put_point(f, 4 * n - 4, fielders[n - 1][0], fielders[n - 1][1]);
    put_point(f, 68, 320, 400);                                          // the batter; in use left 0
    // Seven points 25 apart on the line y 60; entry 3 is x 400, at byte 116.
    for (int i = 0; i < 7; ++i) put_point(f, 104 + 4 * i, 325 + 25 * i, 60);  // target table 3
    // P1 .. P37 as the game screen sends them: 16-bit values masked to
    // their low byte. A fly ball (P31 2) to entry 3 of target table 3.
    std::array<int32_t, 38> p{};
    // The index is the parameter's own number, so p[0] goes unused, as do p[15] and p[18], whose
    // places take the string and the field record.
    p[1] = 1, p[4] = 1, p[5] = 1, p[11] = 3, p[12] = 8, p[31] = 2, p[33] = 3;
    p[34] = 0, p[35] = 0, p[36] = 640, p[37] = 442;
    auto is_short = [](int i) { return i == 3 || (i >= 5 && i <= 10) || i == 17 || (i >= 26 && i <= 28) || i == 32; };
    TSL_PACKET* pk = tsl_user_packet_new(1);
    // Fields carry no index here, so their order and width must stay as they are. The mask applies
    // to the shorts alone: P36 and P37 go as longs and keep 640 and 442.
    for (int i = 1; i <= 37; ++i) {
        if (i == 15)
            tsl_user_packet_put_string(pk, "2-1");
        else if (i == 18)
            tsl_user_packet_put_bytes(pk, f.data(), uint16_t(f.size()));
        else if (is_short(i))
            tsl_user_packet_put_short(pk, int16_t(p[size_t(i)] & 0xFF));
        else
            tsl_user_packet_put_long(pk, p[size_t(i)]);
    }
    return pk;
}

// The picture is offered by its checksum; the display has it in its cache
// once the picture packet has gone ahead of it.
void BallApp::draw_park(bool pixels_follow) {
    // Twice the picture's 320 by 221 in each direction.
    RCT whole{0, 0, 442, 640};
    send(tsl::make_request<xvt_dwin_draw_image>(game_, image_, &whole, static_cast<const RCT*>(nullptr),
                                                uint16_t(pixels_follow), uint16_t(0)));
    // A redraw ends here; the offer and its wait belong to the draw that announced pixels.
    if (!pixels_follow) return;
    XVT_LIMAGE img = ball_app_park_picture();
    TSL_PACKET* begin = tsl_packet_new(IMAGE_PACKET, TSL_IMAGE_BEGIN);
    tsl_packet_put_long(begin, int32_t(game_));
    tsl_packet_put_ushort(begin, 1);
    tsl_packet_put_long(begin, int32_t(tsl_image_checksum(img)));
    send(begin);
    // Events that arrive during this wait are queued in link_.pending_events, not handled, so
    // on_event() is not entered again from here. With no reply send_it stays 0: no pixels go out,
    // and picture_from_cache is false too.
    TSL_PACKET* r = link_.wait_return(0);
    uint16_t send_it = r ? uint16_t(tsl_packet_get_short(r)) : 0;
    tsl_packet_free(r);
    picture_from_cache = r && send_it == 0;
    if (send_it) {
        // Each piece of JPEG data becomes one packet, the last marked TSL_IMAGE_END. The lambda
        // captures nothing and gets the BallApp through its context argument. A piece's length
        // must fit in an int16_t.
        TSL_JPEG_SINK sink{[](void* c, const uint8_t* data, size_t n, int last) {
                               auto* app = static_cast<BallApp*>(c);
                               TSL_PACKET* p = tsl_packet_new(IMAGE_PACKET, last ? TSL_IMAGE_END : TSL_IMAGE_DATA);
                               tsl_packet_put_long(p, int32_t(app->game_));
                               tsl_packet_put_bytes(p, data, int16_t(n));
                               app->send(p);
                               return 1;
                           },
                           this, 1000};
        tsl_jpeg_compress(img, 90, 0, &sink, nullptr, 0);
    }
    xvt_limage_destroy(img);
}

void BallApp::first_update() {
    // Sound operation 1: the display opens its sounds and settles its folders.
    TSL_PACKET* load = tsl_user_packet_new(2);
    tsl_user_packet_put_long(load, 1);
    tsl_user_packet_put_long(load, 0);
    send(load);
    TSL_PACKET* level = tsl_user_packet_new(5);
    tsl_user_packet_put_long(level, 1202);
    send(level);
    TSL_PACKET* park = tsl_user_packet_new(3);
    tsl_user_packet_put_string(park, BALL_APP_PARK_NAME);
    send(park);
    // The id is issued on this side, so the create and the draw that names it can follow each
    // other without waiting for a reply.
    image_ = ids_.issue(TSL_ID_IMAGE, &anchor_);
    send(tsl::make_request<xvt_image_create>(int16_t(XVT_IMAGE_RGB), int16_t(320), int16_t(221), image_, uint16_t(1)));
    draw_park(true);
    send(ball_app_play_packet());
}

void BallApp::on_event(TSL_PACKET* p) {
    AppLink::Event e = AppLink::read_event(p);
    const EVENT& ev = e.ev;
    uint32_t win = e.win;
    // Checked after read_event() has taken its fields, so a packet that turned bad while being
    // read counts as unknown. Such an event changes nothing here but is still finished below.
    bool known = (win == game_ || win == chat_) && e.handler == BALL_APP_HANDLER_TOKEN && !tsl_packet_is_bad(p);
    if (known && win == game_) {
        switch (ev.type) {
            case E_UPDATE:
                if (!drawn_) first_update();
                else
                    draw_park(false);
                drawn_ = true;
                break;
            case E_CHAR: {
                // A line came in on the chat: the display brings the chat window up.
                TSL_PACKET* alert = tsl_user_packet_new(4);
                tsl_user_packet_put_long(alert, 1);
                send(alert);
                break;
            }
            case E_CLOSE:
                // A repeated E_CLOSE must not send the destroys again: run() expects exactly two
                // returns.
                if (!closing_) {
                    closing_ = true;
                    TSL_PACKET* off = tsl_user_packet_new(2);
                    tsl_user_packet_put_long(off, 0);
                    tsl_user_packet_put_long(off, 0);
                    send(off);
                    send(tsl::make_request<xvt_vobj_destroy>(chat_));
                    send(tsl::make_request<xvt_vobj_destroy>(game_));
                }
                break;
            default: break;
        }
    }
    if (known && ev.type == E_DESTROY) ++destroyed_;
    // Comes last, so the status that ends the event follows everything sent while handling it.
    link_.finish_event(e, known);
}

void BallApp::run() {
    TSL_INIT_INFO theirs{};
    if (!link_.accept_display(&theirs)) return;
    link_.reply_init(0, 0);

    game_ = ids_.issue(TSL_ID_WINDOW, &anchor_);
    chat_ = ids_.issue(TSL_ID_WINDOW, &anchor_);
    // Rectangles are top, left, bottom, right: the field is 640 wide and 442 high, and the chat
    // starts 20 to the right of it.
    RCT field{0, 0, 442, 640}, chat{0, 660, 200, 960};
    send(tsl::make_request<xvt_win_create>(int16_t(W_DOC), &field, "Visitors at Home", 0u, uint32_t(WSF_CLOSE),
                                           uint32_t(EM_ALL), BALL_APP_HANDLER_TOKEN, 0u, game_,
                                           static_cast<const MENU_ITEM*>(nullptr), uint16_t(1)));
    send(tsl::make_request<xvt_win_create>(int16_t(W_DOC), &chat, "Chat with Visitors", 0u, uint32_t(0),
                                           uint32_t(EM_ALL), BALL_APP_HANDLER_TOKEN, 0u, chat_,
                                           static_cast<const MENU_ITEM*>(nullptr), uint16_t(1)));

    // Each destroy is answered after its window's E_DESTROY.
    int destroy_returns = 0;
    while (link_.ep.socket >= 0 && (destroyed_ < 2 || destroy_returns < 2)) {
        TSL_PACKET* q = nullptr;
        // Events queued during the picture offer came before anything still unread, so taking them
        // first keeps the order of arrival.
        if (!link_.pending_events.empty()) {
            q = link_.pending_events.front();
            link_.pending_events.erase(link_.pending_events.begin());
        } else if (!(q = link_.read(60000))) {
            break;
        }
        if (q->type == EVENT_PACKET) on_event(q);
        if (q->type == RETURN_PACKET && q->code == TSL_RQ_xvt_vobj_destroy) ++destroy_returns;
        tsl_packet_free(q);
    }
    // The loop also ends on a lost connection or after 60 seconds without a packet, so the counts
    // are checked again.
    finished = destroyed_ == 2 && destroy_returns == 2 && failure.empty();
    link_.hang_up();
}
