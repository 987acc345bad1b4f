// The host's global data objects. The user interface reads and writes them
// directly by name; the game engine keeps them current after every call.
// Team-indexed arrays: 0 the home team (it bats last), 1 the visitors.
#pragma once

#include <cstdint>
#include <cstdio>

#include "host/card.h"
#include "host/export.h"
#include "host/game_records.h"
#include "host/league_records.h"
#include "platform/xvt/xvt.h"

// Sizes of the shared text buffers. Writers stay inside them.
// msg holds the longest line a reader takes into it (a print-file line of
// 1501 bytes, terminator included); tempmsg the same.
inline constexpr size_t kMsgSize = 1501;
inline constexpr size_t kTempMsgSize = 1501;
inline constexpr size_t kLeagueNameSize = 21;
inline constexpr size_t kTiredNameSize = 40;
inline constexpr size_t kSplitsSize = 26;          // two split texts, at 0 and 13
inline constexpr size_t kBoardPbpRows = 4;
inline constexpr size_t kBoardPbpWidth = 50;
inline constexpr size_t kSubMessages = 20;
inline constexpr size_t kSubMessageWidth = 61;     // 60 characters and the end
inline constexpr size_t kPlayStackSize = 1200;     // entries of the play stack
inline constexpr size_t kLastTobrikSize = 256;
inline constexpr int kBatters = 35;
inline constexpr int kPitchers = 25;
inline constexpr int kPlayDescriptions = 41;
inline constexpr int kMaxInnings = 51;
// The engine's diagnostic counters, numbered 0 to 189 as the league
// averages report prints them.
inline constexpr int kTestCounts = 190;

