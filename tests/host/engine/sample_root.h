// A data root of a test's own holding the generated sample league, the
// engine's messages captured into the transcript; removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/host/engine/teams.h"
#include "tests/scoped_path.h"
#include "tests/stream_contents.h"

namespace enginetest {

inline std::string readall(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents(in);
}

class SampleRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sample_root_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = std::make_unique<ScopedPath>(pattern);
        dir = pattern;
        ASSERT_TRUE(host_set_data_root(pattern));
        ASSERT_TRUE(host_make_sample());
        capture();
    }
    void TearDown() override { release(); }

    std::unique_ptr<ScopedPath> root;
    std::string dir;
};

// The same, one data root for a whole suite of tests.
class SampleSuiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/sample_suite_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = new ScopedPath(pattern);
        ASSERT_TRUE(host_set_data_root(pattern));
        ASSERT_TRUE(host_make_sample());
    }
    static void TearDownTestSuite() {
        delete root;
        root = nullptr;
    }
    void SetUp() override { capture(); }
    void TearDown() override { release(); }

    static inline ScopedPath* root = nullptr;
};

}  // namespace enginetest
