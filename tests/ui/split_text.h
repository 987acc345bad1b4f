// A scene's list value ("a|b|c") taken apart at its separator: an empty
// text has no parts, and a separator at the end ends the last part.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t next; (next = s.find(by, at)) != std::string::npos; at = next + 1) out.push_back(s.substr(at, next - at));
    if (at < s.size()) out.push_back(s.substr(at));
    return out;
}
