// Files of the connection: the code-set map file is taken from the folder
// the program started in, wherever the program has moved since; the log
// follows the program that xvt_app_create starts, inside its own folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tessel/connection.h"
#include "tessel/core/log.h"
#include "tests/scoped_path.h"

namespace fs = std::filesystem;

TEST(CodesetFolder, MapsComeFromTheStartUpFolder) {
    DIRECTORY start{};
    ASSERT_TRUE(xvt_fsys_get_default_dir(&start));
    const std::string name = "codeset_" + std::to_string(getpid()) + ".bct";
    ScopedPath map(fs::path(start.path) / name);
    FILE* f = std::fopen(map.path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite("TBCT", 1, 4, f);
    for (int i = 0; i < 256; ++i) std::fputc(i == 'a' ? 'b' : i, f);
    std::fclose(f);

    ScopedPath elsewhere(fs::temp_directory_path() / ("moved_" + std::to_string(getpid())));
    fs::create_directory(elsewhere.path);
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.path);
    TSL_CONNECTION* c = tsl_connection_new();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->stub.load_codeset(&c->stub, name.c_str()), 1);
    ASSERT_NE(c->codesets.outgoing, nullptr);
    EXPECT_EQ(c->codesets.outgoing->table[uint8_t('a')], 'b');
    EXPECT_EQ(c->stub.load_codeset(&c->stub, "missing.bct"), 0);
    fs::current_path(before);
    tsl_connection_free(c);
}

TEST(AppLog, LogReopensUnderTheStartedProgramsNameOnlyWhileLoggingIsOn) {
    ScopedPath dir(fs::temp_directory_path() / ("applog_" + std::to_string(getpid())));
    fs::create_directory(dir.path);
    TSL_CONNECTION* c = tsl_connection_new();
    ASSERT_NE(c, nullptr);
    const std::string program = (dir.path / "game.exe").string();
    c->stub.reopen_log(&c->stub, program.c_str());
    EXPECT_FALSE(fs::exists(dir.path / "game.log")) << "logging is off";

    // The log the options opened names the folder; the program's own
    // folder is not the log's.
    c->endpoint.log = tsl_log_open((dir.path / "first.log").c_str(), "a");
    c->log_folder = dir.path.string();
    ASSERT_NE(c->endpoint.log, nullptr);
    c->stub.reopen_log(&c->stub, "/elsewhere/game.exe");
    ASSERT_NE(c->endpoint.log, nullptr);
    tsl_log(c->endpoint.log, "after");
    tsl_log_close(c->endpoint.log);
    c->endpoint.log = nullptr;
    EXPECT_GT(fs::file_size(dir.path / "game.log"), 0u);
    tsl_connection_free(c);
}
