// Tessel's trace file. Each line: "HH:MM:SS:mmm|", five spaces per nesting
// level, the message. Messages are cut to 1023 bytes and control characters
// in them are escaped, so bytes from the wire never reach the file raw.
#pragma once

#include <cstdio>
#include <string>

struct TSL_LOG {
    FILE* stream;
    int indent;
};

// Every logged message is also shown here (the connection status window).
using TSL_STATUS_SINK = void (*)(const char* text);
void tsl_log_set_status_sink(TSL_STATUS_SINK sink);

// The log file's name for a program: its folder, its stem, ".log".
std::string tsl_log_path_for(const char* argv0);

// The log's file name for a program named by the other side: its base
// name (after the last '/' or '\\') cut at the first '.', plus ".log".
// A name that is empty or holds anything but letters, digits, '_' and '-'
// (or is longer than 64) gives "tessel.log".
std::string tsl_log_name_for_program(const char* program);

TSL_LOG* tsl_log_open(const char* path, const char* mode);
// Points the log at another file, appending, without following a link
// there. The handle stays the same, so whoever holds it writes to the new
// file; when the new file cannot be opened the old one stays. 1 on
// success, else 0.
int tsl_log_reopen(TSL_LOG* log, const char* path);
void tsl_log_close(TSL_LOG* log);
void tsl_log_indent(TSL_LOG* log, int delta);
void tsl_log(TSL_LOG* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
void tsl_log_error(TSL_LOG* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
void tsl_log_note(TSL_LOG* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
void tsl_log_socket_error(TSL_LOG* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes "Fatal:" and the message, then ends the process with code 1
// through the replaceable exit handler (returns only if that handler does).
void tsl_log_fatal(TSL_LOG* log, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Escapes control characters of n bytes of data and cuts the result to max
// characters, for logging bytes that came from the other side.
std::string tsl_log_printable(const void* data, size_t n, size_t max = 64);
