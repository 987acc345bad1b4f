// Asking ahead for a font's measures.
#pragma once

#include "platform/pwr/font.h"

// Asks for the width and metrics of the font on win without waiting: over
// a connection the questions go now and PWR_CFont::GetTextWidth and
// GetMetrics read the answers, so that the questions about several fonts
// (and any other question sent before those reads) share one wait for the
// display. A local screen has nothing to ask.
void PWR_AskFontMeasures(const PWR_CFont& font, WINDOW win);
