// The file dialog driven from the display's side: the display delivers the
// dialog's events and answers its questions (list selections, the typed
// name, the overwrite question) with whatever it likes; the dialog must
// never list, enter or choose anything outside its root.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/xvt/api/dm.h"
#include "stub_fixture.h"
#include "tessel/file_dialog.h"

namespace file_dialog_test {

namespace {

using namespace stub_fixture;
using namespace tsl;
namespace fs = std::filesystem;

// What the display does next: an event on a control (or a close), with the
// answers it will give meanwhile.
struct Step {
    int16_t control = 0;       // 0: E_CLOSE
    bool dbl = false;
    std::string selection{};   // the list's selected text
    // Left at -1 a step reports no selected entry; FolderChangesStayInsideTheRoot also sends it on
    // purpose as an index the dialog has to refuse.
    int16_t sel_index = -1;    // the list's selected index
    std::string typed{};       // the name field's text
    int16_t button = RESP_DEFAULT;  // the answer to the overwrite question
};

// Plays a scripted display against the real dialog code. run() posts the dialog, and the wait for
// its create request comes back through answer_ into display(), which plays the whole script
// before it returns the reply. While a step's event is being handled, the dialog's own questions
// reach display() again and are answered from step_. The counters and sets are not reset by run(),
// so a test calls it once.
class FileDialogTest : public StubTest {
public:
    void SetUp() override {
        StubTest::SetUp();
        link_.display_version[1] = 1;  // 2.1: list selections are not answered
        // The process id keeps test processes that run at the same time out of each other's
        // folders; the removal that follows clears what an earlier process with the same id may
        // have left.
        base_ = fs::temp_directory_path() / ("tsl_file_dialog_" + std::to_string(::getpid()));
        fs::remove_all(base_);
        root_ = base_ / "league";
        fs::create_directories(root_ / "sub");
        fs::create_directories(base_ / "outside");
        touch(root_ / "inside.lea");
        touch(root_ / "other.txt");
        touch(root_ / "sub" / "deep.lea");
        touch(base_ / "outside" / "secret.lea");
        fs::create_directory_symlink(base_ / "outside", root_ / "link");
        fs::create_symlink(base_ / "outside" / "secret.lea", root_ / "alias.lea");
        // Resolved only now because canonical() needs an existing path. check_confined compares
        // resolved folders with root_ name by name, so a temporary folder reached through a link
        // would otherwise make every folder look foreign.
        root_ = fs::canonical(root_);
        answer_ = [this](uint16_t code) { return display(code); };
    }
    void TearDown() override {
        // The callback holds this fixture, so it goes first; nothing that runs during the teardown
        // can then call back into display().
        answer_ = nullptr;
        fs::remove_all(base_);
        StubTest::TearDown();
    }
    static void touch(const fs::path& p) { FILE* f = std::fopen(p.c_str(), "w"); if (f) std::fclose(f); }

    // Returns what the post function returned once the script has been played. A nonzero save
    // posts the save dialog, zero the open dialog. The specification is zeroed first, so an empty
    // name afterwards means that the dialog chose none.
    FL_STATUS run(int save, std::vector<Step> steps) {
        steps_ = std::move(steps);
        std::memset(&spec_, 0, sizeof spec_);
        xvt_fsys_convert_str_to_dir(root_.c_str(), &spec_.dir);
        std::strcpy(spec_.type, "lea");
        return save ? xvt_dm_post_file_save(&spec_, "Pick") : xvt_dm_post_file_open(&spec_, "Pick");
    }
    // Reads the folder out of spec_ as it stands at the moment, so it serves check_confined
    // between steps as well as the tests after run().
    fs::path folder() const {
        char buf[2048] = {};
        xvt_fsys_convert_dir_to_str(&spec_.dir, buf, sizeof buf);
        return buf;
    }

    // The display's side of the wait for code.
    TSL_PACKET* display(uint16_t code) {
        // Codes not listed get no reply from here. The create request is the odd one: its reply is
        // made only after all steps have been played, so the other cases run nested inside it.
        switch (code) {
            case TSL_RQ_xvt_dlg_create_res: return run_dialog();
            case TSL_RQ_xvt_list_get_first_sel:
                // The found flag is 1 even when the step has no selection; the dialog then gets an
                // empty text as the selected one.
                return make_reply<rq::xvt_list_get_first_sel>(wire::FoundStrValue{1, step_.selection});
            case TSL_RQ_xvt_list_get_sel_index: return make_reply<rq::xvt_list_get_sel_index>(step_.sel_index);
            case TSL_RQ_xvt_vobj_get_title:
                // An empty typed text stands for an untouched field, so a step cannot express a
                // name field the user has emptied.
                return make_reply<rq::xvt_vobj_get_title>(step_.typed.empty() ? shown_name() : step_.typed);
            case TSL_RQ_xvt_dm_post_ask:
                asked_++;
                return make_reply<rq::xvt_dm_post_ask>(step_.button);
            case TSL_RQ_image_return: return make_reply<rq::image_return>();
            case TSL_RQ_xvt_vobj_destroy:
                // Ends the script: run_dialog looks at this flag before each step.
                closed_ = true;
                return make_reply<rq::xvt_vobj_destroy>();
            default: return nullptr;
        }
    }

