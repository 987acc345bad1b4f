#include "ui/game/game_document.h"

#include "ui/kit/bapp.h"

UGameDocument* currentdocument = nullptr;

UGameDocument::UGameDocument(BApp* application, long id)
    : PWR_CDocument(application), itsApplication(application), itsId(id) {
    currentdocument = this;
}

UGameDocument::~UGameDocument() {
    if (peerDocument && peerDocument->peerDocument == this) peerDocument->peerDocument = nullptr;
    if (currentdocument == this) currentdocument = nullptr;
}

void UGameDocument::DoNew() {
    // The document made second links the two both ways.
    BApp* peer = itsApplication ? itsApplication->itsPeer : nullptr;
    if (peer && peer->itsDocument) {
        peerDocument = peer->itsDocument;
        peerDocument->peerDocument = this;
    }
}

UGameDocument* makegamedocument(BApp* application) {
    return new UGameDocument(application, PWR_CObjectRWC::GetG()->GetId());
}
