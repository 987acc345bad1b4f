// The CAREER tabs of the player and club notebooks: a player's or club's
// seasons from the league's encyclopedia with the current season after
// them, charted year by year on the left page and listed with a career
// line on the right. A tab is added only when the league has an
// encyclopedia that holds the player's or club's season list.
#pragma once

class UPlayerNotebook;
class UTeamNotebook;
class UNotebookWindow;
class PWR_CFont;

// The player's CAREER tab (with a statistics record only).
void buildplayercareerpages(UPlayerNotebook& book, const PWR_CFont& fixed);
// The club's CAREER tab (once the league has statistics and the club a game).
void buildteamcareerpages(UTeamNotebook& book);
// The career list is a native list: it shows only while its tab is the
// current one, at its place on the page; called after each turn of the tabs.
void placecareerlist(UNotebookWindow& book);
