// Definitions of the host's global data objects.
#include "host/globals.h"

extern "C" {

// Objects here without an initializer are in static storage and start zero-filled, so each text
// buffer is an empty string until written. The 1501 bytes leave room for 1500 characters and the
// terminator.
char msg[kMsgSize];
char tempmsg[kTempMsgSize];
char tiredname[kTiredNameSize];
// Two texts of 13 bytes share this buffer: the second begins at splits + 13, so the first may hold
// at most 12 characters before its terminator.
char splits[kSplitsSize];
char boardpbp[kBoardPbpRows][kBoardPbpWidth];
char SubMessage[kSubMessages][kSubMessageWidth];
char lastsupertobrikbp[kLastTobrikSize];
char subsetdescription[2][25];

char currentleague[kLeagueNameSize];
uint8_t currentteam[2];
int16_t currentballpark;
leaguei leagueinfo;
leaguem leaguemore;
opt option;
SCH legschedule;
lsc linescore;
FILE* lnscrf = nullptr;
int16_t currentday;
// Day 0 is a real schedule day, so "none" needs -1 rather than the zero default.
int16_t lastday = -1, alldays = 0;
int currentgame;
int lgamenumber;
int16_t mm, dd, yy;
leaguest leaguestats;
int16_t freeagents;
FILE* freef;
FILE* freedum;
FILE* schedulef;
FILE* hilightf;
FILE* bparkf;
scorebd scoreboard;
COLOR txcolor = 0x07000000u;
COLOR bgcolor = 0x0BFFFFFFu;
int16_t presetlineup[2];
char presetleague[2][7];
char teamname[2][40];
uint8_t teamorder[30];
// Entry 0 of each side stays unused; the starters are at 1 to 4.
uint8_t rotation[2][5];

// These const tables have external linkage only because the header declares them extern first. The
// empty strings give codes 13 to 15 a printable text instead of a null pointer.
const char* const position[16] = {"DH", "P", "C", "1B", "2B", "3B", "SS", "LF",
                                  "CF", "RF", "OF", "IF", "UT", "", "", ""};
// Matches position only up to code 9: code 10 is "PH" here but "OF" there. Codes 0 and 12 both
// read "DH", so a text cannot be turned back into one code.
const char* const gameposition[13] = {"DH", "P", "C", "1B", "2B", "3B", "SS",
                                      "LF", "CF", "RF", "PH", "PR", "DH"};
const char* const daynight[2] = {"Day", "Night"};
const char* const dayofweek[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const month[12] = {"January", "February", "March", "April", "May", "June",
                               "July", "August", "September", "October", "November", "December"};
// The order is fixed by the stored result numbers: an entry byte of 6 means result 5, "Home Run".
// Inserting a name in the middle would rename every later result in plays already recorded.
const char* const playdescriptions[kPlayDescriptions] = {
    "Single",           "Single (2 bases)", "Double",         "Double (3 bases)",
    "Triple",           "Home Run",         "Walk",           "Hit by Pitch",
    "Strikeout",        "Ground Out",       "Fly Out",        "Line Out",
    "Pop Out",          "Error (1 base)",   "Error (2 bases)", "Error (3 bases)",
    "Double Play",      "Fielder's Choice", "Sacrifice Fly",  "Sacrifice Bunt",
    "Stolen Base",      "Caught Stealing",  "Wild Pitch",     "Passed Ball",
    "Balk",             "Error on Throw",   "Foul Out",       "Bunt Single",
    "Infield Single",   "Triple Play",      "Error on Grounder", "Error on Fly",
    "Error on Line Drive", "Pickoff",       "Catcher's Interference", "Error on Bunt",
    "Error on Steal",   "Ground Rule Double", "Inside-the-Park Home Run", "Error on Relay",
    "Runner Out"};
// The null pointer marks the end of the labels and must stay last.
const char* yesorno[3] = {"Yes", "No", nullptr};
const char* okpb[2] = {"OK", nullptr};

char gridstring[2][3][11][40];
char gridhead[2][3][11][15];

newplayer rosterrec;
newplayer newbatter[2][kBatters];
newplayer newpitcher[2][kPitchers];
newplayer playerpitch;
// Indexed by card number minus one: card 1 is at 0, card 16 at 15.
newplayer pitcherhit[16];
char startbatstatus[2][kBatters];
char startpitchstatus[2][kPitchers];
char batstatus[2][kBatters];
char pitchstatus[2][kPitchers];
int16_t totbat[2], totpitch[2];
TEAMINFO battlers[2];
newteamctrl teamctrl[2];
supertobrik teamtobrik[2];
teamst teamstats[2];
bpark ballpark;
weatherrec weather;
vgapark vga;

int16_t offense, defense;
uint8_t inning, half, outs;
uint8_t totrun[2], tothit[2], toterror[2];
uint8_t runinning[2][kMaxInnings];
// Four entries let the base number be the index; entry 0 is unused.
baserec bases[4];
uint8_t batterup[2];
uint8_t gamelineup[2][9];
// Signed because 0 already means DH. The zero-filled start therefore reads as DH, and an empty
// place must be set to -1 explicitly.
int8_t currentpositions[2][9];
int16_t currentpitcher[2];
matchuprec matchup;
endurerec endure[2];
pitchrec pitches[2][kPitchers];
fielderrec fielder[2][10];
float cmdef[16], cmoff[16];
prodmatchrec prodmatch[6];
float prodtot[8];
uint8_t bestc[2];
uint8_t dhswitch[2], dhslot[2], dhmustbat[2], pitchermustpitch[2];
uint8_t nopinchpreviousinning, checkhalf, endofgame, winningrunon, computerdecision, runsthisplay,
    outsthisplay;
int noautohold, bunted, nocount, soundoff;
int16_t autogame, displayon, displayit, wret;
int16_t stopinning, stophalf, stopscore;
int16_t stopbases[4];
char infieldpos = 'N', outfieldpos = 'N', countatl, countmodifier;
playentry psplay;
playentry playstack[kPlayStackSize];
int16_t pspointer, holdpspointer;
uint8_t manualentries;
int16_t deletedplays, savedgames;
int16_t firstprintline;
uint8_t chancetoadvance, outonthrow, resultx;
uint8_t oneandtwo, moundvisited, gotstats, duringgame;
int16_t defenseReady;
int16_t rollTillMouseUp;
int16_t outoftownlastchecked;
int16_t managerhold[2];
int16_t dicehold, splitshold;
int16_t stretchdrive;
int32_t soundblaster;
int32_t testcounts[kTestCounts];

statblock playerstats[2];
uint8_t statcardno[2][75];
playerst pitcherstats;
playerst batterstats;
playerst workstatb, workstatp;
teamst workstatt;
int Tremmick;
batstatrec batstats;
pitchstatrec pitchstats;
teambatrec teambatstats;
teampitchrec teampitchstats;

// join answers an empty path for a directory record that holds none, so these must be filled
// before files are looked up through them.
s_dir DataDirectory;
s_dir GameDirectory;
s_dir StatsDirectory;
s_dir HTMLDirectory;
s_dir ProgramDirectory;
s_dir CurrentPrintDirectory;
s_dir SubsetsDirectory;
s_dir ReportDirectory;
s_dir ImportDirectory;
s_dir ImportedDirectory;
s_dir ExportDirectory;
s_dir BackupDirectory;
s_dir RosterDirectory;
// Null until a directory has been made current.
s_dir* LastDirectory;

}  // extern "C"
