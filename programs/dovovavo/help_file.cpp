// The host program's help file: our own help text, installed as "helpwick"
// in the game folder when the installation has none, so that both users'
// help commands find their topics (the framework's help calls read it).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/globals.h"
#include "programs/dovovavo/host_program.h"

namespace {

// "@NUMBER TITLE" opens a topic; "[n]" leads a line in a report colour.
constexpr const char* kHelpText =
        "@32006 Help Topics\n"
        "[1]Getting Started\n"
        "[0]Click on a league to see its teams, on a team to see its players.\n"
        "[0]Drag teams or players onto another league to copy them, players\n"
        "[0]onto a team to move them, onto Free Agents to release them.\n"
        "[1]Menus\n"
        "[4]File[0]       new, scheduled and saved games; print files.\n"
        "[4]Edit[0]       undo the last change; delete the chosen leagues.\n"
        "[4]Options[0]    the chosen league's rules, lineups, dice and sound.\n"
        "[4]League[0]     lock, back up, restore and delete leagues.\n"
        "[4]Team[0]       the chosen team's manager and ballpark.\n"
        "[4]Player[0]     sort and filter the players, find a player.\n"
        "[4]Statistics[0] reports and statistics of a started league.\n"
        "[1]Backups\n"
        "[0]Back Up Leagues keeps each chosen league in the backup folder;\n"
        "[0]Restore League puts one back as it was when backed up.\n"
        "@322 The Game Screen\n"
        "The manager whose turn it is chooses a play from the Play menu or\n"
        "the tool bar; the other manager's screen waits meanwhile.\n"
        "The dice, the field and both teams' cards show each play.\n"
        "@510 Plays\n"
        "Pitch, swing, bunt, steal, hit and run and the other plays: the\n"
        "defence chooses first, then the offence, and the play is rolled.\n"
        "@313 Game Notebook\n"
        "Lineup cards, ratings, defence grids and replay statistics of both\n"
        "teams, the box score and the play account of this game.\n"
        "@300 Box Score\n"
        "The box score of the game. Save, print or blog it, then choose\n"
        "Same Teams for a new game of the same clubs, or End Game.\n"
        "@450 Quick Play\n"
        "The computer plays on until the next event you asked to stop at.\n"
        "@413 Lineups\n"
        "Drag players between the lineup and the bench to change the lineup.\n"
        "@414 Compare Matchups\n"
        "The odds of each result for the batter against the pitcher.\n"
        "@236 Pitching Change\n"
        "Choose the reliever from the bullpen.\n";

}  // namespace

namespace dvv {

bool install_help_file(const s_dir* game) {
    if (!game || !game->path[0]) return false;
    const std::string folder = game->path;
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + "helpwick";
    if (::access(path.c_str(), F_OK) == 0) return true;
    // Written beside, then renamed: a reader never sees half a file.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const std::string text = kHelpText;
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace dvv
