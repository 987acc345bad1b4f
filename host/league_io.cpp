// Our league file formats: a 4-byte tag, then the records as their bytes.
#include "host/league_io.h"

#include <cstring>
#include <memory>
#include <set>

#include "host/globals.h"
#include "host/internal.h"
#include "host/validate.h"

namespace host {

// Converts league files between their stored bytes and the program's records. Each parser walks
// the input or checks its length, fills temporaries, validates them and only then assigns to the
// caller's output, so a false return leaves that output as it was. The writers append the same
// fields in the same order through Writer, so a change to one side needs the matching change to
// the other. The saved game follows the same pattern, but its source and target are the global
// variables listed by saved_parts, and that list's order is its file layout.
void append_bytes(Bytes& out, const void* p, size_t n) {
    // Grown first, then copied: gcc 12 takes a range inserted at a
    // vector's end for an access past its old end (-Warray-bounds).
    const size_t at = out.size();
    out.resize(at + n);
    if (n) std::memcpy(out.data() + at, p, n);
}

namespace {

// A cursor over bytes it does not own, so the buffer must outlive it. A failed take moves nothing
// and writes nothing.
struct Reader {
    const uint8_t* p;
    size_t n;
    size_t at = 0;
    bool take(void* out, size_t k) {
        // Compares with the bytes left rather than testing at + k, which could wrap for a huge k.
        // The subtraction holds because at does not pass n while take alone advances it.
        if (k > n - at) return false;
        std::memcpy(out, p + at, k);
        at += k;
        return true;
    }
    bool u32(uint32_t& v) {
        uint8_t b[4];
        if (!take(b, 4)) return false;
        v = le::u32(b, 0);
        return true;
    }
    bool u16(uint16_t& v) {
        uint8_t b[2];
        if (!take(b, 2)) return false;
        v = le::u16(b, 0);
        return true;
    }
    // Parsers of fixed layouts end with this, so a file with extra bytes after its last record is
    // refused as well as a short one.
    bool done() const { return at == n; }
};

struct Writer {
    Bytes out;
    void put(const void* d, size_t k) { append_bytes(out, d, k); }
    void u32(uint32_t v) {
        uint8_t b[4];
        le::put32(b, 0, v);
        put(b, 4);
    }
    void u16(unsigned v) {
        uint8_t b[2];
        le::put16(b, 0, v);
        put(b, 2);
    }
};

// The tag is consumed, leaving the cursor on the first byte after it. The short circuit keeps m
// from being compared when fewer than four bytes were there.
bool tagged(Reader& r, uint32_t magic) {
    uint32_t m;
    return r.u32(m) && m == magic;
}

}  // namespace

bool parse_league(const uint8_t* p, size_t n, leaguei& info, leaguem& more) {
    Reader r{p, n};
    leaguei li;
    leaguem lm;
    // Accepts exactly 4 + 4209 + 2201 = 6414 bytes. league_ok then looks at the league record
    // only; the extension is taken as it is.
    if (!tagged(r, kLeagueMagic) || !r.take(li.b, li.kSize) || !r.take(lm.b, lm.kSize) || !r.done()) return false;
    if (!league_ok(li)) return false;
    info = li;
    more = lm;
    return true;
}

Bytes league_bytes(const leaguei& info, const leaguem& more) {
    Writer w;
    w.u32(kLeagueMagic);
    w.put(info.b, info.kSize);
    w.put(more.b, more.kSize);
    return w.out;
}

bool parse_roster(const uint8_t* p, size_t n, RosterData& out) {
    Reader r{p, n};
    auto d = std::make_unique<RosterData>();
    uint8_t counts[4];
    // Four count bytes follow the tag, but only the first two carry counts; roster_bytes writes
    // the other two as 0.
    if (!tagged(r, kRosterMagic) || !r.take(counts, 4)) return false;
    d->batters = counts[0];
    d->pitchers = counts[1];
    // The limits are the lengths of bat and pit, which the card loops below rely on.
    if (d->batters > 35 || d->pitchers > 25) return false;
    // All 35 batter and 25 pitcher slots are stored whatever the counts say, so the file size does
    // not depend on the size of the roster.
    for (auto& c : d->bat)
        if (!r.take(c.b, c.kSize)) return false;
    for (auto& c : d->pit)
        if (!r.take(c.b, c.kSize)) return false;
    if (!r.take(d->ctrl.b, d->ctrl.kSize) || !r.take(d->tobrik.b, d->tobrik.kSize) ||
        !r.take(d->totals.b, d->totals.kSize) || !r.take(d->minors, sizeof d->minors) || !r.done())
        return false;
    // One set serves both loops, so a card code may occur only once among batters and pitchers
    // together.
    std::set<int> codes;
    for (int i = 0; i < 35; ++i) {
        const newplayer& c = d->bat[i];
        if (!card_ok(c)) return false;
        // Used slots come first, without gaps. With batters at 20, slots 0 to 19 must each hold a
        // batter or an 'X' card, and slots 20 to 34 must have kind 0. The unused slots have to
        // pass card_ok too.
        if (i < d->batters ? !(c.isBatter() || c.kind() == 'X') : c.kind() != 0) return false;
        if (i < d->batters && !codes.insert(c.code()).second) return false;
    }
    for (int i = 0; i < 25; ++i) {
        const newplayer& c = d->pit[i];
        if (!card_ok(c)) return false;
        if (i < d->pitchers ? !(c.isPitcher() || c.kind() == 'X') : c.kind() != 0) return false;
        if (i < d->pitchers && !codes.insert(c.code()).second) return false;
    }
    out = *d;
    return true;
}

Bytes roster_bytes(const RosterData& d) {
    Writer w;
    w.u32(kRosterMagic);
    // Each count is cut to one byte; parse_roster reads back at most 35 and 25.
    uint8_t counts[4] = {static_cast<uint8_t>(d.batters), static_cast<uint8_t>(d.pitchers), 0, 0};
    w.put(counts, 4);
    for (auto& c : d.bat) w.put(c.b, c.kSize);
    for (auto& c : d.pit) w.put(c.b, c.kSize);
    w.put(d.ctrl.b, d.ctrl.kSize);
    w.put(d.tobrik.b, d.tobrik.kSize);
    w.put(d.totals.b, d.totals.kSize);
    w.put(d.minors, sizeof d.minors);
    return w.out;
}

// The schedule file is its 250 day records and nothing else: readers seek
// to day d at d times the record's size.
bool parse_schedule(const uint8_t* p, size_t n, std::vector<SCH>& days) {
    Reader r{p, n};
    // There is no tag to recognise the file by, so its exact length is the first test: 250 days of
    // 151 bytes, 37750 in all.
    if (n != size_t(sched::kDays) * SCH::kSize) return false;
    std::vector<SCH> tmp(sched::kDays);
    for (auto& d : tmp) {
        if (!r.take(d.b, d.kSize) || !schedule_day_ok(d)) return false;
    }
    days.swap(tmp);
    return true;
}

Bytes schedule_bytes(const std::vector<SCH>& days) {
    Writer w;
    // Writes as many days as it is given, while parse_schedule takes back only a full set of
    // kDays.
    for (auto& d : days) w.put(d.b, d.kSize);
    return w.out;
}

namespace {

// A tag, then one record that passes its check (null: any bytes).
template <typename R>
bool parse_single(const uint8_t* p, size_t n, uint32_t magic, bool (*check)(const R&), R& out) {
    Reader r{p, n};
    auto tmp = std::make_unique<R>();
    // The check stands last because it may look at the whole record, which is filled only once
    // take has succeeded.
    if (!tagged(r, magic) || !r.take(tmp->b, tmp->kSize) || !r.done() || (check && !check(*tmp))) return false;
    out = *tmp;
    return true;
}

template <typename R>
Bytes single_bytes(uint32_t magic, const R& rec) {
    Writer w;
    w.u32(magic);
    w.put(rec.b, rec.kSize);
    return w.out;
}

}  // namespace

// The template argument must be spelled out, since a bare nullptr gives deduction no function type
// to find R in.
bool parse_options(const uint8_t* p, size_t n, opt& o) { return parse_single<opt>(p, n, kOptionsMagic, nullptr, o); }

Bytes options_bytes(const opt& o) { return single_bytes(kOptionsMagic, o); }

bool parse_stats(const uint8_t* p, size_t n, statblock& s) { return parse_single(p, n, kStatsMagic, statblock_ok, s); }

Bytes stats_bytes(const statblock& s) { return single_bytes(kStatsMagic, s); }

namespace {

// A count, then that many records each of which passes its check.
template <typename R>
bool parse_counted(Reader& r, size_t n, size_t limit, bool (*check)(const R&), std::vector<R>& out) {
    uint16_t count;
    // A count above the limit is refused before any memory is allocated for it.
    if (!r.u16(count) || count > limit) return false;
    // n must be the length the Reader was made with. The bytes left must match the count exactly:
    // a parks file of 3 records has 4 + 2 + 3 * 64 = 198 bytes, so with at on 6 the remaining 192
    // agree.
    if (n - r.at != size_t(count) * R::kSize) return false;
    std::vector<R> tmp(count);
    for (auto& rec : tmp)
        if (!r.take(rec.b, rec.kSize) || !check(rec)) return false;
    out.swap(tmp);
    return true;
}

template <typename R>
void put_counted(Writer& w, const std::vector<R>& recs) {
    // The count is stored in 16 bits, and the readers' own limits are lower: 0x7fff cards and 1000
    // parks.
    w.u16(static_cast<unsigned>(recs.size()));
    for (auto& rec : recs) w.put(rec.b, rec.kSize);
}

// Stricter than a roster slot, where kind 0 marks an unused place; here each counted record must
// be a real card.
bool free_agent_ok(const newplayer& c) { return card_ok(c) && c.kind() != 0; }

}  // namespace

bool parse_freeagents(const uint8_t* p, size_t n, std::vector<newplayer>& cards) {
    Reader r{p, n};
    // This format has no tag: the count is its first two bytes.
    return parse_counted(r, n, 0x7fff, free_agent_ok, cards);
}

Bytes freeagent_bytes(const std::vector<newplayer>& cards) {
    Writer w;
    put_counted(w, cards);
    return w.out;
}

bool parse_parks(const uint8_t* p, size_t n, std::vector<bpark>& parks) {
    Reader r{p, n};
    return tagged(r, kParksMagic) && parse_counted(r, n, 1000, park_ok, parks);
}

Bytes parks_bytes(const std::vector<bpark>& parks) {
    Writer w;
    w.u32(kParksMagic);
    put_counted(w, parks);
    return w.out;
}

bool parse_highlights(const uint8_t* p, size_t n, std::vector<scorebd>& records) {
    // The record count comes from the length alone, so 160 bytes are two records and 170 are
    // refused. An empty file is valid and gives no records.
    if (n % scorebd::kSize != 0) return false;
    std::vector<scorebd> tmp(n / scorebd::kSize);
    for (size_t i = 0; i < tmp.size(); ++i) {
        std::memcpy(tmp[i].b, p + i * scorebd::kSize, scorebd::kSize);
        if (!scoreboard_ok(tmp[i])) return false;
    }
    records.swap(tmp);
    return true;
}

// ---- saved game

namespace {

// The address and size of one global, copied as raw bytes in both directions, so whatever is
// listed must be trivially copyable.
struct SavedPart {
    void* data;
    size_t size;
};

// sizeof must see the variable's own type: an array is saved whole, but a pointer would save just
// the address.
#define DV_PART(x) SavedPart{static_cast<void*>(&(x)), sizeof(x)}

const std::vector<SavedPart>& saved_parts() {
    // The order is the file layout, and parse_saved finds currentleague, currentteam, newbatter
    // and newpitcher by their positions 0, 1, 6 and 7. Adding, removing or resizing an entry
    // normally changes the total, so older files are refused; merely swapping entries keeps the
    // total and would go unnoticed by that test.
    static const std::vector<SavedPart> parts = {
        DV_PART(currentleague), DV_PART(currentteam), DV_PART(currentballpark), DV_PART(currentday),
        DV_PART(currentgame), DV_PART(lgamenumber), DV_PART(newbatter), DV_PART(newpitcher),
        DV_PART(batstatus), DV_PART(pitchstatus), DV_PART(startbatstatus), DV_PART(startpitchstatus),
        DV_PART(totbat), DV_PART(totpitch), DV_PART(battlers), DV_PART(teamname), DV_PART(teamctrl),
        DV_PART(teamstats), DV_PART(ballpark), DV_PART(weather), DV_PART(offense), DV_PART(defense),
        DV_PART(inning), DV_PART(half), DV_PART(outs), DV_PART(totrun), DV_PART(tothit),
        DV_PART(toterror), DV_PART(runinning), DV_PART(bases), DV_PART(batterup), DV_PART(gamelineup),
        DV_PART(currentpositions), DV_PART(currentpitcher), DV_PART(matchup), DV_PART(endure),
        DV_PART(pitches), DV_PART(fielder), DV_PART(dhswitch), DV_PART(dhslot), DV_PART(dhmustbat),
        DV_PART(pitchermustpitch), DV_PART(endofgame), DV_PART(playstack), DV_PART(pspointer),
        DV_PART(manualentries), DV_PART(deletedplays), DV_PART(savedgames), DV_PART(infieldpos),
        DV_PART(outfieldpos), DV_PART(playerstats), DV_PART(statcardno), DV_PART(moundvisited),
        DV_PART(option), DV_PART(presetleague), DV_PART(presetlineup), DV_PART(rotation)};
    return parts;
}
#undef DV_PART

size_t saved_size() {
    // Starts with the header: 4 bytes of tag and 4 of total. The stored total includes them.
    size_t n = 8;
    for (auto& p : saved_parts()) n += p.size;
    return n;
}

}  // namespace

bool parse_saved(const uint8_t* p, size_t n) {
    Reader r{p, n};
    uint32_t total;
    if (!tagged(r, kSavedMagic) || !r.u32(total) || total != saved_size() || n != total) return false;
    // Check the parts whose values index tables before taking any.
    Bytes copy(p, p + n);
    Reader c{copy.data(), copy.size(), 8};
    for (auto& part : saved_parts()) c.at += part.size;
    if (!c.done()) return false;
    size_t at = 8;
    // Pairs each global with its offset in the copy, for the checks and for the final copying.
    std::vector<std::pair<SavedPart, size_t>> where;
    for (auto& part : saved_parts()) {
        where.push_back({part, at});
        at += part.size;
    }
    // Validate: league key, team slots, counts, cards, pointers.
    char key[kLeagueNameSize];
    std::memcpy(key, copy.data() + where[0].second, sizeof key);
    // The file need not contain a terminator, so one is forced before the key is read as a string.
    // An empty key is accepted.
    key[sizeof key - 1] = 0;
    if (key[0] && !is_league_key(key)) return false;
    const uint8_t* teams = copy.data() + where[1].second;
    if (teams[0] >= league::kMaxTeams || teams[1] >= league::kMaxTeams) return false;
    auto cards = reinterpret_cast<const newplayer*>(copy.data() + where[6].second);
    for (int i = 0; i < 2 * 35; ++i)
        if (!card_ok(cards[i])) return false;
    cards = reinterpret_cast<const newplayer*>(copy.data() + where[7].second);
    for (int i = 0; i < 2 * 25; ++i)
        if (!card_ok(cards[i])) return false;
    for (auto& [part, off] : where) {
        // These parts are recognised by address, so their place in the list does not matter here.
        if (part.data == &pspointer) {
            int16_t v = le::i16(copy.data(), off);
            if (v < 0 || static_cast<size_t>(v) >= kPlayStackSize) return false;
        }
        if (part.data == &offense || part.data == &defense) {
            int16_t v = le::i16(copy.data(), off);
            if (v < 0 || v > 1) return false;
        }
        if (part.data == &batterup) {
            if (copy[off] > 8 || copy[off + 1] > 8) return false;
        }
        if (part.data == &playerstats) {
            auto blocks = reinterpret_cast<const statblock*>(copy.data() + off);
            if (!statblock_ok(blocks[0]) || !statblock_ok(blocks[1])) return false;
        }
    }
    // The first write to the globals. Everything above can still return false and leave the
    // running game untouched.
    for (auto& [part, off] : where) std::memcpy(part.data, copy.data() + off, part.size);
    // The terminator set earlier went into the local key only, so the global, just filled from the
    // file, needs its own.
    currentleague[sizeof currentleague - 1] = 0;
    return true;
}

Bytes saved_bytes() {
    Writer w;
    w.u32(kSavedMagic);
    w.u32(static_cast<uint32_t>(saved_size()));
    for (auto& part : saved_parts()) w.put(part.data, part.size);
    return w.out;
}

}  // namespace host
