// The other copy's document and game screen are reached through interfaces
// of virtual members only: a call that would run this copy's code on the
// other copy's object (a framework member, a field) does not compile.
#include <gtest/gtest.h>

#include <type_traits>

#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"

namespace {

template <class P>
concept ReadsMenuBar = requires(P* p) { p->GetMenuBar(); };
template <class P>
concept Invalidates = requires(P* p) { p->Invalidate(); };
template <class P>
concept ReadsBoxScoreField = requires(P* p) { p->boxScoreWindow; };
template <class P>
concept ListsWindows = requires(P* p) { p->GetWindows(); };
template <class P>
concept ReadsSetupField = requires(P* p) { p->gameSetup; };
template <class P>
concept AsksNeedsSaving = requires(P* p) { p->NeedsSaving(); };

// The framework's non-virtual members, and fields, are not reachable
// through the peer types...
static_assert(!ReadsMenuBar<UGameScreenPeer> && !Invalidates<UGameScreenPeer> && !ReadsBoxScoreField<UGameScreenPeer>);
static_assert(!ListsWindows<UGameDocumentPeer> && !ReadsSetupField<UGameDocumentPeer>);
static_assert(!AsksNeedsSaving<UDocumentPeer> && !ListsWindows<UDocumentPeer>);
// ...while the same calls compile on this copy's own objects, so the
// checks above fail for the reason they name.
static_assert(ReadsMenuBar<UGameScreen> && Invalidates<UGameScreen> && ReadsBoxScoreField<UGameScreen>);
static_assert(ListsWindows<UGameDocument> && ReadsSetupField<UGameDocument> && AsksNeedsSaving<UGameDocument>);
// The links are typed as the interfaces.
static_assert(std::is_same_v<decltype(UGameDocument::peerDocument), UGameDocumentPeer*>);
static_assert(std::is_same_v<decltype(std::declval<UGameScreen&>().PeerScreenByDocument()), UGameScreenPeer*>);
// Nothing in them but the interface: no fields.
static_assert(std::is_polymorphic_v<UGameScreenPeer> && sizeof(UGameScreenPeer) == sizeof(void*));
static_assert(std::is_polymorphic_v<UGameDocumentPeer> && sizeof(UGameDocumentPeer) == sizeof(void*));

TEST(PeerInterfaces, CheckedWhenCompiled) { SUCCEED(); }

}  // namespace
