// The key of a league a command makes from another (duplicate, playoff,
// model league): four digits of year and a two-letter abbreviation, asked,
// checked, taken as the operation's own and refused when a league of that
// key is on disk already.
#pragma once

#include <string>

namespace newleague {

// Why the key is refused (the year below 1000, the abbreviation short), or
// nullptr when it passes.
const char* namefault(const std::string& key);

// Asks with `prompt`, `start` offered, until the answer passes namefault
// (and, when `original` is given, differs from it); false when cancelled.
bool askname(const char* prompt, const std::string& start, const std::string& original, std::string* key);

// A league made current by key is the league operation's own from now on:
// the other copy cannot take it, and it is current again whenever this copy
// acts after the other did.
void setleague(const std::string& key);

// The key's abbreviation and year into the league record in memory.
void stampname(const std::string& key);

// True when the roster folder holds a file of that name.
bool rosterfileexists(const std::string& name);

// The refusal when a league of that key is on disk already, or an empty
// text when there is none: nothing is written over it.
std::string existsfault(const std::string& key);

}  // namespace newleague
