#include "host/card_store.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/roster_edit.h"
#include "host/shared_state.h"
#include "host/text_forms.h"
#include "host/validate.h"

namespace {

// ------------------------------------------------------------ grid text

// The text of every result code, as formatcardgrid shows it.
const std::vector<std::string>& resulttexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t(256);
        for (int code = 0; code < 256; ++code) t[size_t(code)] = resultcodetext(code);
        return t;
    }();
    return texts;
}

// Reads a result at p: the longest text any code shows. Several codes
// show the same text (a fielder without a label); the one the cell had
// is kept when its text is the one read, else the lowest code.
bool readresult(const char*& p, int old, uint8_t& code) {
    const auto& texts = resulttexts();
    size_t best = 0;
    int found = -1;
    for (int c = 0; c < 256; ++c) {
        const std::string& t = texts[size_t(c)];
        if (t.empty() || t.size() < best || std::strncmp(p, t.c_str(), t.size()) != 0) continue;
        if (t.size() > best || (old >= 0 && c == old && texts[size_t(old)].size() == t.size())) {
            if (t.size() > best || c == old) found = c;
            best = t.size();
        }
    }
    if (found < 0) return false;
    // A code shown as "?n" has its number's digits alone: "?26" is read
    // whole, never as "?2" followed by a split number.
    code = uint8_t(found);
    p += best;
    return true;
}

bool readnumber(const char*& p, int most, int& out) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    long v = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        v = v * 10 + (*p++ - '0');
        if (v > most) return false;
    }
    out = int(v);
    return true;
}

// The flag bits a marker stands for; the cell's own bits when its text
// shows that marker already (a cell may hold more than the one shown).
unsigned markerbits(char marker, unsigned old, bool wasTriangle) {
    const char shown = wasTriangle ? '^' : (old & 0x80) ? '$' : (old & 0x40) ? '>' : (old & 0x20) ? '#' : 0;
    if (marker == shown) return old & 0xe0;
    switch (marker) {
        case '$': return 0x80;
        case '>': return 0x40;
        case '#': return 0x20;
        default: return 0;
    }
}

}  // namespace

extern "C" int parsecardgrid(newplayer* card, int side, int column, int row, const char* text) {
    if (!card || !text || side < 0 || side > 1 || column < 0 || column > 2 || row < 0 || row > 10) return 0;
    if (strnlen(text, 64) >= 64) return 0;
    newplayer c = *card;
    const int cell = newplayer::cell(column, row);
    // Blanks around the text are the field's, not the cell's.
    std::string trimmed = text;
    trimmed = trimmedright(trimmed);
    size_t lead = trimmed.find_first_not_of(' ');
    trimmed = lead == std::string::npos ? std::string() : trimmed.substr(lead);
    const char* p = trimmed.c_str();

    const uint8_t oldFlags = c.flags(side, cell);
    const bool wasTriangle = c.b[card::kTriangle + side] == cell;
    char marker = 0;
    if (*p && std::strchr("^$>#", *p)) marker = *p++;
    uint8_t result = 0;
    if (!readresult(p, c.result(side, cell), result)) return 0;
    bool bullet = false;
    if (*p == '@') {
        if (!c.isPitcher()) return 0;
        bullet = true, ++p;
    }
    // The side's split cells in order, with their second results, before
    // the change.
    struct Split {
        int cell;
        uint8_t second;
    };
    std::vector<Split> splits;
    int k = 0;
    for (int o = 0; o < card::kCells; ++o)
        if (c.splitNumber(side, o)) {
            splits.push_back({o, k <= 10 ? c.splitSecond(side, k) : uint8_t(0)});
            ++k;
        }
    int splitNumber = 0;
    uint8_t splitSecond = 0;
    for (const Split& s : splits)
        if (s.cell == cell) splitSecond = s.second;
    if (std::isdigit(static_cast<unsigned char>(*p))) {
        if (!readnumber(p, 31, splitNumber) || splitNumber == 0) return 0;
        if (*p == '/' && !(marker == '^' && (p[1] == 'S' && !std::strchr("i*=", p[2] ? p[2] : 'x')))) {
            // A split's second result; a triangle's "/S" is not one.
            const char* q = p + 1;
            uint8_t second = 0;
            if (readresult(q, splitSecond, second)) p = q, splitSecond = second;
        }
    }
    bool injury = false;
    if (std::strncmp(p, "&Inj", 4) == 0) injury = true, p += 4;
    else if (std::strncmp(p, "&Ij", 3) == 0) injury = true, p += 3;
    uint8_t triangleSecond = 0;
    int triangleNumber = 0;
    if (marker == '^') {
        if (*p != '/') return 0;
        ++p;
        const char* q = p;
        if (readresult(q, c.b[card::kTriangleSecond + side], triangleSecond) && q - p > 1) p = q;
        else if (*p == 'S') triangleSecond = 'x', ++p;
        else if (readresult(q = p, c.b[card::kTriangleSecond + side], triangleSecond)) p = q;
        else return 0;
        if (*p && !readnumber(p, 255, triangleNumber)) return 0;
    }
    if (*p) return 0;

    // The cell's bytes.
    c.b[card::kResults + 2 * cell + side] = result;
    c.setFlags(side, cell, markerbits(marker, oldFlags, wasTriangle) | unsigned(splitNumber));
    // The split seconds follow the split cells in order: a cell that
    // becomes or stops being a split moves the later cells' seconds along.
    std::vector<Split> after;
    for (const Split& s : splits)
        if (s.cell != cell) after.push_back(s);
    if (splitNumber) {
        auto at = after.begin();
        while (at != after.end() && at->cell < cell) ++at;
        after.insert(at, Split{cell, splitSecond});
    }
    if (after.size() > 11) return 0;
    for (size_t i = 0; i < 11; ++i)
        c.b[card::kSplitSeconds + 2 * i + size_t(side)] = i < after.size() ? after[i].second
                                                          : i < splits.size() ? uint8_t(0)
                                                                              : c.splitSecond(side, int(i));
    if (c.isPitcher()) {
        const size_t list = side == 0 ? card::kBulletsLeft : card::kBulletsRight;
        bool listed = false;
        for (size_t i = 0; i < 8; ++i) {
            if (c.b[list + i] != cell) continue;
            if (bullet && !listed) listed = true;
            else c.b[list + i] = card::kNone;
        }
        if (bullet && !listed) {
            size_t i = 0;
            while (i < 8 && c.b[list + i] != card::kNone) ++i;
            if (i == 8) return 0;
            c.b[list + i] = uint8_t(cell);
        }
    }
    if (injury) c.b[card::kInjury + side] = uint8_t(cell);
    else if (c.b[card::kInjury + side] == cell) c.b[card::kInjury + side] = card::kNone;
    if (marker == '^') {
        c.b[card::kTriangle + side] = uint8_t(cell);
        c.b[card::kTriangleSecond + side] = triangleSecond;
        c.b[card::kTriangleNumber + side] = uint8_t(triangleNumber);
    } else if (wasTriangle) {
        c.b[card::kTriangle + side] = card::kNone;
    }
    *card = c;
    return 1;
}

