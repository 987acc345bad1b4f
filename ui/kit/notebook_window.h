// The base of the windows that look like an open ring binder: a picture of
// an open notebook, a left and a right page, and picture tabs down both
// edges, one for each pair of pages. Turning to a tab shows its two pages
// and moves the tabs up to it to the left edge, the tabs after it to the
// right edge. When both users have a notebook open, the two are a pair:
// turning a tab or closing one does the same to the other.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/pwr/drawn.h"
#include "platform/rw/rwordered.h"
#include "ui/kit/tab_window.h"

// A tab: a picture with its label; a click anywhere on it, the label
// included, reaches the tab.
class UTabPicture : public PWR_CSubview {
    PWR_DECLARE_TYPE();
    UTabPicture(PWR_CSubview* enclosure, const PWR_CRect& frame, PWR_CImage* image);
    // The image is the tab's from then on (the old one goes).
    void IPicture(PWR_CImage* image);
    PWR_CImage* GetImage() const { return itsImage.get(); }
    void Draw(const PWR_CRect* clip) override;
    PWR_CView* FindEventTarget(const PWR_CPoint& p) override;
    void DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) override;

private:
    std::unique_ptr<PWR_CImage> itsImage;
};

// What one copy's notebook asks of its pair in the other copy.
class UNotebookPeer {
public:
    // PairWith is refused (false) by a notebook that has a partner already
    // or is closing.
    virtual bool PairWith(UNotebookPeer* other) = 0;
    virtual void Unpair(UNotebookPeer* other) = 0;
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    // The notebook as a window (a forwarded command record's source and
    // target).
    virtual PWR_CWindow* PeerWindow() = 0;

protected:
    ~UNotebookPeer() = default;
};

class UNotebookWindow : public UTabModalWindow, public UNotebookPeer {
    PWR_DECLARE_TYPE();

    // Tab commands: 6000 + the tab's number.
    static constexpr long kFirstTab = 6000, kLastTab = 6199;

    UNotebookWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title);
    ~UNotebookWindow() override;

    // Tab commands turn to the tab; 1 and 2 close the notebook; the user's
    // own commands of both kinds go to the paired notebook too (31000).
    void DoCommand(long command, void* data = nullptr) override;
    // Leaves the pair and the document's notebookWindow, then closes.
    void Close() override;

    // Makes or moves the tabs for currentTab, shows its pages, redraws.
    void ShowTabs();
    // The next page (left when pageCount is even): the view its texts go in.
    PWR_CSubview* AddPageFrame(const char* title);
    // A row of the page: label at (10, 20 x lineNumber + 25), value at
    // (150, same); nothing (and no row) for an empty label or value.
    void AddTextField(PWR_CSubview* page, const char* label, const char* value, COLOR labelColour, COLOR valueColour);
    void AddTextField(PWR_CSubview* page, const char* label, int value, COLOR labelColour, COLOR valueColour);
    void AddTextField(PWR_CSubview* page, const char* label, float value, int decimals, COLOR labelColour,
                      COLOR valueColour);
    // A third column on the row of the last field, at (200, 20 x
    // lineNumber + 5); nothing for an empty text.
    void AddTextLine(PWR_CSubview* page, const char* text, COLOR colour);
    void AddTextLine(PWR_CSubview* page, int value, COLOR colour);
    void AddTextLine(PWR_CSubview* page, float value, int decimals, COLOR colour);

    // The two notebooks of a pair (one in each copy) know each other;
    // called on the other copy's notebook.
    bool PairWith(UNotebookPeer* other) override;
    void Unpair(UNotebookPeer* other) override;
    PWR_CWindow* PeerWindow() override { return this; }
    UNotebookPeer* GetPartner() const { return itsPartner; }

    int lineNumber = 0;
    int pageCount = 0;
    int currentTab = 0;
    RWOrdered pageTitles;
    std::vector<PWR_CSubview*> pageFrames;
    std::vector<UTabPicture*> tabPictures;

private:
    // Gives every tab's label the font and place that show it whole.
    void FitTabLabels(int step);
    // The label of tab t: the title of its left page.
    std::string TabTitle(int tab) const;
    void Forward(long command, void* data);
    void Unlink();
    UNotebookPeer* itsPartner = nullptr;
};

// The statistics family's notebooks, opened by windows of other families
// (the main window's lists, the game screen's player list), which cannot
// include the statistics family: it registers its openers here.
struct newplayer;
struct playerst;
struct PlayerNotebookRequest {
    PWR_CWindow* parent = nullptr;
    std::string title;
    // Read only while the pages are built (the caller keeps them until
    // the opener returns); stats may be null.
    const newplayer* card = nullptr;
    const playerst* stats = nullptr;
    int batter = 0;
    int team = 0;
};
using PlayerNotebookOpener = void (*)(const PlayerNotebookRequest& request);
// teamIndex: the index into currentteam and teamstats of the club shown.
using TeamNotebookOpener = void (*)(PWR_CWindow* parent, const std::string& title, int teamIndex);
bool registerplayernotebookopener(PlayerNotebookOpener opener);
bool registerteamnotebookopener(TeamNotebookOpener opener);
// False when no family registered an opener (nothing opens).
bool openplayernotebook(const PlayerNotebookRequest& request);
bool openteamnotebook(PWR_CWindow* parent, const std::string& title, int teamIndex);

// A point on a notebook page, x and y from its top left corner.
PWR_CPoint pagepoint(const PWR_CSubview* page, float x, float y);
