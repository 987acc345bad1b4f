// The engine's call log and the fixed answers of its judgement functions:
// what the between-plays step asked of the host, in order, and the answers
// a test gives the computer manager's rules in place of the ratings.
#include "host/engine/call_log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>

#include "host/engine/engine_api.h"

namespace eng {
namespace {

// Far more than a whole game makes; a log past it stops growing.
constexpr size_t kLogLimit = 4 * 1024 * 1024;

struct CallLog {
  bool on = false;
  std::string text;
  std::map<std::string, int> answers;  // by call or by function name
};

CallLog& calllog() {
  static CallLog log;
  return log;
}

}  // namespace

const int* hostcall(const char* fmt, ...) {
  CallLog& log = calllog();
  if (!log.on && log.answers.empty()) return nullptr;
  char call[160];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(call, sizeof call, fmt, ap);
  va_end(ap);
  // One word per call: the log's calls are apart by blanks.
  for (char* c = call; *c; ++c)
    if (*c == ' ') *c = '_';
  if (log.on && log.text.size() < kLogLimit) {
    if (!log.text.empty()) log.text += ' ';
    log.text += call;
  }
  auto it = log.answers.find(call);
  if (it == log.answers.end()) {
    std::string name(call);
    name = name.substr(0, name.find('('));
    it = log.answers.find(name);
  }
  return it == log.answers.end() ? nullptr : &it->second;
}

}  // namespace eng

extern "C" {

DOVO_API void enginecalllog(int on) {
  eng::calllog().on = on != 0;
  if (on) eng::calllog().text.clear();
}

DOVO_API const char* enginecalls(void) { return eng::calllog().text.c_str(); }

DOVO_API void engineanswer(const char* call, int value) {
  if (!call) {
    eng::calllog().answers.clear();
    return;
  }
  eng::calllog().answers[call] = value;
}

}  // extern "C"
