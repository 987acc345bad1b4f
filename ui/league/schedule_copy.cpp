#include "ui/league/schedule_copy.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/clubs.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/xvt/xvt_api.h"

namespace {

std::string schedulename() { return std::string(currentleague) + ".sch"; }

// Walks the copy's games of club t in schedule order, calling visit with
// the starter byte of the club's side and the game's number k (0..249);
// games after the 250th have no byte. only: the slots the file keeps.
template <typename Visit>
void walkstarters(ScheduleCopy& copy, int t, bool keptOnly, Visit visit) {
    int k = 0;
    for (ScheduleDay& day : copy.days)
        for (ScheduleSlot& s : day.slots) {
            if (keptOnly && !s.Kept()) continue;
            uint8_t* starter = s.home == t ? &s.homeStarter : s.visitors == t ? &s.visitorStarter : nullptr;
            if (!starter) continue;
            if (k < tobrik_rec::kStarterCount) visit(*starter, k);
            ++k;
        }
}

uint8_t& starterbyte(int k) { return teamtobrik[0].b[tobrik_rec::kStarters + size_t(k)]; }

}  // namespace

bool readschedulefile(ScheduleCopy& copy, int* firstDay) {
    copy = ScheduleCopy{};
    if (firstDay) *firstDay = -1;
    FILE* f = dfopen(&RosterDirectory, schedulename().c_str(), "rb");
    if (!f) return true;
    int firstPlay = -1, firstHold = -1;
    for (int d = 0; d < sched::kDays; ++d) {
        SCH rec{};
        // A short record or one that fails the host's check is a read
        // error too: what it holds is not used.
        if (std::ferror(f) || std::feof(f) || !IO_SCH(f, &rec, IO_READ)) {
            std::fclose(f);
            xvt_dm_post_error("%s", "Error reading schedule file");
            return false;
        }
        ScheduleDay& day = copy.days[size_t(d)];
        day.transaction = rec.transaction();
        for (int g = 0; g < sched::kSlots; ++g) {
            ScheduleSlot& s = day.slots[size_t(g)];
            if (rec.empty(g)) continue;
            s.visitors = int8_t(rec.visitors(g));
            s.home = int8_t(rec.home(g));
            s.flag = int8_t(rec.flag(g));
            s.status = int16_t(rec.status(g));
            if ((s.status == kStatusAuto || s.status == kStatusManual) && firstPlay < 0) firstPlay = d;
            if (s.status == kStatusHold && firstHold < 0) firstHold = d;
        }
    }
    std::fclose(f);
    if (firstDay) *firstDay = firstPlay >= 0 ? firstPlay : firstHold;
    return true;
}

bool readschedulestarters(ScheduleCopy& copy) {
    for (int t = 0; t < league::kMaxTeams; ++t) {
        if (!leagueclubinuse(t)) continue;
        currentteam[0] = uint8_t(t);
        if (!readroster(0)) return false;
        walkstarters(copy, t, false, [](uint8_t& starter, int k) { starter = starterbyte(k); });
    }
    return true;
}

bool writeschedulefile(const ScheduleCopy& copy, int* lastGameDay) {
    if (lastGameDay) *lastGameDay = -1;
    std::vector<SCH> days(sched::kDays);
    for (int d = 0; d < sched::kDays; ++d) {
        const ScheduleDay& day = copy.days[size_t(d)];
        SCH& rec = days[size_t(d)];
        rec.clear();
        rec.set_transaction(0, day.transaction);
        for (int g = 0; g < sched::kSlots; ++g) {
            const ScheduleSlot& s = day.slots[size_t(g)];
            // A game of a club against itself is as unfinished as one
            // without its clubs: the file cannot hold it.
            if (!s.Kept() || s.visitors == s.home) continue;
            rec.setGame(g, s.visitors, s.home, s.flag, s.status);
            if (lastGameDay) *lastGameDay = d;
        }
    }
    // The host's writer is the file's one writer: it checks every day and
    // replaces the file whole, or leaves it as it was.
    return writeschedule(days.data(), int(days.size())) != 0;
}

void writeschedulestarters(const ScheduleCopy& source) {
    // The walk is over the games the file keeps, so that the k-th byte
    // names the k-th game read back.
    ScheduleCopy copy = source;
    for (int t = 0; t < league::kMaxTeams; ++t) {
        if (!leagueclubinuse(t)) continue;
        currentteam[0] = uint8_t(t);
        if (!readroster(0)) continue;
        walkstarters(copy, t, true, [](uint8_t& starter, int k) { starterbyte(k) = starter; });
        writeroster(0);
    }
}
