/*
 * Drives a Display from a text script, one command a line. The text goes line by line to run_line,
 * which splits it into words and tries them against a chain of commands. Settings gather in
 * members until "connect" or "socket" makes the Display from them and hands it the idle barrier;
 * the commands below that point need the Display. Commands that act on a window settle the
 * application before the next line runs, so the expectations can look at the screen without
 * waiting. A failed check is counted and the script goes on, while a stop ends it.
 */
#include "programs/display/script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "platform/xvt/util/clock.h"
#include "programs/display/idle_barrier.h"
#include "programs/display/tavrin_interface.h"

namespace dsp {

namespace {
// How long a refused connection is tried again.
constexpr int64_t kConnectPatienceMs = 60000;

// The whole string must be the number: "12" passes, "12x", "" and " 12" do not. When no digits are
// found out keeps its value, which the optional time limits in run_line rely on for their
// defaults.
bool number(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// Splits a line at blanks outside quotes; quotes are dropped and have no escape. For example,
// click "Main Menu" OK # go gives the three words click, Main Menu and OK. any tells whether a
// word has begun, which cur alone cannot show when the word is empty. A quote left open takes the
// rest of the line into its word.
std::vector<std::string> Script::words(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                cur += c;
        } else if (c == '"') {
            // Setting any here makes "" an empty word of its own, so the arguments after it keep
            // their positions.
            quoted = any = true;
        } else if (c == '#' && !any) {
            // A comment starts only where a word would: in a#b the # is part of the word.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

bool Script::run_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) return stop("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return run_text(ss.str());
}

// Failed lines do not end the loop, stop() does. failures_ and stopped_ are not reset here, so
// after an earlier failure on the same Script a later text returns false too.
bool Script::run_text(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (!stopped_ && std::getline(in, line)) run_line(line);
    return failures_ == 0 && !stopped_;
}

// Counts a failure and lets the script go on. It returns false so that a command can end in
// "condition || fail(...)".
bool Script::fail(const std::string& message) {
    ++failures_;
    messages_.push_back("line " + std::to_string(line_no_) + ": FAILED " + message);
    return false;
}

// Ends the script: run_text reads no further line once stopped_ is set. Used where the lines after
// it would have nothing to work on, such as a missing window or connection.
bool Script::stop(const std::string& message) {
    stopped_ = true;
    messages_.push_back("line " + std::to_string(line_no_) + ": " + message);
    return false;
}

// Turns a settle that ran out into a failure that carries what was still pending. When the barrier
// reports itself lost it becomes a stop, since later settles could not be answered either.
bool Script::unsettled(const std::string& what, const Settled& settled) {
    const std::string message =
        "the application did not settle" + (what.empty() ? "" : " " + what) + " (" + settled.pending + ")";
    if (barrier_ && barrier_->lost()) return stop(message + "; its idle barrier cannot be reached");
    return fail(message);
}

// The application may still be starting when the script begins: a refused
// connection is tried again until the handshake time-out has passed.
bool Script::connect_retrying(const std::string& host, uint16_t port) {
    // The host program may still be starting (a loaded machine, a large
    // league): refusals are waited out far longer than a handshake.
    const int64_t deadline = tsl_clock().now_ms() + std::max<int64_t>(options_.handshake_timeout_ms, kConnectPatienceMs);
    // At least one attempt is made, as the deadline is looked at only after a refusal. The larger
    // of the two limits holds, so a handshake time-out of 5000 ms still leaves 60000 ms for
    // connecting.
    while (!display_->connect(host, port)) {
        if (tsl_clock().now_ms() >= deadline) return false;
        tsl_clock().sleep_ms(5);  // a refused connection answers at once: trying often costs little
    }
    return true;
}

bool Script::need_display() {
    if (display_) return true;
    return stop("not connected");
}

// A missing window stops the script here, message included, so callers only return false on
// NULL_WIN and add no second message.
WINDOW Script::window(const std::string& title) {
    WINDOW w = display_->screen().find_window(title);
    if (!w) stop("no window titled \"" + title + "\"");
    return w;
}

// Commands are tried in order, and many conditions include parsing their numbers. A command with a
// bad number therefore matches nothing and falls through to the checks further down: "menu Main x"
// ends as an unknown command. The conditions also fill a, b and d for their bodies.
bool Script::run_line(const std::string& line) {
    // Blank and comment lines count as well, so the number in a message is the line's place in the
    // text.
    ++line_no_;
    std::vector<std::string> w = words(line);
    if (w.empty()) return true;
    const std::string& c = w[0];
    // A missing word reads as the empty string, so commands can ask for an argument without
    // checking the count. The static gives the returned reference something that outlives the
    // call.
    auto arg = [&](size_t i) -> const std::string& {
        static const std::string none;
        return i < w.size() ? w[i] : none;
    };
    auto num = [&](size_t i, long& out) { return number(arg(i), out); };
    long a = 0, b = 0, d = 0;

    // Settings before connecting.
    if (c == "version" && num(1, a) && num(2, b) && num(3, d)) {
        options_.major = uint8_t(a), options_.minor = uint8_t(b), options_.patch = uint8_t(d);
        return true;
    }
    if (c == "encryption" && num(1, a)) return options_.encryption = int16_t(a), true;
    if (c == "compression" && num(1, a)) return options_.compression = int16_t(a), true;
    if (c == "args") return options_.startup_args.assign(w.begin() + 1, w.end()), true;
    if (c == "tavrin") return options_.tavrin_path = arg(1), true;
    if (c == "sound" && (arg(1) == "off" || arg(1) == "auto")) return options_.sound_output = arg(1), true;
    if (c == "sound" && arg(1) == "file" && !arg(2).empty()) return options_.sound_output = "file:" + arg(2), true;
    if (c == "downloads") return options_.download_dir = arg(1), true;
    if (c == "cache") return options_.cache_dir = arg(1), true;
    // One number sets both limits; the settle limit is also the default of the wait commands and
    // the base of the patience in turns().
    if (c == "timeout" && num(1, a)) return options_.settle_timeout_ms = options_.handshake_timeout_ms = a, true;
    // Before there is a screen the answers are kept here and handed over at "connect"; once there
    // is a display the "answer" further down takes the command.
    if (c == "answer" && num(1, a) && !display_) return early_answers_.push_back(int(a)), true;
    if (c == "idle-socket" && num(1, a) && !display_) {
        // Only an inherited socket: never a file or terminal the script
        // happens to name.
        struct stat st {};
        // Descriptors 0 to 2 are the standard streams and are refused. The range is checked before
        // the casts to int, so a large number cannot wrap round to another descriptor.
        if (a <= 2 || a > 65535 || ::fstat(int(a), &st) != 0 || !S_ISSOCK(st.st_mode))
            return stop("idle-socket: " + arg(1) + " is not a socket");
        idle_socket_ = int(a);
        return true;
    }
    if (c == "idle-connect" && !arg(1).empty() && !display_) {
        // Reached once the connection is made: the host program makes its
        // idle socket before the remote copy listens.
        idle_path_ = arg(1);
        return true;
    }
    // The order matters: the barrier and the early answers are in place before the connection is
    // made, the host's idle socket is reached only after it, and start() comes last.
    if (c == "connect" || c == "socket") {
        display_ = std::make_unique<Display>(options_);
        if (idle_socket_ >= 0) {
            Display* d = display_.get();
            // Both functions keep a plain pointer to the Display, so this barrier may be asked
            // only while display_ holds that same object. The first gives the number of events the
            // application must have done with, the second whether each has been answered.
            barrier_ = std::make_unique<ChildIdleBarrier>(
                idle_socket_, [d] { return d->counters().events_sent; }, [d] { return answered_all(*d); });
            // The barrier owns the descriptor from here on and closes it; forgetting it keeps a
            // later "connect" from using it again.
            idle_socket_ = -1;
            display_->set_barrier(barrier_.get());
        }
        for (int x : early_answers_) display_->screen().answer_next(x);
        // "connect" takes HOST PORT, "socket" takes a descriptor. The result of adopt() is not
        // looked at: for "socket", ok says only that the number could be read.
        bool ok = c == "connect" ? num(2, a) && connect_retrying(arg(1), uint16_t(a))
                                 : num(1, a) && (display_->adopt(int(a)), true);
        // With both idle commands given this barrier wins: assigning it to barrier_ destroys the
        // earlier one, which closes its socket.
        if (ok && !idle_path_.empty()) {
            auto host = std::make_unique<HostIdleBarrier>();
            std::string why;
            if (!host->connect(idle_path_, &why)) return stop("idle-connect: " + why);
            barrier_ = std::move(host);
            display_->set_barrier(barrier_.get());
        }
        if (!ok || !display_->start()) return stop("cannot start: " + display_->error());
        return true;
    }

    if (!need_display()) return false;
    Display& dp = *display_;
    hs::Screen& s = dp.screen();
    // The common end of an action. The caller has already performed it and passes its outcome as
    // ok. The connection is looked at first, so that a lost one is reported as such and not as an
    // action without effect; only an action that took effect is settled.
    auto acted = [&](bool ok, const std::string& what) {
        if (!dp.connected()) return stop("not connected");
        if (!ok) return fail(what + " had no effect");
        if (Settled settled = dp.settle(); !settled) return unsettled("after " + what, settled);
        return true;
    };

    if (c == "settle") {
        Settled settled = dp.settle();
        return settled || unsettled("", settled);
    }
    if (c == "play-delays") {
        // "off": the hook library's animations (the ball's flight) pass at
        // once, for a session nobody watches; "on": they take their time.
        static TslSkippingClock skipping;
        // The clock is static because the library is handed its address and may use it after this
        // line is done. Any word but "off" passes nullptr.
        tavrin_set_clock(arg(1) == "off" ? &skipping : nullptr);
        return true;
    }
    if (c == "wait-window") {
        // The limit is optional: without a third word num() leaves ms at the settle time-out. The
        // waits below do the same.
        long ms = options_.settle_timeout_ms;
        num(2, ms);
        return dp.wait_window(arg(1), ms) != NULL_WIN || fail("no window titled \"" + arg(1) + "\" appeared");
    }
    if (c == "wait-no-window") {
        long ms = options_.settle_timeout_ms;
        num(2, ms);
        return dp.pump_until([&] { return s.find_window(arg(1)) == NULL_WIN; }, ms) ||
               fail("the window \"" + arg(1) + "\" stayed");
    }
    if (c == "wait-enabled") {
        // A button that takes presses only once the host is done (a run's
        // Done): waited for, not polled by the script. Enabled as the
        // application leaves it once at rest: a control is made enabled and
        // disabled by the next request, and the packets between are no
        // answer.
        long ms = options_.settle_timeout_ms;
        num(3, ms);
        // Window and control are looked up on each call, since packets handled between two calls
        // may have removed or replaced them.
        auto enabled = [&] {
            WINDOW win = s.find_window(arg(1));
            WINDOW ctl = win ? s.find_control(win, arg(2)) : NULL_WIN;
            const hs::Window* x = ctl ? s.find(ctl) : nullptr;
            return x && x->enabled;
        };
        // One deadline covers all the rounds, settling included. With 3000 ms, a button seen
        // enabled at 1000 but disabled again once settled at 1200 leaves 1800 ms for the next
        // round.
        const int64_t deadline = tsl_clock().now_ms() + ms;
        for (;;) {
            const int64_t left = std::max<int64_t>(0, deadline - tsl_clock().now_ms());
            if (!dp.pump_until(enabled, left)) break;
            if (Settled settled = dp.settle(); !settled)
                return unsettled("waiting for \"" + arg(2) + "\" of \"" + arg(1) + "\"", settled);
            // Only this second look counts, taken with the application at rest.
            if (enabled()) return true;
            if (tsl_clock().now_ms() >= deadline) break;
        }
        return fail("\"" + arg(2) + "\" of \"" + arg(1) + "\" was not enabled");
    }
    if (c == "wait-file") {
        // Another program's mark (a file it writes when it is ready).
        long ms = options_.settle_timeout_ms;
        num(2, ms);
        std::error_code ec;
        // The overload with an error code reports a path that cannot be examined as not there,
        // where the other would throw; the wait then simply goes on.
        return dp.pump_until([&] { return std::filesystem::exists(arg(1), ec); }, ms) ||
               fail("no file " + arg(1) + " appeared");
    }
    if (c == "click") {
        WINDOW win = window(arg(1));
        if (!win) return false;
        // The title is tried before the number, so a control titled "5" is found ahead of the one
        // with the id 5.
        WINDOW ctl = s.find_control(win, arg(2));
        if (!ctl && num(2, a)) ctl = s.find_control(win, int16_t(a));
        return acted(ctl && s.click(ctl), "click on \"" + arg(2) + "\"");
    }
    if (c == "click-at" && num(2, a) && num(3, b)) {
        WINDOW win = window(arg(1));
        // The script gives X then Y, PNT takes the vertical part first: "click-at Main 10 20"
        // makes PNT{20, 10}. The drags swap theirs the same way.
        return win && acted(s.click_at(win, PNT{int16_t(b), int16_t(a)}), "click at " + arg(2) + "," + arg(3));
    }
    if (c == "select" && num(3, a)) {
        WINDOW win = window(arg(1));
        WINDOW ctl = win ? s.find_control(win, arg(2)) : NULL_WIN;
        return win && acted(ctl && s.select_row(ctl, int(a)), "select in \"" + arg(2) + "\"");
    }
    if (c == "select-text") {
        // The first list of the window that has a row of that text.
        WINDOW win = window(arg(1));
        if (!win) return false;
        for (WINDOW k : s.find(win)->children) {
            const hs::Window* x = s.find(k);
            if (!x || (x->type != WC_LBOX && x->type != WC_LISTBUTTON && x->type != WC_LISTEDIT)) continue;
            // The first match returns at once, so neither loop goes on over children or rows that
            // the settle in acted() may have changed.
            for (const auto& row : x->rows)
                if (row.text == arg(2)) return acted(s.select_row(k, arg(2)), "choosing \"" + arg(2) + "\"");
        }
        return fail("no list of \"" + arg(1) + "\" has a row \"" + arg(2) + "\"");
    }
    if (c == "type") return acted(s.type(arg(1)), "typing");
    if (c == "key" && num(1, a)) return acted(s.key(int16_t(a)), "key " + arg(1));
    if (c == "menu" && num(2, a)) {
        WINDOW win = window(arg(1));
        return win && acted(s.choose_menu(win, MENU_TAG(a)), "menu item " + arg(2));
    }
    if (c == "close") {
        WINDOW win = window(arg(1));
        return win && acted(s.close(win), "closing \"" + arg(1) + "\"");
    }
    if (c == "answer" && num(1, a)) return s.answer_next(int(a)), true;
    if (c == "answer-text") return s.answer_next_text(arg(1)), true;
    if (c == "answer-font" && num(2, a)) return s.answer_next_font(arg(1), int(a)), true;
    if (c == "click-text" || c == "control-click-text") {
        WINDOW win = window(arg(1));
        return win && acted(display_->click_text(win, arg(2), c == "control-click-text"), "click on \"" + arg(2) + "\"");
    }
    if (c == "drag-at") {
        long x1 = 0, y1 = 0;
        if (!num(2, a) || !num(3, b) || !num(4, x1) || !num(5, y1)) return stop("drag-at needs X Y X2 Y2");
        WINDOW win = window(arg(1));
        if (!win) return false;
        // drag() gives no result to judge, so acted() is told true and only checks the connection
        // and settles.
        display_->drag(win, PNT{int16_t(b), int16_t(a)}, PNT{int16_t(y1), int16_t(x1)});
        return acted(true, "drag");
    }
    if (c == "double-click-text") {
        WINDOW win = window(arg(1));
        // Without LEFT and RIGHT the range is 0 to 32768, just past the largest 16-bit coordinate.
        // LEFT alone is a stop.
        long left = 0, right = 1 << 15;
        if (!arg(3).empty() && !(num(3, left) && num(4, right))) return stop("double-click-text takes LEFT RIGHT together");
        return win && acted(display_->double_click_text(win, arg(2), int(left), int(right)),
                            "double click on \"" + arg(2) + "\"");
    }
    if (c == "drag-text") {
        WINDOW win = window(arg(1));
        if (!win) return false;
        // Both points are found before the drag begins, so a missing text leaves nothing half
        // done.
        std::optional<PNT> from = display_->text_point(win, arg(2)), to = display_->text_point(win, arg(3));
        if (!from || !to) return fail("\"" + arg(2) + "\" or \"" + arg(3) + "\" is not shown");
        display_->drag(win, *from, *to);
        return acted(true, "drag");
    }
    if (c == "expect-text" || c == "expect-red-text") {
        WINDOW win = window(arg(1));
        if (!win) return false;
        // The text must match whole, not in part. Only what is shown now is looked at; to wait for
        // something, a wait command has to come before.
        for (const std::string& t : display_->shown_texts(win, 0, 1 << 15, c == "expect-red-text"))
            if (t == arg(2)) return true;
        return fail("\"" + arg(2) + "\" is not shown" + (c == "expect-red-text" ? " in red" : ""));
    }
    // Does not go through window(), so a missing window is a counted failure here and the script
    // goes on.
    if (c == "expect-window")
        return s.find_window(arg(1)) != NULL_WIN || fail("no window titled \"" + arg(1) + "\"");
    if (c == "expect-no-window")
        return s.find_window(arg(1)) == NULL_WIN || fail("a window titled \"" + arg(1) + "\" is still there");
    if (c == "expect-control") {
        WINDOW win = window(arg(1));
        if (!win) return false;
        WINDOW ctl = s.find_control(win, arg(2));
        if (!ctl) return fail("no control \"" + arg(2) + "\" in \"" + arg(1) + "\"");
        const hs::Window* x = s.find(ctl);
        // The state word is optional: without it the control only has to exist.
        const std::string& st = arg(3);
        if ((st == "checked" && !x->checked) || (st == "unchecked" && x->checked) ||
            (st == "enabled" && !x->enabled) || (st == "disabled" && x->enabled))
            return fail("control \"" + arg(2) + "\" is not " + st);
        return true;
    }
    if (c == "expect-posted") {
        // Any box in the screen's list may match, not just the latest; kind and text must both be
        // equal.
        for (const hs::Posted& p : s.posted())
            if (p.kind == arg(1) && p.text == arg(2)) return true;
        return fail("no " + arg(1) + " box \"" + arg(2) + "\" was posted");
    }
    if (c == "expect-status")
        return dp.status_text() == arg(1) || fail("status is \"" + dp.status_text() + "\", not \"" + arg(1) + "\"");
    if (c == "snapshot") {
        WINDOW win = window(arg(1));
        return win && (s.snapshot(win, arg(2)) || fail("cannot write " + arg(2)));
    }
    if (c == "transcript") return dp.write_transcript(arg(1)) || fail("cannot write " + arg(1));
    if (c == "send-file") {
        bool text = arg(2) == "text";
        return acted(dp.send_file(arg(1), text), "sending " + arg(1));
    }
    if (c == "options" && num(1, a)) return acted(dp.send_options(int32_t(a)), "options " + arg(1));
    if (c == "type-into") {
        // Into the window's first edit field, as a click there and typing.
        WINDOW win = window(arg(1));
        if (!win) return false;
        WINDOW edit = NULL_WIN;
        // The test on edit keeps the first field found, though the loop runs on to the end.
        for (WINDOW k : s.find(win)->children)
            if (const hs::Window* x = s.find(k); x && x->type == WC_EDIT && edit == NULL_WIN) edit = k;
        if (!edit) return fail("no edit field in \"" + arg(1) + "\"");
        // The typing is sent only when the click took effect and the application settled after it.
        return acted(s.click(edit), "click on the edit field") && acted(s.type(arg(2)), "typing");
    }
    if (c == "turns") return turns(w);
    if (c == "disconnect") return dp.disconnect(), true;
    // Also reached by a known command whose numbers could not be read.
    return stop("unknown command \"" + line + "\"");
}

// The titles of the top windows, for messages: ", windows: \"A\", \"B\"".
std::string Script::windows_listed() {
    std::string out;
    hs::Screen& s = display_->screen();
    for (WINDOW w : s.top_windows()) out += (out.empty() ? ", windows: \"" : ", \"") + s.title(w) + "\"";
    return out;
}

// turns WINDOW TAG [COUNT] [until TITLE] [until-enabled TAG2] [until-file PATH]
// [once TAG3] [dismiss TITLE BUTTON]: the remote user takes turns (see
// script.h).
bool Script::turns(const std::vector<std::string>& w) {
    // Zero stands for "not given" in limit, until_enabled and once, so a COUNT of 0 sets no limit.
    long tag = 0, limit = 0, until_enabled = 0, once = 0, n = 0;
    std::string until, until_file, dismiss, dismiss_button;
    if (w.size() < 3 || !number(w[2], tag)) return stop("turns: WINDOW TAG expected");
    // Options may come in any order after the tag. "turns Game 200 3 until Results once 310" gives
    // tag 200, limit 3, until "Results" and once 310. A bare number is the count, the last one
    // given holding.
    for (size_t i = 3; i < w.size(); ++i) {
        const bool more = i + 1 < w.size();
        if (w[i] == "until" && more) until = w[++i];
        else if (w[i] == "until-enabled" && more && number(w[i + 1], n)) until_enabled = n, ++i;
        else if (w[i] == "until-file" && more) until_file = w[++i];
        else if (w[i] == "once" && more && number(w[i + 1], n)) once = n, ++i;
        else if (w[i] == "dismiss" && i + 2 < w.size()) dismiss = w[i + 1], dismiss_button = w[i + 2], i += 2;
        else if (number(w[i], n)) limit = n;
        else return stop("turns: unknown word \"" + w[i] + "\"");
    }
    Display& dp = *display_;
    hs::Screen& s = dp.screen();
    // The other user's turns come between ours: a long silence means the
    // game has stalled.
    const int64_t patience = 6 * options_.settle_timeout_ms;
    // Moved on after each choice and each closed message, so it limits the silence between turns
    // and not the whole run. A settle time-out of 10000 ms allows 60000 ms of it.
    int64_t deadline = tsl_clock().now_ms() + patience;
    int made = 0;
    bool once_done = false;
    for (;;) {
        if (!dp.connected()) return stop("not connected");
        if (!until.empty() && s.find_window(until)) return true;
        std::error_code ec;
        if (!until_file.empty() && std::filesystem::exists(until_file, ec)) return true;
        WINDOW win = s.find_window(w[1]);
        // The window going away is a normal end as well. The count is tested here, at the top of
        // the next pass, so the last choice has settled first.
        if (!win || (limit && made >= limit)) return true;
        // A message for this user on the way: read and closed.
        if (WINDOW box = dismiss.empty() ? NULL_WIN : s.find_window(dismiss)) {
            WINDOW button = s.find_control(box, dismiss_button);
            const hs::Window* b = button ? s.find(button) : nullptr;
            // A button that is missing or disabled is no failure: the pass goes on to a turn or a
            // pump, and the box is tried again on the next one.
            if (b && b->enabled && s.click(button)) {
                if (Settled settled = dp.settle(); !settled)
                    return unsettled("after closing \"" + dismiss + "\"", settled);
                deadline = tsl_clock().now_ms() + patience;
                // Starts over because win was looked up before the settle, which may have closed
                // that window or met an end condition.
                continue;
            }
        }
        auto enabled = [&](long m) {
            const hs::MenuEntry* e = s.menu_item(win, MENU_TAG(m));
            return e && e->enabled;
        };
        // Tested before anything is chosen, so when this item and the play item are both enabled
        // the turns end without another choice.
        if (until_enabled && enabled(until_enabled)) return true;
        // The screen's items are enabled one request at a time: with the
        // play item on and the one-time item not (yet), the whole change is
        // let in before choosing, or the choice would hang on timing.
        if (once && !once_done && !enabled(once) && enabled(tag)) {
            if (Settled settled = dp.settle(); !settled) return unsettled("before a turn", settled);
        }
        // Read again after the settle above. The one-time item goes first while it is still to be
        // used, then the play item; 0 means that neither can be chosen now.
        long pick = once && !once_done && enabled(once) ? once : enabled(tag) ? tag : 0;
        if (pick && s.choose_menu(win, MENU_TAG(pick))) {
            // A window the turns end at may come while the choice is still
            // being handled (a question the other user answers).
            auto ends = [&] { return !until.empty() && s.find_window(until) != NULL_WIN; };
            if (Settled settled = dp.settle_unless(ends, patience); !settled)
                return unsettled("after menu item " + std::to_string(pick), settled);
            // The one-time choice does not count towards COUNT: with a limit of 3 and a one-time
            // item used, four choices are made in all.
            if (pick == once && !once_done) once_done = true;
            else ++made;
            deadline = tsl_clock().now_ms() + patience;
            continue;
        }
        // Nothing could be chosen: whatever the application has sent is handled, then the loop
        // looks again until patience runs out.
        dp.pump();
        if (tsl_clock().now_ms() >= deadline)
            return fail("no turn came on \"" + w[1] + "\" (item " + w[2] + (enabled(tag) ? " enabled" : " disabled") +
                        ", the window " + (s.find(win)->enabled ? "enabled" : "disabled") +
                        (s.trapped_by() != NULL_WIN ? ", the pointer trapped" : "") + ")" + windows_listed());
    }
}

}  // namespace dsp
