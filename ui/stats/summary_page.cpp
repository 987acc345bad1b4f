// The left page of the player notebook's NOTES tab: the actual season the
// card carries beside the replay season of his statistics record.
#include <cstdio>
#include <string>

#include "host/card.h"
#include "host/engine.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "host/log_records.h"
#include "platform/xvt/xvt.h"
#include "ui/stats/game_log_file.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/player_notebook.h"


namespace {

// One row: label and actual value; the replay value in blue when there is
// one.
struct Rows {
    UNotebookWindow* book;
    PWR_CSubview* page;
    // Set once from whether a statistics record exists. An empty second string still leaves a
    // single row without its replay value.
    bool replay;
    void row(const char* label, const std::string& actual, const std::string& again = "") {
        book->AddTextField(page, label, actual.c_str(), kRed, kBlack);
        if (replay && !again.empty()) book->AddTextLine(page, again.c_str(), kBlue);
    }
};

std::string wholenumber(long v) { return std::to_string(v); }
std::string figure(double v, int decimals) { return notebookfigure(v, decimals); }

}  // namespace

// Needs a player record, which is read without a check; the statistics record may be null, and
// then only the actual column is filled. Batters and pitchers share the heading, then take
// separate branches.
void UPlayerNotebook::BuildSummaryPage(PWR_CSubview* page) {
    const newplayer& c = *playerRecord;
    const playerst* st = statsRecord;
    lineNumber = -1;
    char first[20] = {}, last[20] = {};
    c.firstName(first, sizeof first);
    c.lastName(last, sizeof last);
    const std::string name = std::string(first) + " " + last;
    AddTextField(page, name.c_str(), "Actual", kBlack, kRed);
    if (st) AddTextLine(page, "Replay", kRed);
    Rows rows{this, page, st != nullptr};
    const uint8_t* b = c.b;
    // Reads an unsigned 16-bit card value, low byte first: the bytes 0x2C and 0x01 give 44 + 256 =
    // 300.
    auto u16 = [b](size_t at) { return long(b[at] | (b[at + 1] << 8)); };

    if (batterFlag) {
        const unsigned bats = c.bats();
        rows.row("Bats", bats == 3 ? "Switch" : bats == 2 ? "Left" : "Right");
        long ab = 0, h = 0, d = 0, t = 0, hr = 0, bb = 0;
        std::string vsLeft;
        if (st) {
            ab = st->atBatsVsL() + st->atBatsVsR();
            h = st->hitsVsL() + st->hitsVsR();
            d = st->doublesVsL() + st->doublesVsR();
            t = st->triplesVsL() + st->triplesVsR();
            hr = st->homeRunsVsL() + st->homeRunsVsR();
            bb = st->walksVsL() + st->walksVsR();
            // The share is of at-bats plus walks; hit batsmen and sacrifices are left out. With
            // 150 at-bats and 20 walks against left-handers out of 500 and 60, it is 170 / 560,
            // about 0.30. With none at all the string stays empty and no replay value is drawn.
            const long both = ab + bb;
            if (both != 0) vsLeft = figure(double(st->atBatsVsL() + st->walksVsL()) / double(both), 2);
        }
        rows.row("Vs. Left", figure(b[card::kVsLefty] / 100.0, 2), vsLeft);
        rows.row("At Bats", wholenumber(u16(card::kAtBats)), st ? wholenumber(ab) : "");
        rows.row("Doubles", wholenumber(b[card::kDoubles]), st ? wholenumber(d) : "");
        rows.row("Triples", wholenumber(b[card::kTriples]), st ? wholenumber(t) : "");
        rows.row("Home Runs", wholenumber(b[card::kHomeRuns]), st ? wholenumber(hr) : "");
        rows.row("RBI", wholenumber(b[card::kRbi]), st ? wholenumber(st->rbiVsL() + st->rbiVsR()) : "");
        // The card holds the average in thousandths, so 287 becomes 0.287. The replay value is
        // blank without at-bats, which also avoids dividing by zero.
        rows.row("Average", figure(u16(card::kAverage) / 1000.0, 3), st && ab ? figure(double(h) / double(ab), 3) : "");
        // The replay's clutch line is the game log's misc record's: no
        // clutch at-bats, no replay figure.
        std::string clutch;
        if (st) {
            miscst m;
            UGameLogFile file;
            // The record's line is read only after Find succeeds. In line -1, entry 0 is the
            // at-bats and entry 1 the hits: 12 hits in 40 give 0.300.
            if (file.Find(gamelogkey(gamelogkind(*st, true), *st), m.data(), miscst::kSize) && m.line(-1, 0) != 0)
                clutch = figure(double(m.line(-1, 1)) / double(m.line(-1, 0)), 3);
        }
        rows.row("Clutch Bat Avg.", figure(countbatterclutch(&c) / 1000.0, 3), clutch);
        rows.row("Walks", wholenumber(b[card::kWalks]), st ? wholenumber(bb) : "");
        rows.row("Strikeouts", wholenumber(b[card::kStrikeouts]), st ? wholenumber(st->strikeoutsVsL() + st->strikeoutsVsR()) : "");
        rows.row("Stolen Bases", wholenumber(b[card::kStolenBases]), st ? wholenumber(st->steals()) : "");
        rows.row("Caught Stealing", wholenumber(b[card::kCaughtStealing]), st ? wholenumber(st->caughtStealing()) : "");
        const double obpActual = u16(card::kOnBase) / 1000.0, slgActual = u16(card::kSlugging) / 1000.0;
        double obp = 0, slg = 0;
        if (st) {
            const double hbp = st->hitByPitch(), sf = st->sacFlies();
            obp = safedivide(float(h + bb + hbp), float(ab + bb + hbp + sf));
            // Hits already count every hit once, so only the extra bases are added: 150 hits with
            // 30 doubles, 5 triples and 20 home runs make 150 + 30 + 10 + 60 = 250 bases, or 0.500
            // over 500 at-bats.
            slg = safedivide(float(h + d + 2 * t + 3 * hr), float(ab));
        }
        rows.row("On Base Pct%", figure(obpActual, 3), st ? figure(obp, 3) : "");
        rows.row("Slug Avg", figure(slgActual, 3), st ? figure(slg, 3) : "");
        // The replay sum uses the unrounded values, so its last digit may differ from the sum of
        // the two rows above.
        rows.row("Productivity", figure(obpActual + slgActual, 3), st ? figure(obp + slg, 3) : "");
        return;
    }

    rows.row("Throws", c.throwsLeft() ? "Left" : "Right");
    long ab = 0, h = 0, hr = 0, bb = 0, so = 0;
    double ip = 0;
    std::string vsLeft;
    if (st) {
        ab = st->pitAtBatsVsL() + st->pitAtBatsVsR();
        h = st->pitHitsVsL() + st->pitHitsVsR();
        hr = st->pitHomeRunsVsL() + st->pitHomeRunsVsR();
        bb = st->pitWalksVsL() + st->pitWalksVsR();
        so = st->pitStrikeoutsVsL() + st->pitStrikeoutsVsR();
        // Dividing by 3.0 keeps the fraction: 200 innings and 2 thirds give about 200.667, where
        // integer division would drop the thirds.
        ip = st->innings() + st->thirds() / 3.0;
        const long both = ab + bb;
        if (both != 0) vsLeft = figure(double(st->pitAtBatsVsL() + st->pitWalksVsL()) / double(both), 2);
    }
    rows.row("Vs. Left", figure(b[card::kVsLeftyBatters] / 100.0, 2), vsLeft);
    rows.row("Wins", wholenumber(b[card::kWins]), st ? wholenumber(st->won()) : "");
    rows.row("Losses", wholenumber(b[card::kLosses]), st ? wholenumber(st->lost()) : "");
    // The card holds the ERA in hundredths. Without innings the replay shows a zero figure rather
    // than a blank; 60 earned runs in 200.667 innings give about 2.69.
    rows.row("ERA", figure(u16(card::kEra) / 100.0, 2), st ? figure(ip > 0 ? 9.0 * st->earnedRuns() / ip : 0, 2) : "");
    rows.row("Games Started", wholenumber(b[card::kGamesStarted]), st ? wholenumber(st->starts()) : "");
    rows.row("Saves", wholenumber(b[card::kSaves]), st ? wholenumber(st->saves()) : "");
    // Replay innings are rounded to a whole number like the card's: 200 and 2 thirds show as 201,
    // 200 and 1 third as 200.
    rows.row("Innings Pitched", wholenumber(u16(card::kInnings)),
             st ? wholenumber(st->innings() + (st->thirds() == 2 ? 1 : 0)) : "");
    // Hits, strikeouts and innings take two bytes on the card, walks and home runs one; the reader
    // used has to match, or a neighbouring byte gets mixed in.
    rows.row("Hits Allowed", wholenumber(u16(card::kHitsAllowed)), st ? wholenumber(h) : "");
    rows.row("Walks Allowed", wholenumber(b[card::kPitcherWalks]), st ? wholenumber(bb) : "");
    rows.row("Strikeouts", wholenumber(u16(card::kPitcherStrikeouts)), st ? wholenumber(so) : "");
    rows.row("HR Allowed", wholenumber(b[card::kHomeRunsAllowed]), st ? wholenumber(hr) : "");
    const long cardInnings = u16(card::kInnings);
    // The rates below divide by the card's innings, so zero ends the page here. Without a
    // statistics record they are left out altogether, the actual ones included.
    if (!st || cardInnings == 0) return;
    // Each side uses its own innings: the card's whole number for the actual rate, the exact
    // thirds for the replay. 180 hits in 200 card innings give 9 x 180 / 200 = 8.10. A replay
    // without innings yields an empty string, so only the actual rate is drawn.
    auto per9 = [&](double actual, double replay) {
        return std::make_pair(figure(9.0 * actual / double(cardInnings), 2),
                              ip > 0 ? figure(9.0 * replay / ip, 2) : std::string());
    };
    auto [ha, hp] = per9(double(u16(card::kHitsAllowed)), double(h));
    rows.row("Hits Per 9IP", ha, hp);
    auto [wa, wp] = per9(double(b[card::kPitcherWalks]), double(bb));
    rows.row("Walks Per 9IP", wa, wp);
    auto [sa, sp] = per9(double(u16(card::kPitcherStrikeouts)), double(so));
    rows.row("Strikeouts Per 9IP", sa, sp);
    auto [ra, rp] = per9(double(b[card::kHomeRunsAllowed]), double(hr));
    rows.row("HR Per 9IP", ra, rp);
}
