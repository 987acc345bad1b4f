// How the game benchmark reads a session from the display's transcript:
// the build of a window and the remote user's turns, cut from the marks
// the script's lines left.
#include "bench/game_traffic.h"

#include <gtest/gtest.h>

namespace {

const char* const kTranscript =
    "< EXECUTE xvt_win_create [100]\n"      // 0: before the build
    "# a note\n"                            // 1
    "< EXECUTE xvt_vobj_destroy [60]\n"     // 2: the build starts
    "> RETURN xvt_vobj_destroy [56]\n"      // 3
    "< EXECUTE xvt_win_create [500]\n"      // 4
    "< IMAGE code 1 [66]\n"                 // 4a: an image offered
    "> RETURN xvt_app_allow_quit [58]\n"    // 4b: its answer
    "> EVENT E_UPDATE [94]\n"               // 5
    "< EXECUTE xvt_vobj_get_title [62]\n"   // 6
    "> RETURN xvt_vobj_get_title [74]\n"    // 7: settled
    "> EVENT E_COMMAND [92]\n"              // 8: a choice that brought nothing
    "> EVENT E_COMMAND [92]\n"              // 9: chosen again, then answered
    "< EXECUTE xvt_tx_add_par [70]\n"       // 10
    "> RETURN Image return [56]\n"          // 11
    "< STATUS Done Processing\n"            // 12
    "> EVENT E_COMMAND [92]\n"              // 13: the next turn
    "< EXECUTE xvt_dwin_draw_text [80]\n";  // 14

const std::vector<game_bench::Mark> kMarks = {
    {0, "args display"},           {2, "snapshot Setup setup.png"}, {2, game_bench::kBuildStarts},
    {10, "wait-window \"Game\" 100"}, {10, "settle"},                 {17, "turns \"Game\" 301"},
};

TEST(GameTraffic, TheBuildRunsFromItsMarkToTheSettleAfterTheWait) {
    game_bench::Transcript t(kTranscript);
    game_bench::Stretch b = game_bench::window_build(t, kMarks, "Game");
    EXPECT_EQ(b.requests, 3);
    EXPECT_EQ(b.round_trips, 3);
    EXPECT_EQ(b.events, 1);
    EXPECT_EQ(b.to_display, 60u + 500 + 66 + 62);
    EXPECT_EQ(b.to_app, 56u + 58 + 94 + 74);
    // The offer's answer under its own name, not its code's request's.
    EXPECT_EQ(b.awaited.count("xvt_app_allow_quit"), 0u);
    EXPECT_EQ(b.awaited.at("image offer (IMAGE begin)"), 1);
    EXPECT_EQ(game_bench::window_build(t, kMarks, "Other").requests, 0);
}

TEST(GameTraffic, TurnsAreCutAtEachAnsweredChoice) {
    game_bench::Transcript t(kTranscript);
    std::vector<game_bench::Stretch> turns = game_bench::turns(t, kMarks);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].events, 2);  // both choices, one turn
    EXPECT_EQ(turns[0].requests, 1);
    EXPECT_EQ(turns[0].round_trips, 1);
    EXPECT_EQ(turns[1].requests, 1);
    EXPECT_EQ(turns[1].to_display, 80u);
    game_bench::TurnFigures f = game_bench::per_turn(turns, 0);
    EXPECT_DOUBLE_EQ(f.round_trips, 0.5);
    EXPECT_EQ(f.round_trips_max, 1);
    EXPECT_EQ(f.over_aim, 1);
    auto awaited = game_bench::awaited_requests(turns);
    ASSERT_EQ(awaited.size(), 1u);
    EXPECT_EQ(awaited[0], (std::pair<std::string, int>{"Image return", 1}));
}

}  // namespace

namespace {

// Requests sent together and answered one after another: the display's
// note before a reply says its request was already there when the reply
// before went out, so both answers took one round trip.
TEST(GameTraffic, RepliesToRequestsSentTogetherShareOneRoundTrip) {
    game_bench::Transcript t(
        "< EXECUTE xvt_dwin_get_text_width [60]\n"
        "> RETURN xvt_dwin_get_text_width [316]\n"
        "< EXECUTE xvt_dwin_get_font_metrics [60]\n"
        "# asked before the last reply went out\n"
        "> RETURN xvt_dwin_get_font_metrics [62]\n"
        "< EXECUTE xvt_palet_create [58]\n"
        "# asked before the last reply went out\n"
        "> EVENT E_UPDATE [94]\n"  // the note is for a reply only
        "> RETURN xvt_palet_create [60]\n"
        "< EXECUTE xvt_palet_add_colors [122]\n"
        "> RETURN xvt_palet_add_colors [58]\n");
    game_bench::Stretch s = t.stretch(0, t.size());
    EXPECT_EQ(s.requests, 4);
    EXPECT_EQ(s.round_trips, 3);
    EXPECT_EQ(s.awaited.count("xvt_dwin_get_font_metrics"), 0u);
    EXPECT_EQ(s.awaited.at("xvt_palet_create"), 1);
    EXPECT_EQ(s.to_app, 316u + 62 + 94 + 60 + 58) << "a shared reply's bytes still count";
}

}  // namespace
