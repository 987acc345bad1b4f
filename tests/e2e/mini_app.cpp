/*
 * Runs one display connection from start to end: run answers the handshake, sends the requests
 * that build the window, and then feeds events to on_event until the window is gone. Requests go
 * out without waiting for each one, because the ids they name are issued here beforehand; replies
 * are awaited only for the file open, the question and the final destroy. Packets passed to send
 * are not touched again, while packets received from link_ are freed here. The flags uploaded_,
 * closing_ and finished carry state from one event to the next.
 */
#include "tests/e2e/mini_app.h"

#include "tessel/core/requests.h"
#include "tessel/image/jpeg.h"
#include "tessel/image/receiver.h"

using namespace tsl::rq;

// The picture: 60 x 40, red on the left, green on the right; its pixels
// travel as IMAGE packets behind the first draw only.
void MiniApp::upload_picture() {
    XVT_LIMAGE img = xvt_limage_create(XVT_IMAGE_RGB, 60, 40);
    for (int16_t y = 0; y < 40; ++y)
        for (int16_t x = 0; x < 60; ++x) xvt_limage_set_pixel(img, x, y, x < 30 ? 0xFF0000 : 0x00FF00);
    TSL_PACKET* begin = tsl_packet_new(IMAGE_PACKET, TSL_IMAGE_BEGIN);
    tsl_packet_put_long(begin, int32_t(win_));
    tsl_packet_put_ushort(begin, 1);
    tsl_packet_put_long(begin, 0);  // under 24000 raw bytes: no offer
    send(begin);
    // The compressor hands over the JPEG in pieces, and each becomes one packet that starts with
    // the window id, as BEGIN does. The piece flagged last travels as TSL_IMAGE_END and carries
    // data too, so no empty closing packet follows.
    TSL_JPEG_SINK sink{[](void* c, const uint8_t* data, size_t n, int last) {
                           auto* app = static_cast<MiniApp*>(c);
                           TSL_PACKET* p = tsl_packet_new(IMAGE_PACKET, last ? TSL_IMAGE_END : TSL_IMAGE_DATA);
                           tsl_packet_put_long(p, int32_t(app->win_));
                           tsl_packet_put_bytes(p, data, int16_t(n));
                           app->send(p);
                           return 1;
                       },
                       this, 1000};
    if (!tsl_jpeg_compress(img, 90, 0, &sink, nullptr, 0)) failure = "the picture does not compress";
    xvt_limage_destroy(img);
}

// A synchronous text transfer onto the display: open, chunks, close.
void MiniApp::send_notes() {
    const std::string notes = "Lineup card\nLeadoff: Ortiz\n";
    TSL_PACKET* open = tsl_packet_new(FILE_PACKET, 0);
    tsl_packet_put_long(open, int32_t(notes.size()));
    tsl_packet_put_string(open, "notes.txt");
    tsl_packet_put_short(open, 1);
    tsl_packet_put_short(open, 1);
    tsl_packet_put_short(open, 1);
    send(open);
    // The data and close packets must name the handle from this reply, so nothing more can be sent
    // before it arrives. A zero handle means refusal and ends the transfer there.
    TSL_PACKET* r = link_.wait_return(412);
    if (!r) return;
    int32_t handle = tsl_packet_get_long(r);
    tsl_packet_free(r);
    if (!handle) {
        failure = "the display refused the file";
        return;
    }
    TSL_PACKET* data = tsl_packet_new(FILE_PACKET, 1);
    tsl_packet_put_long(data, handle);
    tsl_packet_put_string(data, notes.c_str());
    send(data);
    TSL_PACKET* close = tsl_packet_new(FILE_PACKET, 2);
    tsl_packet_put_long(close, handle);
    send(close);
}

// Runs on each E_UPDATE and repeats the pen and brush before the shapes that use them. The image
// request must go out before uploaded_ changes: its flag is 1 on the first draw, announcing the
// packets that follow, and 0 afterwards.
void MiniApp::draw() {
    CPEN pen{2, PAT_SOLID, P_SOLID, COLOR_BLUE};
    CBRUSH brush{PAT_SOLID, COLOR_RED};
    RCT box{60, 20, 120, 120};
    send(tsl::make_request<xvt_dwin_set_cpen>(win_, pen));
    send(tsl::make_request<xvt_dwin_set_cbrush>(win_, brush));
    send(tsl::make_request<xvt_dwin_draw_rect>(win_, &box));
    send(tsl::make_request<xvt_dwin_draw_text>(win_, int16_t(140), int16_t(90), "Play ball", int16_t(-1)));
    // Top, left, bottom, right: 170 - 130 = 40 high and 80 - 20 = 60 wide, the picture's own size,
    // so nothing is scaled.
    RCT picture{130, 20, 170, 80};
    send(tsl::make_request<xvt_dwin_draw_image>(win_, image_, &picture, static_cast<const RCT*>(nullptr),
                                                uint16_t(!uploaded_), uint16_t(0)));
    if (!uploaded_) upload_picture();
    uploaded_ = true;
}

