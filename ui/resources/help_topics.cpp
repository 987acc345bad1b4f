#include "ui/resources/help_topics.h"

namespace {

// Tags without a topic (find player, the external features, blog, undo,
// the edit items and help itself) are not listed.
constexpr HelpLink kManager[] = {
    // Options.
    {51, 330}, {52, 490}, {53, 327}, {54, 411}, {55, 237}, {56, 238}, {59, 320}, {60, 310}, {61, 311}, {62, 312},
    {63, 332}, {64, 425}, {65, 684},
    // League.
    {101, 323}, {102, 324}, {103, 341}, {104, 301}, {105, 353}, {106, 607}, {107, 176}, {108, 652}, {109, 683},
    {110, 641}, {111, 177}, {112, 325}, {113, 129}, {114, 691}, {115, 692}, {116, 652},
    // Team.
    {151, 334}, {152, 335}, {153, 406}, {154, 329}, {155, 338}, {157, 321}, {158, 185}, {159, 470}, {160, 471},
    {161, 686}, {162, 186}, {163, 187}, {164, 336}, {165, 337},
    // Player and draft: every recommendation shares one topic.
    {201, 317}, {202, 318}, {203, 316}, {204, 406}, {205, 315}, {206, 302}, {207, 303}, {208, 206}, {209, 206},
    {210, 206}, {211, 206}, {212, 206}, {213, 206}, {214, 206}, {215, 206}, {216, 206}, {217, 206}, {218, 206},
    {219, 206}, {220, 239}, {221, 240}, {222, 241},
    // Statistics.
    {251, 407}, {252, 343}, {253, 344}, {254, 351}, {255, 352}, {260, 345}, {262, 219}, {263, 220}, {264, 463},
    {265, 460}, {266, 462}, {267, 461}, {273, 346},
    // File.
    {351, 354}, {352, 233}, {353, 305},
};

// The options, the report windows and the statistics windows.
constexpr HelpLink kReport[] = {
    {51, 330}, {52, 490}, {53, 327}, {59, 320}, {60, 310},  {61, 311},  {62, 312},  {63, 332},
    {64, 425}, {65, 684}, {104, 301}, {154, 329}, {251, 407}, {252, 343}, {253, 344}, {260, 345},
};

// The plays share one topic.
constexpr HelpLink kGameScreen[] = {
    {301, 510}, {302, 510}, {303, 510}, {304, 510}, {305, 510}, {306, 510}, {307, 510}, {308, 510},
    {309, 510}, {310, 510}, {311, 313}, {312, 413}, {313, 414}, {314, 236}, {315, 450},
};

}  // namespace

const std::span<const HelpLink> kManagerMenuHelp = kManager;
const std::span<const HelpLink> kReportMenuHelp = kReport;
const std::span<const HelpLink> kGameScreenMenuHelp = kGameScreen;
