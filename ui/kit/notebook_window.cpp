#include "ui/kit/notebook_window.h"

#include <algorithm>
#include <cstdio>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/window.h"
#include "platform/rw/rwcollect.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/command_record.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/labels.h"
#include "ui/kit/layout.h"
#include "ui/kit/pictures.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"

PWR_DEFINE_TYPE(UTabPicture, &PWR_CSubview::TypeInfo())
PWR_DEFINE_TYPE(UNotebookWindow, &UTabModalWindow::TypeInfo())

namespace {

// Places in the window's pixels.
const PWR_CRect kLeftPage(33, 12, 286, 420);
const PWR_CRect kRightPage(346, 12, 599, 420);
const PWR_CRect kLeftTabs(11, 13, 34, 420);
const PWR_CRect kRightTabs(602, 13, 625, 420);
constexpr float kLeftTabX = 11, kRightTabX = 602, kFirstTabY = 13;
// The height the tabs are spread over.
constexpr int kTabSpread = 307;

// The background picture: a click on it closes the notebook.
class NotebookPicture : public PWR_CPicture {
public:
    using PWR_CPicture::PWR_CPicture;
    void DoMouseUp(const PWR_CPoint& p, short, bool, bool) override {
        if (IsPointInside(p) && GetCommand()) DoCommand(GetCommand(), this);
    }
};

// A picture of the data folder, named to the display first; its name
// stands in the host's tempmsg as the picture is read.
PWR_CImage* notebookpicture(const char* name) {
    std::snprintf(tempmsg, sizeof tempmsg, "%s", name);
    sendpicturename(name);
    XVT_IMAGE image = readpicture(&DataDirectory, name);
    return image ? new PWR_CImage(image) : nullptr;
}

PWR_CRect pictureframe(const PWR_CImage* image, float x, float y) {
    int16_t w = 0, h = 0;
    if (image && image->GetXVTImage()) xvt_image_get_dimensions(image->GetXVTImage(), &w, &h);
    return PWR_CRect(x, y, x + w, y + h);
}

}  // namespace

PWR_CPoint pagepoint(const PWR_CSubview* page, float x, float y) { return page->GetFrame().TopLeft() + PWR_CPoint(x, y); }

// ------------------------------------------------------------------ tabs

UTabPicture::UTabPicture(PWR_CSubview* enclosure, const PWR_CRect& frame, PWR_CImage* image)
    : PWR_CSubview(enclosure, frame), itsImage(image) {}

void UTabPicture::IPicture(PWR_CImage* image) {
    if (itsImage.get() != image) itsImage.reset(image);
    Invalidate();
}

void UTabPicture::Draw(const PWR_CRect* clip) {
    if (itsImage) itsImage->Draw(GetDrawWindow(), GetFrame());
    PWR_CSubview::Draw(clip);
}

PWR_CView* UTabPicture::FindEventTarget(const PWR_CPoint&) { return this; }

void UTabPicture::DoMouseUp(const PWR_CPoint& p, short, bool, bool) {
    if (IsPointInside(p) && GetCommand()) DoCommand(GetCommand(), this);
}

// -------------------------------------------------------------- notebook

UNotebookWindow::UNotebookWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title)
    : UTabModalWindow(document, frame, title, UMODAL_ATTRIBUTES, W_DOC) {
    setviewbackcolor(this, COLOR_WHITE);
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    PWR_CImage* image = notebookpicture(option.byte(opts::kOldStyle) ? "notebook.bmp" : "notebook2.bmp");
    auto* background = new NotebookPicture(this, pictureframe(image, 0, 0), image);
    background->SetCommand(1);
    if (screensmaller(640, 442)) {
        // Lifted by the title and menu heights, so that the pages show.
        long a = xvt_vobj_get_attr(NULL_WIN, 507) + xvt_vobj_get_attr(NULL_WIN, 503);
        PWR_CRect lifted = frame;
        lifted.Top(float(-a));
        lifted.Bottom(frame.Height() - float(a));
        Size(lifted);
    }
    auto* owner = dynamic_cast<UDocumentBase*>(GetDocument());
    if (!owner) return;
    owner->notebookWindow = this;
    // Both users have a notebook open: the two become a pair.
    UDocumentPeer* peer = owner->Peer();
    UNotebookPeer* other = peer ? peer->NotebookWindow() : nullptr;
    if (other && other->PairWith(this)) itsPartner = other;
}

