// Everything the user interface and the engine use of the host program.
#pragma once

#include "host/card.h"
#include "host/engine.h"
#include "host/functions.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "host/league_records.h"
#include "host/log_records.h"
#include "host/result_codes.h"
#include "host/lists.h"
#include "host/card_store.h"
#include "host/club_files.h"
