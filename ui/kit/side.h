// Which copy of the interface this is. Every question "am I the host
// user's copy or the remote user's" is asked with currentside().
#pragma once

// The host user's copy (the host program's own) and the remote user's
// (libremote.so, drawn on the display).
inline constexpr int HOST_SIDE = 0;
inline constexpr int REMOTE_SIDE = 1;

// The side of this copy's application (HOST_SIDE, REMOTE_SIDE, or -1 when
// there is none). The host program's copy is HOST_SIDE also while no remote
// user has linked.
int currentside();
// The side across from side (the host user's for -1).
inline int otherside(int side) { return side == HOST_SIDE ? REMOTE_SIDE : HOST_SIDE; }
