// The help topics of menu items, by menu bar: the main window's items, the
// items the report windows tie (the same topics as the main window's), and
// the game screen's play items. The help file the host program installs
// holds every topic named here.
#pragma once

#include <span>

#include "ui/kit/help_links.h"

extern const std::span<const HelpLink> kManagerMenuHelp;
extern const std::span<const HelpLink> kReportMenuHelp;
extern const std::span<const HelpLink> kGameScreenMenuHelp;
