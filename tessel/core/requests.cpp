/*
 * Builds, on the first lookup, one table indexed by request code from the compile-time declaration
 * list, and hands out pointers into it. Codes without a declaration still carry their name, with
 * declared false and empty form texts.
 */
#include "tessel/core/requests.h"

#include <array>
#include <string>

namespace {

// Also takes types derived from a Forms list.
template <class... F>
std::string form_names(const tsl::Forms<F...>*) {
    // Forms "u16" and "str" give "u16 str"; an empty list gives "".
    std::string s;
    ((s += s.empty() ? "" : " ", s += F::form), ...);
    return s;
}
std::string form_names(const tsl::NoReply*) { return {}; }

template <class... D>
constexpr bool codes_unique(tsl::rq::List<D...>) {
    constexpr uint16_t codes[] = {D::code...};
    for (size_t i = 0; i < sizeof...(D); ++i)
        for (size_t j = i + 1; j < sizeof...(D); ++j)
            if (codes[i] == codes[j]) return false;
    return true;
}
// This is why xvt_image_read_new, which reuses xvt_image_create's code, must stay out of the
// family lists.
static_assert(codes_unique(tsl::rq::All{}), "two declarations share a request code");

struct Table {
    std::array<TSL_REQUEST_INFO, TSL_REQUEST_COUNT> info{};
    // Owns the text that info's args and reply point to, so a copied Table would still point into
    // the original.
    std::array<std::string, TSL_REQUEST_COUNT> args, reply;

    template <class D>
    void add() {
        TSL_REQUEST_INFO& i = info[D::code];
        i.declared = true;
        i.has_reply = D::has_reply;
        i.wait_mask = D::wait_mask;
        i.no_reply_attr = D::no_reply_attr;
        args[D::code] = form_names(static_cast<const typename D::args*>(nullptr));
        reply[D::code] = form_names(static_cast<const typename D::reply*>(nullptr));
    }
    template <class... D>
    void add_all(tsl::rq::List<D...>) {
        // A braced list, not a fold: the table outgrows the fold nesting limit.
        [[maybe_unused]] int done[] = {0, (add<D>(), 0)...};
    }

    Table() {
        for (int c = 0; c < TSL_REQUEST_COUNT; ++c) {
            info[c].code = uint16_t(c);
            info[c].name = tsl_request_names[c];
        }
        add_all(tsl::rq::All{});
        // Pointers are taken only after add_all, because assigning a string can move its buffer.
        for (int c = 0; c < TSL_REQUEST_COUNT; ++c) {
            info[c].args = args[c].c_str();
            info[c].reply = reply[c].c_str();
        }
    }
};

}  // namespace

const TSL_REQUEST_INFO* tsl_request_info(int code) {
    static const Table table;
    return code >= 0 && code < TSL_REQUEST_COUNT ? &table.info[code] : nullptr;
}
