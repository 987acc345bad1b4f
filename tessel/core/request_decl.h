// One declaration per request: code, argument forms, reply forms, the event
// mask of the wait and the no-reply setting. The application's stubs encode
// arguments and decode replies from it; the display stand-in decodes
// arguments and encodes replies from the very same declaration, so the two
// ends cannot disagree on a request's shape.
//
//   using xvt_win_set_cursor =
//       tsl::Request<TSL_RQ_xvt_win_set_cursor, tsl::Forms<wire::Window, wire::I16>>;
//
//   application: TSL_PACKET* p = tsl::make_request<xvt_win_set_cursor>(win_id, cursor);
//   display:     auto served = tsl::serve<xvt_win_set_cursor>(p, [&](uint32_t win, int16_t c) { ... });
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "tessel/core/packet.h"
#include "tessel/core/request_codes.h"
#include "tessel/core/wire_forms.h"

// Event masks of a wait (bit n lets event type n be dispatched meanwhile).
inline constexpr int32_t TSL_WAIT_NONE = 0;
inline constexpr int32_t TSL_WAIT_ALL = -1;
inline constexpr int32_t TSL_WAIT_CREATE = 1;      // only E_CREATE
inline constexpr int32_t TSL_WAIT_FONT = 1 << 14;  // only E_FONT

// Tessel attributes that switch the reply of a creating request off; each
// such request ends with a u16 flag that tells the display not to answer.
inline constexpr int TSL_ATTR_NO_REPLY_WINDOW = 28004;
inline constexpr int TSL_ATTR_NO_REPLY_FONT = 28005;
inline constexpr int TSL_ATTR_NO_REPLY_CTL = 28006;
inline constexpr int TSL_ATTR_NO_REPLY_TX = 28007;
inline constexpr int TSL_ATTR_NO_REPLY_IMAGE = 28008;
inline constexpr int TSL_ATTR_NO_REPLY_NAV = 28009;
inline constexpr int TSL_ATTR_NO_REPLY_TX_PAR = 28020;
inline constexpr int TSL_ATTR_NO_REPLY_LIST = 28021;
// Setting it on a window asks now for the measures of the window's current
// font (its width table and metrics) that no equal font has had yet; the
// text-width and metrics calls read the answers later. The value is unused.
inline constexpr int TSL_ATTR_ASK_FONT_MEASURES = 28023;

namespace tsl {

// An ordered list of wire forms.
template <class... F>
struct Forms {
    static constexpr size_t size = sizeof...(F);
    using values = std::tuple<typename F::value_type...>;

    template <class... A>
    static void put([[maybe_unused]] TSL_PACKET* p, A&&... a) {
        static_assert(sizeof...(A) == sizeof...(F), "argument count differs from the declaration");
        (F::put(p, std::forward<A>(a)), ...);
    }
    static void put_values(TSL_PACKET* p, const values& v) {
        std::apply([p](const auto&... a) { (F::put(p, a), ...); }, v);
    }
    // Braced initialisation reads the fields left to right. (A request
    // without arguments reads nothing.)
    static values get([[maybe_unused]] TSL_PACKET* p) { return values{F::get(p)...}; }
};

// The stub sends and does not wait.
struct NoReply {
    using values = std::tuple<>;
    static constexpr size_t size = 0;
};

// A Forms list, or a type derived from one (a request whose arguments need
// a reader of their own derives from the Forms of its fields).
template <class... F>
std::true_type is_forms_test(const Forms<F...>*);
std::false_type is_forms_test(const void*);
template <class T>
struct is_forms : decltype(is_forms_test(static_cast<const T*>(nullptr))) {};

template <class L>
struct last_form;
template <class F>
struct last_form<Forms<F>> {
    using type = F;
};
template <class F, class G, class... R>
struct last_form<Forms<F, G, R...>> : last_form<Forms<G, R...>> {};

// A request. Reply = NoReply means the stub never waits. NoReplyAttr, when
// not 0, names the connection setting that turns the reply off; the last
// argument is then that u16 flag, and the display answers only when it is 0.
template <uint16_t Code, class Args, class Reply = NoReply, int32_t WaitMask = TSL_WAIT_NONE, int NoReplyAttr = 0>
struct Request {
    static_assert(Code < TSL_REQUEST_COUNT, "code outside the request table");
    static_assert(is_forms<Args>::value, "arguments are a tsl::Forms list");
    static constexpr uint16_t code = Code;
    using args = Args;
    using reply = Reply;
    static constexpr bool has_reply = !std::is_same_v<Reply, NoReply>;
    static constexpr int32_t wait_mask = WaitMask;
    static constexpr int no_reply_attr = NoReplyAttr;
    // The display answers once it has carried the request out (ForPerson:
    // once its person has answered).
    static constexpr bool for_person = false;
    static_assert(NoReplyAttr == 0 || (has_reply && Args::size > 0), "a no-reply setting needs a reply and a flag");

