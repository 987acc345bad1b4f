// Temporary: the host contract's declarations the engine uses, until the
// contract headers land.
#pragma once
#include <cstdint>

#ifndef DV_EXPORT
#define DV_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
DV_EXPORT extern short offense, defense;
DV_EXPORT extern unsigned char inning, half, outs;
DV_EXPORT extern unsigned char totrun[2], tothit[2], toterror[2];
DV_EXPORT extern unsigned char runinning[2][51];
DV_EXPORT extern unsigned char bases[4][12];
DV_EXPORT extern unsigned char batterup[2];
DV_EXPORT extern char gamelineup[2][9], currentpositions[2][9];
DV_EXPORT extern short currentpitcher[2];
DV_EXPORT extern unsigned char newbatter[2][35][251], newpitcher[2][25][251];
DV_EXPORT extern unsigned char pitcherhit[10][251];
DV_EXPORT extern unsigned char playerpitch[251];
DV_EXPORT extern unsigned char battlers[2][41];
DV_EXPORT extern unsigned char option[256];
DV_EXPORT extern unsigned char leagueinfo[8192];
DV_EXPORT extern unsigned char matchup[16];
DV_EXPORT extern unsigned char prodmatch[6][32];
DV_EXPORT extern float prodtot[8];
DV_EXPORT extern unsigned char endure[2][26];
DV_EXPORT extern unsigned char pitches[2][25][6];
DV_EXPORT extern unsigned char playstack[1000][14];
DV_EXPORT extern unsigned char psplay[14];
DV_EXPORT extern short pspointer, holdpspointer;
DV_EXPORT extern char msg[2048], tempmsg[2048], tiredname[40], splits[26];
DV_EXPORT extern char boardpbp[4][50];
DV_EXPORT extern short displayon, displayit, stopinning, stophalf, stopscore, autogame, wret;
DV_EXPORT extern short stopbases[4];
DV_EXPORT extern unsigned char endofgame, winningrunon, checkhalf, computerdecision, runsthisplay,
    outsthisplay, nopinchpreviousinning, moundvisited, gotstats, manualentries, deletedplays, duringgame;
DV_EXPORT extern int noautohold, bunted;
DV_EXPORT extern char infieldpos, outfieldpos, countatl, countmodifier;
DV_EXPORT extern unsigned char dhswitch[2], dhslot[2], pitchermustpitch[2];
DV_EXPORT extern char batstatus[2][35], pitchstatus[2][25];
DV_EXPORT extern char startbatstatus[2][35], startpitchstatus[2][25];
DV_EXPORT extern short totbat[2], totpitch[2];
DV_EXPORT extern unsigned char fielder[2][10][5];
DV_EXPORT extern unsigned char teamctrl[2][251];
DV_EXPORT extern unsigned char teamtobrik[2][2041];
DV_EXPORT extern float cmdef[8];
DV_EXPORT extern int testcounts[128];
DV_EXPORT extern short rollTillMouseUp, PitchAroundBatter;
DV_EXPORT extern unsigned char managerhold[2], dicehold, splitshold;
DV_EXPORT extern unsigned char chancetoadvance, outonthrow, resultx;
DV_EXPORT extern int currentgame, lgamenumber, currentday;
DV_EXPORT extern short currentteam[2];
DV_EXPORT extern unsigned char legschedule[256];
DV_EXPORT extern unsigned char weather[64];
DV_EXPORT extern char currentleague[16];
DV_EXPORT extern unsigned char rosterrec[251];

DV_EXPORT int randomly(int n);
DV_EXPORT void seedrandnum(void);
DV_EXPORT void errormessage(const char* text);
DV_EXPORT void printit(int code, int count, const char* text, int a, int b);
DV_EXPORT int currentscheduleio(int mode);
}
