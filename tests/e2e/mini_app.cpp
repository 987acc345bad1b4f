#include "tests/e2e/mini_app.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tessel/core/clock.h"
#include "tessel/core/framing.h"
#include "tessel/core/requests.h"
#include "tessel/image/jpeg.h"
#include "tessel/image/receiver.h"

using namespace tsl::rq;

MiniApp::MiniApp() { tsl_endpoint_init(&ep_); }

MiniApp::~MiniApp() {
    for (TSL_PACKET* p : pending_events_) tsl_packet_free(p);
    if (ep_.socket >= 0) close(ep_.socket);
    if (listen_fd_ >= 0) close(listen_fd_);
    tsl_endpoint_release(&ep_);
}

bool MiniApp::listen() {
    listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_fd_, 1) != 0 ||
        getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return false;
    port_ = ntohs(a.sin_port);
    return true;
}

TSL_PACKET* MiniApp::read(int64_t timeout_ms) {
    int64_t deadline = tsl_clock().now_ms() + timeout_ms;
    while (ep_.socket >= 0 && tsl_clock().now_ms() < deadline)
        if (TSL_PACKET* p = tsl_read_packet(&ep_)) return p;
    return nullptr;
}

void MiniApp::send(TSL_PACKET* p) {
    if (!tsl_write_packet(&ep_, p)) tsl_packet_free(p);
}

// Reads until the RETURN of code arrives; events meanwhile wait their turn.
TSL_PACKET* MiniApp::wait_return(uint16_t code) {
    while (TSL_PACKET* p = read(10000)) {
        if (p->type == RETURN_PACKET && p->code == code) return p;
        if (p->type == EVENT_PACKET)
            pending_events_.push_back(p);
        else
            tsl_packet_free(p);
    }
    failure = "no reply to request " + std::to_string(code);
    return nullptr;
}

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
    TSL_PACKET* r = wait_return(412);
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

void MiniApp::draw() {
    CPEN pen{2, PAT_SOLID, P_SOLID, COLOR_BLUE};
    CBRUSH brush{PAT_SOLID, COLOR_RED};
    RCT box{60, 20, 120, 120};
    send(tsl::make_request<xvt_dwin_set_cpen>(win_, pen));
    send(tsl::make_request<xvt_dwin_set_cbrush>(win_, brush));
    send(tsl::make_request<xvt_dwin_draw_rect>(win_, &box));
    send(tsl::make_request<xvt_dwin_draw_text>(win_, int16_t(140), int16_t(90), "Play ball", int16_t(-1)));
    RCT picture{130, 20, 170, 80};
    send(tsl::make_request<xvt_dwin_draw_image>(win_, image_, &picture, static_cast<const RCT*>(nullptr),
                                                uint16_t(!uploaded_), uint16_t(0)));
    if (!uploaded_) upload_picture();
    uploaded_ = true;
}

void MiniApp::on_event(TSL_PACKET* p) {
    int16_t no_reply = tsl_packet_get_short(p);
    uint32_t win = uint32_t(tsl_packet_get_long(p));
    uint32_t handler = tsl_packet_get_raw_word(p);
    EVENT ev{};
    tsl_get_event(p, &ev);
    bool known = win == win_ && handler == MINI_HANDLER_TOKEN && !tsl_packet_is_bad(p);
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
                if (!closing_) {
                    closing_ = true;
                    send(tsl::make_request<xvt_vobj_destroy>(win_));
                }
                break;
            case E_DESTROY: finished = true; break;
            default: break;
        }
    }
    if (known && !no_reply && ev.type != E_UPDATE && ev.type != E_MOUSE_MOVE && ev.type != E_TIMER) {
        TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, uint16_t(ev.type));
        tsl_packet_put_long(r, int32_t(win));
        tsl_packet_put_long(r, 0);
        send(r);
    }
    TSL_PACKET* done = tsl_packet_new(STATUS_PACKET, 1);
    send(done);
}

void MiniApp::run() {
    pollfd pf{listen_fd_, POLLIN, 0};
    if (poll(&pf, 1, 10000) != 1) {
        failure = "no display connected";
        return;
    }
    ep_.socket = accept(listen_fd_, nullptr, nullptr);

    TSL_PACKET* p = read(10000);
    if (!p || p->type != STARTUP_PACKET) {
        failure = "no STARTUP";
        tsl_packet_free(p);
        return;
    }
    for (int n = tsl_packet_get_short(p), i = 0; i < n && !tsl_packet_is_bad(p); ++i) {
        const char* s = tsl_packet_get_string_in_place(p);
        startup_args.push_back(s ? s : "");
    }
    tsl_packet_free(p);

    p = read(10000);
    TSL_INIT_INFO theirs{};
    if (!p || p->type != INIT_PACKET || !tsl_packet_get_init(p, &theirs)) {
        failure = "no INIT";
        tsl_packet_free(p);
        return;
    }
    tsl_packet_free(p);
    // Logon mode 0: the display's wishes are taken as they stand, and the
    // reply announces the framing that follows.
    int compact = theirs.compression == 1 ? 1 : 0;
    int encrypted = theirs.encryption == 1 ? 1 : 0;
    TSL_INIT_INFO ours{2, 1, 0, encrypted, compact, 300, 300, 0};
    TSL_PACKET* reply = tsl_packet_new(INIT_PACKET, 2);
    tsl_packet_put_init(reply, &ours);
    send(reply);
    ep_.compact = compact;
    ep_.encryption = encrypted;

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
    send(tsl::make_request<xvt_win_get_ctl>(win_, uint16_t(101), ok_, uint16_t(1)));
    send(tsl::make_request<xvt_win_get_ctl>(win_, uint16_t(102), sound_, uint16_t(1)));

    image_ = ids_.issue(TSL_ID_IMAGE, &anchor_);
    send(tsl::make_request<xvt_image_create>(int16_t(XVT_IMAGE_RGB), int16_t(60), int16_t(40), image_, uint16_t(1)));
    send_notes();

    send(tsl::make_request<xvt_dm_post_ask>("Yes", "No", nullptr, "Play ball?"));
    TSL_PACKET* r = wait_return(TSL_RQ_xvt_dm_post_ask);
    auto a = tsl::read_reply<xvt_dm_post_ask>(r);
    tsl_packet_free(r);
    if (!a) return;
    answer = std::get<0>(*a);
    send(tsl::make_request<xvt_vobj_set_title>(win_, ("Answer " + std::to_string(answer)).c_str()));

    while (!finished && ep_.socket >= 0) {
        if (!pending_events_.empty()) {
            TSL_PACKET* e = pending_events_.front();
            pending_events_.erase(pending_events_.begin());
            on_event(e);
            tsl_packet_free(e);
            continue;
        }
        if (closing_ && finished) break;
        TSL_PACKET* q = read(15000);
        if (!q) break;
        if (q->type == EVENT_PACKET) on_event(q);
        tsl_packet_free(q);
    }
    // The destroy request's reply follows the window's E_DESTROY.
    if (closing_) {
        TSL_PACKET* last = wait_return(TSL_RQ_xvt_vobj_destroy);
        tsl_packet_free(last);
    }
    close(ep_.socket);
    ep_.socket = -1;
}
