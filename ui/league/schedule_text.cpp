// The schedule copy as text: the export of its games, one line each, and
// the import of such a file (or one the user wrote) into the copy.
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "host/functions.h"
#include "host/clubs.h"
#include "host/globals.h"
#include "host/text_forms.h"
#include "ui/league/schedule_copy.h"

// Puts default slots back on each day but leaves the day's transaction value as it was.
void ScheduleCopy::ClearGames() {
    for (ScheduleDay& d : days) d.slots.fill(ScheduleSlot{});
}

// d counts from 0. A slot missing either club is free, so the lowest such index is returned: with
// slots 0 and 1 filled the answer is 2. A full day and a day outside the schedule both give -1, so
// callers must test before indexing.
int ScheduleCopy::FreeSlot(int d) const {
    if (d < 0 || d >= sched::kDays) return -1;
    for (int g = 0; g < sched::kSlots; ++g) {
        const ScheduleSlot& s = days[size_t(d)].slots[size_t(g)];
        if (s.visitors == -1 || s.home == -1) return g;
    }
    return -1;
}

int clubbyabbreviation(const std::string& text) {
    // A slot the league does not use has no abbreviation: an empty code
    // would name it, and a game against no club would go into the copy.
    if (text.empty()) return -1;
    // Whole codes are compared without regard to case, blanks included. The lowest matching club
    // index wins if two clubs share a code.
    for (int t = 0; t < league::kMaxTeams; ++t)
        if (leagueinfo.team(t)->inUse() && strcasecmp(leagueclubabbrev(t).c_str(), text.c_str()) == 0) return t;
    return -1;
}

// Writes neither starters nor status, so a file read back by importschedule brings home only day,
// clubs and day/night. Returns false, after a message, when the file can't be created.
bool exportschedule(const ScheduleCopy& copy) {
    const std::string name = std::string(currentleague) + "SC.TXT";
    FILE* f = dfopen(&ExportDirectory, name.c_str(), "w");
    if (!f) {
        std::snprintf(msg, sizeof msg, "Error occured while creating %s export file!", name.c_str());
        errormessage(msg);
        return false;
    }
    for (int d = 0; d < sched::kDays; ++d)
        for (const ScheduleSlot& s : copy.days[size_t(d)].slots) {
            if (s.visitors == -1 || s.home == -1 || s.flag == -1 || s.status <= kStatusNew) continue;
            // Days are 0-based in the copy and 1-based in the text: index 0 is written as day 1,
            // and importschedule subtracts the 1 again.
            std::fprintf(f, "%d,%s,%s,%c\n", d + 1, leagueclubabbrev(s.visitors).c_str(),
                         leagueclubabbrev(s.home).c_str(), s.flag != 0 ? 'N' : 'D');
        }
    std::fclose(f);
    errormessage("Schedule successfully exported into EXPORT directory");
    return true;
}

namespace {

// The count includes the newline; fgets leaves the rest of a longer line for the next read.
constexpr size_t kLineChars = 78;
constexpr size_t kScheduleTextFieldChars = 49;

// The key of the pitcher of club t named first and last exactly, 255 for
// none (the club's roster read into side 0).
uint8_t findstarter(int t, const std::string& first, const std::string& last) {
    // Changes shared state: currentteam[0] and the side 0 roster stay on club t afterwards. A
    // caller that needs them must save or reload them.
    currentteam[0] = uint8_t(t);
    if (!readroster(0)) return 255;
    for (int i = 0; i < kPitchers; ++i) {
        const newplayer& p = newpitcher[0][i];
        char f[24] = {}, l[24] = {};
        p.firstName(f, sizeof f);
        p.lastName(l, sizeof l);
        // Both names must match exactly, case included. A pitcher whose code is 0 is passed over.
        if (p.code() != 0 && first == f && last == l) return p.code();
    }
    return 255;
}

// Splits at the first blank. "Al B. Cy" for a visitor gives first "Al", last "B. Cy"; with
// homeSplit the blank at 2 moves on to the one at 5, giving "Al B." and "Cy".
uint8_t startername(int t, const std::string& field, bool homeSplit) {
    size_t blank = field.find(' ');
    // A name without a blank has no last name: it is not found.
    if (blank == std::string::npos) return 255;
    // At home a first name followed by a two-letter initial stays whole.
    if (homeSplit && blank + 3 < field.size() && field[blank + 3] == ' ') blank += 3;
    return findstarter(t, field.substr(0, blank), field.substr(blank + 1));
}

}  // namespace

