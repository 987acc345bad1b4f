// Sounds and music: what the backend is asked to do for each request, on
// fake time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tavrin/sound.h"
#include "platform/xvt/util/clock.h"
#include "tests/tavrin/fake_display.h"

namespace sound_test {

// Sends requests through sound(operation, argument) and compares what a recording backend was
// asked to do. Events come back in two ways: pumpsoundnotify takes notices of finished devices,
// and window messages go to the hook that loading installs. The library remembers the open
// devices, the one playing, the wanted loop and a running anthem between calls, so the fixture
// loads first and then clears the backend's log. Later tests cover the choice of output and the
// folders.
extern "C" int16_t displayon;
// C linkage makes this the library's own variable even though it is declared inside a namespace.
extern "C" int32_t soundblaster;

namespace {

using Log = std::vector<std::string>;

class Sound : public ::testing::Test {
protected:
    TslFakeClock clock{1000};
    TslClock* previous = nullptr;
    FakeDisplay display;
    RecordingSound backend;

    void SetUp() override {
        previous = tsl_set_clock(&clock);
        // The window must be there before loading, which sets its timer on it. Only the backend's
        // log is cleared afterwards; the display's log keeps the timer line for the first test.
        display.add_game_window();
        sound(1, 0);
        backend.log.clear();
    }
    void TearDown() override {
        // One test turns this global off, and the tests after it need it on.
        displayon = 1;
        tavrin_forget_folders();
        tsl_set_clock(previous);
    }
    // Returns the log and empties it, so each check sees only the requests made since the last
    // one.
    Log take() {
        Log l = backend.log;
        backend.log.clear();
        return l;
    }
};

TEST_F(Sound, LoadOpensSixteenDevicesInTableOrderAndStartsTheTimer) {
    EXPECT_EQ(backend.names, (Log{"crowd2", "crowd3", "crowd4", "crowd5", "hr1", "peanuts", "split", "tele",
                                  "yearbook", "hotdogs", "dice", "roll", "bat", "usa", "canada", "ballgame"}));
    EXPECT_EQ(soundblaster, 1);
    EXPECT_EQ(display.other, (Log{"timer+ 10 1000 1000"}));
    EXPECT_NE(display.hook, nullptr);

    sound(1, 0);  // loaded already: only the folders again
    EXPECT_EQ(backend.names.size(), 16u);
    sound(0, 0);
    EXPECT_EQ(soundblaster, 0);
    // Only closing adds to the log here, one line for each of the sixteen devices; the second load
    // added none.
    EXPECT_EQ(backend.log.size(), 16u);
    EXPECT_EQ(display.other.back(), "timer- 10 1000");
}

TEST(SoundLoad, AWaveThatCannotBeOpenedIsReportedOnceAndStaysSilent) {
    FakeDisplay display;
    RecordingSound backend;
    backend.refuse = {"split"};
    sound(1, 0);
    ASSERT_EQ(display.messages.size(), 1u);
    // A result of 0 means the message starts with this text. The folder in the middle depends on
    // the machine, so only the two ends are checked.
    EXPECT_EQ(display.messages[0].rfind("error: Error (cannot open) opening sound '", 0), 0u) << display.messages[0];
    EXPECT_NE(display.messages[0].find("split.wav'"), std::string::npos);
    backend.log.clear();
    // Effect 5 is the refused split wave: the request is dropped without a second message.
    sound(2, 5);
    EXPECT_EQ(backend.log, Log{});
    tavrin_forget_folders();
}

TEST_F(Sound, EffectsPlayTheirDevices) {
    struct Case {
        int effect;
        Log log;
    } cases[] = {
        {1, {"play hr1"}},     {2, {"play peanuts"}}, {3, {"play hotdogs"}}, {4, {"play dice"}},
        {5, {"play split"}},   {8, {"play tele"}},    {9, {"play yearbook"}}, {12, {"play crowd2"}},
        {15, {"play crowd5"}}, {10, {}},              {17, {}},
    };
    for (const auto& c : cases) {
        sound(2, c.effect);
        EXPECT_EQ(take(), c.log) << "effect " << c.effect;
        // Stopping after each effect keeps its \"stop\" line out of the next case's log.
        sound(5, 0);
        take();
    }
}

TEST_F(Sound, ShakeStopsThePlayingDeviceAndLoopsAtOnce) {
    sound(2, 1);
    take();
    // Shake interrupts the playing device, whereas a crowd loop waits for it to end.
    sound(2, 6);
    EXPECT_EQ(take(), (Log{"stop hr1", "loop shake.wav"}));
}

TEST_F(Sound, ACrowdLoopWaitsForThePlayingDeviceToFinish) {
    sound(2, 2);
    sound(2, 11);
    EXPECT_EQ(take(), (Log{"play peanuts"}));
    backend.finish("peanuts");
    pumpsoundnotify();
    EXPECT_EQ(take(), (Log{"loop crowd1.wav"}));
    // A device that ends brings the loop back; a notice of another device is dropped.
    sound(2, 4);
    // hr1 is not the device that is playing, so its notice must not bring the loop back while the
    // dice are heard.
    backend.finish("hr1");
    pumpsoundnotify();
    EXPECT_EQ(take(), (Log{"loop stop", "play dice"}));
    // The same kind of notice can arrive as a window message, with the device in the last
    // argument.
    display.hook(10, TAVRIN_MSG_SOUND_DONE, 0, intptr_t(backend.device("dice")));
    EXPECT_EQ(take(), (Log{"loop crowd1.wav"}));
}

TEST_F(Sound, AKeyStopsTheAnthemAndTheLoopComesBack) {
    sound(2, 16);
    // The anthem stops the loop but does not forget it, which is why the loop returns after the
    // key.
    sound(3, 1);
    EXPECT_EQ(take(), (Log{"loop crowd6.wav", "loop stop", "play canada"}));
    display.hook(10, 0x200, 0, 0);  // mouse movement: not a button
    EXPECT_EQ(take(), Log{});
    display.hook(10, 258, 'x', 0);
    EXPECT_EQ(take(), (Log{"stop canada", "loop crowd6.wav"}));
    display.hook(10, 513, 0, 0);  // no anthem any more
    EXPECT_EQ(take(), Log{});
}

// The game's sounds that come while the anthem plays (the first pitch's
// bat, the dice, a crowd) leave it playing; it ends by itself, or on a key
// or a button, or when the game asks all sounds to stop.
TEST_F(Sound, TheAnthemIsHeardToItsEnd) {
    struct Case {
        const char* name;
        int operation, argument;
    } cases[] = {{"bat", 4, 25}, {"dice", 2, 4}, {"crowd", 2, 13}, {"home run", 2, 1}, {"shake", 2, 6}, {"roll", 2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound(3, 0);
        EXPECT_EQ(take(), (Log{"play usa"}));
        sound(c.operation, c.argument);
        EXPECT_EQ(take(), Log{}) << "the anthem goes on";
        backend.finish("usa");
        pumpsoundnotify();
        take();
        // The same request now has an effect, which shows that the anthem alone had held it back.
        sound(c.operation, c.argument);  // after the anthem: heard
        EXPECT_FALSE(take().empty());
        // This also forgets a loop that the case may have started, so the next anthem begins from
        // silence.
        sound(5, 0);
        take();
    }
    // A crowd loop asked for meanwhile starts when the anthem ends.
    sound(3, 2);
    sound(2, 11);
    EXPECT_EQ(take(), (Log{"play ballgame"}));
    backend.finish("ballgame");
    pumpsoundnotify();
    EXPECT_EQ(take(), (Log{"loop crowd1.wav"}));
    // The game's stop still stops it.
    sound(3, 1);
    take();
    sound(5, 0);
    EXPECT_EQ(take(), (Log{"stop canada"}));
}

TEST_F(Sound, BackgroundPausesAndForegroundResumes) {
    sound(2, 11);
    sound(2, 3);
    take();
    display.hook(10, TAVRIN_MSG_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(take(), (Log{"pause hotdogs"}));
    // The paused device is stopped, but the new effect is not kept for later. On return no device
    // is left, so the remembered crowd loop starts.
    sound(2, 1);  // nothing starts while paused
    EXPECT_EQ(take(), (Log{"stop hotdogs"}));
    display.hook(10, TAVRIN_MSG_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(take(), (Log{"loop crowd1.wav"}));

    sound(2, 2);
    display.hook(10, TAVRIN_MSG_ACTIVATEAPP, 0, 0);
    // Here nothing was asked for in between, so the same device resumes where it was and the loop
    // stays stopped.
    display.hook(10, TAVRIN_MSG_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(take(), (Log{"loop stop", "play peanuts", "pause peanuts", "resume peanuts"}));
}

TEST_F(Sound, StopForgetsTheLoopAndBatPlaysAtOnce) {
    sound(2, 11);
    sound(5, 0);
    EXPECT_EQ(take(), (Log{"loop crowd1.wav", "loop stop"}));
    sound(4, 99);
    EXPECT_EQ(take(), (Log{"play bat"}));
    // The bat is still playing, so this loop is only remembered. Roll then stops the bat and
    // forgets the loop, and nothing follows when roll ends.
    sound(2, 11);
    sound(2, 7);  // roll forgets the loop too
    backend.finish("roll");
    pumpsoundnotify();
    EXPECT_EQ(take(), (Log{"stop bat", "play roll"}));
}

TEST_F(Sound, WithTheDisplayOffOnlyLoadAndCloseAct) {
    displayon = 0;
    sound(2, 1);
    sound(3, 0);
    sound(5, 0);
    EXPECT_EQ(take(), Log{});
    // Closing and loading must work with the display off; the three requests above left no trace.
    sound(0, 0);
    EXPECT_EQ(soundblaster, 0);
    sound(1, 0);
    EXPECT_EQ(soundblaster, 1);
}

TEST_F(Sound, TheGameWindowsDestructionClosesTheDevices) {
    // Window 99 is not the game window, so its destruction leaves the devices open.
    display.hook(99, TAVRIN_MSG_DESTROY, 0, 0);
    EXPECT_EQ(soundblaster, 1);
    display.hook(10, TAVRIN_MSG_DESTROY, 0, 0);
    EXPECT_EQ(soundblaster, 0);
}

TEST_F(Sound, DelaysWaitOnTheClock) {
    struct Case {
        int mode;
        unsigned n;
        // In mode 0 these cases fit 10 ms a unit, or 20 ms for each unit above 100, so 115 gives
        // 15 * 20 = 300. In mode 1 they fit 30 ms a unit, so 105 gives 5 * 30 = 150. Zero and 100
        // have short waits of their own.
        int64_t ms;
    } cases[] = {{0, 100, 10}, {0, 101, 20}, {0, 102, 40}, {0, 103, 60}, {0, 115, 300},
                 {0, 0, 5},    {0, 7, 70},   {1, 3, 90},   {1, 105, 150}, {1, 0, 30}};
    for (const auto& c : cases) {
        int64_t start = clock.now_ms();
        delay_(c.mode, c.n);
        EXPECT_EQ(clock.now_ms() - start, c.ms) << c.mode << "," << c.n;
    }
    int64_t start = clock.now_ms();
    playdelay(102);
    EXPECT_EQ(clock.now_ms() - start, 40);
}

TEST_F(Sound, LongWaitsLetSoundNoticesThrough) {
    sound(2, 11);
    sound(2, 1);
    take();
    backend.finish("hr1");
    // The notice from hr1 stays pending through this short wait and is taken during the long one
    // below, which lets the loop return.
    playdelay(101);  // 20 ms: no notices taken
    EXPECT_EQ(take(), Log{});
    playdelay(115);  // 300 ms
    EXPECT_EQ(take(), (Log{"loop crowd1.wav"}));
}

TEST_F(Sound, BusyForAStretchOf771Milliseconds) {
    EXPECT_EQ(soundbusy(), 0);
    sound(2, 1);
    EXPECT_EQ(soundbusy(), 1);
    // hr1 never reports its end here, so the answer depends on time alone: busy at 770 ms, free
    // once at 771, then busy again as a new stretch begins.
    clock.advance(770);
    EXPECT_EQ(soundbusy(), 1);
    clock.advance(1);
    EXPECT_EQ(soundbusy(), 0);
    EXPECT_EQ(soundbusy(), 1);  // a new stretch
}

// The display says where sounds go; the library says, once, what it took.
TEST(SoundOutput, TheChoiceIsMadeAtTheFirstLoadAndSaidOnce) {
    std::string file = (std::filesystem::temp_directory_path() / ("tavrin_out_" + std::to_string(getpid()) + ".wav")).string();
    // No server answers at this address, whatever the machine runs.
    setenv("PULSE_SERVER", "unix:/nonexistent/kelvane-test-socket", 1);
    struct Case {
        std::string asked, said;
    } cases[] = {
        {"", "sound: off; the game is silent"},
        {"off", "sound: off; the game is silent"},
        {"auto", "sound: no sound server answers ("},
        {"file:" + file, "sound: what would be heard is written to " + file},
    };
    for (const Case& c : cases) {
        FakeDisplay display;
        display.sound = c.asked;
        // Without a backend set by the test, the first load chooses one from the display's
        // setting.
        tavrin_set_sound_backend(nullptr);
        sound(1, 0);
        sound(0, 0);
        // Closing and loading again must not announce the choice a second time.
        sound(1, 0);
        std::vector<std::string> choices;
        // Waves that cannot be opened also write lines here; they are left out so that only the
        // announcement is counted.
        for (const std::string& l : display.logged)
            if (l.rfind("sound: Error", 0) != 0) choices.push_back(l);
        ASSERT_EQ(choices.size(), 1u) << c.asked;
        // Only the beginning is compared, since the reason given after \"answers (\" can vary.
        EXPECT_EQ(choices[0].substr(0, c.said.size()), c.said) << choices[0];
        EXPECT_NE(display.idle, nullptr);
        sound(0, 0);
        tavrin_set_sound_backend(nullptr);
        tavrin_forget_folders();
    }
    // The variable belongs to the whole process and would affect later tests.
    unsetenv("PULSE_SERVER");
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

TEST(Folders, SettledFromTheCurrentFolder) {
    struct Case {
        const char *current, *data, *online, *cache;
    } cases[] = {
        {"/games/online", "/games/data", "/games/online", "/games/online/cache"},
        {"/games/Online/bin", "/games/data", "/games/online", "/games/online/cache"},
        {"/games/bin", "/games/bin/data", "/games/bin/online", "/games/bin/online/cache"},
        {"/online", "/data", "/online", "/online/cache"},
    };
    for (const auto& c : cases) {
        // A part named online, in whatever case, marks the game's folder as its parent. Without
        // one, the current folder itself is taken as the parent of data and online. The paths need
        // not exist.
        tavrin_settle_folders(c.current);
        EXPECT_EQ(tavrin_folders().data, c.data) << c.current;
        EXPECT_EQ(tavrin_folders().online, c.online) << c.current;
        EXPECT_EQ(tavrin_cache_folder(), c.cache) << c.current;
    }
    tavrin_forget_folders();
}

TEST(Folders, FindSubstringIgnoresCase) {
    EXPECT_EQ(findsubstring("buttons", "Buttons.bmp"), 0u);
    // The first argument is the text sought and the second the text searched; the result is a
    // position, here 3 after \"/x/\".
    EXPECT_EQ(findsubstring("ONLINE", "/x/online"), 3u);
    EXPECT_EQ(findsubstring("a", ""), std::string::npos);
    EXPECT_EQ(findsubstring("park", "bp001.bmp"), std::string::npos);
}

}  // namespace

}  // namespace sound_test
