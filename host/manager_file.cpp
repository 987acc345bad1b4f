// The computer manager file: written atomically from side 0, read into side
// 1 within the scratch side's bounds.
#include "host/manager_file.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/internal.h"

namespace {

bool mgrname(const char* name) {
    if (!name || !host::is_base_name(name)) return false;
    const size_t n = std::strlen(name);
    return n > 4 && strcasecmp(name + n - 4, ".mgr") == 0;
}

}  // namespace

extern "C" {

int IO_UC(FILE* f, uint8_t* value, int mode) {
    if (mode == IO_SIZE) return 1;
    if (!f || !value) return 0;
    if (mode == IO_READ || mode == IO_READ2) {
        const int c = std::fgetc(f);
        if (c == EOF) return 0;
        *value = uint8_t(c);
        return 1;
    }
    if (mode == IO_WRITE || mode == IO_WRITE2) return std::fputc(*value, f) == EOF ? 0 : 1;
    return 0;
}

int writemanagerfile(s_dir* dir, const char* name) {
    if (!dir || !mgrname(name)) return 0;
    const std::string path = host::join(*dir, name);
    if (path.empty()) return 0;
    // An earlier export is replaced; a folder, link or device of that
    // name is left alone.
    struct stat st{};
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return 0;
    uint8_t team = currentteam[0];
    return host::write_atomic(path, [&](FILE* f) {
        if (!IO_leaguei(f, &leagueinfo, IO_WRITE2) || !IO_UC(f, &team, IO_WRITE2) ||
            !IO_teamctrl(f, &teamctrl[0], IO_WRITE2) || !IO_supertobrik(f, &teamtobrik[0], IO_WRITE))
            return false;
        for (newplayer& p : newbatter[0])
            if (p.kind() == 'B' && !IO_newbat(f, &p, IO_WRITE2)) return false;
        for (newplayer& p : newpitcher[0])
            if (p.kind() == 'P' && !IO_newpit(f, &p, IO_WRITE2)) return false;
        return true;
    }) ? 1 : 0;
}

int readmanagerfile(s_dir* dir, const char* name, leaguei* league, uint8_t* team, int* batters, int* pitchers) {
    if (!dir || !name || !league || !team || !batters || !pitchers) return 0;
    FILE* f = dfopen(dir, name, "drb");
    if (!f) return -1;
    std::memset(newbatter[1], 0, sizeof newbatter[1]);
    std::memset(newpitcher[1], 0, sizeof newpitcher[1]);
    *batters = *pitchers = 0;
    int ok = IO_leaguei(f, league, IO_READ2) && IO_UC(f, team, IO_READ2) &&
             IO_teamctrl(f, &teamctrl[1], IO_READ2) && IO_supertobrik(f, &teamtobrik[1], IO_READ);
    while (ok) {
        // End of file between cards ends the reading; a card cut short is
        // an error.
        const int c = std::fgetc(f);
        if (c == EOF) {
            ok = !std::ferror(f);
            break;
        }
        std::ungetc(c, f);
        if (!IO_newplayer(f, &rosterrec, IO_READ2) || rosterrec.code() == 0) {
            ok = 0;
            break;
        }
        const uint8_t kind = rosterrec.kind();
        if (kind != 'B' && kind != 'P') continue;
        int& count = kind == 'B' ? *batters : *pitchers;
        newplayer* slots = kind == 'B' ? newbatter[1] : newpitcher[1];
        const int room = kind == 'B' ? kBatters : kPitchers;
        // No more cards of a kind than the side holds, and no key twice.
        bool twice = false;
        for (int i = 0; i < *batters; ++i) twice = twice || newbatter[1][i].code() == rosterrec.code();
        for (int i = 0; i < *pitchers; ++i) twice = twice || newpitcher[1][i].code() == rosterrec.code();
        if (count >= room || twice) {
            ok = 0;
            break;
        }
        slots[count++] = rosterrec;
    }
    std::fclose(f);
    return ok ? 1 : 0;
}

}  // extern "C"
