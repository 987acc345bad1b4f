// A private data root for each test, the host's messages and report lines
// caught, and the working folder put back afterwards (the host's
// SelectDirectory changes it).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"

struct Caught {
    std::vector<std::string> errors;
    std::vector<std::string> lines;  // printit code 2 texts
    std::vector<int> codes;          // every printit code in order
    std::vector<int> colours;        // the colour of each line
    int answer = 0;
    std::vector<std::string> questions;
};

inline void caught_error(void* c, const char* text) { static_cast<Caught*>(c)->errors.push_back(text); }
inline int caught_ask(void* c, const char*, const char*, const char* text, const char* const*, int, int, int) {
    auto* k = static_cast<Caught*>(c);
    k->questions.push_back(text);
    return k->answer;
}
inline int caught_print(void* c, int code, int, const char* text, int colour, int) {
    auto* k = static_cast<Caught*>(c);
    k->codes.push_back(code);
    if (code == 2) k->lines.push_back(text), k->colours.push_back(colour);
    return 0;
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::filesystem::current_path();
        char pattern[] = "/tmp/dovovavo-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        ASSERT_TRUE(host_set_data_root(root_.c_str()));
        InitializeDirectories();
        hooks_ = {&caught_, caught_error, caught_ask, caught_print, nullptr, nullptr, nullptr, nullptr, nullptr};
        old_ = host_set_message_hooks(0, &hooks_);
    }
    void TearDown() override {
        host_set_message_hooks(0, old_);
        std::error_code ec;
        std::filesystem::current_path(cwd_, ec);
        std::filesystem::remove_all(root_, ec);
    }
    std::string path(const char* sub, const std::string& name) const { return root_ + "/" + sub + "/" + name; }

    // Copies the sample league made once for the whole run into this root.
    void UseSample() {
        static std::string made;
        if (made.empty()) {
            char pattern[] = "/tmp/dovovavo-sample-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            made = pattern;
            ASSERT_TRUE(host_set_data_root(made.c_str()));
            ASSERT_TRUE(host_make_sample());
            ASSERT_TRUE(host_set_data_root(root_.c_str()));
            InitializeDirectories();
            // Removed when the test program ends.
            static struct Cleanup {
                std::string* p;
                ~Cleanup() {
                    std::error_code ec;
                    std::filesystem::remove_all(*p, ec);
                }
            } cleanup{&made};
        }
        std::filesystem::copy(made, root_, std::filesystem::copy_options::recursive |
                                               std::filesystem::copy_options::overwrite_existing);
        std::memcpy(currentleague, "2026DM", 7);
    }

    Caught caught_;
    HostMessageHooks hooks_{};
    const HostMessageHooks* old_ = nullptr;
    std::string root_;
    std::filesystem::path cwd_;
};
