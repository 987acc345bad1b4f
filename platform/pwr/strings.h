// The framework's strings and string collections.
#pragma once

#include <string>
#include <vector>

class PWR_CStringRW : public std::string {
public:
    using std::string::string;
    PWR_CStringRW() = default;
    PWR_CStringRW(const std::string& s) : std::string(s) {}
    PWR_CStringRW(std::string&& s) : std::string(std::move(s)) {}
};

// The collectable form of the string, as collections hold it.
class PWR_CStringRWC : public PWR_CStringRW {
public:
    using PWR_CStringRW::PWR_CStringRW;
    PWR_CStringRWC() = default;
    PWR_CStringRWC(const PWR_CStringRW& s) : PWR_CStringRW(s) {}
};

// Strings in order (list buttons' rows).
class PWR_CStringCollection : public std::vector<PWR_CStringRWC> {
public:
    using std::vector<PWR_CStringRWC>::vector;
    void Add(const PWR_CStringRW& s) { push_back(PWR_CStringRWC(s)); }
    int Count() const { return int(size()); }
};
