// Directories and file listings on a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/xvt/xvt.h"

namespace fsys_test {

namespace fs = std::filesystem;

namespace {

// Exercises directory listing, path conversion, file attributes, removal and directory changes
// against real files. The fixture builds a small scratch tree and makes it the current directory,
// so listings with an empty or null type and relative names resolve there. Each returned list goes
// through a helper that copies the names out in list order and then destroys the list, so a list
// can be passed to it once. The vectors are compared in order, which makes sorting part of what is
// checked.
std::vector<std::string> names(SLIST l) {
    std::vector<std::string> out;
    for (SLIST_ELT e = xvt_slist_get_first(l); e; e = xvt_slist_get_next(l, e)) out.push_back(xvt_slist_get(l, e, nullptr));
    xvt_slist_destroy(l);
    return out;
}
using V = std::vector<std::string>;

class Fsys : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        root_ = fs::temp_directory_path() / ("xvt_fsys_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Sub");
        fs::create_directories(root_ / "other");
        for (const char* n : {"b.PRT", "a.prt", "c.txt", "AL01.X3"}) std::ofstream(root_ / n) << "1234";
        // The save has to come before the change of directory, because TearDown goes back to what
        // was saved.
        xvt_fsys_save_dir();
        DIRECTORY d;
        ASSERT_TRUE(xvt_fsys_convert_str_to_dir(root_.c_str(), &d));
        ASSERT_TRUE(xvt_fsys_set_dir(&d));
    }
    void TearDown() override {
        xvt_fsys_restore_dir();
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(Fsys, ListsFilesAndDirectoriesByPatternWithoutCase) {
    EXPECT_EQ(names(xvt_fsys_list_files("", "*.prt", FALSE)), (V{"a.prt", "b.PRT"}));
    EXPECT_EQ(names(xvt_fsys_list_files("", "al01.x*", FALSE)), (V{"AL01.X3"}));
    // The order ignores case as well: by byte value AL01.X3 would come before a.prt. The two
    // directories stay out of a plain file listing.
    EXPECT_EQ(names(xvt_fsys_list_files(nullptr, nullptr, FALSE)), (V{"a.prt", "AL01.X3", "b.PRT", "c.txt"}));
    EXPECT_EQ(names(xvt_fsys_list_files("", "*", TRUE)), (V{"other", "Sub"}));
    // The directory type selects directories even though the last argument is FALSE.
    EXPECT_EQ(names(xvt_fsys_list_files(XVT_DIR_TYPE, "s*", FALSE)), (V{"Sub"}));
}

TEST_F(Fsys, DirectoryTextsAndFileAttributes) {
    DIRECTORY cur;
    ASSERT_TRUE(xvt_fsys_get_dir(&cur));
    char text[1024];
    ASSERT_TRUE(xvt_fsys_convert_dir_to_str(&cur, text, sizeof text));
    EXPECT_EQ(fs::path(text), fs::canonical(root_));
    char tiny[4];
    EXPECT_FALSE(xvt_fsys_convert_dir_to_str(&cur, tiny, sizeof tiny));  // does not fit
    DIRECTORY trailing;
    ASSERT_TRUE(xvt_fsys_convert_str_to_dir("/tmp/x/", &trailing));
    EXPECT_STREQ(trailing.path, "/tmp/x");

    // This variable hides the namespace alias of the same name, yet fs::path below still compiles,
    // since lookup of a name before :: ignores variables.
    FILE_SPEC fs{};
    fs.dir = cur;
    strcpy(fs.name, "c.txt");
    EXPECT_EQ(xvt_fsys_get_file_attr(&fs, XVT_FILE_ATTR_EXIST), 1);
    // SetUp writes "1234" with no newline, hence 4 bytes.
    EXPECT_EQ(xvt_fsys_get_file_attr(&fs, XVT_FILE_ATTR_SIZE), 4);
    EXPECT_EQ(xvt_fsys_get_file_attr(&fs, XVT_FILE_ATTR_DIRECTORY), 0);
    char path[1100];
    ASSERT_TRUE(xvt_fsys_build_pathname(&fs, path, sizeof path));
    EXPECT_EQ(fs::path(path), fs::canonical(root_) / "c.txt");
    EXPECT_TRUE(xvt_fsys_rem_file(&fs));
    EXPECT_EQ(xvt_fsys_get_file_attr(&fs, XVT_FILE_ATTR_EXIST), 0);
    EXPECT_FALSE(xvt_fsys_rem_file(&fs));
    strcpy(fs.name, "Sub");
    EXPECT_FALSE(xvt_fsys_rem_file(&fs));  // directories are not removed
    EXPECT_EQ(xvt_fsys_get_file_attr(&fs, XVT_FILE_ATTR_DIRECTORY), 1);

    // Save and restore return to the saved directory.
    xvt_fsys_save_dir();
    DIRECTORY sub;
    xvt_fsys_convert_str_to_dir("Sub", &sub);
    ASSERT_TRUE(xvt_fsys_set_dir(&sub));
    EXPECT_EQ(fs::current_path(), fs::canonical(root_ / "Sub"));
    xvt_fsys_restore_dir();
    EXPECT_EQ(fs::current_path(), fs::canonical(root_));
    DIRECTORY missing;
    // Only the change of directory is expected to fail; the conversion's result is left unchecked.
    xvt_fsys_convert_str_to_dir("no-such-dir", &missing);
    EXPECT_FALSE(xvt_fsys_set_dir(&missing));
}

}  // namespace

}  // namespace fsys_test
