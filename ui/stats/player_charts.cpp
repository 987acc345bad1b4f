// The result percentages tab (PITCHING or HITTING: a stacked bar of each
// side and the table of categories) and the RATINGS tab (bar charts of the
// card's ratings).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "host/card.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwordered.h"
#include "ui/kit/chart_view.h"
#include "ui/kit/string_helpers.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/player_notebook.h"

using namespace results;

namespace {

// Both label tables are indexed by result category, the second index of resultWeights, so a change
// in the order of the categories must be made in both. The first nine entries also pair with
// kCategoryColours.
const char* const kBatterLabels[kCategories] = {
    "Home Run", "Triple",  "Double",         "Single",  "Walk",          "HBP",
    "Strike Out", "GB - DP", "All Other",    "On Base", "Extra Base",    "Man on 1st Adv",
    "Sac Fly",  "Clutch Rating", "Ballpark Diamonds", "Power Rating", "Injury Frequency"};
const char* const kPitcherLabels[kCategories] = {
    "Home Run", "Triple",  "Double",      "Single",  "Walk",       "",
    "Strike Out", "GB - DP", "All Other", "On Base", "Extra Base", "Man on 1st Adv",
    "Sac Fly",  "",        "Ballpark Diamonds", "Best Results", "POW Bullets"};
const COLOR kCategoryColours[9] = {kRed, kMagenta, kBlue, kCyan, kGreen, kYellow, kLightGrey, kGrey, kBlack};

// A value cell: padded to 5 and right-aligned.
std::string chartcell(const char* text) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s", text);
    padstring(buffer, 5);
    rightalign(buffer);
    return buffer;
}

std::string percent(float weight) {
    char text[32];
    // Weights are counted out of 108, so a weight of 27 shows as 25.0%.
    std::snprintf(text, sizeof text, "%3.1f%%", double(weight) * 100.0 / 108.0);
    return chartcell(text);
}

std::string whole(float weight) {
    char text[32];
    std::snprintf(text, sizeof text, "%5d", int(weight));
    return chartcell(text);
}

void labels(UChartView* chart, std::initializer_list<const char*> texts) {
    RWOrdered list;
    // The strings are made for this call only, and clearAndDestroy deletes them after PlotLine
    // returns. Callers give the text for a full-height bar first and the one for an empty bar
    // last, as with "100" down to "0" for errors.
    for (const char* t : texts) list.append(new RWCollectableString(t));
    chart->PlotLine(list, list, kBlack);
    list.clearAndDestroy();
}

void bar(UChartView* chart, float x, float width, double height, bool showValue = false, double value = 0) {
    // std::clamp would let a NaN through, so it is replaced first; an infinity also becomes an
    // empty bar, not a full one. The clamp affects only the height, and a printed value is passed
    // on as it is.
    if (!std::isfinite(height)) height = 0;
    chart->AddBar(x, width, std::clamp(height, 0.0, 1.0), kBlue, showValue, value, 0, 0, kBlack);
}

}  // namespace

