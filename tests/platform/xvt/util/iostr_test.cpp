// XVT streams over C files and over the caller's functions.
#include "platform/xvt/api/iostr.h"

#include <gtest/gtest.h>

#include <string>

// Checks that a stream made over a C file or over a caller's function moves bytes in its one
// direction only, and that failure shows in the result: false from a write, -1 from a read. The
// first test hands one temporary file from a writing stream to a reading one, and the second uses
// callbacks that return short, zero or oversized counts.
TEST(Iostr, FileStreamsReadAndWriteTheirFile) {
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    XVT_IOSTR out = xvt_iostr_create_fwrite(f);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(xvt_iostr_get_context(out), f);
    EXPECT_TRUE(xvt_iostr_write(out, "hello", 5));
    char buf[8];
    EXPECT_EQ(xvt_iostr_read(out, buf, 8), -1) << "a writing stream does not read";
    xvt_iostr_destroy(out);
    // The write left the file position at 5; without the rewind the reading stream would start at
    // the end.
    std::rewind(f);
    XVT_IOSTR in = xvt_iostr_create_fread(f);
    EXPECT_FALSE(xvt_iostr_write(in, "x", 1)) << "a reading stream does not write";
    EXPECT_EQ(xvt_iostr_read(in, buf, 8), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(xvt_iostr_read(in, buf, 8), 0) << "the end";
    xvt_iostr_destroy(in);
    std::fclose(f);
    EXPECT_EQ(xvt_iostr_create_fread(nullptr), nullptr);
}

TEST(Iostr, FunctionStreamsWriteInPiecesAndRefuseBrokenCounts) {
    struct Sink {
        std::string data;
        long piece;
    } sink{{}, 3};
    XVT_IOSTR out = xvt_iostr_create_write(
        [](void* c, const void* d, long n) -> long {
            auto* s = static_cast<Sink*>(c);
            // An 8-byte write therefore needs three calls, taking 3, 3 and 2 bytes.
            long take = std::min(n, s->piece);
            s->data.append(static_cast<const char*>(d), size_t(take));
            return take;
        },
        &sink);
    EXPECT_TRUE(xvt_iostr_write(out, "abcdefgh", 8)) << "a function that takes 3 bytes at a time";
    EXPECT_EQ(sink.data, "abcdefgh");
    sink.piece = 0;
    EXPECT_FALSE(xvt_iostr_write(out, "x", 1)) << "a function that takes nothing fails the write";
    xvt_iostr_destroy(out);

    // Asked for 4 bytes, it claims 14, more than buf holds.
    XVT_IOSTR liar = xvt_iostr_create_read([](void*, void*, long n) -> long { return n + 10; }, nullptr);
    char buf[4];
    EXPECT_EQ(xvt_iostr_read(liar, buf, 4), -1) << "more than asked is never believed";
    xvt_iostr_destroy(liar);
}
