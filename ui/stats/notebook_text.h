// Texts of the notebook pages that are pure functions of their figures.
#pragma once

#include <cstdint>
#include <string>

// The dice-list text of twelve flags (rolls 2 to 12, then a closing flag
// that counts as clear): runs of rolls as "%d", "%d,%d" or "%d-%d" joined
// by ",", "-" when none is set.
std::string dicelist(const int32_t flags[12]);
// The capacity as the ballpark page writes it: "%ld" with one comma after
// the first two digits from 10000, after the first from 1000 to 9999.
std::string capacitytext(long capacity);
