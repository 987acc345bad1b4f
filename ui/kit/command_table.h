// One table of commands per command owner (the document, the game screen):
// each row holds a tag of ui/resources/menus.h, its handler, which copy may
// run it, whether the application side checks it again when it arrives,
// its enabled rule and its title. Menu enabling, the turn check, the
// remote-side gate and dispatch all read the same row, so a command is
// added in one place.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pwr/menubar.h"
#include "platform/xvt/xvt.h"

// Which copy may run a command (bits).
enum CommandSides : uint8_t {
    COMMAND_HOST = 1,    // the host user's copy (side 0)
    COMMAND_REMOTE = 2,  // the remote user's copy (side 1)
    COMMAND_BOTH = 3,
};

// What an enabled rule says of a menu item (and its toolbar button).
enum class CommandState : uint8_t {
    Off,
    On,
    // Not this copy's to change now: the item keeps what it has.
    Keep,
};

inline CommandState commandstate(bool on) { return on ? CommandState::On : CommandState::Off; }

// A row. Context is what the rules read (the owner of the table); Handler
// is how the owner runs the command.
template <class Context, class Handler>
struct UCommandRow {
    MENU_TAG tag = 0;
    // Null: the command passes on to the framework (or only its item is
    // kept up to date here).
    Handler run{};
    uint8_t sides = COMMAND_BOTH;
    // Checked again on the application side when the command arrives: it
    // runs only while its rule says On, whatever the menu said when it was
    // sent (the play and strategy commands: only the side whose turn it is).
    bool gated = false;
    // The enabled rule; null: the item is left as it is.
    CommandState (*enabled)(Context& context, int side) = nullptr;
    // The title for commands whose title changes with the situation (null:
    // the menu's own).
    const char* (*title)(Context& context, int side) = nullptr;
    // Its toolbar button (-1: none).
    int button = -1;
    // A league operation: the command owns the league (and team) it is
    // chosen on from its first question to its last write (ui/kit/
    // league_operation.h); the other copy's commands on it are refused
    // meanwhile.
    bool leagueOperation = false;
    // The undo operation the command opens under this title (null: none;
    // empty: one without a title, which a failure leaves as it is); a
    // failure of a titled one puts back what it had recorded.
    const char* undo = nullptr;
    // The owner's refresh command once the command has run (0: none): after
    // a success, or whatever its end when afterAlways is set (a command that
    // may have changed files before it failed or was cancelled).
    long after = 0;
    bool afterAlways = false;
};

template <class Context, class Handler>
class UCommandTable {
public:
    using Row = UCommandRow<Context, Handler>;

    UCommandTable() = default;
    UCommandTable(std::initializer_list<Row> rows) {
        for (const Row& r : rows) Add(r);
    }

    // A row of a tag already present takes that row's place.
    void Add(const Row& row) {
        for (Row& r : rows_)
            if (r.tag == row.tag) {
                r = row;
                return;
            }
        rows_.push_back(row);
    }
    const Row* Find(MENU_TAG tag) const {
        for (const Row& r : rows_)
            if (r.tag == tag) return &r;
        return nullptr;
    }
    const std::vector<Row>& Rows() const { return rows_; }

    // Whether side may run tag now. A tag without a row is the framework's
    // and passes; a row of the other copy does not; a gated row only while
    // its rule says On.
    bool Allows(Context& context, int side, MENU_TAG tag) const {
        const Row* r = Find(tag);
        if (!r) return true;
        if (!SideMay(*r, side)) return false;
        if (!r->gated || !r->enabled) return true;
        return r->enabled(context, side) == CommandState::On;
    }

    // The row's state for side (Keep for a row of the other copy).
    CommandState State(const Row& row, Context& context, int side) const {
        if (!SideMay(row, side) || !row.enabled) return CommandState::Keep;
        return row.enabled(context, side);
    }

    static bool SideMay(const Row& row, int side) {
        return (side == 1 ? (row.sides & COMMAND_REMOTE) : (row.sides & COMMAND_HOST)) != 0;
    }

private:
    std::vector<Row> rows_;
};
