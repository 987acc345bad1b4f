// The host's request that a person complete his team's lineup (a pinch
// hitter, missing positions): the host user's game document answers it by
// opening the lineup window on the managing user's screen and waiting for
// his OK or Cancel.
#pragma once

class UGameDocument;

// Installs the host copy's document as the one that answers (null: none).
void installlineuprequest(UGameDocument* document);
