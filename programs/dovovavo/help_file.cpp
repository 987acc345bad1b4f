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

// A topic: the group the contents page lists it under, its number (the
// windows and menu items tie themselves to it), the title its window shows
// and its lines. "[n]" leads a line in a report colour.
struct Topic {
    // Topics of one group must stand next to each other in the table. helptext() compares each
    // topic only with the group of the one before it, so a group split in two would get its
    // heading twice on the contents page.
    const char* group;
    // Written in decimal after the '@' that opens the topic. 32006 is taken by the contents page
    // that helptext() writes itself, so no entry may use it.
    unsigned number;
    // Used twice: in the contents list under the group, and on the topic's first line after the
    // number. It has to stay on one line, because a line break would end the topic's opening line
    // early.
    const char* title;
    // Holds its own line breaks between lines but none at the end, since helptext() adds the last
    // one. No line may begin with '@', which marks the start of a topic in the finished file.
    const char* text;
};

// The order here is the order of the contents page and of the topics in the file. Put a new topic
// inside its group's run, not at the end of the table. A changed text reaches only folders that
// have no helpwick yet, because install_help_file() leaves an existing file alone. Where two
// string literals follow each other without a comma, the compiler joins them into one line of
// help.
constexpr Topic kTopics[] = {
    // The main window and its options.
    {"Main Window", 331, "The Main Window",
     "Leagues, their teams and the chosen team's players stand in three lists.\n"
     "Click on a league to see its teams, on a team to see its players; hold Shift\n"
     "or Ctrl to choose more than one. Drag teams or players onto another league to\n"
     "copy them, players onto a team to move them, onto Free Agents to release them.\n"
     "The tool bar starts games, undoes the last change and cuts, copies, pastes and\n"
     "deletes what is chosen in the list that has the focus; the box at the bottom\n"
     "tells about what you chose."},
    {"Options", 330, "Game Rules",
     "The rules the chosen league plays by: designated hitter, ballpark effects,\n"
     "injuries, rest and the other rules. Tick a box to use a rule; More Rules opens\n"
     "the limits. OK saves them with the league, Default puts back the usual rules."},
    {"Options", 412, "More Game Rules",
     "The limits of the league's rules, one box each. Ticked limits apply to every\n"
     "game of the league; OK keeps them for the Game Rules dialog to save."},
    {"Options", 490, "Lineups and Usage",
     "How each side's lineup is made (by the manager, by the computer or\n"
     "automatically) and how players are rested and used. Read about automatic\n"
     "lineups and transactions before you turn them on: the computer then makes\n"
     "changes to your rosters."},
    {"Options", 327, "Game Preferences",
     "What you see and hear during a game: the screen's look, the play-by-play, the\n"
     "pauses and who manages each side. OK saves them for the league."},
    {"Options", 320, "Dice, Cards and Splits",
     "How the dice roll (on screen or at once, and for how long), which cards are\n"
     "shown and whether left and right splits are used."},
    {"Options", 310, "Sound Settings",
     "The crowd, the announcer and the other sounds of a game. Choose a level for\n"
     "each; Off keeps the game quiet."},
    {"Options", 311, "Autoplay Options",
     "What autoplay writes while it plays the schedule (box scores, play-by-play,\n"
     "reports) and when it writes them."},
    {"Options", 312, "Autoplay Events",
     "The events that stop autoplay so that you can look at them: injuries, trades,\n"
     "records and the others. Tick those you want to see."},
    {"Options", 332, "League Leaders Fields",
     "The columns the league leaders reports show. Tick the fields you want; OK\n"
     "keeps them for every leaders report."},
    {"Options", 425, "Miscellaneous Options",
     "Options that belong nowhere else: the old style look, the tool bar, saving\n"
     "and the other switches of the program."},
    {"Options", 684, "Font and Colors",
     "The font and the colours of the play-by-play and of the reports. Choose the\n"
     "font first, then each colour."},
    {"Options", 411, "Ballpark Preferences",
     "How the game screen is laid out in this ballpark: the places of the boxes and\n"
     "their colours. Copy takes another park's layout. From the main window: the\n"
     "layout of every park without one of its own."},
    {"Options", 237, "Offense Color",
     "The colour the batting side's boxes are drawn in (from the main window: in every park without a layout of "
     "its own)."},
    {"Options", 238, "Defense Color",
     "The colour the fielding side's boxes are drawn in (from the main window: in every park without a layout of "
     "its own)."},
    {"Options", 233, "Print Options",
     "How reports are printed and saved: coloured and bold headings, the formatting kept in print files, and an "
     "HTML copy of each print file."},

    // Leagues.
    {"League", 323, "Create League",
     "A new league: its name, year, teams and structure, one page at a time. Choose\n"
     "a page from the list on the left; OK creates the league with every page."},
    {"League", 324, "Update League",
     "The chosen league's name, structure and settings. Pages you do not open are\n"
     "kept as they are; Cancel changes nothing."},
    {"League", 341, "Restart League",
     "Starts the chosen league over: every game is held, played by autoplay or\n"
     "played by hand again, as you choose. The statistics begin again at zero."},
    {"League", 607, "Batch Change",
     "Changes how the league's unplayed games are played, all at once: held,\n"
     "autoplayed or played by hand, for every team or for the chosen one."},
    {"League", 325, "Multiply League",
     "Multiplies the league's ratings by a factor you type (1.000000 keeps them)."},
    {"League", 641, "Model League",
     "Makes a new league modelled on another: choose the model, then the league\n"
     "that takes its settings, and press Create."},
    {"League", 301, "League Report",
     "An overview or the schedule of a league. Choose the report and the league\n"
     "above the box; the File menu saves, prints or posts it."},
    {"League", 353, "Schedule Maintenance",
     "The league's schedule, day by day. Choose a day, then Add a game, Clear one or\n"
     "mark it Played; Day and Night set when it starts."},
    {"League", 354, "Scheduled Game",
     "Choose the day and the game of the schedule to play next; the game set-up\n"
     "opens with both clubs."},
    {"League", 306, "Report Score",
     "The runs, hits and errors of a game played elsewhere, typed in for each club.\n"
     "OK puts the score into the schedule and the standings."},
    {"League", 692, "Create Playoff League",
     "A playoff league made from the chosen league: add each series with its two\n"
     "clubs and its number of games, then press Create."},
    {"League", 176, "Duplicate League", "Copies the chosen league under a new name, with its teams and players."},
    {"League", 177, "Merge Extra Players", "Adds the league's extra players to its free agents."},
    {"League", 129, "Insert BAL Rating", "Brings an older league's cards up to date with the BAL rating."},
    {"League", 683, "Rebuild League", "Reads every file of the league again and rebuilds its indexes."},
    {"League", 691, "Lock League",
     "Locks a league that has not started, so that its copies can be told from it.\n"
     "You are asked twice; a locked league stays locked."},
    {"League", 652, "Back Up and Restore Leagues",
     "Back Up Leagues keeps each chosen league in the backup folder; Restore League\n"
     "puts one back as it was when it was backed up."},

    // Teams.
    {"Team", 334, "Create Team",
     "A new team of the chosen league: its name, nickname, ballpark and manager.\n"
     "OK adds it to the team list."},
    {"Team", 335, "Update Team", "The chosen team's name, nickname, ballpark and manager."},
    {"Team", 329, "Team Report",
     "A report on one team of a league. Choose the report and the team above the\n"
     "box; the File menu saves, prints or posts it."},
    {"Team", 336, "Ballpark Data",
     "The chosen team's ballpark: its name, its dimensions and how it plays for\n"
     "hitters. OK keeps the changes for the team."},
    {"Team", 337, "Import Ballpark Data",
     "Takes a ballpark from a team of another league: choose the league and team\n"
     "to copy from and the team to copy to."},
    {"Team", 338, "Computer Manager",
     "How the computer manages the chosen team: its lineups, its depth chart, its\n"
     "bullpen and its tendencies. Drag players between the boxes; Save keeps them."},
    {"Team", 321, "Minor League",
     "The players of the team's organisation who may play. Drag players between\n"
     "the roster and the minor league; OK keeps the new roster."},
    {"Team", 185, "Generate Computer Managers", "Makes a computer manager for each chosen team from its roster."},
    {"Team", 470, "Export Computer Manager", "Saves the chosen team's computer manager in a file."},
    {"Team", 471, "Import Computer Manager", "Reads a computer manager from a file into the chosen team."},
    {"Team", 686, "Copy Bullpen Logic",
     "Copies the bullpen logic of one team's computer manager to another team:\n"
     "choose the league and team on each side and press Copy."},
    {"Team", 186, "Days Off", "Gives the chosen teams' players a day of rest."},
    {"Team", 187, "Release All Players", "Releases every player of the chosen teams to the free agents."},
    {"Team", 406, "Notebooks",
     "A team's or a player's notebook: its card, its statistics and your notes, on\n"
     "pages you choose by their tabs."},

    // Players and the draft.
    {"Player", 318, "New Player",
     "A new player card for the chosen team: name, year and team on the first page,\n"
     "then his ratings and the columns of his card. OK adds him to the team."},
    {"Player", 317, "Create Fringe Player",
     "A fringe player for the chosen team: a card with his name and his main\n"
     "ratings only."},
    {"Player", 316, "Update Player",
     "The chosen player's card, page by page: his ratings and the columns of his\n"
     "card. Once the league has started his name, year and team stay as they are."},
    {"Player", 315, "Sort Players",
     "The order and the filter of the player list: who is shown (batters,\n"
     "pitchers, a position, a range of years) and by what they are sorted."},
    {"Player", 302, "Draft Order",
     "The order in which the teams draft. Drag the teams into place or choose an\n"
     "order, type the number of rounds and press OK to start the draft."},
    {"Player", 206, "Recommend a Player",
     "Shows the best free agent at the position you chose for the team on the clock."},
    {"Player", 239, "Draft Player", "Signs the chosen free agent for the team on the clock."},
    {"Player", 240, "Computer Pick", "Lets the computer choose the player for the team on the clock."},
    {"Player", 241, "Pass", "The team on the clock gives up its pick this round."},
    {"Player", 303, "Computer Trades",
     "Trades between the league's teams. Drag players into the two trade boxes and\n"
     "press Propose; Ideas lets the computer suggest players, Clear empties the boxes."},
    {"Player", 304, "Player Experience",
     "The experience a traded player brings: his counts by age and his career\n"
     "figures. OK keeps the changes."},
    {"Player", 405, "Trade Settings",
     "The trading deadline and how often the computer trades. OK starts trading\n"
     "with these settings."},

    // Statistics and reports.
    {"Statistics", 407, "Player Statistics",
     "A player's statistics of the chosen league. Choose the report from the list;\n"
     "the File menu saves, prints or posts it."},
    {"Statistics", 343, "Team Statistics",
     "Statistics reports of the chosen team. Choose a report from the list; the\n"
     "File menu saves, prints or posts it."},
    {"Statistics", 344, "League Statistics",
     "Statistics reports of the whole league: leaders, standings and totals.\n"
     "Choose a report from the list."},
    {"Statistics", 345, "User Reports",
     "Reports you made with the report writer. Choose one from the list to run it."},
    {"Statistics", 347, "Report Writer: Batting",
     "A report of batting statistics of your own: give it a name, Add, Edit or\n"
     "Remove its columns and the criteria a player must meet, then Save it."},
    {"Statistics", 348, "Report Writer: Pitching",
     "A report of pitching statistics of your own: give it a name, Add, Edit or\n"
     "Remove its columns and the criteria a pitcher must meet, then Save it."},
    {"Statistics", 349, "Report Writer: Editing a Report",
     "Changes the columns and the criteria of a report you made."},
    {"Statistics", 655, "Report Writer: Fielding", "A report of fielding statistics of your own, by position."},
    {"Statistics", 350, "Report Criteria",
     "The smallest and the largest value a player must have in a column to be in\n"
     "the report."},
    {"Statistics", 351, "Edit Statistics",
     "The chosen team's statistics, player by player. Choose the page and the\n"
     "player, type the new figures and press OK."},
    {"Statistics", 352, "Add to Primary",
     "Adds figures to the chosen team's statistics: type what each player did and\n"
     "press OK."},
    {"Statistics", 346, "Multi-Team Player Totals",
     "The totals of players who played for more than one team. Choose a player,\n"
     "type his totals and press OK."},
    {"Statistics", 463, "View Game File",
     "A game file or subset of games: its clubs and their statistics, by tab."},
    {"Statistics", 460, "Import Game Results",
     "Adds the results of a game file or subset to the league's statistics. You can\n"
     "also choose whether injury and rest information is brought up to date."},
    {"Statistics", 461, "Delete Game Results",
     "Takes the results of a game file or subset out of the league's statistics."},
    {"Statistics", 462, "Copy Subset Statistics", "Copies the league's statistics into a subset."},
    {"Statistics", 219, "Recompute Statistics", "Adds up the league's statistics again from its games."},
    {"Statistics", 220, "Export Player Statistics", "Writes the players' statistics to a file other programs read."},
    {"Statistics", 305, "Print Files",
     "Reports saved as print files. Choose a file from the list to see it; the File\n"
     "menu prints it."},
    {"Statistics", 484, "Encyclopedia",
     "Seasons, teams and players of the leagues' history. Choose a category, then\n"
     "an entry, and press Search for its statistics; Done closes the window."},
    {"Statistics", 485, "Encyclopedia Keys",
     "The key of each season in the encyclopedia: type a new key and press OK."},

    // The game.
    {"Game", 342, "Game Setup",
     "The two clubs of the game, the park and the day or night. Choose who manages\n"
     "each side and press Play Ball when both users are ready."},
    {"Game", 333, "Starting Pitcher",
     "Choose your starting pitcher from the list; his card shows beside it. The\n"
     "other manager waits while you choose."},
    {"Game", 322, "The Game Screen",
     "The manager whose turn it is chooses a play from the Game menu or the tool\n"
     "bar; the other manager's screen waits meanwhile.\n"
     "The dice, the field and both teams' cards show each play."},
    {"Game", 510, "Plays",
     "Pitch, swing, bunt, steal, hit and run and the other plays: the defence\n"
     "chooses first, then the offence, and the play is rolled."},
    {"Game", 313, "Game Notebook",
     "Lineup cards, ratings, defence grids and replay statistics of both teams,\n"
     "the box score and the play account of this game."},
    {"Game", 326, "Lineup Card",
     "Your club's batting order and positions. Drag players between the lineup and\n"
     "the bench or bullpen to make changes; OK sends them to the game."},
    {"Game", 409, "Compare Matchups",
     "The odds of each result for a batter against a pitcher; choose both from the lists."},
    {"Game", 328, "Recreate Play",
     "Enters a play by hand: choose its result, the batter and what each runner did,\n"
     "then press OK."},
    {"Game", 450, "Mound Visit", "A visit to the mound: the pitcher rests for a moment and the game goes on."},
    {"Game", 413, "Quick Inning", "The computer plays the rest of this inning for both sides."},
    {"Game", 414, "Quick Spectator", "The computer plays on while you watch, until you stop it."},
    {"Game", 236, "Quickplay", "The computer plays on until the next event you asked to stop at."},
    {"Game", 300, "Box Score",
     "The box score of the game. Save, print or blog it, then choose Same Teams\n"
     "for a new game of the same clubs, or End Game."},

    // Autoplay and the computer manager.
    {"Season", 314, "Autoplay",
     "The computer plays the schedule's games one after the other; the scores and\n"
     "trades show in the lists. Stop halts the run; Done closes the window."},
    {"Season", 656, "Depth Chart",
     "Who the computer manager plays at each position and who rests. Drag players\n"
     "into the chart; OK keeps it."},
    {"Season", 640, "Bullpen Logic",
     "How the computer manager uses its relievers: drag them into the roles, set\n"
     "when each comes in, and press OK."},
    {"Season", 339, "Batter Categories",
     "The categories the computer manager puts a batter in. Click the ones that\n"
     "fit him and press OK."},
    {"Season", 340, "Pitcher Categories and Removal",
     "The categories of a pitcher and when the computer manager takes him out.\n"
     "Click the ones that fit him, type the limits and press OK."},
};

