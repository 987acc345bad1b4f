// Reading a session's traffic from the display stand-in's transcript, made
// with frame sizes (dsp::Options::transcript_sizes): one line a packet,
// "< KIND NAME [N]" from the application, "> KIND NAME [N]" to it. A reply
// the display sends ("> RETURN ...") answers a request the application
// awaited: one round trip, unless the display's note before it says the
// request had come before the reply before went out (the application sent
// it without waiting for that reply: both answers share one round trip).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace game_bench {

// The name the transcript gives the answer to an image offer, and the one
// the tables give it.
inline constexpr const char* kCodeZero = "xvt_app_allow_quit";
inline constexpr const char* kImageOffer = "image offer (IMAGE begin)";
// The display's note (dsp::kSharedReplyNote) before such a reply.
inline constexpr const char* kSharedReplyNote = "# asked before the last reply went out";

// The traffic of a stretch of the transcript.
struct Stretch {
    int requests = 0;     // requests executed
    int round_trips = 0;  // replies the application awaited
    int events = 0;       // events sent
    uint64_t to_display = 0, to_app = 0;
    std::map<std::string, int> awaited;  // round trips by request
};

struct Entry {
    bool incoming = false;  // from the application
    std::string kind, name;
    uint64_t bytes = 0;
    bool shared = false;  // a reply sharing the round trip of the one before
};

class Transcript {
public:
    explicit Transcript(const std::string& text) {
        std::istringstream in(text);
        bool shared = false;
        for (std::string l; std::getline(in, l);) {
            lines_.push_back(parse(l));
            if (l == kSharedReplyNote) {
                shared = true;
            } else if (!lines_.back().kind.empty()) {
                lines_.back().shared = shared && lines_.back().kind == "RETURN";
                shared = false;
            }
        }
    }
    size_t size() const { return lines_.size(); }
    const Entry& at(size_t i) const { return lines_[i]; }

    Stretch stretch(size_t from, size_t to) const {
        Stretch s;
        for (size_t i = from; i < std::min(to, lines_.size()); ++i) {
            const Entry& e = lines_[i];
            if (e.kind.empty()) continue;
            (e.incoming ? s.to_display : s.to_app) += e.bytes;
            if (e.incoming && e.kind == "EXECUTE") ++s.requests;
            if (!e.incoming && e.kind == "EVENT") ++s.events;
            if (!e.incoming && e.kind == "RETURN" && !e.shared) {
                ++s.round_trips;
                ++s.awaited[e.name];
            }
        }
        return s;
    }

private:
    // Notes ("# ..."), violations ("! ...") and the executor's remarks
    // carry no traffic: an empty kind.
    static Entry parse(const std::string& l) {
        Entry e;
        if (l.size() < 3 || (l[0] != '<' && l[0] != '>') || l[1] != ' ') return e;
        e.incoming = l[0] == '<';
        std::string rest = l.substr(2);
        size_t open = rest.rfind(" [");
        if (open != std::string::npos && rest.back() == ']') {
            e.bytes = std::strtoull(rest.c_str() + open + 2, nullptr, 10);
            rest.resize(open);
        }
        size_t space = rest.find(' ');
        e.kind = rest.substr(0, space);
        e.name = space == std::string::npos ? "" : rest.substr(space + 1);
        // The display names a RETURN by its code's request; code 0's
        // (xvt_app_allow_quit) has no reply, and a RETURN of code 0 is the
        // answer to an image offered by checksum.
        if (!e.incoming && e.kind == "RETURN" && e.name == kCodeZero) e.name = kImageOffer;
        return e;
    }
    std::vector<Entry> lines_;
};

// Where in the transcript a line of the display's script ended, and when
// (milliseconds since the script began).
struct Mark {
    size_t index;
    std::string line;
    double ms = 0;
};

// The mark of where a window's build starts, when the script's runner
// knows it better than the script's lines do.
inline constexpr const char* kBuildStarts = "build starts";

// The stretch in which the script waited for a window of this title and
// then settled: from the build's start (a kBuildStarts mark before the
// wait, else the end of the line before it) to the end of the line after.
inline Stretch window_build(const Transcript& t, const std::vector<Mark>& marks, const std::string& title) {
    for (size_t i = 1; i + 1 < marks.size(); ++i)
        if (marks[i].line.rfind("wait-window", 0) == 0 && marks[i].line.find(title) != std::string::npos) {
            return t.stretch(marks[i - 1].index, marks[i + 1].index);
        }
    return {};
}

