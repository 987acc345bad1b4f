#include "ui/stats/stats_edit_fields.h"

#include <cstring>

#include "host/game_records.h"
#include "ui/kit/edit_form.h"

namespace {
using at = playerst::at;
constexpr int32_t U8 = UEDIT_BYTE, I16 = UEDIT_SHORT, I8 = UEDIT_CHAR;
}  // namespace

const UStatField kBatterStatFieldList[kBatterStatFields] = {
        {"Games", at::games, U8},
        {"Runs", at::runs, U8},
        {"At Bats VsL", at::atBatsVsL, I16},
        {"Hits VsL", at::hitsVsL, I16},
        {"Doubles VsL", at::doublesVsL, U8},
        {"Triples VsL", at::triplesVsL, U8},
        {"Home Runs VsL", at::homeRunsVsL, U8},
        {"RBI VsL", at::rbiVsL, U8},
        {"BB VsL", at::walksVsL, U8},
        {"IBB VsL", at::intentionalVsL, U8},
        {"Strike Outs VsL", at::strikeoutsVsL, U8},
        {"Pinch Hits VsL", at::pinchHitsVsL, U8},
        {"Pinch AB VsL", at::pinchAtBatsVsL, U8},
        {"Pinch HR VsL", at::pinchHomeRunsVsL, U8},
        {"At Bats VsR", at::atBatsVsR, I16},
        {"Hits VsR", at::hitsVsR, I16},
        {"Doubles VsR", at::doublesVsR, U8},
        {"Triples VsR", at::triplesVsR, U8},
        {"Home Runs VsR", at::homeRunsVsR, U8},
        {"RBI VsR", at::rbiVsR, U8},
        {"BB VsR", at::walksVsR, U8},
        {"IBB VsR", at::intentionalVsR, U8},
        {"Strike Outs VsR", at::strikeoutsVsR, U8},
        {"Pinch Hits VsR", at::pinchHitsVsR, U8},
        {"Pinch AB VsR", at::pinchAtBatsVsR, U8},
        {"Pinch HR VsR", at::pinchHomeRunsVsR, U8},
        {"Sac Fly", at::sacFlies, U8},
        {"Sac Hits", at::sacHits, U8},
        {"Sac Attempts", at::sacAttempts, U8},
        {"HBP", at::hitByPitch, U8},
        {"Catch Int", at::catchersInterference, U8},
        {"GIDP", at::gidp, U8},
        {"Steals", at::steals, U8},
        {"Caught Steal", at::caughtStealing, U8},
        {"Grand Slams", at::grandSlams, U8},
        {"Current Streak", at::currentStreak, U8},
        {"Long Streak", at::longStreak, U8},
        {"HR at Home", at::homeRunsAtHome, U8},
        {"HR on Road", at::homeRunsOnRoad, U8},
        {"Errors", at::errors, U8},
        {"X Pri Chance", at::primaryChances, I16},
        {"X Pri Outs", at::primaryOuts, I16},
        {"X Tot Chance", at::totalChances, I16},
        {"X Tot Outs", at::totalOuts, I16},
        {"Passed Balls", at::passedBalls, U8},
        {"SB Against", at::stealsAgainst, U8},
        {"CS Against", at::caughtAgainst, U8},
        {"Bad Throws", at::badThrows, U8},
        {"Injury Days Left", at::injuryDays, U8},
        {"Injury Tot Days", at::injuryTotal, U8},
};

