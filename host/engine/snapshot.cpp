// Snapshots of the whole game state, taken before each play, so that the
// last play can be taken back exactly.
#include <memory>
#include <vector>

#include "host/engine/call_log.h"
#include "host/engine/engine_internal.h"

namespace eng {
namespace {

struct SnapshotPart {
  void* p;
  size_t n;
};

#define PART(x) SnapshotPart{static_cast<void*>(raw(x)), sizeof(x)}
const SnapshotPart parts[] = {
    PART(offense),  PART(defense),  PART(inning),  PART(half),       PART(outs),
    PART(totrun),   PART(tothit),   PART(toterror), PART(runinning), PART(bases),
    PART(batterup), PART(gamelineup), PART(currentpositions), PART(currentpitcher),
    PART(endure),   PART(pitches),  PART(batstatus), PART(pitchstatus), PART(endofgame),
    PART(winningrunon), PART(dhswitch), PART(dhslot), PART(fielder), PART(infieldpos),
    PART(outfieldpos), PART(tiredname), PART(matchup), PART(pitchermustpitch),
    PART(nopinchpreviousinning), PART(moundvisited), PART(checkhalf), PART(game),
};
#undef PART

size_t snapsize() {
  static const size_t size = [] {
    size_t s = 0;
    for (const SnapshotPart& p : parts) s += p.n;
    return s;
  }();
  return size;
}

// One snapshot per play-stack index; a bit says which are taken. Each
// snapshot's memory is made when its index is first taken and kept for the
// games after. It is not cleared, since only a taken snapshot is read: a
// pool for 256 plays zeroed up front was 10 MB of writes no game reads.
std::vector<std::unique_ptr<uint8_t[]>> pool;
std::vector<uint8_t> taken;
// Off while no play can be taken back: none is taken then.
bool keep = true;

}  // namespace

void snapshot_reset() { taken.assign(taken.size(), 0); }

void snapshot_take(int k) {
  if (k < 0 || !keep) return;
  size_t need = size_t(k) + 1;
  if (taken.size() < need) {
    taken.resize(need, 0);
    pool.resize(need);
  }
  std::unique_ptr<uint8_t[]>& slot = pool[size_t(k)];
  if (!slot) slot.reset(new uint8_t[snapsize()]);
  uint8_t* out = slot.get();
  for (const SnapshotPart& p : parts) {
    memcpy(out, p.p, p.n);
    out += p.n;
  }
  taken[size_t(k)] = 1;
}

bool snapshot_restore(int k) {
  if (k < 0 || size_t(k) >= taken.size() || !taken[size_t(k)]) return false;
  const uint8_t* in = pool[size_t(k)].get();
  for (const SnapshotPart& p : parts) {
    memcpy(p.p, in, p.n);
    in += p.n;
  }
  for (size_t i = size_t(k); i < taken.size(); ++i) taken[i] = 0;
  return true;
}

}  // namespace eng

using namespace eng;

extern "C" DOVO_API int keeptakebacks(int on) {
  const int was = eng::keep ? 1 : 0;
  eng::keep = on != 0;
  return was;
}

// Takes back the last play: the game returns to the state it had before
// that play, and the substitutions made after it go with it.
extern "C" DOVO_API void dellastplay(int side) {
  eng::hostcall("dellastplay(%d)", side);
  for (int k = pspointer - 1; k >= 1; --k) {
    const uint8_t* e = stackentry(k);
    if (e[playentry::at::head] == 'U') continue;
    if (!snapshot_restore(k)) break;
    pspointer = short(k);
    memset(stackentry(k), 0, kEntry);
    game.lastplay = -1;
    for (int j = k - 1; j >= 1; --j)
      if (stackentry(j)[playentry::at::head] != 'U') {
        game.lastplay = short(j);
        break;
      }
    ++deletedplays;
    pbpprintf("The last play has been deleted.");
    pbpflush(1, PbpLine::Frame);
    return;
  }
  errormessage("There is no play to delete.");
}