// The remote user's turns: the stretches of the script's "turns" lines,
// cut where the user chose an item of the window's menu (an E_COMMAND
// sent). Each holds the turn's own work and what the other user's turns
// sent meanwhile, up to the next choice.
inline std::vector<Stretch> turns(const Transcript& t, const std::vector<Mark>& marks) {
    std::vector<Stretch> out;
    for (size_t m = 1; m < marks.size(); ++m) {
        if (marks[m].line.rfind("turns", 0) != 0) continue;
        size_t from = marks[m - 1].index, to = std::min(marks[m].index, t.size()), start = to;
        for (size_t i = from; i <= to; ++i) {
            const bool cut = i == to || (!t.at(i).incoming && t.at(i).kind == "EVENT" && t.at(i).name == "E_COMMAND");
            if (!cut) continue;
            if (start < i) {
                // Choices sent before the last one was answered with any
                // request belong to one turn.
                Stretch s = t.stretch(start, i);
                if (s.requests == 0 && i < to) continue;
                out.push_back(s);
            }
            start = i;
        }
    }
    return out;
}

// The league steps around the game: the windows the remote user opened
// (from the end of the line that asked for one to the settle after its
// wait, or the wait itself when no settle follows), the list refreshes
// of the main window (each click on one of its rows), and the autoplay
// runs (from the press of Play Day to the run's Done taking presses).
struct LeagueSteps {
    std::vector<Stretch> windows, refreshes;
    double autoplay_ms = 0;
    int autoplay_runs = 0;
};

inline LeagueSteps league_steps(const Transcript& t, const std::vector<Mark>& marks,
                                const std::vector<std::string>& game_windows) {
    LeagueSteps out;
    for (size_t i = 1; i < marks.size(); ++i) {
        const std::string& l = marks[i].line;
        if (l.rfind("wait-window", 0) == 0) {
            bool game = false;
            for (const std::string& g : game_windows) game = game || l.find(g) != std::string::npos;
            if (game) continue;
            const size_t end = i + 1 < marks.size() && marks[i + 1].line == "settle" ? marks[i + 1].index : marks[i].index;
            out.windows.push_back(t.stretch(marks[i - 1].index, end));
        } else if (l.rfind("click-text Manager ", 0) == 0) {
            out.refreshes.push_back(t.stretch(marks[i - 1].index, marks[i].index));
        } else if (l.rfind("wait-enabled Autoplay Done", 0) == 0) {
            // From the press that handed the day over (the run may end
            // within that press's settle).
            size_t press = i;
            while (press > 1 && marks[press].line.find("\"Play Day\"") == std::string::npos) --press;
            out.autoplay_ms += marks[i].ms - marks[press - 1].ms;
            ++out.autoplay_runs;
        }
    }
    return out;
}

// Figures over the turns.
struct TurnFigures {
    double round_trips = 0, requests = 0, to_display = 0, to_app = 0;  // means
    int round_trips_max = 0;
    int over_aim = 0;  // turns with more than aim round trips
};

inline TurnFigures per_turn(const std::vector<Stretch>& turns, int aim = 3) {
    TurnFigures f;
    if (turns.empty()) return f;
    for (const Stretch& s : turns) {
        f.round_trips += s.round_trips;
        f.requests += s.requests;
        f.to_display += double(s.to_display);
        f.to_app += double(s.to_app);
        f.round_trips_max = std::max(f.round_trips_max, s.round_trips);
        if (s.round_trips > aim) ++f.over_aim;
    }
    const double n = double(turns.size());
    f.round_trips /= n, f.requests /= n, f.to_display /= n, f.to_app /= n;
    return f;
}

// The requests awaited over all the turns, most first.
inline std::vector<std::pair<std::string, int>> awaited_requests(const std::vector<Stretch>& turns) {
    std::map<std::string, int> all;
    for (const Stretch& s : turns)
        for (const auto& [name, n] : s.awaited) all[name] += n;
    std::vector<std::pair<std::string, int>> out(all.begin(), all.end());
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

}  // namespace game_bench
