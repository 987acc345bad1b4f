// A schedule text file is whatever the user chose: the import reads any
// bytes without crashing, and every game it leaves in the copy names a day
// of the schedule, two clubs the league has and a day or night flag.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/globals.h"
#include "host/hooks.h"
#include "ui/league/schedule_copy.h"

namespace {

void quiet(void*, const char*) {}

// Four clubs in slots 0, 1, 2 and 5; the slots between stay unused.
void makeleague() {
    static const struct {
        int slot;
        const char* abbrev;
    } clubs[] = {{0, "CDP"}, {1, "MRB"}, {2, "RDC"}, {5, "A B"}};
    std::memset(leagueinfo.b, 0, sizeof leagueinfo.b);
    for (const auto& c : clubs) {
        uint8_t* entry = leagueinfo.team(c.slot)->b;
        entry[team_entry::kDivision] = 1;
        std::memcpy(entry + team_entry::kAbbrev, c.abbrev, std::strlen(c.abbrev));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        static const HostMessageHooks hooks{nullptr, quiet, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        host_set_message_hooks(0, &hooks);
        makeleague();
        return true;
    }();
    (void)ready;
    FILE* in = fmemopen(const_cast<uint8_t*>(data), size ? size : 1, "r");
    if (!in) return 0;
    // An empty input is an empty file, not the one byte fmemopen needs.
    if (size == 0) std::fseek(in, 0, SEEK_END);
    static ScheduleCopy copy;
    const int taken = importschedule(copy, in, nullptr);
    std::fclose(in);
    if (taken < 0) std::abort();
    for (const ScheduleDay& day : copy.days)
        for (const ScheduleSlot& s : day.slots) {
            if (s.status == kStatusEmpty) continue;
            const bool clubs = s.visitors >= 0 && s.home >= 0 && s.visitors < league::kMaxTeams &&
                               s.home < league::kMaxTeams && leagueinfo.team(s.visitors)->inUse() &&
                               leagueinfo.team(s.home)->inUse();
            if (!clubs || (s.flag != 0 && s.flag != 1) || s.status != kStatusAuto) std::abort();
        }
    return 0;
}
