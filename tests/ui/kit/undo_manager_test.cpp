// The undo manager on a folder of its own: the bytes of the files after
// each undo and redo, and the files left in the folder.
#include "ui/kit/undo_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>


namespace {

namespace fs = std::filesystem;

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kv_undo_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        std::snprintf(dir_.path, sizeof dir_.path, "%s", root_.c_str());
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(root_ + "/" + name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) {
        std::ifstream in(root_ + "/" + name, std::ios::binary);
        if (!in) return "<none>";
        std::ostringstream o;
        o << in.rdbuf();
        return o.str();
    }
    std::set<std::string> files() {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(root_)) out.insert(e.path().filename().string());
        return out;
    }

    std::string root_;
    s_dir dir_{};
};

TEST_F(UndoTest, UndoRestoresChangedAndCreatedFilesAndRedoBringsThemBack) {
    write("league.dat", "old league");
    UUndoManager m;
    EXPECT_EQ(std::string(m.GetMenuText()), "Can't Undo");
    m.Begin("Update League");
    ASSERT_TRUE(m.SaveFile(&dir_, "league.dat", 0));
    write("league.dat", "new league");
    ASSERT_TRUE(m.SaveFile(&dir_, "league.dat", 0)) << "a second save of the same file";
    write("league.dat", "newer league");
    ASSERT_TRUE(m.SaveFile(&dir_, "trade.dat", 1)) << "a file the command creates";
    write("trade.dat", "trade");
    EXPECT_EQ(m.itsActions->entries(), 2u) << "one backup per file";
    EXPECT_EQ(std::string(m.GetMenuText()), "Undo Update League");

    m.Undo();
    EXPECT_EQ(read("league.dat"), "old league");
    EXPECT_EQ(read("trade.dat"), "<none>");
    EXPECT_EQ(std::string(m.GetMenuText()), "Redo Update League");
    m.Undo();
    EXPECT_EQ(read("league.dat"), "newer league");
    EXPECT_EQ(read("trade.dat"), "trade");
    EXPECT_TRUE(m.IsDone());

    // The next operation forgets this one: no backup is left behind.
    m.Begin("");
    EXPECT_EQ(files(), (std::set<std::string>{"league.dat", "trade.dat"}));
    EXPECT_FALSE(m.CanUndo());
    EXPECT_EQ(std::string(m.GetMenuText()), "Can't Undo");
}

TEST_F(UndoTest, FailedBackupsAndNamesOutsideTheFolderAreRefused) {
    UUndoManager m;
    EXPECT_TRUE(m.SaveFile(&dir_, "missing.dat", 0)) << "not recording: nothing to do";
    m.Begin("Trade");
    EXPECT_FALSE(m.SaveFile(&dir_, "missing.dat", 0)) << "a copy of a missing file fails";
    EXPECT_FALSE(m.SaveFile(&dir_, "../x.dat", 0));
    EXPECT_FALSE(m.SaveFile(&dir_, "..", 1));
    EXPECT_FALSE(m.CanUndo());
    EXPECT_TRUE(files().empty()) << "no temporary file left";
}

TEST_F(UndoTest, BackupsGoWithTheManagerAndLongPathsWork) {
    std::string deep = root_;
    for (int i = 0; i < 6; ++i) deep += "/" + std::string(120, char('a' + i));
    fs::create_directories(deep);
    s_dir d{};
    ASSERT_LT(deep.size(), sizeof d.path);
    std::snprintf(d.path, sizeof d.path, "%s", deep.c_str());
    std::ofstream(deep + "/roster.dat") << "before";
    {
        UUndoManager m;
        m.Begin("Roster");
        ASSERT_TRUE(m.SaveFile(&d, "roster.dat", 0));
        std::ofstream(deep + "/roster.dat") << "after";
        EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 2);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 1) << "the backup is deleted";
}

TEST_F(UndoTest, UndoFlushesButKeepsTheStreamsOpen) {
    write("league.dat", "old");
    FILE* log = std::fopen((root_ + "/log.txt").c_str(), "w");
    ASSERT_NE(log, nullptr);
    std::fputs("first ", log);
    UUndoManager m;
    m.Begin("League");
    ASSERT_TRUE(m.SaveFile(&dir_, "league.dat", 0));
    m.Undo();
    EXPECT_EQ(read("log.txt"), "first ") << "flushed";
    EXPECT_GE(std::fputs("second", log), 0) << "still open";
    std::fclose(log);
    EXPECT_EQ(read("log.txt"), "first second");
}

}  // namespace
