// Each shared object exports exactly its specified names and nothing else.
#include <gtest/gtest.h>

#include "tests/symbols/elf_symbols.h"

namespace {

// Compares the dynamic symbols read from each shared object with a listed set, in both directions,
// so a missing name and an extra one both fail. The single test body runs once per case, and a
// changed export needs its set here changed too.
struct ExportCase {
    const char* library;
    std::set<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the library for a failing case.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.library; }

class Exports : public ::testing::TestWithParam<ExportCase> {};

TEST_P(Exports, ExactlyTheSpecifiedNames) {
    const ExportCase& c = GetParam();
    std::set<std::string> actual = elf_defined_dynamic_symbols(c.library);
    for (const auto& name : c.expected) EXPECT_TRUE(actual.count(name)) << c.library << " lacks " << name;
    for (const auto& name : actual) EXPECT_TRUE(c.expected.count(name)) << c.library << " exports extra " << name;
}

// Suffixes come from the index, 0 giving remote and 1 Tavrin. They must be unique, so a third case
// needs its own branch.
INSTANTIATE_TEST_SUITE_P(
    SharedObjects, Exports,
    ::testing::Values(
        ExportCase{KV_LIBREMOTE,
                   {"GoApp", "TesselSoundFunction", "orvendellputs", "DisplaySplit", "sadescription", "splitpbp"}},
        ExportCase{KV_LIBTAVRIN,
                   {"xvt_net_receive_packet", "xvt_net_crypt_init", "xvt_net_crypt_terminate", "xvt_net_crypt_encrypt",
                    "xvt_net_crypt_decrypt", "xvt_net_crypt_calc_encrypted_size", "xvt_net_crypt_get_password",
                    "xvt_net_crypt_get_public_key", "xvt_net_crypt_get_private_key", "xvt_net_crypt_generate_key",
                    "MapPoint", "grDrawCircle", "grDrawImage", "gxCreateVirtual", "gxGetImage", "gxPutImage",
                    "gxDestroyVirtual", "playdelay", "delay_", "ballpark", "bparkf", "displayon", "soundblaster",
                    "vga", "tsl_app_main"}}),
    [](const auto& info) { return info.index == 0 ? std::string("remote") : std::string("Tavrin"); });

}  // namespace
