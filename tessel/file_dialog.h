// The file open and save questions, run on the application machine: the
// dialog's window is the display's (dialog resource 28103, modal), while
// its handler lists and chooses files here, through the list requests.
//
// The dialog is confined to a root folder its caller gives: it lists,
// enters and names only what lies inside that folder. Names the display
// hands back (list selections, typed names) are taken only as plain names
// of entries that exist inside the current folder, never as paths; links
// are neither listed nor followed; going up stops at the root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/xvt/api/fsys-dialog.h"
#include "platform/xvt/xvt.h"

inline constexpr int16_t TSL_FILE_DIALOG_RID = 28103;
inline constexpr size_t TSL_FILE_PATTERN_MAX = 19;

// Controls of dialog 28103.
enum TSL_FILE_DIALOG_CONTROL : int16_t {
    TSL_FD_NAME = 1,
    TSL_FD_FILES = 4,
    TSL_FD_DIRS = 5,
    TSL_FD_PATH = 6,
    TSL_FD_CONFIRM = 7,
    TSL_FD_CANCEL = 8,
    TSL_FD_TYPES = 9,
    TSL_FD_DRIVE_LABEL = 11,
    TSL_FD_DRIVES = 12,
};

struct TSL_FILE_DIALOG {
    FILE_SPEC* spec = nullptr;
    int16_t result = FL_BAD;  // FL_BAD, FL_CANCEL or FL_OK
    std::string pattern;      // the file-name filter, at most 19 characters
    std::string type;         // a copy of the specification's type
    // The windows of controls 4, 5, 12, 9, 1 and 6.
    WINDOW files = NULL_WIN, dirs = NULL_WIN, drives = NULL_WIN, types = NULL_WIN, name = NULL_WIN, path = NULL_WIN;
    int16_t save = 0;
    const char* prompt = nullptr;
    std::filesystem::path root;          // absolute, without links
    std::vector<std::string> current;    // the folders below root, each a plain name
};

// Runs the dialog confined to root (null or empty: the specification's
// directory). FL_OK leaves the chosen folder and name in the
// specification; FL_BAD also when root is not a folder.
FL_STATUS tsl_file_dialog_run(FILE_SPEC* spec, const char* prompt, int save, const char* root);

long tsl_file_dialog_handler(WINDOW dialog, EVENT* ev);
void tsl_file_dialog_fill(WINDOW dialog, TSL_FILE_DIALOG* d);
void tsl_file_dialog_confirm_overwrite(WINDOW dialog, TSL_FILE_DIALOG* d);

// The folder the dialog shows (root and the folders below it).
std::filesystem::path tsl_file_dialog_folder(const TSL_FILE_DIALOG* d);
// A name the dialog accepts from the other side: not empty, not "." or
// "..", without '/' or '\\' (so never absolute, never a path).
bool tsl_file_dialog_plain_name(const std::string& name);
