/*
 * Checks, asks for and applies the six-character key of a new league, such as "1995AB". A caller
 * passes the key through namefault first, then makes it current with setleague, writes it into the
 * record in memory with stampname, and asks existsfault whether its .LEG file is already there.
 */
#include "ui/league/new_league_name.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "host/shared_state.h"
#include "platform/xvt/xvt_api.h"

namespace newleague {

// The year is tested first: "95AB" reads as 95 and is refused for it, while "1995A" fails on the
// abbreviation.
const char* namefault(const std::string& key) {
    if (std::atoi(key.substr(0, 4).c_str()) < 1000) return "Year must be at least 1000!";
    if (key.size() < 6) return "League abbreviation must be 2 characters";
    return nullptr;
}

bool askname(const char* prompt, const std::string& start, const std::string& original, std::string* key) {
    for (;;) {
        // Each round offers the start text again, not the refused answer.
        char answer[8] = {};
        std::snprintf(answer, sizeof answer, "%s", start.c_str());
        if (!xvt_dm_post_string_prompt(prompt, answer, 7)) return false;
        answer[6] = '\0';
        if (!original.empty() && strcasecmp(answer, original.c_str()) == 0) {
            errormessage("League name must be different from original league name");
            continue;
        }
        if (const char* fault = namefault(answer)) {
            errormessage(fault);
            continue;
        }
        *key = answer;
        return true;
    }
}

void setleague(const std::string& key) {
    std::snprintf(currentleague, sizeof currentleague, "%s", key.c_str());
    host_take_league_operation();
}

void stampname(const std::string& key) {
    // Positions 4 and 5 are read unchecked, so the key must have passed namefault.
    const char abbrev[3] = {key[4], key[5], 0};
    std::memcpy(leagueinfo.b + leaguei::at::abbrev, abbrev, sizeof abbrev);
    le::put16(leagueinfo.b, leaguei::at::year, uint16_t(std::atoi(key.substr(0, 4).c_str())));
}

bool rosterfileexists(const std::string& name) {
    FILE* f = dfopen(&RosterDirectory, name.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::string existsfault(const std::string& key) {
    if (!rosterfileexists(key + ".LEG")) return {};
    char text[96];
    std::snprintf(text, sizeof text, "ERROR: League %s already exists!  Function cancelled.", key.c_str());
    return text;
}

}  // namespace newleague