UNotebookWindow::~UNotebookWindow() {
    Unlink();
    pageTitles.clearAndDestroy();
    for (UTabPicture* tab : tabPictures) delete tab;
    tabPictures.clear();
    for (PWR_CSubview* page : pageFrames) delete page;
    pageFrames.clear();
}

// The window leaves its document when it closes: the links go first,
// while the document still stands.
void UNotebookWindow::Close() {
    Unlink();
    UTabModalWindow::Close();
}

void UNotebookWindow::Unlink() {
    if (auto* document = dynamic_cast<UDocumentBase*>(GetDocument()); document && document->notebookWindow == this)
        document->notebookWindow = nullptr;
    if (UNotebookPeer* partner = itsPartner) {
        itsPartner = nullptr;
        partner->Unpair(this);
    }
}

bool UNotebookWindow::PairWith(UNotebookPeer* other) {
    if (itsPartner || !other || other == static_cast<UNotebookPeer*>(this) || IsClosed()) return false;
    itsPartner = other;
    return true;
}

void UNotebookWindow::Unpair(UNotebookPeer* other) {
    if (itsPartner == other) itsPartner = nullptr;
}

void UNotebookWindow::Forward(long command, void* data) {
    if (!itsPartner) return;
    UCommandRecord record(this, itsPartner->PeerWindow(), 0, command, data);
    itsPartner->DoCommand(UCMD_FORWARDED, &record);
}

void UNotebookWindow::DoCommand(long command, void* data) {
    bool own = true;
    if (command == UCMD_FORWARDED) {
        // Only the paired notebook turns this one, and never back.
        auto* record = static_cast<UCommandRecord*>(data);
        if (!record || record->itsTarget != this || !itsPartner || record->itsSource != itsPartner->PeerWindow())
            return;
        command = record->itsCommand;
        data = record->itsData;
        own = false;
    }
    if (command >= kFirstTab && command <= kLastTab) {
        currentTab = int(command - kFirstTab);
        ShowTabs();
        if (own) Forward(command, data);
    } else if (command == 1 || command == 2) {
        if (own) Forward(command, data);
        Close();
        return;
    }
    UTabModalWindow::DoCommand(command, data);
}

void UNotebookWindow::ShowTabs() {
    const int tabs = pageCount / 2;
    // With a single tab there is nothing to spread.
    const int step = tabs > 1 ? kTabSpread / (tabs - 1) : 0;
    float y = kFirstTabY;
    bool made = false;
    for (int t = 0; t < tabs; ++t) {
        const bool left = t <= currentTab;
        const float x = left ? kLeftTabX : kRightTabX;
        PWR_CImage* image = notebookpicture(t == currentTab ? "tablact.bmp" : left ? "tableft.bmp" : "tabright.bmp");
        UTabPicture* tab;
        if (size_t(t) >= tabPictures.size()) {
            tab = new UTabPicture(this, pictureframe(image, x, y), image);
            tab->SetCommand(kFirstTab + t);
            tabPictures.push_back(tab);
            auto* label = new UVerticalLabel(tab, PWR_CPoint(x + 3, y), TabTitle(t));
            label->SetOpaque(false);
            made = true;
            label->SetCommand(kFirstTab + t);
        } else {
            tab = tabPictures[size_t(t)];
            tab->Hide();
            tab->IPicture(image);
            moveview(tab, x, y);
            tab->Show();
        }
        // Tabs on the left each over the one before, the current tab over
        // all of them; tabs on the right each under the one before.
        if (t > 0) PlaceSubview(tab, tabPictures[size_t(t - 1)], t <= currentTab);
        y += float(step);
    }
    if (made) FitTabLabels(step);
    for (size_t i = 0; i < pageFrames.size(); ++i)
        if (int(i / 2) != currentTab) pageFrames[i]->Hide();
    for (size_t i = 0; i < pageFrames.size(); ++i)
        if (int(i / 2) == currentTab) pageFrames[i]->Show();
    for (const PWR_CRect& r : {kLeftTabs, kLeftPage, kRightPage, kRightTabs}) InvalidateRect(r);
}