    // The mask of one call; a declaration whose mask depends on an argument
    // hides this with its own.
    template <class... A>
    static constexpr int32_t mask_for(const A&...) {
        return WaitMask;
    }
};

// A request whose reply the display holds for its person: a box or modal
// window he answers. The application waiting for it is not at work.
template <class R>
struct ForPerson : R {
    static_assert(R::has_reply, "only an answer can wait for the person");
    static constexpr bool for_person = true;
};

template <class Decl>
using ArgValues = typename Decl::args::values;
template <class Decl>
using ReplyValues = typename Decl::reply::values;

// An EXECUTE packet carrying the arguments (null when memory is short).
template <class Decl, class... A>
TSL_PACKET* make_request(A&&... a) {
    TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, Decl::code);
    if (p) Decl::args::put(p, std::forward<A>(a)...);
    return p;
}

// The version a display announces in its INIT packet. Some requests are
// answered or not by the display's version (older displays never answered
// them); the display stand-in gives its own.
struct TslDisplayVersion {
    uint8_t major = 2;
    uint8_t minor = 0;
};

// Whether the display must answer this request: a declared reply, and the
// no-reply flag (when the request has one) is 0. A declaration whose answer
// depends on an argument or on the display's version says so with
//   static bool reply_rule(const ArgValues<Decl>& args, TslDisplayVersion v);
template <class Decl>
bool reply_expected(const ArgValues<Decl>& args, TslDisplayVersion version = {}) {
    if constexpr (!Decl::has_reply) {
        return false;
    } else if constexpr (requires { Decl::reply_rule(args, version); }) {
        return Decl::reply_rule(args, version);
    } else if constexpr (Decl::no_reply_attr != 0) {
        return std::get<Decl::args::size - 1>(args) == 0;
    } else {
        return true;
    }
}

// The reply's values, or nothing when the reply is missing or malformed.
template <class Decl>
std::optional<ReplyValues<Decl>> read_reply(TSL_PACKET* reply) {
    static_assert(Decl::has_reply);
    if (!reply || reply->type != RETURN_PACKET || reply->code != Decl::code) return std::nullopt;
    ReplyValues<Decl> v = Decl::reply::get(reply);
    if (tsl_packet_is_bad(reply)) return std::nullopt;
    return v;
}

// A RETURN packet for this request carrying the values.
template <class Decl, class... A>
TSL_PACKET* make_reply(A&&... a) {
    static_assert(Decl::has_reply);
    TSL_PACKET* p = tsl_packet_new(RETURN_PACKET, Decl::code);
    if (p) Decl::reply::put(p, std::forward<A>(a)...);
    return p;
}

// What serve() did with a request.
struct Served {
    bool ok = false;                // arguments were well formed and the body ran
    TSL_PACKET* reply = nullptr;    // the RETURN to send, when one is due
};

// The display side of a request: decode the arguments, run body with them,
// and build the RETURN when the application waits for it. body takes the
// argument values and, for a request with a reply, returns the reply values
// as a tuple. A malformed request is refused: the body does not run.
template <class Decl, class Body>
Served serve(TSL_PACKET* request, Body&& body, TslDisplayVersion version = {}) {
    Served out;
    if (!request || request->type != EXECUTE_PACKET || request->code != Decl::code) return out;
    ArgValues<Decl> args = Decl::args::get(request);
    if (tsl_packet_is_bad(request)) return out;
    out.ok = true;
    if constexpr (Decl::has_reply) {
        ReplyValues<Decl> values = std::apply(body, args);
        if (reply_expected<Decl>(args, version)) {
            out.reply = tsl_packet_new(RETURN_PACKET, Decl::code);
            if (out.reply) Decl::reply::put_values(out.reply, values);
        }
    } else {
        std::apply(body, args);
    }
    return out;
}

}  // namespace tsl

namespace tsl::rq {
// A list of declarations: a family's, or all of them.
template <class... D>
struct List {};
}  // namespace tsl::rq
