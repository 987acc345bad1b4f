#include "tessel/inbound.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/xvt/axvt.h"
#include "tessel/core/requests.h"

namespace {

void send(TSL_INBOUND* in, TSL_PACKET* packet) {
    if (!packet) return;
    if (in->objects && in->objects->send)
        in->objects->send(in->objects->context, packet);
    else
        tsl_packet_free(packet);
}

const RCT kUnknownRect{-1, -1, -1, -1};

bool sends_return(int type) { return type != E_UPDATE && type != E_MOUSE_MOVE && type != E_TIMER; }

// The xvt_event_get_font body for an event: a fresh record that the display
// associates with the font of the event it just sent.
TSL_FONT_REC* event_font(TSL_INBOUND* in) {
    TSL_FONT_REC* f = tsl_font_rec_new();
    if (!f) return nullptr;
    tsl_font_rec_reset(f);
    f->on_display = 1;
    uint32_t id = tsl_font_rec_id(in->objects, f);
    if (!id) {
        tsl_font_rec_free(f);
        return nullptr;
    }
    send(in, tsl::make_request<tsl::rq::xvt_event_get_font>(id, uint16_t(1)));
    return f;
}

}  // namespace

int tsl_display_may_destroy(const TSL_INBOUND* in, const TSL_WIN_REC* window) {
    if (!window) return 0;
    if (window->window_type == W_TASK || window->window_type == W_SCREEN) return 0;
    return in && (window == in->display_task || window == in->display_screen) ? 0 : 1;
}

int tsl_window_is_closing(TSL_INBOUND* in, TSL_WIN_REC* window) {
    for (TSL_WIN_REC* w = window; w && tsl_win_rec_is_known(in->objects, w); w = w->parent)
        if (w->closing) return 1;
    return 0;
}

int tsl_queue_event(TSL_INBOUND* in, int no_reply, TSL_WIN_REC* window, uint32_t handler_word, const EVENT* event,
                    const TSL_EVENT_EXTRA* extra) {
    if (!in || !in->events || !event) return 3;
    TSL_QUEUED_EVENT* q = tsl_queued_event_new(window, event);
    if (!q) return 3;
    q->no_reply = no_reply ? 1 : 0;
    q->handler = handler_word;
    if (extra) {
        q->outer = extra->outer;
        q->focus_window = extra->focus_window;
        q->focus_object = extra->focus_object;
    } else {
        q->outer = window && tsl_win_rec_is_known(in->objects, window) ? window->outer : kUnknownRect;
        q->focus_window = in->focus_window;
        q->focus_object = in->focus_object;
    }
    return tsl_event_queue_put(in->events, q, tsl_event_merge_mode(event->type)) == 1 ? 1 : 3;
}

int tsl_handle_event_packet(TSL_INBOUND* in, TSL_PACKET* packet) {
    if (!in || !packet) return 3;
    TslRecordIds ids(in->objects);
    int16_t no_reply = tsl_packet_get_short(packet);
    uint32_t window_id = uint32_t(tsl_packet_get_long(packet));
    uint32_t handler_word = tsl_packet_get_raw_word(packet);
    EVENT ev;
    tsl_get_event(packet, &ev, &ids);
    TSL_EVENT_EXTRA extra{};
    bool has_extra = false;
    if (tsl_packet_remaining(packet) > 0 && tsl_packet_get_short(packet) == 1) {
        has_extra = true;
        tsl_get_rect(packet, &extra.outer);
        extra.focus_window = tsl_packet_get_long(packet);
        extra.focus_object = tsl_packet_get_long(packet);
    }
    if (tsl_packet_is_bad(packet)) return 3;
    // A type outside XVT's events would wait at the head of the queue for
    // ever (no mask lets it through), holding up every later event.
    if (ev.type < 0 || ev.type >= XVT_EVENT_COUNT) return 3;
    // Only windows this connection made receive events.
    TSL_WIN_REC* window = tsl_win_rec_from_id(in->objects, window_id);
    if (!window) return 3;
    // The display's task and screen windows live as long as the connection:
    // their records hold every other window and the connection names them
    // in its replies, so the display cannot destroy them.
    if (ev.type == E_DESTROY && !tsl_display_may_destroy(in, window)) return 3;
    return tsl_queue_event(in, no_reply, window, handler_word, &ev, has_extra ? &extra : nullptr);
}

