// Where a scroll bar's thumb is drawn. The range runs over the whole
// content (a list's rows) and the proportion is the part of it in view, so
// the thumb is that part of the track, and fills it when everything is in
// view (or there is nothing). It travels over the track as the position
// goes from the range's start to its end less the part in view.
#pragma once

#include <algorithm>
#include <cstdint>

namespace hs {

struct ThumbSpan {
    int at;    // from the bar's start, past the first arrow
    int size;  // along the bar
};

// len: the bar's length; thick: its width (each arrow is a square of it).
inline ThumbSpan scroll_thumb(int len, int thick, int min, int max, int pos, int proportion) {
    const int track = std::max(0, len - 2 * thick);
    const int span = max - min, seen = std::max(1, proportion);
    if (span <= seen) return {thick, track};
    const int size = std::min(track, std::max(thick, int(int64_t(track) * seen / span)));
    const int room = track - size;
    const int64_t moved = std::clamp<int64_t>(int64_t(pos) - min, 0, span - seen);
    return {thick + int(room * moved / (span - seen)), size};
}

}  // namespace hs
