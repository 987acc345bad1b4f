// The dialogs this display holds as its own resources (ids 28001 and up):
// the application names one, the display builds it with its controls.
#pragma once

#include <cstdint>

#include "platform/xvt/xvt.h"

namespace dsp {

// The definition of dialog resource res (the dialog first, then its
// controls, ended by W_NONE), or null for an id this display does not hold.
// The dialog's type is the caller's.
const WIN_DEF* dialog_resource(int16_t res);

}  // namespace dsp
