// Play-by-play and split-card text written by the game engine to both
// users' game screens.
#include "tessel/core/export.h"

extern "C" {

TSL_EXPORT void orvendellputs(char* line, int flag) {
    (void)line;
    (void)flag;
}

TSL_EXPORT void DisplaySplit(int split) { (void)split; }

TSL_EXPORT void sadescription(unsigned char what) { (void)what; }

TSL_EXPORT void splitpbp(int value) { (void)value; }

}  // extern "C"
