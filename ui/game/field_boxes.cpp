// The text boxes laid over the ballpark picture (fielders, defensive
// alignment, pitcher endurance, batter, runners), placed from the park's
// location points scaled to the picture's present size.
#include <algorithm>
#include <cmath>

#include "host/globals.h"
#include "platform/pwr/drawn.h"
#include "ui/game/game_screen.h"
#include "ui/kit/colours.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace {

constexpr size_t kFatigueRule = opts::kFatigueRule;  // 2: pitch counts

struct Style {
    COLOR fore;
    bool opaque;
    bool black_back;
};

}  // namespace

void UGameScreen::CreateTextBoxes() {
    if (!parkPicture) return;
    while (!parkPicture->GetSubviews().empty()) delete parkPicture->GetSubviews().back();
    std::fill(std::begin(fieldLabels), std::end(fieldLabels), nullptr);

    WINDOW win = GetXVTWindow();
    PWR_CFont font("fixed", XVT_FS_NONE, layout.fieldPointSize());
    font.Map(win);
    const PWR_CPoint corner = parkPicture->GetFrame().TopLeft();
    auto make = [&](const PWR_CPoint& at, const Style& s) {
        auto* t = new UText(parkPicture, at + corner, PWR_CStringRW(""));
        PWR_CEnvironment env = parkPicture->GetEnvironment();
        env.SetFont(font);
        env.SetColor(PWR_CEnvironment::FORE, s.fore);
        if (s.black_back) env.SetColor(PWR_CEnvironment::BACK, kBlack);
        t->SetEnvironment(env);
        t->SetOpaque(s.opaque);
        return t;
    };

    Style defense{layout.defenseColor(), false, false};
    if (layout.option(park_layout::kDefenseOpaque)) defense = {defense.fore, true, true};
    for (int k = 0; k < 9; ++k) fieldLabels[k] = make(ScalePoint(vga.x(k), vga.y(k)), defense);

    columnDigit = font.GetTextWidth(win, "9");
    Style alignment = defense;
    alignment.fore = kYellow;
    fieldLabels[10] = make(ScalePoint(vga.x(0) - 120, vga.y(0)), alignment);

    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(win, &leading, &ascent, &descent);
    Style endurance = alignment;
    endurance.fore = kRed;
    if (option.byte(kFatigueRule) == 2) endurance.opaque = endurance.black_back = true;
    double line = double(leading + ascent + descent);
    fieldLabels[9] = make(ScalePoint(vga.x(0), int32_t(vga.y(0) + 2.5 * line - 5)), endurance);
    fieldLabels[9]->SetCommand(SCREEN_MOUND_VISIT);

    const bool boxed = layout.option(park_layout::kOffenseOpaque) != 0;
    Style offense{layout.offenseColor(), boxed, true};
    fieldLabels[14] = make(ScalePoint(vga.x(17), vga.y(17)), offense);
    // The runners stand on the grass and the base paths, where a bright
    // colour of the offence's (magenta on green) is hard to read: their
    // names are boxed on black whatever the layout says of the batter's.
    const Style runner{offense.fore, true, true};
    for (int b = 0; b < 3; ++b) fieldLabels[11 + b] = make(ScalePoint(vga.x(14 + b), vga.y(14 + b)), runner);

    // The catcher and the batter stay on the picture: moved up by what
    // would stick out below it.
    const PWR_CRect& picture = parkPicture->GetFrame();
    const PWR_CRect& catcher = fieldLabels[1]->GetFrame();
    float below = catcher.Bottom() + catcher.Height() - picture.Bottom();
    if (below > 0) {
        for (UText* t : {fieldLabels[1], fieldLabels[14]}) {
            PWR_CRect r = t->GetFrame();
            r += PWR_CPoint(0, -below);
            t->Size(r);
        }
    }
}