    // Nothing typed: the name field shows what the dialog last put there.
    std::string shown_name() {
        TSL_WIN_REC* field = dlg_ ? tsl_win_rec_find_control(dlg_, TSL_FD_NAME) : nullptr;
        // Walks the sent requests from the newest back, so the first title found for this field is
        // the one now on show. The recorded payload is put into a fresh packet so that the
        // request's own argument reader can decode it.
        for (auto it = sent_.rbegin(); field && it != sent_.rend(); ++it) {
            if (it->code != TSL_RQ_xvt_vobj_set_title) continue;
            TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, it->code);
            tsl_packet_append(p, it->payload.data(), uint16_t(it->payload.size()));
            auto args = rq::xvt_vobj_set_title::args::get(p);
            tsl_packet_free(p);
            if (std::get<0>(args) == field->id) return std::get<1>(args).value_or("");
        }
        return "";
    }

    // Stands for the life of the dialog on the display. It takes the last window record, the one
    // the create request was just sent for, delivers E_CREATE, then one event per step, and checks
    // confinement after each so that a brief stray outside is caught too.
    TSL_PACKET* run_dialog() {
        TSL_WIN_REC* dlg = dlg_ = link_.objects->windows.back();
        EVENT create{};
        create.type = E_CREATE;
        dlg->handler(tsl_win_of(dlg), &create);
        check_confined(dlg);
        for (const Step& s : steps_) {
            if (closed_) break;
            // Set before the event is delivered, because the handler asks for the selection, the
            // typed name or the overwrite answer while it runs.
            step_ = s;
            EVENT ev{};
            if (s.control == 0) {
                ev.type = E_CLOSE;
            } else {
                ev.type = E_CONTROL;
                ev.v.ctl.id = s.control;
                ev.v.ctl.ci.v.lbox.dbl_click = s.dbl;
            }
            dlg->handler(tsl_win_of(dlg), &ev);
            check_confined(dlg);
        }
        return make_reply<rq::xvt_dlg_create_res>(dlg->id);
    }

    // Everything the dialog has shown so far lies inside the root.
    void check_confined(TSL_WIN_REC* dlg) {
        // Links are resolved before the comparison, so a folder entered through a link counts as
        // its target. The root itself gives ".", its subfolder gives "sub", and the folder beside
        // it gives "../outside", whose first part fails the check. An empty result means that no
        // relative path exists and fails as well.
        fs::path rel = fs::weakly_canonical(folder()).lexically_relative(root_);
        EXPECT_TRUE(!rel.empty() && *rel.begin() != "..") << folder();
        // Starts again from the first request each time; the sets absorb the repeats. Entries are
        // only collected here, and the tests judge them afterwards.
        for (const Sent& s : sent_) {
            if (s.code != TSL_RQ_xvt_list_add) continue;
            TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, s.code);
            tsl_packet_append(p, s.payload.data(), uint16_t(s.payload.size()));
            auto args = rq::xvt_list_add::args::get(p);
            tsl_packet_free(p);
            TSL_WIN_REC* ctl = tsl_win_rec_from_id(link_.objects, std::get<0>(args));
            // Skips lists whose control is no longer known or belongs to another window.
            if (!ctl || ctl->parent != dlg) continue;
            const wire::ListItemsValue& items = std::get<2>(args);
            if (!items.list) continue;
            for (const wire::SListItem& item : *items.list) {
                if (ctl->control_id == TSL_FD_FILES) files_.insert(item.text);
                if (ctl->control_id == TSL_FD_DIRS) dirs_.insert(item.text);
                if (ctl->control_id == TSL_FD_PATH) paths_.insert(item.text);
            }
        }
    }

    fs::path base_, root_;
    FILE_SPEC spec_{};
    std::vector<Step> steps_;
    Step step_{};
    // Null until the create request is answered, which shown_name allows for.
    TSL_WIN_REC* dlg_ = nullptr;
    bool closed_ = false;
    int asked_ = 0;
    std::set<std::string> files_, dirs_, paths_;
};