// ------------------------------------------------------------ storing

namespace {

bool samekind(const newplayer& a, const newplayer& b) { return a.isBatter() == b.isBatter(); }

// A key no other player of the club has (the key names him in lineups
// and statistics); 0 when all are taken.
unsigned freekey(const host::RosterData& r) {
    std::set<unsigned> used;
    for (int i = 0; i < r.batters; ++i) used.insert(r.bat[i].code());
    for (int i = 0; i < r.pitchers; ++i) used.insert(r.pit[i].code());
    for (unsigned k = 1; k < 256; ++k)
        if (!used.count(k)) return k;
    return 0;
}

int storeclub(const newplayer& card, int slot, int reference) {
    if (slot >= league::kMaxTeams) return 0;
    const std::string path = host::join(RosterDirectory, host::roster_file(currentleague, slot).c_str());
    host::Bytes b;
    auto r = std::make_unique<host::RosterData>();
    if (path.empty() || !host::read_file(path, host::kMaxLeagueFile, b) || !host::parse_roster(b.data(), b.size(), *r)) {
        host::fail("Unable to read roster %d of league %s", slot, currentleague);
        return 0;
    }
    const bool bat = card.isBatter();
    newplayer* cards = bat ? r->bat : r->pit;
    int& count = bat ? r->batters : r->pitchers;
    if (reference >= 0) {
        const int index = reference >> 8;
        const bool refBat = (reference & 0xff) == 'B';
        if (refBat != bat || index >= count || !samekind(cards[index], card) || cards[index].code() != card.code()) {
            host::fail("No such player on the roster");
            return 0;
        }
        cards[index] = card;
    } else {
        if (count >= (bat ? kBatters : kPitchers)) {
            host::fail("There is no room for another %s on that roster", bat ? "batter" : "pitcher");
            return 0;
        }
        const unsigned key = freekey(*r);
        if (!key) {
            host::fail("There is no room for another player on that roster");
            return 0;
        }
        cards[count] = card;
        cards[count].setCode(key);
        ++count;
    }
    const host::Bytes out = host::roster_bytes(*r);
    if (!host::write_atomic(path, out.data(), out.size())) {
        host::fail("Unable to write roster %d of league %s", slot, currentleague);
        return 0;
    }
    if (currentteam[0] == slot) readroster(0);
    return 1;
}

int storefree(const newplayer& card, int index) {
    const std::string path = host::join(RosterDirectory, host::freeagent_file(currentleague).c_str());
    if (path.empty()) return 0;
    std::vector<newplayer> pool;
    host::Bytes b;
    if (host::read_file(path, host::kMaxLeagueFile, b) && !host::parse_freeagents(b.data(), b.size(), pool)) {
        host::fail("The free agent file of league %s is damaged", currentleague);
        return 0;
    }
    if (index >= 0) {
        if (size_t(index) >= pool.size() || !samekind(pool[size_t(index)], card)) {
            host::fail("No such free agent");
            return 0;
        }
        pool[size_t(index)] = card;
    } else {
        if (pool.size() >= host::moves::kMaxFreeAgents) {
            host::fail("League %s has too many free agents", currentleague);
            return 0;
        }
        newplayer c = card;
        if (!c.code()) c.setCode(1);
        pool.push_back(c);
    }
    const host::Bytes out = host::freeagent_bytes(pool);
    if (!host::write_atomic(path, out.data(), out.size())) return 0;
    freeagents = static_cast<int16_t>(pool.size());
    return 1;
}

}  // namespace

extern "C" int storeplayercard(const newplayer* card, int team, int reference) {
    if (!card || host::moves::refused() || !host::is_league_key(currentleague)) return 0;
    if (!card->isBatter() && !card->isPitcher()) {
        host::fail("A card must be a batter's or a pitcher's");
        return 0;
    }
    newplayer c = *card;
    // The texts end inside their fields, as every reader expects.
    c.b[card::kTeam + 3] = 0;
    c.b[card::kLastName + card::kNameSize - 1] = 0;
    // A new club card gets its key when it is placed.
    newplayer keyed = c;
    if (!keyed.code()) keyed.setCode(1);
    if (!host::card_ok(keyed)) {
        host::fail("The card of %s cannot be stored", "this player");
        return 0;
    }
    return team >= 0 ? storeclub(c, team, reference) : storefree(c, reference);
}
