// Every declared request has a body on the display: a declaration the
// application's stubs can send but the display does not carry out would
// only show as a violation in some later session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/display/display.h"
#include "programs/display/executor.h"
#include "tessel/core/requests.h"

namespace {

template <class... D>
std::vector<uint16_t> codes_of(tsl::rq::List<D...>) {
    return {D::code...};
}

TEST(Completeness, EveryDeclaredRequestHasADisplayBody) {
    dsp::Options o;
    o.fixed_metrics = true;
    dsp::Display d(o);
    std::vector<uint16_t> codes = codes_of(tsl::rq::All{});
    ASSERT_GT(codes.size(), 200u);
    for (uint16_t code : codes) EXPECT_TRUE(d.executor().serves(code)) << tsl_request_name(code) << " has no body";
    // And nothing undeclared is served.
    for (int code = 0; code < TSL_REQUEST_COUNT; ++code)
        if (d.executor().serves(uint16_t(code))) { EXPECT_TRUE(tsl_request_info(code)->declared) << code; }
}

}  // namespace
