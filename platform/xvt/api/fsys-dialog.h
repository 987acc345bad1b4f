// The file open and save questions. The files are those of the application
// machine; the dialog keeps to the folder its caller confines it to.
#pragma once

#include "platform/xvt/xvt.h"

enum FL_STATUS : int16_t {
    FL_BAD = -1,    // closed without an answer
    FL_CANCEL = 1,
    FL_OK = 2,      // the specification holds the chosen directory and name
};

FL_STATUS xvt_dm_post_file_open(FILE_SPEC* spec, const char* prompt);
FL_STATUS xvt_dm_post_file_save(FILE_SPEC* spec, const char* prompt);
