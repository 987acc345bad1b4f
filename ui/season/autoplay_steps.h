// The steps of the autoplay day loop that live beside the window: club
// names, the days off, the trade settings window's opener, the run's texts.
#pragma once

#include <string>

class PWR_CDocument;
struct TradeSettings;

inline constexpr const char* kTransactionFlagError = "Unable to updated transaction flag on schedule file!";

// The name the lists show for club slot t of the current league (its city).
std::string clubname(int t);
// The day off of every club that has played and has no game in
// legschedule (the league statistics read).
void givedaysoff();
// Runs the "Auto Tradevane" window on the document; the settings chosen
// (the caller owns them), or null when cancelled.
TradeSettings* opentradesettings(PWR_CDocument* document);
