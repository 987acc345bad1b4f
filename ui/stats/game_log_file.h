// The league's game log file ("%sb.LOG" in the statistics folder) as its
// readers see it: opened for one operation, a value looked up by key into a
// buffer of its kind's size (all zero when the key is absent), and every
// key visited in order. The engine writes the file; nothing here does.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct newplayer;
struct playerst;
class RWFileManager;
class RWBTreeOnDisk;

inline constexpr unsigned kGameLogKeyLength = 25;

// The keys: a letter or digit ('B' batter log, 'P' pitcher log, '2' a
// batter's misc record, '1' a pitcher's) and "%4d%3s%c%s" from the
// statistics record's year, team abbreviation, initial and last name, or
// the same fields of a card.
std::string gamelogkey(char lead, const playerst& stats);
std::string gamelogkey(char lead, const newplayer& card);
// The lead letter of a statistics record: pitcher log or misc ('P'/'1')
// for kind 'P', batter ('B'/'2') for any other kind.
char gamelogkind(const playerst& stats, bool misc);
// "MiscTeamTotals%d" of a club.
std::string teammisckey(int team);

class UGameLogFile {
public:
    // The current league's file in the statistics folder. A file that does
    // not exist is not made: every lookup then answers zeros.
    UGameLogFile();
    ~UGameLogFile();
    UGameLogFile(const UGameLogFile&) = delete;
    UGameLogFile& operator=(const UGameLogFile&) = delete;

    bool IsOpen() const { return index_ != nullptr; }
    // Fills buffer with the value of key (size bytes: 2520, 2700 or 799).
    // False, with the buffer all zero, when the key is absent, its offset
    // lies past the file's data, or the read falls short (what was read of
    // a short value is dropped, so no stale bytes of an earlier reader
    // remain).
    bool Find(const std::string& key, void* buffer, size_t size);
    // Visits every key in key order with its value's offset.
    void Walk(const std::function<void(const std::string& key, long offset)>& visit);
    // Reads a value at an offset a walk gave; the same rules as Find.
    bool ReadAt(long offset, void* buffer, size_t size);

private:
    std::unique_ptr<RWFileManager> file_;
    std::unique_ptr<RWBTreeOnDisk> index_;
};