// Replaces the games in the copy, and clears them even when in is null. Reading stops at the first
// bad line, and the games taken before it stay. Lines naming a starter who isn't found are copied
// to pitchers, which may be null. Returns the number of lines accepted.
int importschedule(ScheduleCopy& copy, FILE* in, FILE* pitchers) {
    // ClearGames doesn't touch transaction values, so the first day's is reset here; the other
    // days keep theirs.
    copy.days[0].transaction = 0;
    copy.ClearGames();
    if (!in) return 0;
    int taken = 0;
    for (int number = 1;; ++number) {
        char buf[kLineChars + 1] = {};
        char* got = std::fgets(buf, sizeof buf, in);
        if (std::ferror(in)) {
            errormessage("Disk error occured reading importfile file!");
            break;
        }
        if (!got || std::feof(in)) break;
        const std::string line(buf);  // a NUL byte ends what is used
        // Serves the error message alone; parsing works on the line with its blanks.
        std::string shown;
        for (char c : line)
            if (c != ' ') shown += c;

        // The first three fields must each be followed by a comma; the last three may be missing
        // and stay empty. "5,ABC,XYZ,N" fills fields 0 to 3, and the sixth field takes whatever is
        // left, commas included.
        std::string rest = line, fields[6];
        const char* reason = nullptr;
        for (int i = 0; i < 6 && !reason; ++i) {
            size_t comma = i < 5 ? rest.find(',') : std::string::npos;
            if (i < 3 && comma == std::string::npos) {
                reason = "does not contain 3 commas";
                break;
            }
            fields[i] = rest.substr(0, comma);
            if (fields[i].size() > kScheduleTextFieldChars) {
                reason = "has invalid data entered";
                break;
            }
            rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
            rest = trimmedright(rest);
        }
        int day = 0, visitors = -1, home = -1, flag = -1;
        if (!reason) {
            // Text without leading digits becomes 0 and so fails the range test.
            day = std::atoi(fields[0].c_str());
            if (day < 1 || day > sched::kDays) reason = "day is bad";
        }
        if (!reason && (visitors = clubbyabbreviation(fields[1])) < 0) reason = "visiting team code is bad";
        if (!reason && (home = clubbyabbreviation(fields[2])) < 0) reason = "home team code is bad";
        if (!reason) {
            // The first character decides, so "Night" passes as N, while a leading blank is
            // refused.
            const char c = fields[3].empty() ? 0 : fields[3][0];
            flag = c == 'N' || c == 'n' ? 1 : c == 'D' || c == 'd' ? 0 : -1;
            if (flag < 0) reason = "day/night code is bad (must be D or N)";
        }
        if (reason) {
            std::snprintf(msg, sizeof msg, "Problem: Line %d %s.  Input data: %s", number, reason, shown.c_str());
            errormessage(msg);
            break;
        }
        // Counted before a slot is sought: a line for a full day adds to the result but places no
        // game.
        ++taken;
        const int g = copy.FreeSlot(day - 1);
        if (g < 0) continue;
        ScheduleSlot& s = copy.days[size_t(day - 1)].slots[size_t(g)];
        s = ScheduleSlot{};
        s.visitors = int8_t(visitors);
        s.home = int8_t(home);
        s.flag = int8_t(flag);
        s.status = kStatusAuto;
        // Keeps a line from going into the pitchers file twice when neither starter is found. The
        // game stays in the copy either way, with 255 as the starter.
        bool written = false;
        if (!fields[4].empty()) {
            s.visitorStarter = startername(visitors, fields[4], false);
            if (s.visitorStarter == 255) {
                if (pitchers) std::fputs(line.c_str(), pitchers);
                written = true;
            }
        }
        if (!fields[5].empty()) {
            std::string name = fields[5];
            // The newline may still be on the last field, and with it the last name would never
            // match the roster.
            if (!name.empty() && name.back() == '\n') name.pop_back();
            s.homeStarter = startername(home, name, true);
            if (s.homeStarter == 255 && !written && pitchers) std::fputs(line.c_str(), pitchers);
        }
    }
    return taken;
}
