/*
 * Defines the toolbar button's type information, tied to its base class's.
 */
#include "ui/kit/menu_button.h"

PWR_DEFINE_TYPE(UMenuButton, &PWR_CMenuButton::TypeInfo())
