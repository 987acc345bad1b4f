// The club statistics and the traded statistics file as the statistics
// windows reach them: opened, read or written record by record, closed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "host/functions.h"
#include "host/clubs.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/shared_state.h"

namespace {

// -1 closed; else the mode it was opened with (0 read, 2 write).
int g_teamstats_mode = -1;

// Where a club's statistics record lives. Today the club's totals are kept
// with its roster ("%s.T%d", RosterData::totals); the two functions below
// are the only ones that know it.
bool load_team_totals(int club, teamst& out) {
    std::string path = host::join(RosterDirectory, host::roster_file(currentleague, club).c_str());
    host::Bytes b;
    if (path.empty() || !host::read_file(path, host::kMaxLeagueFile, b)) return false;
    auto r = std::make_unique<host::RosterData>();
    if (!host::parse_roster(b.data(), b.size(), *r)) return false;
    out = r->totals;
    return true;
}

bool store_team_totals(int club, const teamst& totals) {
    std::string path = host::join(RosterDirectory, host::roster_file(currentleague, club).c_str());
    host::Bytes b;
    if (path.empty() || !host::read_file(path, host::kMaxLeagueFile, b)) return false;
    auto r = std::make_unique<host::RosterData>();
    if (!host::parse_roster(b.data(), b.size(), *r)) return false;
    r->totals = totals;
    host::Bytes out = host::roster_bytes(*r);
    return host::write_atomic(path, out.data(), out.size());
}

// The traded statistics file: read in place; changed (update, append) in a
// private copy beside it that replaces it when it is closed, so a kill at
// any point leaves the old file or the new one.
std::string g_traded_path;
std::string g_traded_temp;

bool copy_into(const std::string& from, int to_fd) {
    int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    char buf[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            break;
        }
        if (::write(to_fd, buf, size_t(n)) != n) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}

void drop_traded() {
    if (rstatsf) std::fclose(rstatsf);
    rstatsf = nullptr;
    if (!g_traded_temp.empty()) ::unlink(g_traded_temp.c_str());
    g_traded_temp.clear();
    g_traded_path.clear();
}

}  // namespace

extern "C" {

FILE* rstatsf = nullptr;
int16_t tradedplayers = 0;

int opencloseteamstats(int mode) {
    if (mode == 3) {
        g_teamstats_mode = -1;
        return 1;
    }
    if (mode != 0 && mode != 2) return 0;
    if (!host::is_league_key(currentleague)) return 0;
    if (mode == 2 && host_league_commands_blocked(host_acting_side())) return 0;
    g_teamstats_mode = mode;
    return 1;
}

int readwriteteamstats(int mode, int unused, int club) {
    (void)unused;
    if (g_teamstats_mode < 0 || !leagueclubinuse(club)) return 0;
    if (mode == 0) {
        teamst t;
        if (!load_team_totals(club, t)) return 0;
        teamstats[0] = t;
        return 1;
    }
    if (mode == 1 && g_teamstats_mode == 2) return store_team_totals(club, teamstats[0]) ? 1 : 0;
    return 0;
}

int openclosetradedstats(int mode) {
    if (mode == 4) {
        if (!rstatsf) return 0;
        if (g_traded_temp.empty()) {
            drop_traded();
            return 1;
        }
        bool ok = std::fflush(rstatsf) == 0 && !std::ferror(rstatsf) && ::fsync(fileno(rstatsf)) == 0;
        ok = std::fclose(rstatsf) == 0 && ok;
        rstatsf = nullptr;
        if (ok) {
            ok = host::before_change(g_traded_path) && std::rename(g_traded_temp.c_str(), g_traded_path.c_str()) == 0;
        }
        if (ok) g_traded_temp.clear();
        drop_traded();
        return ok ? 1 : 0;
    }
    if (mode < 0 || mode > 3) return 0;
    drop_traded();
    const std::string name = host::traded_file(currentleague);
    std::string path = host::join(StatsDirectory, name.c_str());
    if (path.empty()) return 0;
    if (mode == 0) {
        rstatsf = dfopen(&StatsDirectory, name.c_str(), "rb");
        return rstatsf ? 1 : 0;
    }
    if (host_league_commands_blocked(host_acting_side())) return 0;
    std::string folder = path.substr(0, path.find_last_of('/'));
    std::string temp = folder + "/.dvtmpXXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st;
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    // Creating starts empty; updating and appending start from the file.
    if (mode != 1 && (!exists || !S_ISREG(st.st_mode) || !copy_into(path, fd))) {
        ::close(fd);
        ::unlink(temp.c_str());
        return 0;
    }
    ::fchmod(fd, 0644);
    rstatsf = ::fdopen(fd, "r+b");
    if (!rstatsf) {
        ::close(fd);
        ::unlink(temp.c_str());
        return 0;
    }
    g_traded_path = path;
    g_traded_temp = temp;
    if (mode == 3) std::fseek(rstatsf, 0, SEEK_END);
    return 1;
}

}  // extern "C"
