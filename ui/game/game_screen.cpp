#include "ui/game/game_screen.h"

PWR_DEFINE_TYPE(UGameScreen, &UTabWindow::TypeInfo())

UGameScreen::UGameScreen(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title,
                         long attributes, int16_t type, int16_t menubar_rid)
    : UTabWindow(document, frame, title, attributes, type, menubar_rid) {}

void UGameScreen::RefreshMenus(PWR_CMenuBar*, short) {}