// Builds the whole file in memory, in two passes over kTopics. The first writes the contents page,
// a heading for each group with its titles packed into rows below it; the second writes the topics
// themselves. Having it in one string lets install_help_file() write it with a single call and
// check the length.
std::string helptext() {
    // The contents page is a topic like the others: an '@' line with number and title, then its
    // lines. "[1]" leads the headings and "[0]" the ordinary rows, here and in the rows added
    // below.
    std::string text =
            "@32006 Help Topics\n"
            "[1]Getting Started\n"
            "[0]Click on a league to see its teams, on a team to see its players. Every\n"
            "[0]window answers the help key with its own topic; these are the topics:\n";
    // Each group's titles, as many to a line as fit.
    const char* group = nullptr;
    // The row of titles being filled. It is kept apart from text because its length decides where
    // the next title goes.
    std::string line;
    // Moves the pending row into text and empties it. An empty row writes nothing, so the call
    // made before the very first heading leaves no bare "[0]" line behind.
    auto flush = [&] {
        if (!line.empty()) text += "[0]" + line + "\n";
        line.clear();
    };
    for (const Topic& t : kTopics) {
        // The first topic has no group before it, hence the null test, which must come first
        // because a std::string cannot be made from null. The names are compared by content: two
        // equal literals need not share one address, so comparing the pointers could start a new
        // heading for every topic.
        if (!group || std::string(group) != t.group) {
            // The old group's last row has to go out before the new heading, or its titles would
            // appear under the wrong group. When the first Options topic arrives, "[0]The Main
            // Window" is written first and "[1]Options:" after it.
            flush();
            group = t.group;
            text += std::string("[1]") + group + ":\n";
        }
        const std::string item = t.title;
        // The 2 is for the ", " that would join them. In Options the first five titles come to 10,
        // 27, 46, 64 and 88 characters; "Sound Settings" would make 88 + 14 + 2 = 104, so it
        // starts a new row. The "[0]" in front and a closing comma are not counted, so a written
        // line can reach 94. A single title longer than 90 would go out whole, since an empty row
        // takes anything.
        if (!line.empty() && line.size() + item.size() + 2 > 90) {
            // The comma shows that the list goes on in the next row. The last row of a group goes
            // out through the other calls of flush() and so ends without one.
            line += ",";
            flush();
        }
        // Tested after the wrap above, which may just have emptied the row: the first title of a
        // row gets no separator in front of it.
        if (!line.empty()) line += ", ";
        line += item;
    }
    // No further heading follows the last group to push its row out. Without this call the Season
    // titles, 87 characters that all fit in one row, would be missing from the page.
    flush();
    // The second pass gives, for the first entry, "@331 The Main Window" followed by its lines.
    // The topic runs on until the next '@' line, so nothing has to mark its end.
    for (const Topic& t : kTopics) {
        text += '@';
        text += std::to_string(t.number);
        text += ' ';
        text += t.title;
        text += '\n';
        // The texts go in as they stand, without the "[0]" that leads the rows of the contents
        // page.
        text += t.text;
        text += '\n';
    }
    return text;
}

}  // namespace