void UPlayerNotebook::BuildPercentagePages(const PWR_CFont& fixed) {
    const newplayer& card = *playerRecord;
    const bool batter = batterFlag != 0;
    // Fills resultWeights, first index 0 for left and 1 for right, second index the category. Both
    // pages below read it, so it has to come first.
    cardresultweights(card, batter, option.word(opts::kSpecialCells) != 0, resultWeights);

    PWR_CSubview* left = AddPageFrame(batter ? "HITTING" : "PITCHING");
    pagetext(left, 5, 5, "Balance Display", nullptr, kRed);
    UChartView* chart = pagechart(left, 5, 20, 180, 416, 2, 36, 30, 10, 20, 25, kLightGrey);
    float y = 30;
    // The legend runs from category 8 down to 0 while the bars are stacked from 0 upwards, so it
    // reads in the order of the stack from the top. A category without weight on both sides takes
    // no line and leaves no gap.
    for (int k = 8; k >= 0; --k) {
        if (resultWeights[0][k] == 0 && resultWeights[1][k] == 0) continue;
        pagetext(left, 180, y, kBatterLabels[k], nullptr, kCategoryColours[k]);
        y += 25;
    }
    for (int s = 0; s < 2; ++s) {
        int base = 0;
        for (int k = 0; k <= 8; ++k) {
            const float w = resultWeights[s][k];
            if (w == 0) continue;
            // Each call returns the base for the next segment, and base starts again at 0 for each
            // side. Weights of 27 and 54 draw a quarter and a half of the height, the second on
            // top of the first.
            base = chart->AddBar(s == 0 ? 15 : 78, 30, std::clamp(double(w) / 108.0, 0.0, 1.0), kCategoryColours[k],
                                 false, 0, 0, base, kCategoryColours[k]);
        }
    }
    chart->AddLabel(PWR_CPoint(30, 370), "vs.Left", kBlack);
    chart->AddLabel(PWR_CPoint(93, 370), "vs.Right", kBlack);

    PWR_CSubview* right = AddPageFrame("");
    pagetext(right, 20, 10, "Result Percentages", nullptr, kRed);
    pagetext(right, 155, 10, "Left", nullptr, kRed);
    pagetext(right, 205, 10, "Right", nullptr, kRed);
    const char* const* rowLabels = batter ? kBatterLabels : kPitcherLabels;
    // The nine outcomes come first, from "All Other" to "Home Run", then the remaining categories
    // in index order. The wider step after the home run row separates the two groups.
    static const int kOrder[] = {8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 10, 11, 12, 13, 14, 15, 16};
    y = 25;
    for (int k : kOrder) {
        // A label without characters leaves the whole row out, and y does not move, so the next
        // row closes up.
        if (!*rowLabels[k]) continue;
        pagetext(right, 20, y, rowLabels[k], nullptr, kBlue);
        for (int s = 0; s < 2; ++s) {
            const float w = resultWeights[s][k];
            std::string value;
            if (batter) {
                // Rows up to the sacrifice fly are percentages. The power rating is a letter read
                // from the card itself, not from the weights. The injury word is written in the
                // left column only; on the right, value stays empty and the test below skips it.
                if (k <= kSacFly) value = percent(w);
                else if (k == kClutch || k == kDiamonds) value = whole(w);
                else if (k == kPower) value = chartcell(std::string(1, card.power(s)).c_str());
                else if (s == 0) value = injuryword(int(w));
            } else {
                // For pitchers the kPower row holds a percentage, labelled "Best Results", though
                // it lies beyond the sacrifice fly.
                value = k <= kSacFly || k == kPower ? percent(w) : whole(w);
            }
            if (!value.empty()) pagetext(right, s == 0 ? 155 : 205, y, value, &fixed, kBlack);
        }
        y += k == kHomeRun ? 40 : 20;
    }
}

