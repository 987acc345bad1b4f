// Record serialisers: a record on file is its bytes, as in memory. Mode 0
// (and 1) reads one record, 2 (and 4) writes one, 5 answers the record's
// size. A read that comes short, or a record that fails its check, answers
// 0 and leaves the caller's record unchanged.
#include <cstring>

#include "host/functions.h"
#include "host/validate.h"

namespace {

// Passes the record functions through one template, each giving its record type and, for some
// types, a check on the content. The check guards reading alone, so a write stores whatever the
// caller's record holds. IO_SI stands apart: it moves a two-byte count that must not be negative
// in either direction. Modes that are neither size, read nor write answer 0 without touching the
// file.
template <typename R>
int io_record(FILE* f, R* rec, int mode, bool (*check)(const R&)) {
    // Answered before the pointers are tested, so a caller may ask for the size with a null file
    // and a null record.
    if (mode == IO_SIZE) return static_cast<int>(R::kSize);
    if (!f || !rec) return 0;
    if (mode == IO_READ || mode == IO_READ2) {
        R tmp;
        if (std::fread(tmp.b, 1, R::kSize, f) != R::kSize) return 0;
        // The file position is already past the record here; a caller that wants to try again must
        // seek back itself.
        if (check && !check(tmp)) return 0;
        std::memcpy(rec->b, tmp.b, R::kSize);
        return 1;
    }
    // A 1 means the stream took the bytes; with buffering, a disk error can still show up only at
    // the flush or close.
    if (mode == IO_WRITE || mode == IO_WRITE2) return std::fwrite(rec->b, 1, R::kSize, f) == R::kSize ? 1 : 0;
    return 0;
}

}  // namespace

extern "C" {

int IO_newplayer(FILE* f, newplayer* rec, int mode) { return io_record(f, rec, mode, host::card_ok); }
int IO_newbat(FILE* f, newplayer* rec, int mode) { return io_record(f, rec, mode, host::card_ok); }
int IO_newpit(FILE* f, newplayer* rec, int mode) { return io_record(f, rec, mode, host::card_ok); }
int IO_leaguei(FILE* f, leaguei* rec, int mode) { return io_record(f, rec, mode, host::league_ok); }
// The type is spelled out because R cannot be deduced from a bare nullptr.
int IO_leaguem(FILE* f, leaguem* rec, int mode) { return io_record<leaguem>(f, rec, mode, nullptr); }
int IO_opt(FILE* f, opt* rec, int mode) { return io_record<opt>(f, rec, mode, nullptr); }
int IO_SCH(FILE* f, SCH* rec, int mode) { return io_record(f, rec, mode, host::schedule_day_ok); }
int IO_lsc(FILE* f, lsc* rec, int mode) { return io_record<lsc>(f, rec, mode, nullptr); }
int IO_scoreboard(FILE* f, scorebd* rec, int mode) { return io_record(f, rec, mode, host::scoreboard_ok); }
int IO_vgapark(FILE* f, vgapark* rec, int mode) { return io_record<vgapark>(f, rec, mode, nullptr); }
int IO_bpark(FILE* f, bpark* rec, int mode) { return io_record(f, rec, mode, host::park_ok); }
int IO_teamctrl(FILE* f, newteamctrl* rec, int mode) { return io_record<newteamctrl>(f, rec, mode, nullptr); }
int IO_supertobrik(FILE* f, supertobrik* rec, int mode) { return io_record<supertobrik>(f, rec, mode, nullptr); }
int IO_teamst(FILE* f, teamst* rec, int mode) { return io_record<teamst>(f, rec, mode, nullptr); }
int IO_playerst(FILE* f, playerst* rec, int mode) { return io_record<playerst>(f, rec, mode, nullptr); }

int IO_SI(FILE* f, int16_t* count, int mode) {
    if (mode == IO_SIZE) return 2;
    if (!f || !count) return 0;
    uint8_t b[2];
    if (mode == IO_READ || mode == IO_READ2) {
        if (std::fread(b, 1, 2, f) != 2) return 0;
        int16_t v = le::i16(b, 0);
        // Bytes FF FF give -1 and are refused, so a count that was read lies between 0 and 32767.
        if (v < 0) return 0;
        *count = v;
        return 1;
    }
    if (mode == IO_WRITE || mode == IO_WRITE2) {
        if (*count < 0) return 0;
        le::put16(b, 0, static_cast<uint16_t>(*count));
        return std::fwrite(b, 1, 2, f) == 2 ? 1 : 0;
    }
    return 0;
}

}  // extern "C"