namespace dvv {

// Returns true when a helpwick is in the folder at the end, whether it was there before or has
// just been written, so calling it again costs only one look at the folder. False means no folder
// was given or some step of the writing failed, and then no helpwick has been added and the
// temporary file is removed.
bool install_help_file(const s_dir* game) {
    // An empty path is refused here also because folder.back() below must not be called on an
    // empty string.
    if (!game || !game->path[0]) return false;
    const std::string folder = game->path;
    // A path may come with or without its closing slash: "games" and "games/" both lead to
    // "games/helpwick".
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + "helpwick";
    // Only the name is looked for, not what is in the file. An installation's own help is
    // therefore never replaced, and an empty or older helpwick counts as present too; it has to be
    // deleted before a new one is written.
    if (::access(path.c_str(), F_OK) == 0) return true;
    // Written beside, then renamed: a reader never sees half a file.
    std::string temp = path + ".XXXXXX";
    // mkstemp() writes the name it chose over the six X's, so temp must be a string that can be
    // changed, and it is that changed name the later steps use. The file lies in the same folder
    // as its target because rename() cannot move a file to another file system.
    int fd = ::mkstemp(temp.data());
    // No file has been made yet at this point, so there is nothing to remove.
    if (fd < 0) return false;
    const std::string text = helptext();
    // A write that stores only part of the text counts as a failure and is not continued. The size
    // is converted to the signed type write() returns, so that its -1 for an error compares as
    // unequal. fsync() comes before the rename so that the contents are on the disk before the
    // name points to them; it is skipped when the write has already failed.
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    // close() stands on the left of the && so that it runs even when the write failed; the other
    // way round the descriptor would stay open. Its own result counts as well, because an error in
    // storing the data may be reported only here.
    ok = ::close(fd) == 0 && ok;
    // Done only after everything before it succeeded, so the name helpwick never stands for a
    // partial text. If two copies of the program get here together, each has its own temporary
    // file and the later rename replaces the earlier one with the same kind of complete file.
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    // Covers a failed write, sync, close or rename alike, so that no helpwick file with a random
    // ending piles up in the game folder at each start. After a successful rename the temporary
    // name no longer exists and must not be touched.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace dvv