void MiniApp::on_event(TSL_PACKET* p) {
    AppLink::Event e = AppLink::read_event(p);
    const EVENT& ev = e.ev;
    // The packet is tested for being bad only after read_event has taken its fields. An event that
    // fails any of the three tests changes nothing here, but finish_event still runs and is told
    // so.
    bool known = e.win == win_ && e.handler == MINI_HANDLER_TOKEN && !tsl_packet_is_bad(p);
    if (known) {
        switch (ev.type) {
            case E_UPDATE:
                ++updates;
                draw();
                break;
            case E_CONTROL:
                if (ev.v.ctl.id == 101) {
                    ++clicks;
                    send(tsl::make_request<xvt_ctl_set_checked>(sound_, uint16_t(1)));
                    send(tsl::make_request<xvt_vobj_set_title>(win_, "Clicked"));
                }
                break;
            case E_CLOSE:
                // A second E_CLOSE before E_DESTROY arrives must not send another destroy request.
                if (!closing_) {
                    closing_ = true;
                    send(tsl::make_request<xvt_vobj_destroy>(win_));
                }
                break;
            case E_DESTROY: finished = true; break;
            default: break;
        }
    }
    link_.finish_event(e, known);
}

void MiniApp::run() {
    TSL_INIT_INFO theirs{};
    if (!link_.accept_display(&theirs, &startup_args)) return;
    // Logon mode 0: the display's wishes are taken as they stand, and the
    // reply announces the framing that follows.
    link_.reply_init(theirs.encryption == 1 ? 1 : 0, theirs.compression == 1 ? 1 : 0);

    // All ids come from one table and are issued before the objects exist on the display, so later
    // requests can name them at once.
    win_ = ids_.issue(TSL_ID_WINDOW, &anchor_);
    ok_ = ids_.issue(TSL_ID_WINDOW, &anchor_);
    sound_ = ids_.issue(TSL_ID_WINDOW, &anchor_);
    RCT frame{40, 40, 240, 340};
    send(tsl::make_request<xvt_win_create>(int16_t(W_DOC), &frame, "Mini", 0u, uint32_t(WSF_CLOSE),
                                           uint32_t(EM_ALL), MINI_HANDLER_TOKEN, 0u, win_,
                                           static_cast<const MENU_ITEM*>(nullptr), uint16_t(1)));
    RCT ok_rect{10, 20, 34, 100}, sound_rect{10, 120, 34, 220};
    send(tsl::make_request<xvt_ctl_create>(int16_t(WC_PUSHBUTTON), &ok_rect, "OK", win_, 0u, 0u, int16_t(101)));
    send(tsl::make_request<xvt_ctl_create>(int16_t(WC_CHECKBOX), &sound_rect, "Sound", win_, 0u, 0u, int16_t(102)));
    // The create requests gave the controls only numbers, 101 and 102; these two tie ok_ and
    // sound_ to them, which on_event needs to check the box.
    send(tsl::make_request<xvt_win_get_ctl>(win_, uint16_t(101), ok_, uint16_t(1)));
    send(tsl::make_request<xvt_win_get_ctl>(win_, uint16_t(102), sound_, uint16_t(1)));

    image_ = ids_.issue(TSL_ID_IMAGE, &anchor_);
    send(tsl::make_request<xvt_image_create>(int16_t(XVT_IMAGE_RGB), int16_t(60), int16_t(40), image_, uint16_t(1)));
    send_notes();

    send(tsl::make_request<xvt_dm_post_ask>("Yes", "No", nullptr, "Play ball?"));
    TSL_PACKET* r = link_.wait_return(TSL_RQ_xvt_dm_post_ask);
    auto a = tsl::read_reply<xvt_dm_post_ask>(r);
    tsl_packet_free(r);
    // Without a readable reply the event loop never starts and answer stays -1.
    if (!a) return;
    answer = std::get<0>(*a);
    send(tsl::make_request<xvt_vobj_set_title>(win_, ("Answer " + std::to_string(answer)).c_str()));

    while (!finished && link_.ep.socket >= 0) {
        // Events already queued are handled first, oldest first, before anything new is read,
        // which keeps them in order.
        if (!link_.pending_events.empty()) {
            TSL_PACKET* e = link_.pending_events.front();
            link_.pending_events.erase(link_.pending_events.begin());
            on_event(e);
            tsl_packet_free(e);
            continue;
        }
        if (closing_ && finished) break;
        TSL_PACKET* q = link_.read(15000);
        // No packet ends the loop with finished still false, so a caller can tell this from a
        // closed window.
        if (!q) break;
        if (q->type == EVENT_PACKET) on_event(q);
        tsl_packet_free(q);
    }
    // The destroy request's reply follows the window's E_DESTROY.
    if (closing_) {
        TSL_PACKET* last = link_.wait_return(TSL_RQ_xvt_vobj_destroy);
        tsl_packet_free(last);
    }
    link_.hang_up();
}
