// The league rebuild's last pass: the pitchers' won-lost and save records
// in the current league's line score file counted again from its first
// game on.
#pragma once

// Rewrites "%s.LSC" of currentleague in StatsDirectory: each record's
// winner, loser and saver get the wins, losses and saves their club's
// pitcher of that name had up to that game. The new file is written beside
// the old one and put in its place only when every record was read and
// written; anything else leaves the old file as it was. 1 done, 0 not.
int recountlinescores();