std::string UNotebookWindow::TabTitle(int tab) const {
    auto* title = dynamic_cast<RWCollectableString*>(pageTitles.at(size_t(2 * tab)));
    return title ? title->str() : std::string();
}

// Left tabs lie each over the one before, right tabs each under it, so a
// tab taller than the step between tabs shows only a step's height: its
// top on the left edge, its bottom on the right. The labels stand in the
// part both leave showing, in one font for all tabs: the window's, made
// smaller a point at a time until the longest label fits (or size 1).
void UNotebookWindow::FitTabLabels(int step) {
    if (tabPictures.empty()) return;
    PWR_CFont font = GetEnvironment().GetFont();
    const int height = int(tabPictures.front()->GetFrame().Height());
    int top = 0, bottom = height;
    if (step > 0 && step < height) {
        top = height - step;
        bottom = step;
    }
    size_t longest = 0;
    for (size_t t = 0; t < tabPictures.size(); ++t) longest = std::max(longest, TabTitle(int(t)).size());
    const WINDOW w = GetXVTWindow();
    while (font.GetSize() > 1 && UVerticalLabel::TextHeight(font, w, longest) > bottom - top)
        font.SetSize(font.GetSize() - 1);
    for (UTabPicture* tab : tabPictures) {
        if (tab->GetSubviews().empty()) continue;
        PWR_CView* label = tab->GetSubviews().front();
        label->SetFont(font);
        moveview(label, tab->GetFrame().Left() + 3, tab->GetFrame().Top() + float(top));
    }
}

PWR_CSubview* UNotebookWindow::AddPageFrame(const char* title) {
    auto* page = new PWR_CSubview(this, pageCount % 2 == 0 ? kLeftPage : kRightPage);
    ++pageCount;
    pageTitles.append(new RWCollectableString(title ? title : ""));
    pageFrames.push_back(page);
    return page;
}

void UNotebookWindow::AddTextField(PWR_CSubview* page, const char* label, const char* value, COLOR labelColour,
                                   COLOR valueColour) {
    // An empty value adds nothing and keeps the row.
    if (!page || !label || !*label || !value || !*value) return;
    const float y = float(20 * lineNumber + 25);
    addlabel(page, pagepoint(page, 10, y), label, nullptr, labelColour);
    addlabel(page, pagepoint(page, 150, y), value ? value : "", nullptr, valueColour);
    ++lineNumber;
}

void UNotebookWindow::AddTextField(PWR_CSubview* page, const char* label, int value, COLOR labelColour,
                                   COLOR valueColour) {
    AddTextField(page, label, std::to_string(value).c_str(), labelColour, valueColour);
}

void UNotebookWindow::AddTextField(PWR_CSubview* page, const char* label, float value, int decimals,
                                   COLOR labelColour, COLOR valueColour) {
    AddTextField(page, label, formatdecimals(value, decimals).c_str(), labelColour, valueColour);
}

void UNotebookWindow::AddTextLine(PWR_CSubview* page, const char* text, COLOR colour) {
    if (!page || !text || !*text) return;
    addlabel(page, pagepoint(page, 200, float(20 * lineNumber + 5)), text, nullptr, colour);
}

void UNotebookWindow::AddTextLine(PWR_CSubview* page, int value, COLOR colour) {
    AddTextLine(page, std::to_string(value).c_str(), colour);
}

void UNotebookWindow::AddTextLine(PWR_CSubview* page, float value, int decimals, COLOR colour) {
    AddTextLine(page, formatdecimals(value, decimals).c_str(), colour);
}

// ------------------------------------------------------------ openers

namespace {
PlayerNotebookOpener g_playerOpener = nullptr;
TeamNotebookOpener g_teamOpener = nullptr;
}  // namespace

bool registerplayernotebookopener(PlayerNotebookOpener opener) {
    g_playerOpener = opener;
    return true;
}

bool registerteamnotebookopener(TeamNotebookOpener opener) {
    g_teamOpener = opener;
    return true;
}

bool openplayernotebook(const PlayerNotebookRequest& request) {
    if (!g_playerOpener || !request.card) return false;
    g_playerOpener(request);
    return true;
}

bool openteamnotebook(PWR_CWindow* parent, const std::string& title, int teamIndex) {
    if (!g_teamOpener) return false;
    g_teamOpener(parent, title, teamIndex);
    return true;
}
