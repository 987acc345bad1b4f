#include "programs/dovovavo/script.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/hooks.h"
#include "platform/win/win.h"
#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "programs/dovovavo/binding/binding.h"
#include "programs/dovovavo/host_program.h"
#include "ui/game/game_document.h"
#include "ui/kit/color_dialog.h"

namespace dvv {
namespace {

struct Script {
    std::deque<std::string> lines;
    int fd = -1;  // the socket, or -1 (a file)
    std::string pending;
    bool ended = false;
    std::function<bool()> hold;  // while it answers false, no line runs
    // Counts the holds set: a hold that acts (turns) may run nested pumps
    // which end it and set the next; the outer call must not clear that.
    unsigned holdGeneration = 0;
    // A wait's end in real time (0: none) and its line, replied with an
    // error when the wait runs out.
    int64_t holdDeadline = 0;
    std::string holdLine;
    // How long a wait may hold the script (wait-limit; 0: no limit).
    int64_t waitLimitMs = 600000;
    // Waits that ran out: the script did not go as written, and the
    // program's exit says so.
    long failedWaits = 0;
    // Script commands and choices in progress: nested pumps run inside
    // them. A user's turn is taken only when none is (never in the middle
    // of another action's handler).
    int inProgress = 0;
    std::vector<std::string> transcript;
    // Idle queries waiting for their answer, in order: the socket each
    // came on (-1: the script's own) and its mark.
    std::vector<std::pair<int, std::string>> idleAsked;
};

// The idle queries' own socket (--idle-socket PATH): a Unix socket the
// display stand-in connects its barrier to when the script comes from a
// file (make run). Only this user's processes are answered, a few at a
// time, lines of a bounded length.
struct IdleClient {
    int fd = -1;
    std::string pending;
};
struct IdleListener {
    int fd = -1;
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<IdleClient> clients;
    long answered = 0;
};
constexpr size_t kIdleClients = 4;
constexpr size_t kIdleLineMax = 256;

IdleListener& idle_listener() {
    static IdleListener l;
    return l;
}

Script& script() {
    static Script s;
    return s;
}

// One line on a socket (a reader that went away loses it).
void send_to(int fd, const std::string& text) {
    const std::string line = text + "\n";
    size_t off = 0;
    while (off < line.size()) {
        ssize_t n = ::send(fd, line.data() + off, line.size() - off, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        off += size_t(n);
    }
}

// One line to whoever runs the script: the socket, else standard output.
void send_line(const std::string& text) {
    Script& s = script();
    if (s.fd >= 0) {
        send_to(s.fd, text);
    } else {
        std::fputs((text + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
}

void reply(const std::string& text) {
    script().transcript.push_back("= " + text);
    send_line(text);
}

void answer_idle_queries();
void out_of_band(const std::vector<std::string>& w, int fd);

// The script's sockets wake the program's waits: a line is run, or a query
// answered, the moment it comes (the pump reads what came).
void wake_pump(int, short, void*) { host_pump(); }
void watch(int fd) { axvt_fd_watch(fd, POLLIN, wake_pump, nullptr); }

void read_socket() {
    Script& s = script();
    if (s.fd < 0 || s.ended) return;
    char buf[4096];
    for (;;) {
        ssize_t n = ::recv(s.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            s.pending.append(buf, size_t(n));
            continue;
        }
        if (n == 0) {
            // Nothing more will come: no wait ends for it any more.
            s.ended = true;
            axvt_fd_unwatch(s.fd);
        }
        break;
    }
    size_t nl;
    while ((nl = s.pending.find('\n')) != std::string::npos) {
        std::string line = s.pending.substr(0, nl);
        s.pending.erase(0, nl + 1);
        // The barrier's lines pass whatever holds the script (see out_of_band).
        std::vector<std::string> w = script_words(line);
        if (!w.empty() && (w[0] == "idle" || w[0] == "pending")) {
            out_of_band(w, s.fd);
            continue;
        }
        s.lines.push_back(line);
    }
}

WINDOW window(const std::string& title) {
    hs::Screen* screen = host_program().screen;
    return screen ? screen->find_window(title) : NULL_WIN;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// What either copy still has to do: the host user's screen's queued events,
// the runtime's queue and the remote copy's connection (its probe). Empty
// when both are idle. While a modal window of the host user's copy runs its
// loop above the main loop, nothing serves the remote copy's connection
// until a person closes that window: what the connection holds cannot move
// meanwhile, so for the idle query (at_rest) only the host's own queues
// count, and the pending query names the held work.
std::string pending_work(bool at_rest = false) {
    std::string all;
    auto add = [&](const std::string& what) { all += (all.empty() ? "" : "; ") + what; };
    hs::Screen* screen = host_program().screen;
    if (size_t n = screen ? screen->queued() : 0) add(std::to_string(n) + " host screen events");
    // A modal window closed whose loop has not yet returned: its caller's
    // work (the command that asked the question) is still to come.
    const bool ending = binding_modal_ending();
    if (ending) add("a closed modal window's loop to return");
    const bool held = binding_modal_depth() > 1 && !ending;
    if (at_rest && held) {
        if (int n = axvt_queued_events()) add(std::to_string(n) + " queued runtime events");
        return all;
    }
    char runtime[1024] = {};
    if (axvt_pending_work(runtime, sizeof runtime)) add(runtime);
    if (held && !all.empty()) add("held by the host user's modal window");
    return all;
}

// The barrier tests and the display stand-in wait on, in two lines that
// are answered whatever line holds the script (a user's turns, a wait for a
// window), since the display must keep working meanwhile:
//   idle MARK     replies "idle MARK W" once neither copy has anything queued,
//                 unread or unsent (checked on every pump, never on quiet time)
//   pending MARK  replies at once "pending MARK WHAT" (no WHAT: nothing)
// Neither goes into the transcript. They come on the script's socket or on
// the idle socket (fd), and are answered where they came.
void out_of_band(const std::vector<std::string>& w, int fd) {
    if (w[0] == "idle") {
        script().idleAsked.emplace_back(fd, w.size() > 1 ? w[1] : "");
        answer_idle_queries();
        return;
    }
    const std::string what = pending_work();
    const std::string mark = w.size() > 1 ? " " + w[1] : "";
    send_to(fd, "pending" + mark + (what.empty() ? "" : " " + what));
}

void answer_idle_queries() {
    Script& s = script();
    if (s.idleAsked.empty() || !pending_work(true).empty()) return;
    std::vector<std::pair<int, std::string>> asked;
    asked.swap(s.idleAsked);
    for (const auto& [fd, mark] : asked) {
        send_to(fd, "idle " + mark + " " + std::to_string(axvt_link_written()));
        if (fd != s.fd) ++idle_listener().answered;
    }
}

void drop_idle_client(IdleListener& l, size_t i) {
    const int fd = l.clients[i].fd;
    auto& asked = script().idleAsked;
    asked.erase(std::remove_if(asked.begin(), asked.end(), [fd](const auto& a) { return a.first == fd; }), asked.end());
    axvt_fd_unwatch(fd);
    ::close(fd);
    l.clients.erase(l.clients.begin() + long(i));
}

// Takes in the idle socket's new readers (this user's only) and their
// lines: idle and pending queries, nothing else.
void read_idle_socket() {
    IdleListener& l = idle_listener();
    if (l.fd < 0) return;
    for (int fd; (fd = ::accept4(l.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        ucred peer{};
        socklen_t len = sizeof peer;
        const bool ours = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == ::geteuid();
        if (!ours || l.clients.size() >= kIdleClients) {
            ::close(fd);
            continue;
        }
        l.clients.push_back({fd, {}});
        watch(fd);
    }
    for (size_t i = 0; i < l.clients.size();) {
        IdleClient& c = l.clients[i];
        bool gone = false;
        char buf[512];
        for (;;) {
            const ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) {
                c.pending.append(buf, size_t(n));
                if (c.pending.size() > 4 * kIdleLineMax) break;
                continue;
            }
            gone = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
            break;
        }
        // Answered in order (an idle query may be answered at once).
        for (size_t nl; !gone && (nl = c.pending.find('\n')) != std::string::npos;) {
            std::string line = c.pending.substr(0, nl);
            c.pending.erase(0, nl + 1);
            std::vector<std::string> w = script_words(line);
            if (!w.empty() && (w[0] == "idle" || w[0] == "pending")) out_of_band(w, c.fd);
            else if (!w.empty()) send_to(c.fd, "error only idle and pending are answered here");
        }
        // A reader that sends a line longer than any query is dropped.
        if (gone || c.pending.size() > kIdleLineMax) {
            drop_idle_client(l, i);
            continue;
        }
        ++i;
    }
}

std::string state_line() {
    HostProgram& h = host_program();
    BApp* app = h.application;
    hs::Screen* screen = h.screen;
    std::ostringstream o;
    o << "side=" << (app ? app->GetSide() : -2);
    o << " peer=" << (app && app->itsPeer ? 1 : 0);
    o << " peer_side=" << (app && app->itsPeer ? app->itsPeer->GetSide() : -2);
    o << " peer_of_peer=" << (app && app->itsPeer && app->itsPeer->PeerApplication() == app ? 1 : 0);
    o << " documents_linked="
      << (gamedocument(app) && gamedocument(app)->peerDocument &&
                  gamedocument(app)->peerDocument->PeerDocument() == gamedocument(app)
              ? 1
              : 0);
    o << " remote_running=" << (h.remote_running ? 1 : 0) << " remote_runs=" << h.remote_runs;
    o << " acting=" << host_acting_side();
    o << " block_depth=" << blockdepth();
    WINDOW trap = screen ? screen->trapped_by() : NULL_WIN;
    o << " trapped=" << (trap ? 1 : 0);
    o << " question=" << (app && app->itsQuestionBox ? 1 : 0);
    o << " foreign=" << binding_foreign_handles();
    o << " chat_alerts=" << h.chat_alerts;
    o << " currentday=" << currentday << " duringgame=" << int(duringgame);
    o << " currentpitcher=" << currentpitcher[0] << "," << currentpitcher[1];
    o << " task_title=" << quoted(screen ? screen->title(screen->task_window()) : "");
    return o.str();
}

// A wait's patience is a person's: real time, whatever clock the game
// runs on (a skipping clock runs ahead by the pauses it skips).
int64_t real_now_ms() {
    static TslSystemClock real;
    return real.now_ms();
}

void hold_until(std::function<bool()> condition) {
    Script& s = script();
    s.hold = std::move(condition);
    s.holdDeadline = 0;
    ++s.holdGeneration;
}

// A wait-... line: holds as above, for at most the wait limit.
void wait_until(const std::vector<std::string>& w, std::function<bool()> condition) {
    hold_until(std::move(condition));
    Script& s = script();
    if (s.waitLimitMs <= 0) return;
    s.holdDeadline = real_now_ms() + s.waitLimitMs;
    s.holdLine.clear();
    for (const std::string& word : w) s.holdLine += (s.holdLine.empty() ? "" : " ") + word;
}

// A user taking turns on a window: each time menu item `tag` is enabled
// there, it is chosen (or, the first time it is enabled, item `once`
// instead). Ends after `limit` choices of tag (0: no limit), when the window
// has gone, when a window titled `until` stands, or when item
// `untilEnabled` is enabled (checked before choosing, so that the turn on
// which it is enabled is left to the next line). A message box titled
// `dismiss` that comes meanwhile is closed with its button `dismissButton`.
struct Turns {
    std::string window, until, untilFile, dismiss, dismissButton;
    MENU_TAG tag = 0, untilEnabled = 0, once = 0;
    int limit = 0, made = 0;
    bool choosing = false, onceDone = false, closing = false;
};

bool parse_turns(const std::vector<std::string>& w, Turns& t) {
    t.window = w[1];
    t.tag = MENU_TAG(std::atoi(w[2].c_str()));
    for (size_t i = 3; i < w.size(); ++i) {
        const bool more = i + 1 < w.size();
        if (w[i] == "until" && more) t.until = w[++i];
        else if (w[i] == "until-enabled" && more) t.untilEnabled = MENU_TAG(std::atoi(w[++i].c_str()));
        else if (w[i] == "until-file" && more) t.untilFile = w[++i];
        else if (w[i] == "once" && more) t.once = MENU_TAG(std::atoi(w[++i].c_str()));
        else if (w[i] == "dismiss" && i + 2 < w.size()) t.dismiss = w[i + 1], t.dismissButton = w[i + 2], i += 2;
        else if (!w[i].empty() && std::isdigit(static_cast<unsigned char>(w[i][0]))) t.limit = std::atoi(w[i].c_str());
        else return false;
    }
    return t.tag != 0;
}

// One look at the turns: true when they are over.
bool take_turn(Turns& t) {
    hs::Screen* s = host_program().screen;
    if (!s) return true;
    if (!t.until.empty() && window(t.until)) return true;
    if (!t.untilFile.empty() && ::access(t.untilFile.c_str(), F_OK) == 0) return true;
    WINDOW win = window(t.window);
    if (!win) return true;
    if (t.limit && t.made >= t.limit) return true;
    // A message for this user on the way: read and closed.
    if (WINDOW box = t.dismiss.empty() ? NULL_WIN : window(t.dismiss)) {
        WINDOW button = s->find_control(box, t.dismissButton);
        const hs::Window* b = button ? s->find(button) : nullptr;
        // Closed also inside a choice: the box's own loop waits for it.
        if (b && b->enabled && !t.closing) {
            t.closing = true;
            s->click(button);
            t.closing = false;
        }
        return false;
    }
    // A choice or another command is running (nested pumps come here):
    // wait for it.
    if (t.choosing || script().inProgress > 0) return false;
    auto enabled = [&](MENU_TAG m) {
        const hs::MenuEntry* e = s->menu_item(win, m);
        return e && e->enabled;
    };
    if (t.untilEnabled && enabled(t.untilEnabled)) return true;
    MENU_TAG pick = 0;
    if (t.once && !t.onceDone && enabled(t.once)) pick = t.once;
    else if (enabled(t.tag)) pick = t.tag;
    if (!pick) return false;
    t.choosing = true;
    ++script().inProgress;
    const bool chosen = s->choose_menu(win, pick);
    --script().inProgress;
    t.choosing = false;
    if (chosen && pick == t.once) t.onceDone = true;
    else if (chosen) ++t.made;
    return false;  // looked at again on the next pump
}

SceneRunner& scene_runner() {
    static SceneRunner runner = nullptr;
    return runner;
}

int side_arg(const std::string& w) { return std::atoi(w.c_str()) == 1 ? 1 : 0; }

void run(const std::vector<std::string>& w) {
    HostProgram& h = host_program();
    hs::Screen* screen = h.screen;
    const std::string& cmd = w[0];
    auto need = [&](size_t n) {
        if (w.size() >= n) return true;
        reply("error " + cmd + ": too few words");
        return false;
    };
    if (cmd == "state") {
        reply("state " + state_line());
    } else if (cmd == "remote") {
        std::vector<std::string> args(w.begin() + 1, w.end());
        if (args.empty()) args.push_back("dovovavo");
        reply("ok remote");
        bool ran = run_remote_copy(args);
        reply(ran ? "remote ended" : "error remote: not started");
    } else if (cmd == "wait-linked") {
        // Linked, and the remote copy's start-up is over: what the script
        // does next meets a remote copy with its document and task window.
        wait_until(w, [] {
            BApp* app = host_program().application;
            return app && app->itsPeer && app->itsPeer->Running();
        });
    } else if (cmd == "wait-unlinked") {
        wait_until(w, [] { return !host_program().remote_running; });
    } else if (cmd == "wait-window") {
        if (!need(2)) return;
        std::string title = w[1];
        wait_until(w, [title] { return window(title) != NULL_WIN; });
    } else if (cmd == "wait-enabled") {
        // Until the window stands and takes input.
        if (!need(2)) return;
        std::string title = w[1];
        wait_until(w, [title] {
            hs::Screen* s = host_program().screen;
            const hs::Window* win = s ? s->find(window(title)) : nullptr;
            return win && win->enabled;
        });
    } else if (cmd == "wait-file") {
        if (!need(2)) return;
        std::string path = w[1];
        // "dismiss BOX BUTTON": a box that comes meanwhile (as many times as
        // it comes) is answered with that button.
        std::string box, button;
        if (w.size() >= 5 && w[2] == "dismiss") box = w[3], button = w[4];
        auto answering = std::make_shared<bool>(false);
        wait_until(w, [path, box, button, answering] {
            if (::access(path.c_str(), F_OK) == 0) return true;
            hs::Screen* s = host_program().screen;
            WINDOW b = s && !box.empty() ? window(box) : NULL_WIN;
            WINDOW control = b ? s->find_control(b, button) : NULL_WIN;
            const hs::Window* c = control ? s->find(control) : nullptr;
            // The press runs the box's answer, which may pump and look
            // here again: one press at a time.
            if (c && c->enabled && !*answering) {
                *answering = true;
                s->click(control);
                *answering = false;
            }
            return false;
        });
    } else if (cmd == "turns") {
        // The user's turns on a window until the game (or the count) is
        // over; see take_turn.
        auto turns = std::make_shared<Turns>();
        if (!need(3) || !parse_turns(w, *turns)) {
            if (w.size() >= 3) reply("error turns: bad words");
            return;
        }
        hold_until([turns] {
            if (!take_turn(*turns)) return false;
            reply("turns " + std::to_string(turns->made) + (turns->onceDone ? " once" : ""));
            return true;
        });
    } else if (cmd == "seed") {
        // The game's dice and cards drawn from fixed seeds from now on:
        // the same seed plays the same game.
        if (!need(2)) return;
        uint64_t seed = std::strtoull(w[1].c_str(), nullptr, 10);
        host_fix_random_seeds(seed, seed + 1);
        reply("ok seed");
    } else if (cmd == "play-delays") {
        // "off": the game's pauses for the eye (dice, split bar) pass at
        // once, for a session nobody watches; "on": they take their time.
        if (!need(2)) return;
        static TslSkippingClock skipping;
        host_set_clock(w[1] == "off" ? &skipping : nullptr);
        reply("ok play-delays");
    } else if (cmd == "schedule-game") {
        // Game GAME of schedule day DAY of league LEAGUE set up for the
        // managers to play, as the autoplay of the schedule sets up a game
        // marked for them: the game set-up opens with it on both sides.
        if (!need(4)) return;
        int day = std::atoi(w[2].c_str()), game = std::atoi(w[3].c_str());
        // What goes wrong is the host user's to read.
        int previous = host_set_acting_side(0);
        std::snprintf(currentleague, sizeof currentleague, "%s", w[1].c_str());
        bool read = readleague(1) && day >= 0 && day < sched::kDays;
        if (read) currentday = int16_t(day);
        bool found = read && currentscheduleio(0) && figurescheduleday(day) && game >= 0 &&
                     game < legschedule.games() && legschedule.status(game) >= -1 && legschedule.status(game) <= 1;
        host_set_acting_side(previous);
        if (!found) {
            reply("error schedule-game: no such game");
            return;
        }
        currentgame = game;
        autogame = 1;
        reply("ok schedule-game " + std::to_string(legschedule.visitors(game)) + " at " +
              std::to_string(legschedule.home(game)));
        // The set-up opens as the autoplay opens it: new game, keeping the
        // game it was given.
        BApp* app = h.application;
        if (app && app->itsDocument) {
            previous = host_set_acting_side(0);
            app->itsDocument->DoMenuCommand(32001, true, false);
            host_set_acting_side(previous);
        }
    } else if (cmd == "click") {
        if (!need(3)) return;
        // A fourth word picks among controls of one title (from 0).
        WINDOW win = window(w[1]);
        WINDOW ctl = win && screen ? screen->find_control(win, w[2]) : NULL_WIN;
        if (ctl && w.size() > 3) {
            int nth = std::atoi(w[3].c_str());
            ctl = NULL_WIN;
            for (WINDOW c : screen->find(win)->children)
                if (const hs::Window* k = screen->find(c); k && k->title == w[2] && nth-- == 0) ctl = c;
        }
        reply(ctl && screen->click(ctl) ? "ok click" : "error click: " + w[1] + " " + w[2]);
    } else if (cmd == "click-at") {
        // A press and release at a point of the window (window coordinates).
        if (!need(4)) return;
        WINDOW win = window(w[1]);
        PNT at{int16_t(std::atoi(w[3].c_str())), int16_t(std::atoi(w[2].c_str()))};
        reply(win && screen->click_at(win, at) ? "ok click-at" : "error click-at: " + w[1]);
    } else if (cmd == "wait-clock") {
        // Holds the script until the interface's tick count reads at least MS.
        if (!need(2)) return;
        const uint32_t ms = uint32_t(std::strtoull(w[1].c_str(), nullptr, 10));
        wait_until(w, [ms] { return !win_tick_after(ms, GetTickCount()); });
    } else if (cmd == "wait-limit") {
        if (!need(2)) return;
        script().waitLimitMs = std::max<int64_t>(0, std::strtoll(w[1].c_str(), nullptr, 10));
        reply("ok wait-limit");
    } else if (cmd == "drag") {
        if (!need(6)) return;
        WINDOW win = window(w[1]);
        if (!win || !screen) {
            reply("error drag: " + w[1]);
            return;
        }
        auto at = [&](size_t i) { return PNT{int16_t(std::atoi(w[i + 1].c_str())), int16_t(std::atoi(w[i].c_str()))}; };
        EVENT ev{};
        for (auto [type, where] : {std::pair{E_MOUSE_DOWN, at(2)}, {E_MOUSE_MOVE, at(4)}, {E_MOUSE_UP, at(4)}}) {
            ev.type = type;
            ev.v.mouse.where = where;
            screen->post(win, ev);
        }
        screen->dispatch();
        reply("ok drag");
    } else if (cmd == "menu") {
        if (!need(3)) return;
        WINDOW win = window(w[1]);
        reply(win && screen->choose_menu(win, MENU_TAG(std::atoi(w[2].c_str()))) ? "ok menu" : "error menu");
    } else if (cmd == "help") {
        // The host user's help key over a window, or over an item of its
        // menu bar (a third word: the item's tag).
        if (!need(2)) return;
        WINDOW win = window(w[1]);
        if (!win || !screen) {
            reply("error help: " + w[1]);
            return;
        }
        EVENT ev{};
        ev.type = E_HELP;
        ev.v.help.obj = win;
        ev.v.help.tid_kind = w.size() > 2 ? XVT_HELP_TID_MENU : XVT_HELP_TID_WIN;
        ev.v.help.tid = w.size() > 2 ? std::strtoul(w[2].c_str(), nullptr, 10) : 0;
        screen->post(win, ev);
        screen->dispatch();
        reply("ok help");
    } else if (cmd == "close") {
        if (!need(2)) return;
        WINDOW win = window(w[1]);
        reply(win && screen->close(win) ? "ok close" : "error close");
    } else if (cmd == "type") {
        if (!need(2)) return;
        reply(screen && screen->type(w[1]) ? "ok type" : "error type");
    } else if (cmd == "key") {
        if (!need(2)) return;
        reply(screen && screen->key(int16_t(std::atoi(w[1].c_str()))) ? "ok key" : "error key");
    } else if (cmd == "block" || cmd == "unblock") {
        if (h.application) cmd == "block" ? h.application->BlockInput(1) : h.application->UnblockInput(1);
        reply("ok " + cmd);
    } else if (cmd == "ask") {
        if (!need(5)) return;
        std::vector<const char*> labels;
        for (size_t i = 5; i < w.size(); ++i) labels.push_back(w[i].c_str());
        labels.push_back(nullptr);
        std::vector<std::string> keep = w;  // the words live through the wait
        reply("ok ask");
        int previous = host_set_acting_side(side_arg(keep[1]));
        int answer = askuser(keep[3].c_str(), nullptr, keep[4].c_str(), labels.data(), 0, 0, std::atoi(keep[2].c_str()));
        host_set_acting_side(previous);
        reply("answer " + std::to_string(answer));
    } else if (cmd == "error") {
        if (!need(3)) return;
        int previous = host_set_acting_side(side_arg(w[1]));
        errormessage(w[2].c_str());
        host_set_acting_side(previous);
        reply("ok error");
    } else if (cmd == "choosecolor") {
        // The host user's colour chooser; the answer comes when it closes.
        if (!need(2)) return;
        COLOR given = COLOR(std::strtoul(w[1].c_str(), nullptr, 16) & 0xFFFFFF);
        reply("ok choosecolor");
        char answer[32];
        std::snprintf(answer, sizeof answer, "color %06x", unsigned(choosecolor(given)));
        reply(answer);
    } else if (cmd == "sound") {
        if (!need(3)) return;
        remote_sound(std::atoi(w[1].c_str()), std::atoi(w[2].c_str()));
        reply("ok sound");
    } else if (cmd == "sounds") {
        reply("sounds " + sounds_heard_text());
    } else if (cmd == "snapshot") {
        if (!need(3)) return;
        WINDOW win = w[1] == "task" && screen ? screen->task_window() : window(w[1]);
        reply(win && screen->snapshot(win, w[2]) ? "ok snapshot" : "error snapshot: " + w[1]);
    } else if (cmd == "minimize" || cmd == "minimized") {
        // The host user shows a window as an icon, or asks whether it is one.
        if (!need(2)) return;
        WINDOW win = w[1] == "task" && screen ? screen->task_window() : window(w[1]);
        if (!win) {
            reply("error " + cmd + ": " + w[1]);
            return;
        }
        if (cmd == "minimize") screen->set_minimized(win, true);
        reply(cmd == "minimize" ? "ok minimize" : std::string("minimized ") + (screen->minimized(win) ? "1" : "0"));
    } else if (cmd == "describe") {
        if (!need(2)) return;
        WINDOW win = window(w[1]);
        if (!win) {
            reply("error describe: " + w[1]);
            return;
        }
        std::string all;
        for (const std::string& line : screen->describe(win)) all += (all.empty() ? "" : "; ") + line;
        reply("describe " + all);
    } else if (cmd == "transcript") {
        if (!need(2)) return;
        std::ofstream out(w[1]);
        for (const std::string& line : script().transcript) out << line << "\n";
        // Closed before the reply, so that whoever reads the reply finds the whole file.
        out.close();
        reply(out ? "ok transcript" : "error transcript");
    } else if (cmd == "printed") {
        // What the host user's printer printed: pages apart by "|", the
        // texts of a page by ",".
        std::string all;
        int page = 0;
        for (const hs::PrintedText& t : screen ? screen->printed() : std::vector<hs::PrintedText>{}) {
            if (page && t.page != page) all += "|";
            else if (page) all += ",";
            page = t.page;
            all += t.text;
        }
        reply("printed " + all);
    } else if (cmd == "answer") {
        // The host user's next message box answer (a button from 0).
        if (!need(2)) return;
        if (screen) screen->answer_next(std::atoi(w[1].c_str()));
        reply("ok answer");
    } else if (cmd == "answer-text") {
        // The host user's next text answer; "-" cancels.
        if (!need(2)) return;
        if (screen) screen->answer_next_text(w[1] == "-" ? std::nullopt : std::optional<std::string>(w[1]));
        reply("ok answer-text");
    } else if (cmd == "person") {
        // "on": the host user's message boxes, questions and file requests
        // stand until a click answers them, as a person's do (the script
        // clicks their buttons); "off": they take the queued or the
        // default answer at once. A person's window keeps its own.
        if (!need(2)) return;
        if (screen && !h.presenter) {
            if (w[1] == "on")
                screen->set_person_pump([] {
                    HostProgram& hp = host_program();
                    if (hp.quit) return false;
                    host_wait_pass();
                    host_pump();
                    return !hp.quit;
                });
            else
                screen->set_person_pump(nullptr);
        }
        reply("ok person");
    } else if (cmd == "answer-font") {
        // The host user's next font dialog choice: family and size.
        if (!need(3)) return;
        if (screen) screen->answer_next_font(w[1], std::atoi(w[2].c_str()));
        reply("ok answer-font");
    } else if (cmd == "posted") {
        // The message boxes the host user's copy posted, the last first.
        std::string all;
        if (screen)
            for (auto it = screen->posted().rbegin(); it != screen->posted().rend(); ++it)
                all += (all.empty() ? "" : "; ") + it->kind + " " + quoted(it->text);
        reply("posted " + all);
    } else if (cmd == "count-windows") {
        if (!need(2)) return;
        int n = 0;
        if (screen)
            for (WINDOW win : screen->top_windows()) n += screen->title(win) == w[1];
        reply("count " + std::to_string(n));
    } else if (cmd == "select") {
        // The INDEX-th row of the N-th list button of a window (both from 0).
        if (!need(4)) return;
        WINDOW win = window(w[1]);
        const hs::Window* found = win && screen ? screen->find(win) : nullptr;
        int nth = std::atoi(w[2].c_str());
        WINDOW list = NULL_WIN;
        if (found)
            for (WINDOW c : found->children)
                if (const hs::Window* k = screen->find(c); k && k->type == WC_LISTBUTTON && nth-- == 0) list = c;
        reply(list && screen->select_row(list, std::atoi(w[3].c_str())) ? "ok select" : "error select");
    } else if (cmd == "endofgame") {
        if (!need(2)) return;
        endofgame = uint8_t(std::atoi(w[1].c_str()));
        reply("ok endofgame");
    } else if (cmd == "doc") {
        // A document operation on one copy's document: boxscore, save-flag
        // (the document then needs saving), close.
        if (!need(3)) return;
        BApp* app = side_arg(w[1]) == 1 ? remoteapplication(h.application) : h.application;
        UGameDocument* doc = gamedocument(app);
        int previous = host_set_acting_side(side_arg(w[1]));
        if (!doc) {
            reply("error doc");
        } else if (w[2] == "boxscore") {
            reply("doc " + std::to_string(doc->SaveBoxScore(PWR_CRect(0, 0, 10, 10))));
        } else if (w[2] == "save-flag") {
            doc->SetSave(true);
            reply("doc ok");
        } else if (w[2] == "close") {
            reply("doc " + std::to_string(doc->DoClose()));
        } else {
            reply("error doc " + w[2]);
        }
        host_set_acting_side(previous);
    } else if (cmd == "echo") {
        std::string all = "echo";
        for (size_t i = 1; i < w.size(); ++i) all += " " + w[i];
        reply(all);
    } else if (cmd == "scene") {
        if (!need(3)) return;
        std::vector<std::string> args(w.begin() + 2, w.end());
        if (side_arg(w[1]) == 0) {
            // The host user's scene acts as he does, whichever copy's wait
            // this script line is read in (a remote timer's, say).
            const int previous = host_set_acting_side(0);
            const std::string out = scene_runner() ? scene_runner()(h.application, args) : "error scene: none in this build";
            host_set_acting_side(previous);
            reply(out);
            return;
        }
        reply(run_remote_scene(args));
    } else if (cmd == "quit") {
        reply("ok quit");
        h.quit = true;
        if (h.application) h.application->Quit();
    } else {
        reply("error unknown command " + cmd);
    }
}

}  // namespace

void set_scene_runner(SceneRunner runner) { scene_runner() = runner; }

std::vector<std::string> script_words(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool in_quotes = false, have = false;
    for (char ch : line) {
        if (ch == '"') {
            in_quotes = !in_quotes;
            have = true;
        } else if (!in_quotes && ch == '#') {
            break;
        } else if (!in_quotes && (ch == ' ' || ch == '\t' || ch == '\r')) {
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += ch;
            have = true;
        }
    }
    if (have) out.push_back(cur);
    return out;
}

bool script_from_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) script().lines.push_back(line);
    script().ended = true;
    return true;
}

void script_from_socket(int fd) {
    script().fd = fd;
    watch(fd);
}

bool script_idle_socket(const std::string& path, std::string* error) {
    IdleListener& l = idle_listener();
    if (l.fd >= 0) {
        if (error) *error = "an idle socket is already open";
        return false;
    }
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (l.fd >= 0) ::close(l.fd);
        l.fd = -1;
        return false;
    };
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof a.sun_path)
        return fail("the path must have 1 to " + std::to_string(sizeof a.sun_path - 1) + " bytes");
    std::memcpy(a.sun_path, path.data(), path.size());
    l.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (l.fd < 0) return fail(std::strerror(errno));
    // Made for this user alone; a path that exists already (a file, an
    // earlier socket, a link) is never replaced.
    const mode_t mask = ::umask(077);
    const int bound = ::bind(l.fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    const int bind_errno = errno;
    ::umask(mask);
    if (bound != 0) return fail(bind_errno == EADDRINUSE ? "it exists already" : std::strerror(bind_errno));
    struct stat st {};
    if (::listen(l.fd, int(kIdleClients)) != 0 || ::lstat(path.c_str(), &st) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(path.c_str());
        return fail(why);
    }
    l.path = path;
    l.device = st.st_dev;
    l.inode = st.st_ino;
    watch(l.fd);
    return true;
}

void script_idle_socket_close() {
    IdleListener& l = idle_listener();
    while (!l.clients.empty()) drop_idle_client(l, l.clients.size() - 1);
    if (l.fd < 0) return;
    axvt_fd_unwatch(l.fd);
    ::close(l.fd);
    l.fd = -1;
    // Only the socket this program made goes (not whatever took its place).
    struct stat st {};
    if (::lstat(l.path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == l.device && st.st_ino == l.inode)
        ::unlink(l.path.c_str());
}

long script_idle_answers() { return idle_listener().answered; }

long script_failed_waits() { return script().failedWaits; }

void script_pump() {
    Script& s = script();
    read_socket();
    read_idle_socket();
    answer_idle_queries();
    for (;;) {
        if (s.hold) {
            // Called on a copy: a hold that acts may end itself in a nested
            // pump and set the next one meanwhile.
            const unsigned generation = s.holdGeneration;
            std::function<bool()> hold = s.hold;
            // Once the script's socket has ended nobody waits for what the
            // hold waits for (a link, or a window the display will never
            // show, having left in the middle of its start-up): it no
            // longer keeps the program from ending.
            if (!hold() && !(s.fd >= 0 && s.ended)) {
                // A wait that runs out says so, and the script goes on.
                if (s.holdGeneration != generation || s.holdDeadline == 0 || real_now_ms() < s.holdDeadline) return;
                reply("error " + s.holdLine + ": not within " + std::to_string(s.waitLimitMs) + " ms");
                ++s.failedWaits;
            }
            if (s.holdGeneration == generation) s.hold = nullptr;
            continue;
        }
        if (s.lines.empty()) break;
        // A modal window closed whose loop has yet to return: its caller
        // (the command that asked the question) goes on first, so that the
        // line after the click that closed it sees what the answer did.
        if (binding_modal_ending()) break;
        std::string line = s.lines.front();
        s.lines.pop_front();
        std::vector<std::string> w = script_words(line);
        if (w.empty()) continue;
        s.transcript.push_back("> " + line);
        ++s.inProgress;
        run(w);  // may run nested pumps (questions, the remote copy)
        --s.inProgress;
    }
    answer_idle_queries();
    // A socket that ended quits the program; a file script simply ends.
    if (s.fd >= 0 && s.ended && !host_program().quit) {
        host_program().quit = true;
        if (host_program().application) host_program().application->Quit();
    }
}

bool script_looking() {
    const Script& s = script();
    return !s.idleAsked.empty() || s.hold || !s.lines.empty();
}

const std::vector<std::string>& script_transcript() { return script().transcript; }

bool host_at_rest() { return pending_work(true).empty(); }

}  // namespace dvv
