// The host's texts of the computer manager: the labels of the editor's
// slots and tendencies and the texts of their choices. Each table is in the
// order of the bytes it labels (host/compmgr_records.h).
#include "host/compmgr_records.h"

// Slots 0 to 6: the rotation, the spot starter and the long man.
const char* const starthead[7] = {"Starter #1:", "Starter #2:", "Starter #3:", "Starter #4:",
                                  "Starter #5:", "Spot Starter:", "Long Man:"};
// Slots 7 to 10 (bytes 234, 235, 232, 233).
const char* const reliefhead[4] = {"Closer:", "Set-Up Man:", "Lefty Specialist:", "Righty Specialist:"};
const char* const cmstartrelief[3] = {"Start Only", "Start/Relieve", "Relieve Only"};
// Batter rows 0 to 6 (bytes 56, 57, 58, 228, 229, 149, 150); rows 3 to 6
// are the late-inning defensive replacements with their positions.
const char* const subhead[7] = {"Top Pinch Hitter:", "Pinch Runner:", "Backup Catcher:", "Defensive Sub #1:",
                                "Defensive Sub #2:", "Defensive Sub #3:", "Defensive Sub #4:"};
// Tendency rows 0 to 11 (bytes 237, 238, 239, 240, 236, 241, 243, 245,
// 242, 247, 248, 246).
const char* const tendhead[12] = {"Stealing:",         "Bunting:",          "Hit and Run:",
                                  "Intentional Walks:", "Hook on Starters:", "Closer Usage:",
                                  "Squeeze Play:",     "Closer Enters:",    "Pinch Hit Below:",
                                  "Rest Below:", "Bunt with DH:",  "Platoon Above:"};
const char* const cmdefposition[8] = {"Catcher",   "First Base", "Second Base",  "Third Base",
                                      "Shortstop", "Left Field", "Center Field", "Right Field"};
const char* const cmintensity[5] = {"Very Low", "Low", "Normal", "High", "Very High"};
// Position 0 is stored as 6 (pull him at the first sign of trouble);
// positions 1 to 6 as 0 to 5.
const char* const cmreliefintensity[7] = {"Quickest",  "Very Quick", "Quick",       "Normal",
                                          "Patient",   "Very Patient", "Leave Him In"};
const char* const cmcloserusage[2] = {"Save Only", "Any Close Game"};
const char* const cmwhichinn[5] = {"9th Inning", "8th Inning", "7th Inning", "6th Inning", "Any Inning"};
// Player categories, entry e at bit 7 - e of its byte. The entries the
// game reads (cmcategory:: in host/compmgr_records.h) say what they do.
const char* const cmpitcat[8] = {"Staff Ace",          "Avoid Left Batters",  "Avoid Right Batters",
                                 "Matchup Specialist", "Groundball Pitcher",  "Flyball Pitcher",
                                 "Out After 6 Innings", "Use Even If Tired"};
const char* const cmpitcat2[8] = {"Pitch Around Sluggers", "Hold Runners Close", "Pitch Out Often",
                                  "Power Pitcher",         "Finesse Pitcher",    "Out After 4 Batters",
                                  "Out After 7 Batters",   "Out After 7 Innings"};
const char* const cmbatcat[8] = {"Leadoff Type",      "Power & Speed",  "Contact Hitter", "Power Hitter",
                                 "Defensive Specialist", "Platoon Player", "Injury Prone",  "Prospect"};
const char* const cmbatcat2[8] = {"Bunt for Hits", "Green Light", "Take Extra Bases", "Never Steal",
                                  "Replace Late on Defense", "", "", ""};
