// The league family's league operation and the undo operation a league
// command opens: both the kit's.
#pragma once

#include "ui/kit/league_operation.h"