const UStatField kPitcherStatFieldList[kPitcherStatFields] = {
        {"Games", at::games, U8},
        {"Starts", at::starts, U8},
        {"CG", at::completeGames, U8},
        {"Shutouts", at::shutouts, U8},
        {"Saves", at::saves, U8},
        {"Save Opps", at::saveOpportunities, U8},
        {"Won", at::won, U8},
        {"Lost", at::lost, U8},
        {"Innings", at::innings, I16},
        {"Third of Inn", at::thirds, I8},
        {"Runs", at::runsAllowed, I16},
        {"Earned Runs", at::earnedRuns, I16},
        {"At Bats VsL", at::pitAtBatsVsL, I16},
        {"Hits VsL", at::pitHitsVsL, I16},
        {"Doubles VsL", at::pitDoublesVsL, U8},
        {"Triples VsL", at::pitTriplesVsL, U8},
        {"Home Runs VsL", at::pitHomeRunsVsL, U8},
        {"BB VsL", at::pitWalksVsL, I16},
        {"IBB VsL", at::pitIntentionalVsL, U8},
        {"Ks VsL", at::pitStrikeoutsVsL, I16},
        {"Other BFP VsL", at::pitOtherVsL, U8},
        {"At Bats VsR", at::pitAtBatsVsR, I16},
        {"Hits VsR", at::pitHitsVsR, I16},
        {"Doubles VsR", at::pitDoublesVsR, U8},
        {"Triples VsR", at::pitTriplesVsR, U8},
        {"Home Runs VsR", at::pitHomeRunsVsR, U8},
        {"BB VsR", at::pitWalksVsR, I16},
        {"IBB VsR", at::pitIntentionalVsR, U8},
        {"Ks VsR", at::pitStrikeoutsVsR, I16},
        {"Other BFP VsR", at::pitOtherVsR, U8},
        {"Pitcher's AB", at::pitcherAtBats, U8},
        {"Pitcher's Hits", at::pitcherHits, U8},
        {"Pitcher's HR", at::pitcherHomeRuns, U8},
        {"Pitcher's Sacs", at::pitcherSacrifices, U8},
        {"Run Support", at::runSupport, I16},
        {"GF", at::gamesFinished, U8},
        {"Inherit Runr", at::inheritedRunners, U8},
        {"Inherit ScPos", at::inheritedScoring, U8},
        {"Inherit Scored", at::inheritedScored, U8},
        {"Consec Games", at::consecutiveGames, U8},
        {"Days To Next", at::daysToNext, U8},
        {"HR at Home", at::pitHomeRunsAtHome, U8},
        {"HR on Road", at::pitHomeRunsOnRoad, U8},
        {"Errors", at::pitErrors, U8},
        {"X Chances", at::pitChances, U8},
        {"X Outs", at::pitOuts, U8},
        {"Balks", at::balks, U8},
        {"Wild Pitch", at::wildPitches, U8},
        {"SB Against", at::pitStealsAgainst, U8},
        {"CS Against", at::pitCaughtAgainst, U8},
        {"Injury Days Left", at::injuryDays, U8},
        {"Injury Tot Days", at::injuryTotal, U8},
};

void UStatFieldBinding::Bind(UEditForm* form, playerst* rec, const UStatField* fields, int count) {
    itsForm = form;
    itsRecord = rec;
    itsShortCount = 0;
    // The form edits a copy of the bytes: a refused entry leaves the
    // record as it was.
    std::memcpy(itsBytes, rec->b, sizeof itsBytes);
    for (int i = 0; i < count; ++i) {
        const UStatField& f = fields[i];
        if (f.type == UEDIT_SHORT && itsShortCount < kPitcherStatFields) {
            itsShortAt[itsShortCount] = f.at;
            itsShorts[itsShortCount] = le::i16(rec->b, f.at);
            form->AddShortField(f.label, &itsShorts[itsShortCount++], 0, 0, 0, 0, 0, 0, 0);
        } else if (f.type == UEDIT_CHAR) {
            form->AddCharField(f.label, reinterpret_cast<int8_t*>(&itsBytes[f.at]), 0, 0, 0, 0, 0, 0, 0);
        } else {
            form->AddByteField(f.label, &itsBytes[f.at], 0, 0, 0, 0, 0, 0, 0);
        }
    }
}

int UStatFieldBinding::Store() {
    if (!itsForm || !itsRecord || !itsForm->Apply()) return 0;
    for (int i = 0; i < itsShortCount; ++i) le::put16(itsBytes, itsShortAt[i], uint16_t(itsShorts[i]));
    std::memcpy(itsRecord->b, itsBytes, sizeof itsBytes);
    return 1;
}