int tsl_dispatch_queued_event(TSL_INBOUND* in, int32_t mask) {
    if (!in || !in->events) return 0;
    TSL_QUEUED_EVENT* q = tsl_event_queue_peek(in->events);
    if (!q) return 0;
    int type = q->event.type;
    if (type < 0 || type > 31 || !(uint32_t(mask) & (1u << type))) return 0;
    q = tsl_event_queue_take(in->events);
    TSL_EVENT_EXTRA extra{q->outer, q->focus_window, q->focus_object};
    tsl_dispatch_event(in, int(q->no_reply), q->window, &q->event, &extra);
    std::free(q);
    return 2;
}

long tsl_call_window_handler(TSL_INBOUND* in, TSL_WIN_REC* window, EVENT* event) {
    // CXOs on the display's screen window see every event first: each is
    // told the target window, and the first one answers.
    TSL_WIN_REC* screen = in ? in->display_screen : nullptr;
    if (screen && tsl_win_rec_is_known(in->objects, screen) && screen->cxo) {
        for (TSL_CXO_REC* x = screen->cxo; x; x = x->next) x->window = window;
        TSL_CXO_REC* first = screen->cxo;
        return first->handler ? first->handler(reinterpret_cast<XVT_CXO>(first), event) : 0;
    }
    if (window->cxo)
        return window->cxo->handler ? window->cxo->handler(reinterpret_cast<XVT_CXO>(window->cxo), event) : 0;
    // The event hook is the application's own (set on this machine only).
    if (auto hook = reinterpret_cast<TSL_EVENT_HOOK>(axvt_vobj_get_attr(NULL_WIN, ATTR_EVENT_HOOK))) {
        if (hook(axvt_vobj_get_attr(NULL_WIN, ATTR_EVENT_HOOK_DATA), tsl_win_of(window), event) == 0) return 0;
    }
    return window->handler ? window->handler(tsl_win_of(window), event) : 0;
}

void tsl_dispatch_event(TSL_INBOUND* in, int no_reply, TSL_WIN_REC* window, const EVENT* event,
                        const TSL_EVENT_EXTRA* extra) {
    if (!in || !window || !event || !tsl_win_rec_is_known(in->objects, window)) return;
    EVENT ev = *event;
    if (tsl_window_is_closing(in, window) && ev.type != E_DESTROY && ev.type != E_FOCUS) return;
    if (extra) {
        in->focus_window = extra->focus_window;
        in->focus_object = extra->focus_object;
        window->outer = extra->outer;
    }
    uint32_t id = window->id;
    TSL_FONT_REC* event_font_record = nullptr;
    uint32_t event_font_id = 0;
    switch (ev.type) {
        case E_DESTROY:
            window->closing = 1;
            break;
        case E_SIZE:
            window->client = RCT{0, 0, ev.v.size.height, ev.v.size.width};
            break;
        case E_UPDATE: {
            const RCT& r = ev.v.update.rct;
            if (r.top >= 0 && r.left >= 0 && r.bottom >= 0 && r.right >= 0) {
                // The xvt_dwin_set_clip body: the display draws the update
                // clipped to it.
                window->clip = r;
                send(in, tsl::make_request<tsl::rq::xvt_dwin_set_clip>(window->id, &r));
                window->update = r;
            } else {
                window->update = window->client;
                ev.v.update.rct = window->client;
            }
            window->last_update = window->update;
            ++window->update_depth;
            break;
        }
        case E_COMMAND:
            if (ev.v.cmd.tag == TSL_ABOUT_COMMAND && in->about_box) in->about_box(in->context);
            break;
        case E_CONTROL:
            // Only a control the application made for this window is named.
            if (ev.v.ctl.id != 0 && ev.v.ctl.id != -1)
                ev.v.ctl.ci.win = tsl_win_of(tsl_win_rec_find_control(window, ev.v.ctl.id));
            break;
        case E_FONT:
            event_font_record = event_font(in);
            // Noted now: the handler may free the record (ids are never reused).
            event_font_id = event_font_record ? event_font_record->id : 0;
            ev.v.font.font_id = reinterpret_cast<XVT_FNTID>(event_font_record);
            break;
        default:
            break;
    }

    long result = tsl_call_window_handler(in, window, &ev);
    // The event's font lives as long as its handler, as an event's data
    // does: a handler that wants it later copies it. Otherwise every font
    // event would leave a record behind for the rest of the connection.
    // One the handler destroyed itself is gone already.
    if (event_font_record && tsl_font_rec_from_id(in->objects, event_font_id) == event_font_record)
        tsl_font_rec_free(event_font_record);

    in->focus_window = in->focus_object = -1;
    // The handler may have destroyed the window.
    if (tsl_win_rec_is_known(in->objects, window)) {
        window->outer = kUnknownRect;
        if (ev.type == E_UPDATE) {
            window->clip = kUnknownRect;  // no clip
            window->update = RCT{0, 0, 0, 0};
            --window->update_depth;
        } else if (ev.type == E_DESTROY) {
            tsl_win_rec_free(window);
        }
    }
    if (!no_reply && sends_return(ev.type)) {
        TSL_PACKET* reply = tsl_packet_new(RETURN_PACKET, uint16_t(ev.type));
        if (reply) {
            tsl_packet_put_long(reply, int32_t(id));
            tsl_packet_put_long(reply, int32_t(result));
        }
        send(in, reply);
    }
}

