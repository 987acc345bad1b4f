/*
 * Both functions test autoplayactive first: one refuses with a posted message, the other answers 0
 * and leaves the options untouched.
 */
#include "ui/kit/autoplay_runs.h"

#include "host/day_business.h"
#include "host/functions.h"
#include "platform/xvt/xvt_api.h"

bool autoplayrefused() {
    if (autoplayactive == 0) return false;
    xvt_dm_post_error("%s", "Autoplay is already running. Wait until it is done before starting another.");
    return true;
}

int rereadoptions() {
    if (autoplayactive != 0) return 0;
    return readoptions();
}
