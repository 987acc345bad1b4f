/*
 * Checks the table of request names and the typed request declarations that share its codes. The
 * table tests look up names by request code, event index and callback index, and probe both ends
 * of each range. The declaration tests follow one exchange: make_request builds a packet, serve
 * decodes it and runs a lambda in place of the display, and read_reply decodes what comes back.
 * Payloads are compared byte by byte along the way, which pins the wire layout as well as the
 * round trip.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tessel/core/requests.h"

namespace request_table_test {

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the bytes out so they can be compared with a literal list. A null packet or null payload
// gives an empty vector, so a missing packet fails the comparison instead of crashing the test.
Bytes payload(const TSL_PACKET* p) { return p && p->payload ? Bytes(p->payload, p->payload + p->length) : Bytes{}; }


// The rows sit at the seams of the table: 408 is the last xvt_ function, 412 to 432 are events and
// 433 to 438 callbacks. An entry inserted or dropped in between shifts the later rows and fails
// here.
TEST(RequestTable, SpotEntriesHold) {
    struct Case {
        int code;
        const char* name;
    } cases[] = {
        {0, "xvt_app_allow_quit"},
        {95, "xvt_errmsg_get_code_line"},
        {96, "xvt_errmsg_get_code_file"},
        {217, "xvt_mem_rep"},
        {218, "xvt_mem_free"},
        {403, "xvt_win_set_cursor"},
        {407, "xvt_win_trap_pointer"},
        {408, "xvt_win_set_handler_external"},
        {409, "font_assoc"},
        {410, "Image return"},
        {411, "File Transfer"},
        {412, "E_CREATE"},
        {432, "E_CXO"},
        {433, "SCROLL CALLBACK"},
        {436, "ERROR HANDLER"},
        {438, "PRINT THREAD CALLBACK"},
    };
    for (const Case& c : cases) EXPECT_STREQ(tsl_request_name(c.code), c.name) << c.code;
    EXPECT_EQ(int(TSL_REQUEST_COUNT), 439);
    // Valid codes run from 0 to 438, so the count itself is the first code past the end; both
    // edges give a null name.
    EXPECT_EQ(tsl_request_name(-1), nullptr);
    EXPECT_EQ(tsl_request_name(439), nullptr);
}

// Index n stands for request code 412 + n in both lookups: event 20 is 432 and callback 21 is 433.
// They split one range, and each gives null one step into the other's part.
TEST(RequestTable, EventAndCallbackNamesIndexFrom412) {
    EXPECT_STREQ(tsl_event_name(0), "E_CREATE");
    EXPECT_STREQ(tsl_event_name(14), "E_FONT");
    EXPECT_STREQ(tsl_event_name(20), "E_CXO");
    EXPECT_EQ(tsl_event_name(21), nullptr);
    EXPECT_EQ(tsl_event_name(-1), nullptr);
    EXPECT_STREQ(tsl_callback_name(21), "SCROLL CALLBACK");
    EXPECT_STREQ(tsl_callback_name(26), "PRINT THREAD CALLBACK");
    EXPECT_EQ(tsl_callback_name(20), nullptr);
    EXPECT_EQ(tsl_callback_name(27), nullptr);
}

TEST(RequestTable, FunctionNamesAreUniqueAndPrefixed) {
    for (int c = 0; c <= TSL_RQ_xvt_win_set_handler_external; ++c) {
        EXPECT_EQ(std::strncmp(tsl_request_names[c], "xvt_", 4), 0) << c;
        // The inner loop runs to the end of the table, so a function name must also differ from
        // the event and callback names; entries after the last function are not compared with one
        // another.
        for (int d = c + 1; d < TSL_REQUEST_COUNT; ++d) EXPECT_STRNE(tsl_request_names[c], tsl_request_names[d]);
    }
}

TEST(RequestTable, RuntimeInfoComesFromTheDeclarations) {
    const TSL_REQUEST_INFO* ctl = tsl_request_info(TSL_RQ_xvt_win_get_ctl);
    ASSERT_NE(ctl, nullptr);
    EXPECT_TRUE(ctl->declared);
    EXPECT_STREQ(ctl->name, "xvt_win_get_ctl");
    EXPECT_TRUE(ctl->has_reply);
    EXPECT_EQ(ctl->no_reply_attr, 28006);
    // The types are listed in wire order: 4 + 2 + 4 + 2 makes the 12-byte payload checked in the
    // no-reply test below.
    EXPECT_STREQ(ctl->args, "id u16 id u16");
    EXPECT_STREQ(ctl->reply, "id");

    const TSL_REQUEST_INFO* cursor = tsl_request_info(403);
    EXPECT_FALSE(cursor->has_reply);
    EXPECT_EQ(cursor->wait_mask, 0);
    EXPECT_EQ(tsl_request_info(TSL_RQ_xvt_font_map)->wait_mask, 16384);
    EXPECT_EQ(tsl_request_info(TSL_RQ_image_return)->wait_mask, -1);
    // An undeclared request still has an info row, with declared false; a null pointer is expected
    // for a code outside the table.
    EXPECT_FALSE(tsl_request_info(TSL_RQ_xvt_debug_printf)->declared);
    EXPECT_EQ(tsl_request_info(439), nullptr);
}

// The stub's bytes, read back by the display's executor, answered, and the
// answer read by the stub: both ends from the one declaration.
TEST(RequestDecl, AskRoundTripsThroughBothEnds) {
    using D = tsl::rq::xvt_dm_post_ask;
    tsl::Packet req(tsl::make_request<D>("Yes", "No", nullptr, "Go?"));
    EXPECT_EQ(req.get()->type, EXECUTE_PACKET);
    EXPECT_EQ(req.get()->code, 32);
    // A string is a four-byte big-endian length that counts the terminator, then its bytes: "Yes"
    // gives 4. A null string is the length 0xFFFFFFFF with no bytes after it, which keeps it
    // distinct from an empty one.
    EXPECT_EQ(payload(req.get()), (Bytes{0, 0, 0, 4, 'Y', 'e', 's', 0, 0, 0, 0, 3, 'N', 'o', 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                     0, 0, 0, 4, 'G', 'o', '?', 0}));

    std::vector<std::string> seen;
    tsl::Served s = tsl::serve<D>(req.get(), [&](const auto& b1, const auto& b2, const auto& b3, const auto& msg) {
        seen = {b1.value_or("<null>"), b2.value_or("<null>"), b3.value_or("<null>"), msg.value_or("<null>")};
        // The returned tuple becomes the reply payload, here the int16 value 1 as the bytes 0, 1.
        return std::tuple<int16_t>(1);
    });
    // The reply is wrapped before the first ASSERT, because a failing ASSERT leaves the test at
    // once.
    tsl::Packet reply(s.reply);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(seen, (std::vector<std::string>{"Yes", "No", "<null>", "Go?"}));
    ASSERT_NE(reply.get(), nullptr);
    EXPECT_EQ(reply.get()->type, RETURN_PACKET);
    EXPECT_EQ(reply.get()->code, 32);
    EXPECT_EQ(payload(reply.get()), (Bytes{0, 1}));
    auto answer = tsl::read_reply<D>(reply.get());
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::get<0>(*answer), 1);
}

TEST(RequestDecl, NoReplyFlagDecidesWhetherTheDisplayAnswers) {
    using D = tsl::rq::xvt_win_get_ctl;
    // The last argument is the flag: 0 asks for an answer and 1 suppresses it. The body runs once
    // either way, so only the reply packet differs.
    for (uint16_t flag : {uint16_t(0), uint16_t(1)}) {
        tsl::Packet req(tsl::make_request<D>(0x11223344u, uint16_t(7), 0x55667788u, flag));
        EXPECT_EQ(payload(req.get()), (Bytes{0x11, 0x22, 0x33, 0x44, 0, 7, 0x55, 0x66, 0x77, 0x88, 0, uint8_t(flag)}));
        int ran = 0;
        tsl::Served s = tsl::serve<D>(req.get(), [&](uint32_t parent, uint16_t id, uint32_t rec, uint16_t) {
            ++ran;
            EXPECT_EQ(parent, 0x11223344u);
            EXPECT_EQ(id, 7);
            return std::tuple<uint32_t>(rec);
        });
        tsl::Packet reply(s.reply);
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(reply.get() != nullptr, flag == 0);
        if (reply.get()) {
            EXPECT_EQ(payload(reply.get()), (Bytes{0x55, 0x66, 0x77, 0x88}));
        }
    }
}

TEST(RequestDecl, MalformedOrMismatchedRequestIsRefused) {
    using D = tsl::rq::xvt_win_set_cursor;
    int ran = 0;
    auto body = [&](uint32_t, int16_t) { ++ran; };

    // The declaration needs six bytes, a u32 and an int16, so three bytes cannot fill even the
    // first argument and the body must not run.
    tsl::Packet short_req(tsl_packet_new(EXECUTE_PACKET, D::code));
    const uint8_t three[] = {0, 0, 0};
    tsl_packet_append(short_req.get(), three, 3);
    EXPECT_FALSE(tsl::serve<D>(short_req.get(), body).ok);

    tsl::Packet other(tsl::make_request<tsl::rq::xvt_dwin_clear>(1u, 2u));
    EXPECT_FALSE(tsl::serve<D>(other.get(), body).ok);
    EXPECT_EQ(ran, 0);

    tsl::Packet good(tsl::make_request<D>(9u, int16_t(-2)));
    EXPECT_EQ(payload(good.get()), (Bytes{0, 0, 0, 9, 0xFF, 0xFE}));
    // A body that returns nothing yields ok with a null reply, so a null reply alone does not mean
    // the request was refused.
    tsl::Served s = tsl::serve<D>(good.get(), [&](uint32_t w, int16_t c) {
        ++ran;
        EXPECT_EQ(w, 9u);
        EXPECT_EQ(c, -2);
    });
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.reply, nullptr);
    EXPECT_EQ(ran, 1);
}

TEST(RequestDecl, ReplyOfAnotherCodeOrTooShortIsNoReply) {
    using D = tsl::rq::xvt_vobj_get_attr;
    tsl::Packet wrong(tsl::make_reply<tsl::rq::xvt_ctl_get_id>(uint16_t(3)));
    EXPECT_FALSE(tsl::read_reply<D>(wrong.get()));
    tsl::Packet shorty(tsl_packet_new(RETURN_PACKET, D::code));
    // Two bytes, where the declared reply is a four-byte value.
    tsl_packet_put_short(shorty.get(), 1);
    EXPECT_FALSE(tsl::read_reply<D>(shorty.get()));
    EXPECT_FALSE(tsl::read_reply<D>(nullptr));
    tsl::Packet ok(tsl::make_reply<D>(0xDEADBEEFu));
    auto v = tsl::read_reply<D>(ok.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(std::get<0>(*v), 0xDEADBEEFu);
}

}  // namespace

}  // namespace request_table_test
