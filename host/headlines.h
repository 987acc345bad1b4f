// The title lines of the report being written: a report sets them after
// its start, and the report box shows them (heading colours) before its
// first line's page heading. Every report start empties them.
#pragma once

#include "host/export.h"

constexpr int kHeadlineSize = 256;

extern "C" {
DOVO_API extern char headline1[kHeadlineSize];
DOVO_API extern char headline2[kHeadlineSize];
}
