// The host's league file readers take files anyone may have edited: the
// first byte picks the reader, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "host/functions.h"
#include "host/game_results.h"
#include "host/league_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t* p = data + 1;
    size_t n = size - 1;
    switch (data[0] % 10) {
        case 0: {
            auto info = std::make_unique<leaguei>();
            auto more = std::make_unique<leaguem>();
            host::parse_league(p, n, *info, *more);
            break;
        }
        case 1: {
            auto r = std::make_unique<host::RosterData>();
            host::parse_roster(p, n, *r);
            break;
        }
        case 2: {
            std::vector<SCH> days;
            host::parse_schedule(p, n, days);
            break;
        }
        case 3: {
            opt o;
            host::parse_options(p, n, o);
            break;
        }
        case 4: {
            auto s = std::make_unique<statblock>();
            host::parse_stats(p, n, *s);
            break;
        }
        case 5: {
            std::vector<newplayer> cards;
            host::parse_freeagents(p, n, cards);
            break;
        }
        case 6: {
            std::vector<bpark> parks;
            host::parse_parks(p, n, parks);
            break;
        }
        case 7: {
            std::vector<scorebd> records;
            host::parse_highlights(p, n, records);
            break;
        }
        case 8:
            host::parse_saved(p, n);
            break;
        default: {
            // A game result file (from another user), with its game log
            // section, and the check of what it claims one game did.
            {
                host::GameResult r;
                std::string why;
                if (host::parse_result(p, n, r)) host::onegame(r, &why);
            }
            // The record serialisers over a stream of the bytes.
            FILE* f = fmemopen(const_cast<uint8_t*>(p), n ? n : 1, "rb");
            if (!f) break;
            scorebd s;
            while (IO_scoreboard(f, &s, 0)) {
            }
            std::rewind(f);
            newplayer c;
            while (IO_newplayer(f, &c, 0)) formatcardgrid(&c, c.b[0] & 1, c.b[1] % 3, c.b[2] % 11);
            std::rewind(f);
            int16_t count;
            IO_SI(f, &count, 0);
            std::fclose(f);
        }
    }
    return 0;
}
