// The chat window: the text channel between the two users of a game. Each
// copy has one, owned by its game document, linked to the other copy's as
// its partner. A line typed in one shows in both; notices (command 1002)
// show in the window they are sent to and alert its user.
#pragma once

#include <cstddef>

#include "platform/pwr/window.h"

class PWR_NButton;
class PWR_NEditControl;
class PWR_NScrollText;
class UGameDocument;

// The chat window's commands: send the entry's line, show a notice (the
// data is the text).
inline constexpr long CHAT_SEND = 1001;
inline constexpr long CHAT_NOTICE = 1002;
// The longest line the window takes (the side label included); longer
// texts are cut.
inline constexpr size_t kChatLineMax = 256;
// Where the game document opens its chat window (the task window's client
// points): clear of every box of the game screen.
inline const PWR_CRect kChatFrame(700, 350, 1010, 510);
// The transcript's text limit.
inline constexpr int kChatTranscriptLimit = 30000;

// What one copy's chat window asks of its partner in the other copy.
class UChatPeer {
public:
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    // Makes the two windows partners (null: nothing).
    virtual void Link(UChatPeer* other) = 0;
    // Takes other as the partner; forgets other if it is the partner.
    virtual void SetPartner(UChatPeer* other) = 0;
    virtual void Unlink(UChatPeer* other) = 0;
    // The window (a forwarded command record's source and target).
    virtual PWR_CWindow* PeerWindow() = 0;

protected:
    ~UChatPeer() = default;
};

class UChatWindow : public PWR_CWindow, public UChatPeer {
    PWR_DECLARE_TYPE();

    UChatWindow(UGameDocument* document, const PWR_CRect& frame);
    ~UChatWindow() override;

    void DoCommand(long command, void* data = nullptr) override;
    // Return and line feed send the line.
    void DoKey(const PWR_CKey& key) override;
    // The transcript, the entry and the Send button.
    virtual void BuildControls();
    void Link(UChatPeer* other) override;
    void SetPartner(UChatPeer* other) override { partner = other; }
    void Unlink(UChatPeer* other) override;
    PWR_CWindow* PeerWindow() override { return this; }
    // Asks the user's display to bring the chat window back.
    virtual void SendAlert();

    PWR_NScrollText* transcript = nullptr;
    UChatPeer* partner = nullptr;
    PWR_NEditControl* entry = nullptr;
    PWR_NButton* sendButton = nullptr;

private:
    void Send(const char* forwarded);
    void Notice(const char* text);
    void Append(const char* line);
};

// The side label of a line the user of this copy sends.
const char* chatsidelabel(int side);
