// The league averages comparison ("Orvendell Report"): the replayed
// season's batting average, earned run average and per-at-bat rates beside
// the real season's from the league totals file, then the play engine's
// diagnostic counters and the league's rule settings.
#pragma once

// Writes the report through printit into the report box set; the caller
// opens and ends the report.
void orvendellreport();