void UPlayerNotebook::BuildRatingPages() {
    const newplayer& card = *playerRecord;
    const bool batter = batterFlag != 0;
    bool catcher = false, outfield = false;

    PWR_CSubview* left = AddPageFrame("RATINGS");
    if (batter) {
        pagetext(left, 5, 5, "Fielding Rating", nullptr, kRed);
        pagetext(left, 5, 210, "Errors Per Full Season", nullptr, kRed);
        UChartView* upper = pagechart(left, 5, 20, 245, 200, 8, 4, 44, 10, 20, 25, kLightGrey);
        UChartView* lower = pagechart(left, 5, 225, 245, 405, 8, 10, 44, 10, 20, 25, kLightGrey);
        for (int i = 0; i < 8; ++i)
            for (UChartView* chart : {upper, lower})
                chart->AddLabel(PWR_CPoint(float(46 + 22 * i), 155), position[i + 2], kBlack);
        for (int j = 0; j < 8; ++j) {
            const unsigned p = card.slotPosition(j);
            // Slots with a position outside 2 to 9 have no column in these charts. The two flags
            // set below are used on the second page, where the arm bars are drawn only for a
            // batter who can catch or play positions 7 to 9.
            if (p < 2 || p > 9) continue;
            catcher = catcher || p == 2;
            outfield = outfield || p >= 7;
            const unsigned range = card.slotRange(j);
            // Bars and labels both step 22 per position: position 2 has its bar at 6 and its label
            // at 46, position 9 at 160 and 200. Change the two formulas together.
            const float x = float(22 * int(p) - 38);
            // Range 1 fills the chart and each further step takes off a quarter: 2 gives 0.75 and
            // 4 gives 0.25. Range 5 would come to nothing, so it gets a sliver that tells it from
            // a position the player does not have.
            bar(upper, x, 10, range == 5 ? 0.05 : (5.0 - double(range)) * 0.25);
            // The scale ends at 100 errors. A higher figure draws a full bar, but the number
            // printed is still the real one.
            bar(lower, x, 10, card.slotError(j) * 0.01, true, card.slotError(j));
        }
        labels(upper, {"Great", "Good", "Avg", "Poor", ""});
        labels(lower, {"100", " 90", " 80", " 70", " 60", " 50", " 40", " 30", " 20", " 10", "  0"});
    } else {
        pagetext(left, 5, 5, "Endurance", nullptr, kRed);
        pagetext(left, 5, 210, "Other Ratings", nullptr, kRed);
        UChartView* upper = pagechart(left, 5, 20, 245, 200, 3, 4, 44, 10, 20, 25, kLightGrey);
        UChartView* lower = pagechart(left, 5, 225, 245, 405, 3, 4, 44, 10, 20, 25, kLightGrey);
        const char* const top[3] = {"Start", "Relieve", "Close"};
        const char* const bottom[3] = {"Hold", "Balk", "WP"};
        for (int i = 0; i < 3; ++i) {
            upper->AddLabel(PWR_CPoint(float(54 + 58 * i), 155), top[i], kBlack);
            lower->AddLabel(PWR_CPoint(float(54 + 58 * i), 155), bottom[i], kBlack);
        }
        const int S = int(card.starterEndurance()), R = int(card.reliefEndurance());
        // One byte holds two ratings: the closer figure in the top three bits and the wild pitch
        // figure in the low five. For 0x6A, C is 3, drawn as 3/7 and printed as 2, and the wild
        // pitch figure is 10, which draws half a bar below.
        const int C = card.b[card::kCloserWild] >> 5;
        // A starter endurance of 9 fills the bar, and 4 or less draws no height but still passes
        // its number. A zero in any of the three roles draws nothing at all.
        if (S) bar(upper, 20, 20, (S - 4) / 5.0, true, S);
        if (R) bar(upper, 78, 20, R / 5.0, true, R);
        if (C) bar(upper, 136, 20, C / 7.0, true, C - 1);
        // Low figures are the good ones in these three ratings. A hold of -9 fills the bar, 0
        // gives half and 9 none; balks and wild pitches go from full at 0 to empty at 20.
        bar(lower, 20, 20, (9.0 - card.hold()) / 18.0);
        bar(lower, 78, 20, (20.0 - (card.b[card::kStarBalk] & 0x1f)) / 20.0);
        bar(lower, 136, 20, (20.0 - (card.b[card::kCloserWild] & 0x1f)) / 20.0);
        labels(upper, {"Long", "", "Avg", "", "Short"});
        labels(lower, {"Great", "Good", "Avg", "Poor", "Awful"});
    }

    PWR_CSubview* right = AddPageFrame("");
    pagetext(right, 5, 5, "Other Ratings", nullptr, kRed);
    UChartView* upper = pagechart(right, 5, 20, 245, 200, 3, 4, 44, 10, 20, 25, kLightGrey);
    UChartView* lower = pagechart(right, 5, 225, 245, 405, 3, 4, 44, 10, 20, 25, kLightGrey);
    const char* const top[3] = {batter ? "OF Arm" : "Field", batter ? "CA Arm" : "Hit-Avg", batter ? "Bunt" : "Hit-Pwr"};
    const char* const bottom[3] = {batter ? "H&R" : "Bunt", "Steal", "Run"};
    for (int i = 0; i < 3; ++i) {
        upper->AddLabel(PWR_CPoint(float(54 + 58 * i), 155), top[i], kBlack);
        lower->AddLabel(PWR_CPoint(float(54 + 58 * i), 155), bottom[i], kBlack);
    }
    // Adding 1 keeps the lowest rating visible: 0 gives 0.25 and 3 gives a full bar.
    const double bunt = (card.bunt() + 1) / 4.0;
    const int s = int(card.steal()) + 1;
    // After the shift by one, 1 and 3 have heights of their own, 0.1 and 0.5; the rest are
    // sevenths, so 2 gives about 0.29, 4 about 0.57 and 7 a full bar.
    const double steal = s == 1 ? 0.1 : s == 3 ? 0.5 : s / 7.0;
    const int r = int(card.running()) - 7;
    // A running figure of 12 makes r 5 and the height 0.5. From 13 on the divisor is 11, so 13
    // gives 6/11, about 0.55, and 17 gives 10/11, about 0.91.
    const double run = r > 5 ? r / 11.0 : r / 10.0;
    if (batter) {
        if (outfield) {
            const int a = card.outfieldArm();
            // Lower arm figures are better: 0 gives 0.5 and -4 gives 0.9. The formula would
            // already fill the bar at -5, so that figure is held to 0.95 to keep -6 apart from it.
            // An arm of 5 comes to 0 and is drawn as a sliver.
            double h = a == -6 ? 1 : a == -5 ? 0.95 : (5 - a) / 10.0;
            bar(upper, 20, 20, h == 0 ? 0.05 : h);
        }
        if (catcher) {
            // The same scale as the outfield arm but without the special cases, so -5 and anything
            // lower fill the bar.
            const double h = (5 - card.catcherArm()) / 10.0;
            bar(upper, 78, 20, h == 0 ? 0.05 : h);
        }
        bar(upper, 136, 20, bunt);
        bar(lower, 20, 20, (card.hitAndRun() + 1) / 4.0);
    } else {
        const int error = card.b[card::kPitcherError], field = card.b[card::kPitcherField];
        // Each step of field costs as much as 12.5 points of error. Error 21 with field 2 gives
        // (160 - 50) / 202, about 0.54.
        bar(upper, 20, 20, (2.0 * (101 - error) - 25.0 * field) / 202.0);
        // Hitting cards 1 to 8 in order of batting average; another number
        // draws no bar.
        static const int kAverageOrder[9] = {0, 1, 3, 4, 6, 8, 2, 5, 7};
        const int hitting = card.b[card::kHittingCard];
        // The table turns a card number into its rank: card 5 has rank 8 and fills the bar, while
        // card 6 has rank 2 and gets a quarter. The range test also keeps the index inside the
        // table.
        if (hitting >= 1 && hitting <= 8) bar(upper, 78, 20, kAverageOrder[hitting] / 8.0);
        // A hitting card above 5 and the low power bit count half a bar each, so the height is 0,
        // 0.5 or 1.
        bar(upper, 136, 20, ((hitting > 5 ? 1 : 0) + (card.b[card::kPowerBits] & 1)) / 2.0);
        bar(lower, 20, 20, bunt);
    }
    bar(lower, 78, 20, steal);
    bar(lower, 136, 20, run);
    labels(upper, {"Great", "Good", "Avg", "Poor", "Awful"});
    labels(lower, {"Great", "Good", "Avg", "Poor", "Awful"});
}
