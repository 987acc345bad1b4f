/*
 * Takes a line from the entry or from the partner window, writes it to the transcript and, for a
 * line typed here, hands the same text to the partner. Local commands pass the guard in DoCommand;
 * forwarded ones arrive wrapped in a record and skip it. The side label is added once, by the
 * sender, so the receiver shows the text as it came.
 */
#include "ui/game/chat_window.h"

#include <string>

#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/kit/bapp.h"
#include "ui/kit/command_record.h"
#include "ui/kit/string_helpers.h"

namespace {

constexpr long kChatAttributes = 0x881;
constexpr float kEntryRow = 50, kGap = 5, kEntryHeight = 25, kInset = 10, kButtonRoom = 60, kButtonWidth = 40;

// Set while a chat window handles a line or a notice: a local command that
// comes meanwhile is dropped. One for the copy.
int16_t chatguard = 0;

// A plain flag, not a count: the end of any Guard lets local commands in again.
class Guard {
public:
    Guard() { chatguard = 1; }
    ~Guard() { chatguard = 0; }
};

// Null becomes an empty line. The label counts towards the limit: "VISITOR: " takes 9 of the 256
// characters and leaves 247 for the typed text.
std::string bounded(const char* text) {
    std::string s = text ? text : "";
    if (s.size() > kChatLineMax) s.resize(kChatLineMax);
    return s;
}

}  // namespace

const char* chatsidelabel(int side) { return side == 1 ? "VISITOR: " : side == 0 ? "HOME: " : ""; }

PWR_DEFINE_TYPE(UChatWindow, &PWR_CWindow::TypeInfo())

UChatWindow::UChatWindow(UGameDocument* document, const PWR_CRect& frame)
    : PWR_CWindow(document, frame, "Chat Window", kChatAttributes, W_DOC, 0) {}

UChatWindow::~UChatWindow() {
    if (partner) partner->Unlink(this);
}

void UChatWindow::BuildControls() {
    const PWR_CRect& f = GetFrame();
    float w = f.Width(), h = f.Height();
    transcript = new PWR_NScrollText(this, PWR_CRect(0, 0, w, h - kEntryRow), true, kChatTranscriptLimit);
    float top = h - kEntryRow + kGap;
    entry = new PWR_NEditControl(this, PWR_CRect(kInset, top, w - kButtonRoom, top + kEntryHeight));
    float left = w - kButtonRoom + kInset;
    sendButton = new PWR_NButton(this, PWR_CRect(left, top, left + kButtonWidth, top + kEntryHeight), "Send",
                                 CHAT_SEND, true);
    SetKeyFocus(entry);
}

// Sets both ends, so one call on either window is enough.
void UChatWindow::Link(UChatPeer* other) {
    if (!other) return;
    partner = other;
    other->SetPartner(this);
}

// A goodbye from a window that is no longer the partner leaves the present link alone.
void UChatWindow::Unlink(UChatPeer* other) {
    if (partner == other) partner = nullptr;
}

void UChatWindow::SendAlert() { chatalert(); }

void UChatWindow::DoCommand(long command, void* data) {
    if (command == UCMD_FORWARDED) {
        // The record's extra holds the text; it is read before the guard is looked at, so a
        // partner's line is not dropped.
        auto* record = static_cast<UCommandRecord*>(data);
        if (!record) return;
        if (record->itsCommand == CHAT_SEND) Send(reinterpret_cast<const char*>(record->itsExtra));
        PWR_CWindow::DoCommand(record->itsCommand, record->itsData);
        return;
    }
    if (command != CHAT_SEND && command != CHAT_NOTICE) {
        PWR_CWindow::DoCommand(command, data);
        return;
    }
    if (chatguard) return;
    if (command == CHAT_SEND)
        Send(nullptr);
    else
        Notice(static_cast<const char*>(data));
    PWR_CWindow::DoCommand(command, data);
}

void UChatWindow::DoKey(const PWR_CKey& key) {
    int c = key.GetCharacter();
    if (c == 10 || c == 13) {
        DoCommand(CHAT_SEND);
        if (entry) SetKeyFocus(entry);
        return;
    }
    PWR_CWindow::DoKey(key);
}

void UChatWindow::Append(const char* line) {
    if (!transcript) return;
    transcript->AppendLine(line);
    // The newest line in view.
    if (TXEDIT tx = transcript->GetTextEdit(); tx != NULL_TXEDIT) xvt_tx_set_sel(tx, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
}

void UChatWindow::Send(const char* forwarded) {
    Guard guard;
    // The entry's text as the display has it now.
    tsl_sync_with_display();
    std::string line;
    if (forwarded) {
        line = bounded(forwarded);
    } else {
        std::string typed = entry ? entry->GetText().data() : "";
        line = bounded((std::string(chatsidelabel(currentside())) + typed).c_str());
    }
    Append(line.c_str());
    if (!forwarded && partner) {
        // The record points into the local string, so the text is good only until DoCommand
        // returns.
        UCommandRecord record(this, partner->PeerWindow(), reinterpret_cast<intptr_t>(line.c_str()), CHAT_SEND,
                              nullptr);
        partner->DoCommand(UCMD_FORWARDED, &record);
        // Cleared only once a partner has been handed the line; with no partner the typed text
        // stays in the entry.
        if (entry) entry->SetText("");
    } else if (forwarded) {
        // A received line is not sent on, or the two windows would pass it back and forth.
        SendAlert();
        Activate();
        xvt_vobj_raise(GetXVTWindow());
    }
    if (entry) SetKeyFocus(entry);
}

void UChatWindow::Notice(const char* text) {
    Guard guard;
    Append(bounded(text).c_str());
    SendAlert();
    Activate();
    xvt_vobj_raise(GetXVTWindow());
    if (entry) SetKeyFocus(entry);
}
