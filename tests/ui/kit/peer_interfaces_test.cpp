// The other copy's application, document, game screen and partner windows
// are reached through interfaces of virtual members only: a call that
// would run this copy's code on the other copy's object (a framework
// member, a field) does not compile.
#include <gtest/gtest.h>

#include <type_traits>

#include "ui/game/chat_window.h"
#include "ui/game/compare_matchups_window.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/game_setup_window.h"
#include "ui/game/lineup_window.h"
#include "ui/game/starting_pitcher_dialog.h"
#include "ui/kit/bapp.h"
#include "ui/kit/notebook_window.h"

namespace {

// Asks at compile time which member accesses are legal on each type, then asserts the answers.
// Each concept below names one access or a pair; the assertions demand that it fail on an
// interface and compile on a class of this copy, and later ones pin the link types and the
// interfaces' size. The access has to depend on P: then an illegal one just makes the concept
// false, where in plain code it would stop the build.
template <class P>
concept ReadsMenuBar = requires(P* p) { p->GetMenuBar(); };
template <class P>
concept Invalidates = requires(P* p) { p->Invalidate(); };
// The expression inside requires is checked but not run, so no object is needed and p is never
// dereferenced. A private or protected member counts as unreachable, just like a missing one.
template <class P>
concept ReadsBoxScoreField = requires(P* p) { p->boxScoreWindow; };
template <class P>
concept ListsWindows = requires(P* p) { p->GetWindows(); };
template <class P>
concept ReadsSetupField = requires(P* p) { p->gameSetup; };
template <class P>
concept AsksNeedsSaving = requires(P* p) { p->NeedsSaving(); };
// Framework members every window has, none of them virtual.
template <class P>
concept ReadsFrame = requires(P* p) { p->GetFrame(); };
template <class P>
concept ReadsSubviews = requires(P* p) { p->GetSubviews(); };
// Fields of the partner windows.
template <class P>
concept ReadsPartnerField = requires(P* p) { p->partner; };
template <class P>
concept ReadsInfoLabelField = requires(P* p) { p->infoLabel; };
template <class P>
concept ReadsScheduleField = requires(P* p) { p->fromSchedule; };
// Both expressions must compile for this to be true; with only one of the two fields reachable it
// is false.
template <class P>
concept ReadsLineupFields = requires(P* p) {
    p->lineupList;
    p->partnerChanged;
};
template <class P>
concept ReadsTranscriptField = requires(P* p) { p->transcript; };
template <class P>
concept ReadsCurrentTab = requires(P* p) { p->currentTab; };
// The application's framework members and fields.
template <class P>
concept AsksIsStarted = requires(P* p) { p->IsStarted(); };
template <class P>
concept ReadsQuestionBoxField = requires(P* p) { p->itsQuestionBox; };
template <class P>
concept ReadsPeerField = requires(P* p) { p->itsPeer; };

// The framework's non-virtual members, and fields, are not reachable
// through the peer types...
static_assert(!ReadsMenuBar<UGameScreenPeer> && !Invalidates<UGameScreenPeer> && !ReadsBoxScoreField<UGameScreenPeer>);
// A negated check also holds when the member exists nowhere, for instance after a rename. Each
// concept used this way therefore needs a matching positive assertion further down.
static_assert(!ListsWindows<UGameDocumentPeer> && !ReadsSetupField<UGameDocumentPeer>);
static_assert(!AsksNeedsSaving<UDocumentPeer> && !ListsWindows<UDocumentPeer>);
static_assert(!ReadsFrame<UGameSetupPeer> && !ReadsSubviews<UGameSetupPeer> && !ReadsInfoLabelField<UGameSetupPeer> &&
              !ReadsScheduleField<UGameSetupPeer>);
static_assert(!ReadsFrame<ULineupPeer> && !Invalidates<ULineupPeer> && !ReadsPartnerField<ULineupPeer> &&
              !ReadsLineupFields<ULineupPeer>);
static_assert(!ReadsFrame<UChatPeer> && !Invalidates<UChatPeer> && !ReadsPartnerField<UChatPeer> &&
              !ReadsTranscriptField<UChatPeer>);
static_assert(!ReadsFrame<UStartingPitcherPeer> && !Invalidates<UStartingPitcherPeer> &&
              !ReadsPartnerField<UStartingPitcherPeer>);
// Declared here, next to its first use; like the lineup concept it needs both fields at once.
template <class P>
concept ReadsWatchingFields = requires(P* p) {
    p->busy;
    p->watching;
};
static_assert(!ReadsFrame<UCompareMatchupsPeer> && !Invalidates<UCompareMatchupsPeer> &&
              !ReadsPartnerField<UCompareMatchupsPeer> && !ReadsWatchingFields<UCompareMatchupsPeer>);
static_assert(!ReadsFrame<UNotebookPeer> && !Invalidates<UNotebookPeer> && !ReadsCurrentTab<UNotebookPeer>);
static_assert(!AsksIsStarted<UApplicationPeer> && !ReadsQuestionBoxField<UApplicationPeer> &&
              !ReadsPeerField<UApplicationPeer>);
// ...while the same calls compile on this copy's own objects, so the
// checks above fail for the reason they name.
static_assert(ReadsMenuBar<UGameScreen> && Invalidates<UGameScreen> && ReadsBoxScoreField<UGameScreen>);
// If gameSetup were renamed, the negated check on the document interface would still pass, but
// this line would stop the build and show that the concept needs the new name.
static_assert(ListsWindows<UGameDocument> && ReadsSetupField<UGameDocument> && AsksNeedsSaving<UGameDocument>);
static_assert(ReadsFrame<UGameSetupWindow> && ReadsSubviews<UGameSetupWindow> &&
              ReadsInfoLabelField<UGameSetupWindow> && ReadsScheduleField<UGameSetupWindow>);
// These also need the fields to be public: making partner private in the window would break this
// assertion even if the window itself still compiled.
static_assert(ReadsFrame<ULineupWindow> && Invalidates<ULineupWindow> && ReadsPartnerField<ULineupWindow> &&
              ReadsLineupFields<ULineupWindow>);
static_assert(ReadsFrame<UChatWindow> && Invalidates<UChatWindow> && ReadsPartnerField<UChatWindow> &&
              ReadsTranscriptField<UChatWindow>);
static_assert(ReadsFrame<UStartingPitcherDialog> && Invalidates<UStartingPitcherDialog> &&
              ReadsPartnerField<UStartingPitcherDialog>);
static_assert(ReadsFrame<UCompareMatchupsWindow> && Invalidates<UCompareMatchupsWindow> &&
              ReadsPartnerField<UCompareMatchupsWindow> && ReadsWatchingFields<UCompareMatchupsWindow>);
static_assert(ReadsFrame<UNotebookWindow> && Invalidates<UNotebookWindow> && ReadsCurrentTab<UNotebookWindow>);
static_assert(AsksIsStarted<BApp> && ReadsQuestionBoxField<BApp> && ReadsPeerField<BApp>);

// The links are typed as the interfaces.
static_assert(std::is_same_v<decltype(UGameDocument::peerDocument), UGameDocumentPeer*>);
// is_same_v wants the exact type, so returning UGameScreen* would fail even if it converts to the
// interface pointer. declval stands in for an object inside decltype, so no screen is built and
// nothing is called.
static_assert(std::is_same_v<decltype(std::declval<UGameScreen&>().PeerScreenByDocument()), UGameScreenPeer*>);
static_assert(std::is_same_v<decltype(BApp::itsPeer), UApplicationPeer*>);
static_assert(std::is_same_v<decltype(ULineupWindow::partner), ULineupPeer*>);
static_assert(std::is_same_v<decltype(UChatWindow::partner), UChatPeer*>);
static_assert(std::is_same_v<decltype(UStartingPitcherDialog::partner), UStartingPitcherPeer*>);
static_assert(std::is_same_v<decltype(UCompareMatchupsWindow::partner), UCompareMatchupsPeer*>);
static_assert(std::is_same_v<decltype(std::declval<UNotebookWindow&>().GetPartner()), UNotebookPeer*>);
static_assert(std::is_same_v<decltype(std::declval<UGameDocumentPeer&>().GameSetup()), UGameSetupPeer*>);
static_assert(std::is_same_v<decltype(std::declval<UGameDocumentPeer&>().ChatWindow()), UChatPeer*>);
static_assert(std::is_same_v<decltype(std::declval<UDocumentPeer&>().NotebookWindow()), UNotebookPeer*>);
// With the checks above, this types a whole route: itsPeer gives the application interface,
// DocumentPeer() the document's, and NotebookWindow() the notebook's, with no concrete class in
// between.
static_assert(std::is_same_v<decltype(std::declval<UApplicationPeer&>().DocumentPeer()), UDocumentPeer*>);

// Nothing in them but the interface: no fields.
template <class... P>
constexpr bool interfaces_only = ((std::is_polymorphic_v<P> && sizeof(P) == sizeof(void*)) && ...);
// An object with virtual members and no data normally holds one hidden pointer: 8 bytes on a usual
// 64-bit target, where an added int would make it 16. sizeof also needs each full definition, so a
// merely forward-declared interface, on which every member access fails, cannot slip through the
// negated checks. List new interfaces here too.
static_assert(interfaces_only<UGameScreenPeer, UGameDocumentPeer, UDocumentPeer, UApplicationPeer, UGameSetupPeer,
                              ULineupPeer, UChatPeer, UStartingPitcherPeer, UNotebookPeer, UCompareMatchupsPeer>);

// Has nothing left to check when it runs, since a false assertion above means no test program is
// built; it gives these checks an entry in the test results.
TEST(PeerInterfaces, CheckedWhenCompiled) { SUCCEED(); }

}  // namespace