void tsl_handle_callback_packet(TSL_INBOUND* in, TSL_PACKET* packet) {
    if (!in || !packet) return;
    switch (packet->code) {
        case 21: {  // SCROLL CALLBACK: no reply
            long value = tsl_packet_get_long(packet);
            short a = tsl_packet_get_short(packet), b = tsl_packet_get_short(packet), c = tsl_packet_get_short(packet);
            uint32_t token = tsl_packet_get_raw_word(packet);
            if (tsl_packet_is_bad(packet)) return;
            auto fn = reinterpret_cast<TSL_SCROLL_CALLBACK>(tsl_token_lookup(in->objects, TSL_ID_SCROLL_CALLBACK, token));
            if (fn) fn(value, a, b, c);
            break;
        }
        case 22: {  // FONT DIALOG CALLBACK: the window as sent, the dialog's result
            uint32_t window_id = uint32_t(tsl_packet_get_long(packet));
            uint32_t font_id = uint32_t(tsl_packet_get_long(packet));
            uint32_t print_record = tsl_packet_get_raw_word(packet);
            uint32_t value = uint32_t(tsl_packet_get_long(packet));
            int16_t result = 0;
            if (!tsl_packet_is_bad(packet)) {
                TSL_WIN_REC* window = tsl_win_rec_from_id(in->objects, window_id);
                TSL_FONT_REC* font = tsl_font_rec_from_id(in->objects, font_id);
                if (window && font && in->font_dialog && !in->font_dialog_running) {
                    in->font_dialog_running = 1;
                    result = in->font_dialog(in->context, window, font, print_record, value);
                    in->font_dialog_running = 0;
                }
            }
            TSL_PACKET* reply = tsl_packet_new(RETURN_PACKET, 22);
            if (reply) {
                tsl_packet_put_long(reply, int32_t(window_id));
                tsl_packet_put_short(reply, result);
            }
            send(in, reply);
            break;
        }
        case 23: {  // FONT MAPPER CALLBACK: the application's font mapper
            int32_t font_id = tsl_packet_get_long(packet);
            TSL_FONT_REC* font = nullptr;
            auto mapper = reinterpret_cast<TSL_FONT_MAPPER>(axvt_vobj_get_attr(NULL_WIN, ATTR_FONT_MAPPER));
            if (font_id == 0 || font_id == -1) {
                // A font the display made: a new record stands for it, and
                // the display is told which. The record is the mapper's to
                // keep, so none is made without a mapper (the display could
                // otherwise pile up records nobody holds).
                uint32_t display_font = uint32_t(tsl_packet_get_long(packet));
                if (mapper && !tsl_packet_is_bad(packet) && (font = tsl_font_rec_new()) != nullptr) {
                    font->on_display = 1;
                    uint32_t id = tsl_font_rec_id(in->objects, font);
                    if (id)
                        send(in, tsl::make_request<tsl::rq::font_assoc>(id, display_font));
                    else {
                        tsl_font_rec_free(font);
                        font = nullptr;
                    }
                }
            } else if (!tsl_packet_is_bad(packet)) {
                font = tsl_font_rec_from_id(in->objects, uint32_t(font_id));
            }
            long result = 0;
            if (font && mapper) result = mapper(reinterpret_cast<XVT_FNTID>(font));
            TSL_PACKET* reply = tsl_packet_new(RETURN_PACKET, 23);
            if (reply) {
                tsl_packet_put_long(reply, int32_t(in->display_task ? in->display_task->id : 0));
                tsl_packet_put_short(reply, int16_t(result));
            }
            send(in, reply);
            break;
        }
        case 25: {  // FORMAT HANDLER CALLBACK: the text and two values, as the formatter left them
            uint32_t token = tsl_packet_get_raw_word(packet);
            uint32_t window_id = uint32_t(tsl_packet_get_long(packet));
            char text[XVT_FORMAT_TEXT_SIZE] = {};
            const char* got = tsl_packet_get_string(packet, text, sizeof text);
            short first = tsl_packet_get_short(packet);
            short second = tsl_packet_get_short(packet);
            bool have_text = false;
            if (!tsl_packet_is_bad(packet)) {
                if (!got) text[0] = 0;
                TSL_WIN_REC* window = tsl_win_rec_from_id(in->objects, window_id);
                // Only the formatter this window was given is called.
                auto fn = reinterpret_cast<XVT_FORMATTER>(tsl_token_lookup(in->objects, TSL_ID_FORMATTER, token));
                if (window && fn && window->formatter == token) {
                    long answer = fn(tsl_win_of(window), text, &first, &second, window->formatter_data);
                    text[sizeof text - 1] = 0;
                    have_text = answer != -1;
                }
            }
            TSL_PACKET* reply = tsl_packet_new(RETURN_PACKET, 25);
            if (reply) {
                tsl_packet_put_long(reply, int32_t(in->display_task ? in->display_task->id : 0));
                tsl_packet_put_string(reply, have_text ? text : nullptr);
                tsl_packet_put_short(reply, first);
                tsl_packet_put_short(reply, second);
            }
            send(in, reply);
            break;
        }
        case 26: {  // PRINT THREAD CALLBACK: short result, 0 when nothing was called
            uint32_t token = uint32_t(tsl_packet_get_long(packet));
            long argument = tsl_packet_get_long(packet);
            short result = 0;
            if (!tsl_packet_is_bad(packet)) {
                auto fn = reinterpret_cast<TSL_PRINT_THREAD_FN>(tsl_token_lookup(in->objects, TSL_ID_PRINT_THREAD, token));
                if (fn) result = fn(argument);
            }
            TSL_PACKET* reply = tsl_packet_new(RETURN_PACKET, 26);
            if (reply) {
                tsl_packet_put_long(reply, int32_t(in->display_task ? in->display_task->id : 0));
                tsl_packet_put_short(reply, result);
            }
            send(in, reply);
            break;
        }
        default:
            break;
    }
}

