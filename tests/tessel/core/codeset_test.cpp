/*
 * Checks how strings are translated between two character sets as they enter and leave packets. A
 * test writes a map file into a temporary folder, names a provider that hands out the maps to
 * fill, and loads the file by its bare name. From then on, putting a string into a packet applies
 * the outgoing table and getting one applies the incoming table. The provider has to be set before
 * a load, as the load stores its tables in the maps the provider returns.
 */
#include "tessel/core/codeset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tessel/core/packet.h"

namespace {

// Takes the place of the maps a connection would hold; current() hands its address to the loader
// and to the packet functions.
TSL_CODESET_MAPS g_maps{};
TSL_CODESET_MAPS* current() { return &g_maps; }

class Codeset : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("codeset_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        tsl_set_codeset_directory(dir_.c_str());
    }
    void TearDown() override {
        tsl_set_codeset_provider(nullptr);
        tsl_load_codeset_maps(nullptr);
        tsl_set_codeset_directory(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // A map that swaps 'a' and 'b' outgoing; incoming given or derived.
    void write_map(const char* name, bool with_incoming) {
        // The layout is the four letters, 256 bytes for the outgoing table and, if wanted, 256
        // more for the incoming one. Each table is indexed by the byte to translate.
        FILE* f = std::fopen((dir_ / name).c_str(), "wb");
        std::fwrite("TBCT", 1, 4, f);
        unsigned char t[256];
        for (int i = 0; i < 256; ++i) t[i] = uint8_t(i);
        t[uint8_t('a')] = 'b';
        t[uint8_t('b')] = 'a';
        std::fwrite(t, 1, 256, f);
        if (with_incoming) {
            // Starts again from identity, so this incoming table is not the inverse of the
            // outgoing one and a test can tell which was used.
            for (int i = 0; i < 256; ++i) t[i] = uint8_t(i);
            t[uint8_t('x')] = 'y';
            std::fwrite(t, 1, 256, f);
        }
        std::fclose(f);
    }
    std::filesystem::path dir_;
};

TEST_F(Codeset, WithoutConnectionLoadFailsAndStringsPassUnchanged) {
    EXPECT_EQ(tsl_load_codeset_maps(nullptr), 0);
    TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 0);
    tsl_packet_put_string(p, "ab");
    // The text begins after the first four bytes of the payload.
    EXPECT_EQ(p->payload[4], 'a');
    tsl_packet_free(p);
}

TEST_F(Codeset, DroppingMapsWithNoneLoadedSucceeds) {
    tsl_set_codeset_provider(current);
    EXPECT_EQ(tsl_load_codeset_maps(nullptr), 1);
    EXPECT_EQ(g_maps.outgoing, nullptr);
    EXPECT_EQ(g_maps.incoming, nullptr);
}

TEST_F(Codeset, StringsAreTranslatedOutAndInWithoutTouchingThePayload) {
    write_map("default.bct", true);
    tsl_set_codeset_provider(current);
    ASSERT_EQ(tsl_load_codeset_maps("default.bct"), 1);

    TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 0);
    tsl_packet_put_string(p, "abx");
    // Going out, "abx" becomes "bax". Coming in, only 'x' changes, so the same bytes read as "bay"
    // and not as the original text.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p->payload + 4)), "bax");
    char buf[8];
    EXPECT_STREQ(tsl_packet_get_string(p, buf, sizeof buf), "bay");
    // Reading moved the position past the string; setting it to 0 lets the same bytes be read
    // again.
    p->readpos = 0;
    EXPECT_STREQ(tsl_packet_get_string_in_place(p), "bay");
    // The payload itself is unchanged, so a second read gives the same text.
    p->readpos = 0;
    EXPECT_STREQ(tsl_packet_get_string_in_place(p), "bay");
    tsl_packet_free(p);
}

TEST_F(Codeset, IncomingMapDefaultsToTheInverse) {
    // Without an incoming table the loader has to derive one: 'a' went out as 'b', so 'b' must
    // come in as 'a'.
    write_map("inv.bct", false);
    tsl_set_codeset_provider(current);
    ASSERT_EQ(tsl_load_codeset_maps("inv.bct"), 1);
    TSL_PACKET* p = tsl_packet_new(RETURN_PACKET, 0);
    tsl_packet_put_string(p, "ab");  // goes out as "ba"
    char buf[8];
    EXPECT_STREQ(tsl_packet_get_string(p, buf, sizeof buf), "ab");
    tsl_packet_free(p);
}

TEST_F(Codeset, MissingOrMalformedFileFails) {
    tsl_set_codeset_provider(current);
    EXPECT_EQ(tsl_load_codeset_maps("absent.bct"), 0);
    FILE* f = std::fopen((dir_ / "short.bct").c_str(), "wb");
    // The opening letters are right but only 3 of the 256 table bytes follow, so the load must
    // fail on the length.
    std::fwrite("TBCTxyz", 1, 7, f);
    std::fclose(f);
    EXPECT_EQ(tsl_load_codeset_maps("short.bct"), 0);
}

}  // namespace