extern "C" {

// ---- text buffers
DOVO_API extern char msg[kMsgSize];
DOVO_API extern char tempmsg[kTempMsgSize];
DOVO_API extern char tiredname[kTiredNameSize];
DOVO_API extern char splits[kSplitsSize];
DOVO_API extern char boardpbp[kBoardPbpRows][kBoardPbpWidth];
DOVO_API extern char SubMessage[kSubMessages][kSubMessageWidth];
DOVO_API extern char lastsupertobrikbp[kLastTobrikSize];
DOVO_API extern char subsetdescription[2][25];

// ---- the current selection and league
DOVO_API extern char currentleague[kLeagueNameSize];   // league key: year and two letters
DOVO_API extern uint8_t currentteam[2];                // club slots of the two sides
DOVO_API extern int16_t currentballpark;
DOVO_API extern leaguei leagueinfo;
DOVO_API extern leaguem leaguemore;
DOVO_API extern opt option;
DOVO_API extern SCH legschedule;
DOVO_API extern lsc linescore;                         // the line score record being built
DOVO_API extern FILE* lnscrf;                          // the line score file while open
DOVO_API extern int16_t currentday;                    // schedule day 0..249
// The days automatic play plays: to lastday (-1 none), and alldays 0 one
// day, 1 every day to the last, 2 to the chosen day.
DOVO_API extern int16_t lastday, alldays;
DOVO_API extern int currentgame;                       // game of the day
DOVO_API extern int lgamenumber;                       // league game number
DOVO_API extern int16_t mm, dd, yy;                    // date of the schedule day
DOVO_API extern leaguest leaguestats;                  // the head-to-head table
DOVO_API extern int16_t freeagents;                    // free-agent count
DOVO_API extern FILE* freef;                           // free-agent streams
DOVO_API extern FILE* freedum;
DOVO_API extern FILE* schedulef;
DOVO_API extern FILE* hilightf;                        // club highlight file
DOVO_API extern FILE* bparkf;
DOVO_API extern scorebd scoreboard;                    // last scoreboard record read
DOVO_API extern COLOR txcolor, bgcolor;                // list text and background
DOVO_API extern int16_t presetlineup[2];
DOVO_API extern char presetleague[2][7];               // league key of each side's club
DOVO_API extern char teamname[2][40];                  // display names of the two clubs
DOVO_API extern uint8_t teamorder[30];                 // 1 for each selected club slot
DOVO_API extern uint8_t rotation[2][5];                // starters' codes, 1..4 used

// ---- name tables
DOVO_API extern const char* const position[16];        // card fielding slot codes
DOVO_API extern const char* const gameposition[13];    // game position codes 0..12
DOVO_API extern const char* const daynight[2];
DOVO_API extern const char* const month[12];
// Weekday names, Monday first: the schedule's weekday index (the kit's
// weekdayfromdate minus one, Sunday giving 6) picks one.
DOVO_API extern const char* const dayofweek[7];
// Play results of a play entry: result number r (entry byte 6 holds r + 1)
// is playdescriptions[r]; host/result_codes.h names them and the error
// results that carry an error fielder.
DOVO_API extern const char* const playdescriptions[kPlayDescriptions];
DOVO_API extern const char* yesorno[3];                // "Yes", "No", null
DOVO_API extern const char* okpb[2];                   // "OK", null

// ---- card grid text (filled by formatcardgrid)
DOVO_API extern char gridstring[2][3][11][40];
DOVO_API extern char gridhead[2][3][11][15];

// ---- the players of a game
DOVO_API extern newplayer rosterrec;                   // current card (findslot, lists)
DOVO_API extern newplayer newbatter[2][kBatters];
DOVO_API extern newplayer newpitcher[2][kPitchers];
DOVO_API extern newplayer playerpitch;                 // substitute pitcher card
DOVO_API extern newplayer pitcherhit[16];              // pitchers' hitting cards (number - 1)
DOVO_API extern char startbatstatus[2][kBatters];      // status letters at the game's start
DOVO_API extern char startpitchstatus[2][kPitchers];
DOVO_API extern char batstatus[2][kBatters];           // 'E', 'G', 'I'
DOVO_API extern char pitchstatus[2][kPitchers];
DOVO_API extern int16_t totbat[2], totpitch[2];
DOVO_API extern TEAMINFO battlers[2];
DOVO_API extern newteamctrl teamctrl[2];
DOVO_API extern supertobrik teamtobrik[2];
DOVO_API extern teamst teamstats[2];
DOVO_API extern bpark ballpark;
DOVO_API extern weatherrec weather;
DOVO_API extern vgapark vga;

// ---- game state
DOVO_API extern int16_t offense, defense;
DOVO_API extern uint8_t inning, half, outs;
DOVO_API extern uint8_t totrun[2], tothit[2], toterror[2];
DOVO_API extern uint8_t runinning[2][kMaxInnings];
DOVO_API extern baserec bases[4];                      // 1..3 used
DOVO_API extern uint8_t batterup[2];
DOVO_API extern uint8_t gamelineup[2][9];              // player codes, 0 empty
DOVO_API extern int8_t currentpositions[2][9];         // position codes, -1 none
DOVO_API extern int16_t currentpitcher[2];             // player code of the pitcher
DOVO_API extern matchuprec matchup;
DOVO_API extern endurerec endure[2];
DOVO_API extern pitchrec pitches[2][kPitchers];
DOVO_API extern fielderrec fielder[2][10];
DOVO_API extern float cmdef[16], cmoff[16];
DOVO_API extern prodmatchrec prodmatch[6];
DOVO_API extern float prodtot[8];
DOVO_API extern uint8_t bestc[2];
DOVO_API extern uint8_t dhswitch[2], dhslot[2], dhmustbat[2], pitchermustpitch[2];
DOVO_API extern uint8_t nopinchpreviousinning, checkhalf, endofgame, winningrunon,
    computerdecision, runsthisplay, outsthisplay;
DOVO_API extern int noautohold, bunted, nocount, soundoff;
DOVO_API extern int16_t autogame, displayon, displayit, wret;
DOVO_API extern int16_t stopinning, stophalf, stopscore;
DOVO_API extern int16_t stopbases[4];
DOVO_API extern char infieldpos, outfieldpos, countatl, countmodifier;
DOVO_API extern playentry psplay;
DOVO_API extern playentry playstack[kPlayStackSize];
DOVO_API extern int16_t pspointer, holdpspointer;
DOVO_API extern uint8_t manualentries;
DOVO_API extern int16_t deletedplays, savedgames;
DOVO_API extern int16_t firstprintline;              // the next report line runs printheading first
DOVO_API extern uint8_t chancetoadvance, outonthrow, resultx;
DOVO_API extern uint8_t oneandtwo, moundvisited, gotstats, duringgame;
DOVO_API extern int16_t defenseReady;
DOVO_API extern int16_t rollTillMouseUp;
// Set by the game screen when the defence pitches around the batter; the
// coming play is resolved as a pitch-around.
DOVO_API extern int16_t PitchAroundBatter;
DOVO_API extern int16_t outoftownlastchecked;
DOVO_API extern int16_t managerhold[2];
DOVO_API extern int16_t dicehold, splitshold;
DOVO_API extern int16_t stretchdrive;
DOVO_API extern int32_t soundblaster;
DOVO_API extern int32_t testcounts[kTestCounts];

// ---- statistics of the game and the season
DOVO_API extern statblock playerstats[2];
DOVO_API extern uint8_t statcardno[2][75];
DOVO_API extern FILE* rstatsf;                         // the traded statistics file, while open
DOVO_API extern int16_t tradedplayers;                 // its record count, as last read
DOVO_API extern playerst pitcherstats;                 // work copy of one entry
DOVO_API extern playerst batterstats;                  // replay season of the batter
DOVO_API extern playerst workstatb, workstatp;         // this game's lines
DOVO_API extern teamst workstatt;                      // a club's record being worked on
DOVO_API extern int Tremmick;                          // the walks of the batting line being built
DOVO_API extern batstatrec batstats;
DOVO_API extern pitchstatrec pitchstats;
DOVO_API extern teambatrec teambatstats;            // a club's batting line
DOVO_API extern teampitchrec teampitchstats;        // its opponents' batting line

// ---- directories
DOVO_API extern s_dir DataDirectory;        // league pictures, park location files
DOVO_API extern s_dir GameDirectory;        // settings, saved games
DOVO_API extern s_dir StatsDirectory;       // statistics, highlight files
DOVO_API extern s_dir HTMLDirectory;
DOVO_API extern s_dir ProgramDirectory;     // error log
DOVO_API extern s_dir CurrentPrintDirectory;
DOVO_API extern s_dir RosterDirectory;      // league, roster, schedule, free-agent, notes files
DOVO_API extern s_dir SubsetsDirectory;     // statistics subset files
DOVO_API extern s_dir ReportDirectory;      // report definitions
DOVO_API extern s_dir ImportDirectory;      // game files to import
DOVO_API extern s_dir ImportedDirectory;    // game files already imported
DOVO_API extern s_dir ExportDirectory;      // computer manager exports, schedule texts
DOVO_API extern s_dir BackupDirectory;      // league backups ("%s.lzp")
DOVO_API extern s_dir* LastDirectory;       // the directory made current last

}  // extern "C"