void tsl_handle_options_packet(TSL_INBOUND* in, TSL_PACKET* packet) {
    if (!in || !packet || packet->code != 1) return;
    uint32_t value = uint32_t(tsl_packet_get_long(packet));
    if (tsl_packet_is_bad(packet)) return;
    static const int32_t qualities[] = {0, 100, 75, 50, 25};
    uint32_t level = value & 0xFFFFu;
    if (level >= 1 && level <= 4) in->image_quality = qualities[level];
    in->grayscale = (value >> 16) & 1u;
}

int tsl_handle_startup_packet(TSL_INBOUND* in, TSL_PACKET* packet) {
    if (!in || !packet) return 0;
    int count = tsl_packet_get_short(packet);
    if (tsl_packet_is_bad(packet) || count > in->max_startup_args) return 0;
    std::vector<char*> argv;
    for (int i = 0; i < count; ++i) {
        const char* s = tsl_packet_get_string_in_place(packet);
        if (tsl_packet_is_bad(packet)) break;
        argv.push_back(strdup(s ? s : ""));
    }
    bool ok = !tsl_packet_is_bad(packet);
    if (ok && in->app_main) {
        argv.push_back(nullptr);
        int argc = int(argv.size()) - 1;
        in->app_main(argc, argc > 0 ? argv.data() : nullptr);
    }
    for (char* s : argv) std::free(s);
    return ok ? 1 : 0;
}
