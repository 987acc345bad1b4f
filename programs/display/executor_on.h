// The registration template the request families share (executor_*.cpp).
#pragma once

#include <string>
#include <tuple>

#include "programs/display/executor.h"
#include "tessel/core/requests.h"

namespace dsp {

namespace on_detail {
using S = tsl::wire::OptString;
inline std::string text(const S& s) { return s.value_or(""); }
// A string answer cut to the caller's buffer size (NUL included).
inline S cut(std::string t, uint32_t size) {
    if (size == 0) return std::string();
    if (t.size() >= size) t.resize(size - 1u);
    return t;
}
// The rectangle a dialog or window of the display's own resources gets.
constexpr RCT RESOURCE_RECT{40, 40, 240, 360};
// A font's style bits.
inline uint32_t style_of(const hs::FontSpec& f) {
    return uint32_t((f.bold ? XVT_FS_BOLD : 0) | (f.italic ? XVT_FS_ITALIC : 0) |
                    (f.underline ? XVT_FS_UNDERLINE : 0) | (f.strikeout ? XVT_FS_STRIKEOUT : 0));
}
}  // namespace on_detail

// Registers the body of one declared request. The body takes a Reply& and
// the decoded arguments; for a request with a reply it returns the reply's
// values as a tuple. Whether the reply is sent follows the declaration and
// the version this display announces.
template <class Decl, class Body>
void Executor::on(Body body) {
    auto* held = new Body(std::move(body));
    bodies_.emplace_back(held, [](void* b) { delete static_cast<Body*>(b); });
    table_[Decl::code] = Entry{&Executor::run_one<Decl, Body>, held};
}

template <class Decl, class Body>
void Executor::run_one(Executor& self, void* held, TSL_PACKET* p) {
    Body& body = *static_cast<Body*>(held);
    tsl::ArgValues<Decl> args = Decl::args::get(p);
    if (tsl_packet_is_bad(p)) {
        self.d_.violation(std::string("a malformed ") + tsl_request_name(Decl::code) + " request");
        // The application may still wait: answer with zeroes, so that a
        // bad request cannot hang it.
        if constexpr (Decl::has_reply) {
            if (tsl::reply_expected<Decl>(args, self.version())) self.d_.send(tsl_packet_new(RETURN_PACKET, Decl::code));
        }
        return;
    }
    Reply r;
    // Events the body makes the screen send are handled inside the
    // application's wait for this request when its mask allows them; the
    // reply follows their answers.
    const int32_t outer_mask = self.d_.executing_mask_;
    self.d_.executing_mask_ = std::apply([](const auto&... a) { return Decl::mask_for(a...); }, args);
    const uint64_t since = self.d_.next_awaited_;
    struct Restore {
        Display& d;
        int32_t mask;
        ~Restore() { d.executing_mask_ = mask; }
    } restore{self.d_, outer_mask};
    // Replies held for a window's modal loop answer requests received
    // before this one: when the body ended that window they go first, so
    // that every reply leaves in the order its request arrived.
    if constexpr (Decl::has_reply) {
        tsl::ReplyValues<Decl> values = std::apply([&](auto&... a) { return body(r, a...); }, args);
        self.sweep();
        self.d_.await_events(since);
        if (r.skip || !(r.force || tsl::reply_expected<Decl>(args, self.version()))) return;
        TSL_PACKET* out = tsl_packet_new(RETURN_PACKET, Decl::code);
        Decl::reply::put_values(out, values);
        if (self.d_.reply_filter_ && !self.d_.reply_filter_(out)) return;
        if (!out) return;
        if (r.defer_to != NULL_WIN && self.s_.valid(r.defer_to))
            self.d_.deferred_.emplace(r.defer_to, out);
        else
            self.d_.send(out);
    } else {
        std::apply([&](auto&... a) { body(r, a...); }, args);
        self.sweep();
        self.d_.await_events(since);
    }
}

}  // namespace dsp
