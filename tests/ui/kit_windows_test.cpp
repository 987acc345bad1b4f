// The kit's modal window base and question box through both copies: the
// box on the answering side and on the display, short cuts and keyboard
// navigation, and the task windows disabled while a dialog runs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/ui/two_copies.h"
#include "tests/stream_contents.h"

namespace kit_windows_test {

namespace {

bool has_window(hs::Screen& s, const std::string& title) { return s.find_window(title) != NULL_WIN; }

// The host's description of its task window mentions "(disabled)" while
// it is.
bool host_task_disabled(TwoCopies& t) {
    return t.host("describe \"Kelvane Dovovavo\"").find("(disabled)") != std::string::npos;
}

class KitWindows : public TwoCopiesTest {};

TEST_F(KitWindows, HostShortCutAnswersAndTheDisplaySeesTheBoxDisabled) {
    hs::Screen& remote = t.display().screen();
    ASSERT_EQ(t.host("ask 1 1 Pitching \"Change pitchers?\" &Yes &No"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return has_window(remote, "Pitching"); }, 20000));
    ASSERT_TRUE(t.settle());
    // The display's box cannot answer: its keys change nothing.
    remote.key('y');
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.state()["question"], "1");
    ASSERT_EQ(t.host("wait-enabled Pitching"), "");
    EXPECT_TRUE(host_task_disabled(t)) << "the host's task window while its box runs";
    EXPECT_EQ(t.host("snapshot Pitching " + t.root() + "/question.png"), "ok snapshot");
    EXPECT_EQ(t.host("key 110"), "ok key");  // 'n'
    EXPECT_EQ(t.host_reply(), "answer 1");
    ASSERT_TRUE(t.settle());
    EXPECT_FALSE(has_window(remote, "Pitching")) << "the answer closes both boxes";
    EXPECT_FALSE(host_task_disabled(t)) << "its former state after the box";
}

TEST_F(KitWindows, RemoteShortCutsTakeTheFirstLetterInAnyCase) {
    hs::Screen& remote = t.display().screen();
    ASSERT_EQ(t.host("ask 0 0 Trade \"Accept the trade?\" Accept Decline"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return has_window(remote, "Trade"); }, 20000));
    ASSERT_TRUE(t.settle());
    EXPECT_FALSE(host_task_disabled(t)) << "the host's box does not run: nothing disabled there";
    auto remote_task_enabled = [&] { return remote.find(remote.task_window())->enabled; };
    EXPECT_FALSE(remote_task_enabled()) << "the remote user's task window while the box runs";
    ASSERT_TRUE(remote.key('d'));
    EXPECT_EQ(t.host_reply(), "answer 1");
    ASSERT_TRUE(t.settle());
    EXPECT_FALSE(has_window(remote, "Trade"));
    EXPECT_TRUE(remote_task_enabled());
}

struct KeyCase {
    const char* name;
    std::vector<int> keys;
    const char* answer;
};

// Each case on copies of its own: the focus starts where the box puts it.
class KitWindowsKeys : public TwoCopiesFixture<::testing::TestWithParam<KeyCase>> {};

TEST_P(KitWindowsKeys, TabBackTabAndEnterMoveTheFocusAndPressTheFocusedButton) {
    const KeyCase& c = GetParam();
    ASSERT_EQ(t.host("ask 0 1 Rain \"Call the game?\" Yes No Later"), "ok ask");
    ASSERT_EQ(t.host("wait-enabled Rain"), "");
    for (int k : c.keys) EXPECT_EQ(t.host("key " + std::to_string(k)), "ok key") << c.name;
    EXPECT_EQ(t.host_reply(), c.answer) << c.name;
}

INSTANTIATE_TEST_SUITE_P(KitWindows, KitWindowsKeys,
                         ::testing::Values(KeyCase{"tab to the first", {9, 13}, "answer 0"},
                                           KeyCase{"tab twice", {9, 9, 13}, "answer 1"},
                                           KeyCase{"tab wraps from the last to the first", {9, 9, 9, 9, 13}, "answer 0"},
                                           KeyCase{"back-tab from the first wraps to the last", {9, 315, 13}, "answer 2"}));

TEST_F(KitWindows, EscapeCancelsAndTheQuestionIsAskedAgain) {
    ASSERT_EQ(t.host("ask 0 1 Rain \"Call the game?\" Yes No"), "ok ask");
    ASSERT_EQ(t.host("wait-enabled Rain"), "");
    EXPECT_EQ(t.host("key 27"), "ok key");
    // Without a Cancel button the question stands: a new box asks again,
    // and takes the next key once it takes input. (The escape closes the
    // first box at once; between it and the new one the host may answer
    // other requests, so the state is asked once the new box stands.)
    ASSERT_EQ(t.host("wait-enabled Rain"), "");
    EXPECT_EQ(t.state()["question"], "1");
    EXPECT_EQ(t.host("key 121"), "ok key");  // 'y'
    EXPECT_EQ(t.host_reply(), "answer 0");
}

// With the installed faces (as in a session) both users' screens draw the
// same box alike, pixel for pixel, and the fixed heading in the fixed-pitch
// face: a heading of narrow letters makes its box wider than in the
// system face.
class KitWindowsLook : public TwoCopiesTest {
protected:
    KitWindowsLook() : TwoCopiesTest({.programs = TwoCopies::kScenes, .faces = TwoCopies::kInstalledFaces}) {}
};

TEST_F(KitWindowsLook, BothScreensDrawTheBoxInTheSameFacesAndTheFixedHeadingFixedPitch) {
    hs::Screen& remote = t.display().screen();
    const char* fixed_flags[] = {"1", "0"};
    const char* titles[] = {"Fixed", "Plain"};
    for (int i = 0; i < 2; ++i) {
        std::string box = std::string("question 1 ") + fixed_flags[i] + " " + titles[i] + " iiiiiiiiiiiiiiii \"Who?\" Yes No";
        ASSERT_EQ(t.scene(0, box).reply, "ok question");
        ASSERT_EQ(t.scene(1, box).reply, "ok question");
        ASSERT_TRUE(t.display().pump_until([&] { return has_window(remote, titles[i]); }, 20000));
    }
    ASSERT_TRUE(t.settle());
    for (const char* title : titles) {
        std::string path = t.root() + "/" + title + ".png";
        ASSERT_EQ(t.host(std::string("snapshot ") + title + " " + path), "ok snapshot");
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> host_png = kvtest::stream_contents_as<std::vector<uint8_t>>(in);
        EXPECT_TRUE(host_png == remote.snapshot_png(remote.find_window(title))) << title << ": the screens differ";
    }
    auto width = [&](const char* title) {
        const hs::Window* w = remote.find(remote.find_window(title));
        return w ? w->rect.right - w->rect.left : 0;
    };
    EXPECT_GT(width("Fixed"), width("Plain"));
}

}  // namespace

}  // namespace kit_windows_test
