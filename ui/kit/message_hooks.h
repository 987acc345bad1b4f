// How the host's messages reach this copy of the interface: errors in a box
// of this copy that this copy's user closes, questions through the question
// protocol (the host user's copy asks both users), report output into this
// copy's report box.
#pragma once

class BApp;

// Installs the hooks for the application's side (0 or 1); null removes them.
void installmessagehooks(int side, BApp* application);
