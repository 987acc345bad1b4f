// The game document and the chat window through both copies: the windows
// each user gets, the greeting, chat lines between the users and their
// alerts, new game on both sides, the remote user's disabled commands, the
// settings files of the font and colour command.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/ui/two_copies.h"
#include "tests/stream_contents.h"
#include "ui/resources/menus.h"

namespace game_document_test {

namespace {

namespace fs = std::filesystem;

// The paragraphs of a window's text edits, as the screen describes them.
std::string text_of(const std::vector<std::string>& described) {
    // Joined into one string, so a test can search the whole window with a single find.
    std::string all;
    for (const std::string& line : described) all += line + "\n";
    return all;
}

// The host copy is asked over its script connection, while the remote user's display lives in the
// test and is read directly below.
std::string host_chat(TwoCopies& t) { return t.host("describe \"Chat Window\""); }

std::string remote_chat(TwoCopies& t) {
    hs::Screen& s = t.display().screen();
    WINDOW w = s.find_window("Chat Window");
    // A missing chat window gives an empty string, so a search for an expected line then fails
    // without touching a null window.
    return w ? text_of(s.describe(w)) : std::string();
}

int remote_windows(TwoCopies& t, const std::string& title) {
    hs::Screen& s = t.display().screen();
    int n = 0;
    for (WINDOW w : s.top_windows()) n += s.title(w) == title;
    return n;
}

// The transcript keeps growing, so this is a running total; tests compare it with a count taken
// before the action.
int chat_alert_packets(TwoCopies& t) {
    const auto& tr = t.display().transcript();
    return int(std::count(tr.begin(), tr.end(), "< USER 4"));
}

// Sends several script lines at once: the later ones run inside the first
// one's waits (questions and dialogs). The replies, in the order given.
std::vector<std::string> host_batch(TwoCopies& t, const std::vector<std::string>& lines, size_t replies) {
    // A command that opens a dialog answers only when the dialog is done, so waiting for its reply
    // before sending the next line would never end. All lines therefore go out together.
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    ::send(t.control_fd(), out.data(), out.size(), MSG_NOSIGNAL);
    // The caller counts only lines that answer: menu and click do, a successful wait-enabled does
    // not. A count too high would wait for a reply that never comes.
    std::vector<std::string> got;
    for (size_t i = 0; i < replies; ++i) got.push_back(t.host_reply());
    return got;
}

// The remote user types into the chat's entry (or pastes: the text is put
// in at once) and presses Send.
void remote_types(TwoCopies& t, const std::string& text, bool paste = false) {
    hs::Screen& s = t.display().screen();
    WINDOW chat = s.find_window("Chat Window");
    // A failed ASSERT returns from this helper only, not from the test that called it, and needs
    // the helper to return void.
    ASSERT_NE(chat, NULL_WIN);
    // The entry is looked up by its type; if the chat had several edits, the last child would be
    // taken.
    WINDOW edit = NULL_WIN;
    for (WINDOW c : s.find(chat)->children)
        if (const hs::Window* k = s.find(c); k && k->type == WC_EDIT) edit = c;
    ASSERT_NE(edit, NULL_WIN);
    ASSERT_TRUE(s.click(edit));
    ASSERT_TRUE(t.settle());
    // Pasting sets the whole text in one step, where typing goes through the display's handling of
    // typed input.
    if (paste)
        s.set_title(edit, text);
    else
        ASSERT_TRUE(s.type(text));
    ASSERT_TRUE(t.settle());
    WINDOW send = s.find_control(chat, "Send");
    ASSERT_NE(send, NULL_WIN);
    ASSERT_TRUE(s.click(send));
    ASSERT_TRUE(t.settle());
}

class GameDocument : public TwoCopiesTest {};

TEST_F(GameDocument, BothUsersGetTheChatAndTheMainWindowWithTheGreeting) {
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(remote_windows(t, "Chat Window"), 1);
    EXPECT_EQ(remote_windows(t, "Manager"), 1);
    EXPECT_EQ(t.host("count-windows \"Chat Window\""), "count 1");
    EXPECT_EQ(t.host("count-windows Manager"), "count 1");

    std::string host = host_chat(t), remote = remote_chat(t);
    // The host user's document came first: the addresses and the wait,
    // then the remote user's arrival.
    size_t waiting = host.find("\"Waiting for remote user...\"");
    // Paragraphs are described in quotes, so including them matches the whole paragraph. The
    // remote check for the wait below leaves them out and so catches the words anywhere.
    size_t connected = host.find("\"Remote User Connected!\"");
    ASSERT_NE(waiting, std::string::npos) << host;
    ASSERT_NE(connected, std::string::npos) << host;
    EXPECT_LT(waiting, connected);
    EXPECT_NE(remote.find("\"Remote User Connected!\""), std::string::npos) << remote;
    EXPECT_EQ(remote.find("Waiting for remote user"), std::string::npos) << "the wait is the host user's only";
    EXPECT_EQ(t.state()["foreign"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

TEST_F(GameDocument, ALineOfTheRemoteUserShowsOnBothChatsAndAlertsOnlyTheHostUser) {
    ASSERT_TRUE(t.settle());
    // Both counts are taken after settling, so alerts from the start of the session are not put
    // down to the line sent next.
    int alerts_before = chat_alert_packets(t);
    int host_alerts_before = std::stoi(t.state()["chat_alerts"]);

    remote_types(t, "Nice pitch");
    EXPECT_NE(remote_chat(t).find("\"VISITOR: Nice pitch\""), std::string::npos) << remote_chat(t);
    EXPECT_NE(host_chat(t).find("\"VISITOR: Nice pitch\""), std::string::npos) << host_chat(t);
    EXPECT_EQ(chat_alert_packets(t), alerts_before) << "the sender's own display is not alerted";
    EXPECT_EQ(std::stoi(t.state()["chat_alerts"]), host_alerts_before + 1);
    // The sender's entry is emptied for the next line.
    hs::Screen& s = t.display().screen();
    WINDOW chat = s.find_window("Chat Window");
    EXPECT_NE(text_of(s.describe(chat)).find("edit"), std::string::npos);
    // An edit's title is its text, so an empty title means that Send cleared the entry.
    for (WINDOW c : s.find(chat)->children)
        if (const hs::Window* k = s.find(c); k && k->type == WC_EDIT) { EXPECT_EQ(k->title, ""); }
}

TEST_F(GameDocument, ALineOfTheHostUserReachesTheRemoteDisplayWithOneAlert) {
    ASSERT_TRUE(t.settle());
    int alerts_before = chat_alert_packets(t);
    // Nothing is typed first, so the line is just the label with its space; it still counts as a
    // chat line and raises the alert.
    ASSERT_EQ(t.host("click \"Chat Window\" Send"), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_NE(remote_chat(t).find("\"HOME: \""), std::string::npos) << "an empty entry sends the bare label";
    EXPECT_EQ(chat_alert_packets(t), alerts_before + 1);
}

TEST_F(GameDocument, ChatLinesAreBoundedAndNeverFormats) {
    ASSERT_TRUE(t.settle());
    // 406 characters, 415 with the label, so well over the bound. The percent signs must come out
    // as typed, which they would not if the line were used as a format.
    std::string typed = "%s%n%x" + std::string(400, 'a');
    remote_types(t, typed, true);
    std::string host = host_chat(t);
    size_t at = host.find("\"VISITOR: %s%n%x");
    ASSERT_NE(at, std::string::npos) << host;
    // The typed text holds no quote, so the next one closes the paragraph. The 256 characters
    // between include the label: 9 for it, 6 for the percent signs and 241 letters.
    size_t end = host.find('"', at + 1);
    EXPECT_EQ(end - at - 1, 256u) << "the line is cut to its bound";
}

TEST_F(GameDocument, NewGameOpensOneSetUpOnEachSide) {
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_NEW_GAME)), "ok menu");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 1");
    EXPECT_EQ(remote_windows(t, "Game Setup"), 1);
    EXPECT_EQ(t.state()["block_depth"], "0") << "the set-up's block ended";
    // The set-up holds the other windows, but the users may still talk.
    EXPECT_NE(t.host("describe Manager").find("(disabled)"), std::string::npos);
    // The description covers the window's controls too, so one disabled entry or button in the
    // chat would show here.
    EXPECT_EQ(host_chat(t).find("(disabled)"), std::string::npos) << host_chat(t);
    EXPECT_EQ(remote_chat(t).find("(disabled)"), std::string::npos) << remote_chat(t);
}

TEST_F(GameDocument, TheRemoteUsersDocumentCommandsAreDisabledAndChangeNothing) {
    ASSERT_TRUE(t.settle());
    hs::Screen& s = t.display().screen();
    WINDOW main = s.find_window("Manager");
    ASSERT_NE(main, NULL_WIN);
    for (MENU_TAG tag : {32001, 32002, 51, 52, 53, 59, 60, 61, 62, 63, 64, 65, 354, 355}) {
        // The display itself refuses a disabled item, so this choice sends nothing and the event
        // below is needed to try the host's side.
        EXPECT_FALSE(s.choose_menu(main, tag)) << "item " << tag << " is disabled on the remote side";
        // Sent anyway, as a display that ignores the state would.
        EVENT ev{};
        // Posted straight to the window, the event skips the menu's enabled check. Settling in
        // each round lets the host deal with one command before the next is sent.
        ev.type = E_COMMAND;
        ev.v.cmd.tag = tag;
        s.post(main, ev);
        s.dispatch();
        ASSERT_TRUE(t.settle());
    }
    EXPECT_EQ(remote_windows(t, "Game Setup"), 0);
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 0");
    EXPECT_EQ(t.host("count-windows Miscellaneous"), "count 0");
    EXPECT_EQ(remote_windows(t, "Miscellaneous"), 0);
    // Nothing after the word means that none of the commands left anything posted on the host.
    EXPECT_EQ(t.host("posted"), "posted ");
}

TEST_F(GameDocument, RestoreTakesSavedGamesFromTheGamesFolderOnly) {
    ASSERT_TRUE(t.settle());
    // The answer is set beforehand because the menu command asks for the file name while it runs.
    // The name climbs two folders out of the games folder.
    ASSERT_EQ(t.host("answer-text ../../outside.sav"), "ok answer-text");
    // The click's reply comes first: the menu command is still waiting on the error message and
    // answers only once that is closed.
    auto replies = host_batch(t, {"menu Manager " + std::to_string(CMD_RESTORE_GAME), "wait-enabled Error", "click Error OK"}, 2);
    EXPECT_EQ(replies, (std::vector<std::string>{"ok click", "ok menu"})) << "refused with a message";
    EXPECT_EQ(t.state()["duringgame"], "0");
    EXPECT_EQ(t.host("count-windows Manager"), "count 1");
    // Cancelled: nothing at all.
    ASSERT_EQ(t.host("answer-text -"), "ok answer-text");
    // A cancelled question opens no message, so the command ends by itself and a plain call can
    // wait for its reply.
    EXPECT_EQ(t.host("menu Manager " + std::to_string(CMD_RESTORE_GAME)), "ok menu");
    EXPECT_EQ(t.state()["duringgame"], "0");
}

TEST_F(GameDocument, FontAndColoursAfterAColourChangeWritesTheColourFile) {
    ASSERT_TRUE(t.settle());
    // Eight lines but five replies, since the three waits give none. The four clicks answer while
    // the menu command is still open, so its reply is the last.
    auto replies = host_batch(t,
                              {"menu Manager " + std::to_string(CMD_FONT_AND_COLOURS), "wait-enabled \"Update Font\"",
                               "click \"Update Font\" \"Change Text Color\"", "wait-enabled Color",
                               "click Color Navy", "click Color OK", "wait-enabled \"Update Font\"",
                               "click \"Update Font\" \"Save Changes\""},
                              5);
    EXPECT_EQ(replies, (std::vector<std::string>{"ok click", "ok click", "ok click", "ok click", "ok menu"}));
    fs::path file;
    // The whole tree is searched, so the test does not depend on which folder holds the file; file
    // stays empty when there is none.
    for (const auto& e : fs::recursive_directory_iterator(t.root()))
        if (e.path().filename() == "color.fil") file = e.path();
    ASSERT_FALSE(file.empty());
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes = kvtest::stream_contents_as<std::vector<unsigned char>>(in);
    ASSERT_EQ(bytes.size(), 8u);
    // The low byte comes first and holds blue: navy is stored as 80 00 00 and reads back as
    // 0x000080.
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16, 0x000080) << "the text colour first";
    EXPECT_EQ(t.host("count-windows Manager"), "count 1") << "the main window came back";
}

TEST_F(GameDocument, FontAndColoursSavedAtOnceWritesNoFile) {
    auto replies =
        host_batch(t, {"menu Manager " + std::to_string(CMD_FONT_AND_COLOURS), "wait-enabled \"Update Font\"", "click \"Update Font\" \"Save Changes\""}, 2);
    EXPECT_EQ(replies, (std::vector<std::string>{"ok click", "ok menu"}));
    // Saving with nothing changed must leave neither settings file anywhere under the root, not
    // even one holding the current values.
    for (const auto& e : fs::recursive_directory_iterator(t.root())) {
        EXPECT_NE(e.path().filename(), "color.fil");
        EXPECT_NE(e.path().filename(), "font.fil");
    }
    EXPECT_EQ(t.host("count-windows Manager"), "count 1");
}

}  // namespace

}  // namespace game_document_test
