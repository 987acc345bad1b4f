/*
 * Turns printf-style messages into single escaped trace lines and names, opens and switches the
 * files that take them. The logging calls differ in their prefix and meet in vlog, which formats
 * the text and passes it to write_line for the time stamp, status sink and file. The sink is one
 * global shared by all logs, while stream and nesting depth belong to each log.
 */
#include "tessel/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>

#include "platform/xvt/util/clock.h"
#include "tessel/core/exit.h"

namespace {
TSL_STATUS_SINK g_status_sink = nullptr;
constexpr size_t kMessageSize = 1024;

// Formats into a 1024-byte message and escapes control characters; the
// escaped form is cut again to the same bound.
std::string format_message(const char* prefix, const char* format, va_list args) {
    char raw[kMessageSize];
    std::vsnprintf(raw, sizeof raw, format, args);
    std::string out;
    out.reserve(kMessageSize);
    if (prefix) out += prefix;
    for (const char* p = raw; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // A newline becomes the two characters \n and a tab becomes \x09, which keeps a message on
        // one line; bytes from 0x80 up pass unchanged.
        if (c < 0x20 || c == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            if (c == '\n') {
                out += "\\n";
            } else {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        } else {
            out += char(c);
        }
        if (out.size() >= kMessageSize - 1) break;
    }
    // The loop can overshoot: 1022 characters plus a four-character escape give 1026, cut back
    // here to 1023.
    if (out.size() > kMessageSize - 1) out.resize(kMessageSize - 1);
    return out;
}

void write_line(TSL_LOG* log, const std::string& message) {
    TSL_TIME_OF_DAY t = tsl_clock().time_of_day();
    if (g_status_sink) g_status_sink(message.c_str());
    // Depth 2 gives 10 spaces, printed as an empty string in a field of that width; a negative
    // depth counts as 0.
    int pad = log->indent > 0 ? log->indent * 5 : 0;
    std::fprintf(log->stream, "%02d:%02d:%02d:%03d|%*s%s\n", t.hour, t.minute, t.second, t.millisecond, pad, "",
                 message.c_str());
    std::fflush(log->stream);
}

void vlog(TSL_LOG* log, const char* prefix, const char* format, va_list args) {
    if (!log || !log->stream) return;
    write_line(log, format_message(prefix, format, args));
}
}  // namespace

void tsl_log_set_status_sink(TSL_STATUS_SINK sink) { g_status_sink = sink; }

std::string tsl_log_path_for(const char* argv0) {
    std::filesystem::path p(argv0 && *argv0 ? argv0 : "tessel");
    std::filesystem::path stem = p.stem();
    if (stem.empty() || stem == "." || stem == "..") stem = "tessel";
    return (p.parent_path() / stem).string() + ".log";
}

std::string tsl_log_name_for_program(const char* program) {
    constexpr size_t kLongest = 64;
    std::string name = program ? program : "";
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // Cuts at the first dot, where tsl_log_path_for drops only the last extension: "bin/edit.v2.r"
    // gives "edit.log" here but "bin/edit.v2.log" there. ".edit" leaves nothing and falls back to
    // "tessel.log".
    size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    bool usable = !name.empty() && name.size() <= kLongest;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') usable = false;
    return (usable ? name : std::string("tessel")) + ".log";
}

int tsl_log_reopen(TSL_LOG* log, const char* path) {
    if (!log || !path || !*path) return 0;
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link; a new file
    // is readable and writable by its owner at most.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return 0;
    struct stat st{};
    // Only a plain file takes the trace (never a device or a pipe).
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return 0;
    }
    FILE* f = ::fdopen(fd, "a");
    if (!f) {
        ::close(fd);
        return 0;
    }
    // The old stream is closed only once the new one is ready, so each failure above leaves the
    // log as it was.
    if (log->stream) std::fclose(log->stream);
    log->stream = f;
    return 1;
}

TSL_LOG* tsl_log_open(const char* path, const char* mode) {
    if (!path) return nullptr;
    FILE* f = std::fopen(path, mode ? mode : "a");
    if (!f) return nullptr;
    auto* log = static_cast<TSL_LOG*>(std::calloc(1, sizeof(TSL_LOG)));
    if (!log) {
        std::fclose(f);
        return nullptr;
    }
    log->stream = f;
    return log;
}

void tsl_log_close(TSL_LOG* log) {
    if (!log) return;
    if (log->stream) std::fclose(log->stream);
    std::free(log);
}

void tsl_log_indent(TSL_LOG* log, int delta) {
    if (log) log->indent += delta;
}

#define TSL_LOG_BODY(prefix)                \
    va_list args;                           \
    va_start(args, format);                 \
    vlog(log, prefix, format, args);        \
    va_end(args)

void tsl_log(TSL_LOG* log, const char* format, ...) { TSL_LOG_BODY(nullptr); }
void tsl_log_error(TSL_LOG* log, const char* format, ...) { TSL_LOG_BODY("Error:"); }
void tsl_log_note(TSL_LOG* log, const char* format, ...) { TSL_LOG_BODY("Note:"); }
void tsl_log_socket_error(TSL_LOG* log, const char* format, ...) { TSL_LOG_BODY("Socket Error:"); }

void tsl_log_fatal(TSL_LOG* log, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // vlog uses up args, and a va_list cannot be read twice, so the text for standard error is
    // formatted from its own copy.
    va_copy(again, args);
    vlog(log, "Fatal:", format, args);
    // The process ends: whoever started it reads why on its standard error,
    // not only in a log file he may not know of.
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, format_message(nullptr, format, again).c_str());
    va_end(again);
    va_end(args);
    tsl_exit(1);
}

std::string tsl_log_printable(const void* data, size_t n, size_t max) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    // max is tested before each byte: at 63 of 64 characters an escape still goes in whole, giving
    // 67, and "..." follows if bytes remain.
    for (; i < n && out.size() < max; ++i) {
        unsigned char c = bytes[i];
        // A backslash is escaped too, as \x5c, so each one in the result begins an escape and
        // cannot be mistaken for data.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (i < n) out += "...";
    return out;
}