// A refused name must leave the dialog open, so each next step still gets its turn and the last
// one cancels. Had one name been accepted, the result would not be FL_CANCEL.
TEST_F(FileDialogTest, TypedNamesCannotLeaveTheRoot) {
    EXPECT_EQ(run(1, {{TSL_FD_CONFIRM, false, "", -1, "../outside/secret.lea"},
                      {TSL_FD_CONFIRM, false, "", -1, (base_ / "outside" / "secret.lea").string()},
                      {TSL_FD_CONFIRM, false, "", -1, ".."},
                      {TSL_FD_CONFIRM, false, "", -1, "sub\\..\\..\\outside"},
                      {TSL_FD_CONFIRM, false, "", -1, "alias.lea"},  // a link to a file outside
                      {TSL_FD_CONFIRM, false, "", -1, "link"},
                      {TSL_FD_CANCEL}}),
              FL_CANCEL);
    EXPECT_STREQ(spec_.name, "") << "no refused name was taken";
    EXPECT_EQ(asked_, 0);
}

// The first six steps should all leave the dialog at the root, from where the seventh enters
// "sub". There a selected "../inside.lea" must not be taken, though it names a real file inside
// the root, and the double click on "deep.lea" ends the dialog.
TEST_F(FileDialogTest, FolderChangesStayInsideTheRoot) {
    EXPECT_EQ(run(0, {{TSL_FD_DIRS, true, ".."},
                      {TSL_FD_DIRS, true, "link"},  // a link to a folder outside
                      {TSL_FD_DIRS, true, "../outside"},
                      {TSL_FD_DIRS, true, "/"},
                      {TSL_FD_PATH, false, "", 3},  // past the current depth
                      {TSL_FD_PATH, false, "", -1},
                      {TSL_FD_DIRS, true, "sub"},
                      {TSL_FD_FILES, false, "../inside.lea"},
                      {TSL_FD_FILES, true, "deep.lea"}}),
              FL_OK);
    EXPECT_EQ(fs::path(folder()), root_ / "sub");
    EXPECT_STREQ(spec_.name, "deep.lea");
    EXPECT_EQ(files_.count("secret.lea") + files_.count("alias.lea"), 0u) << "nothing outside or linked is listed";
    // An exact match: neither the link nor a parent entry may appear among the folders.
    EXPECT_EQ(dirs_, (std::set<std::string>{"sub"}));
    for (const std::string& p : paths_) EXPECT_EQ(p.find(base_.string()), std::string::npos) << "no folder above the root is shown";
}

// Index 0 is the root. Choosing it a second time, when already there, must change nothing. The
// file "inside.lea" exists only at the root, so opening it shows that the dialog really came back.
TEST_F(FileDialogTest, ThePathListLeadsBackUpToTheRootOnly) {
    EXPECT_EQ(run(0, {{TSL_FD_DIRS, true, "sub"},
                      {TSL_FD_PATH, false, "", 0},
                      {TSL_FD_PATH, false, "", 0},
                      {TSL_FD_CONFIRM, false, "", -1, "inside.lea"}}),
              FL_OK);
    EXPECT_EQ(fs::path(folder()), root_);
    EXPECT_STREQ(spec_.name, "inside.lea");
}

// A typed pattern refills the file list instead of being chosen: "other.txt" does not match the
// type "lea" and can be listed only because of "*.txt". The existing "inside.lea" then brings up
// the one overwrite question.
TEST_F(FileDialogTest, WildcardsFilterAndOverwriteIsAsked) {
    EXPECT_EQ(run(1, {{TSL_FD_CONFIRM, false, "", -1, "*.txt"},
                      {TSL_FD_CONFIRM, false, "", -1, "inside.lea", RESP_2},  // "Cancel": stays open
                      {TSL_FD_CANCEL}}),
              FL_CANCEL);
    EXPECT_EQ(asked_, 1);
    EXPECT_TRUE(files_.count("other.txt"));
    EXPECT_FALSE(closed_ && asked_ == 0);
}

// The single step has control 0 and so delivers E_CLOSE. The result differs from the FL_CANCEL of
// the cancel button, yet the window is still destroyed.
TEST_F(FileDialogTest, TheCloseBoxAnswersNothing) {
    EXPECT_EQ(run(0, {{0}}), FL_BAD);
    EXPECT_TRUE(closed_);
}

}  // namespace

}  // namespace file_dialog_test
