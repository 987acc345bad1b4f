// The game screen's build: the ballpark's location file and picture, the
// window's palette, the picture and every info box placed around it, and
// the labels, buttons, dice, cards, player list and play-by-play inside
// them. Filling them with the game is the panels' and displays' work.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/font_ask.h"
#include "platform/pwr/mouse.h"
#include "platform/pwr/native.h"
#include "platform/xvt/api/palet_ahead.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/ballpark_entry.h"
#include "ui/game/click_image_view.h"
#include "ui/game/game_packets.h"
#include "ui/game/game_screen.h"
#include "ui/kit/colours.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/text.h"
#include "ui/kit/wire_frame.h"
#include "ui/game/game_turn.h"
#include "ui/game/info_box.h"
#include "ui/game/split_view.h"
#include "ui/kit/bapp.h"
#include "ui/kit/image_button.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/pictures.h"
#include "ui/resources/menus.h"

using namespace park_layout;

namespace {

constexpr size_t kEntryMode = opt::at::entryMode;    // 1: the dice are rolled on the screen
constexpr size_t kCards = opt::at::cardsDuringGame;  // the two cards under the dice

// The fixed colours of the screen's palette besides the team colours.
constexpr COLOR kFixedColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x000000,
                                   0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF};

PWR_CPoint P(float x, float y) { return PWR_CPoint(x, y); }

// A label of a box at a point of the box (coordinates from its corner).
// Labels take the box's look (its info font, white on black) in place of
// the window's base label's, in their own colour.
void boxlook(UText* t, PWR_CSubview* box, COLOR fore) {
    PWR_CEnvironment env = box->GetEnvironment();
    env.SetColor(PWR_CEnvironment::FORE, fore);
    t->SetEnvironment(env);
}

UText* screenlabel(PWR_CSubview* box, float x, float y, const std::string& text, COLOR fore = kWhite) {
    const PWR_CRect& f = box->GetFrame();
    auto* t = new UText(box, P(f.Left() + x, f.Top() + y), PWR_CStringRW(text.c_str()));
    boxlook(t, box, fore);
    return t;
}

// A label filling a rectangle of the box.
UText* field(PWR_CSubview* box, float l, float t, float r, float b, const std::string& text, COLOR fore = kWhite,
             int placement = UTEXT_LEFT) {
    const PWR_CRect& f = box->GetFrame();
    auto* u = new UText(box, PWR_CRect(f.Left() + l, f.Top() + t, f.Left() + r, f.Top() + b), PWR_CStringRW(text.c_str()));
    u->SetLayout(placement);
    boxlook(u, box, fore);
    return u;
}

float listwidth(int W) { return float(32 * W + 4); }

// The bench and bullpen list's left edge: at the picture's bottom right,
// but beside the play-by-play box, whose text is the window's native text
// edit, drawn over every drawn box: it would hide the names.
float listleft(const PWR_CRect& R, int W) {
    const float left = R.Right() - listwidth(W);
    return playByPlayView ? std::max(left, playByPlayView->GetFrame().Right() + 4) : left;
}

int fontheight(const PWR_CFont& font, WINDOW win) {
    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(win, &leading, &ascent, &descent);
    return leading + ascent + descent;
}

COLOR rgb(COLOR c) { return c & 0x00FFFFFF; }

// Asks the display ahead for the measures of the info boxes' and the
// play-by-play's fonts on the screen, read once the boxes are laid out.
void askfontmeasures(WINDOW win, const ParkLayout& layout) {
    for (long size : {long(layout.infoPointSize()), long(layout.pbpPointSize())}) {
        PWR_CFont font("fixed", XVT_FS_NONE, size);
        font.Map(win);
        PWR_AskFontMeasures(font, win);
    }
}

}  // namespace

// ------------------------------------------------------------------ boxes

void UGameScreen::MakeDraggable(PWR_CView* view, bool sizing) {
    if (!GetMouseManager()) SetMouseManager(new PWR_CMouseManager(this));
    auto* frame = new UWireFrame(view);
    frame->SetSizing(sizing);
    GetMouseManager()->RegisterMouseHandler(frame);
    wireFrames.push_back(frame);
}

UInfoBox* UGameScreen::MakeBox(int index, PWR_CPoint origin, PWR_CPoint size) {
    PWR_CRect r = PlaceInfoBox(index, origin, size);
    auto* box = new UInfoBox(this, r);
    PWR_CEnvironment env = GetEnvironment();
    env.SetFont(PWR_CFont("fixed", XVT_FS_NONE, layout.infoPointSize()));
    env.SetColor(PWR_CEnvironment::BRUSH, kBlack);
    env.SetColor(PWR_CEnvironment::BACK, kBlack);
    env.SetColor(PWR_CEnvironment::PEN, kWhite);
    env.SetColor(PWR_CEnvironment::FORE, kWhite);
    box->SetEnvironment(env, true);
    MakeDraggable(box, false);
    boxViews[index] = box;
    return box;
}

void UGameScreen::ClearWidgets(bool keepPicture) {
    if (!keepPicture) parkPicture = nullptr;
    std::fill(std::begin(fieldLabels), std::end(fieldLabels), nullptr);
    std::fill(std::begin(lineScore), std::end(lineScore), nullptr);
    for (auto& pair : outOfTownLabels) pair[0] = pair[1] = nullptr;
    std::fill(std::begin(battingMarks), std::end(battingMarks), nullptr);
    outsText = nullptr;
    std::fill(std::begin(dueUpNames), std::end(dueUpNames), nullptr);
    std::fill(std::begin(dueUpNumbers), std::end(dueUpNumbers), nullptr);
    std::fill(std::begin(statLines), std::end(statLines), nullptr);
    std::fill(std::begin(toolbarButtons), std::end(toolbarButtons), nullptr);
    oddsBox = statsBox = diceBox = listPanel = nullptr;
    oddsGraph = nullptr;
    std::fill(std::begin(oddsLines), std::end(oddsLines), nullptr);
    playerList = nullptr;
    clutchCheck = nullptr;
    playByPlayView = nullptr;
    std::fill(std::begin(dieViews), std::end(dieViews), nullptr);
    splitView = nullptr;
    bestColumnText = nullptr;
    std::fill(std::begin(cardCells), std::end(cardCells), nullptr);
    std::fill(std::begin(cardTitles), std::end(cardTitles), nullptr);
    std::fill(std::begin(cardHeadings), std::end(cardHeadings), nullptr);
    cardRule = nullptr;
    for (int i = 0; i < kBoxes; ++i)
        if (!(keepPicture && i == kPictureBox)) boxViews[i] = nullptr;
}

// ------------------------------------------------------------------ the build

void UGameScreen::Rebuild(int mode) {
    cardCacheKey = -1;
    xvt_scr_set_busy_cursor();
    if (leaguelocked()) {
        for (size_t b : {size_t(opt::at::entryMode), size_t(opt::at::dice), size_t(opt::at::splits)})
            if (option.b[b] == 0) option.b[b] = 1;
    }
    if (mode == 2) LoadParkLayout();

    const int park = ballpark.number();
    bool keep = parkPicture && park == parkNumber && mode != 1 && layout.fieldWidth() && layout.fieldHeight();
    // Every view but the framework's own (and a kept picture) goes; their
    // rubber bands with them.
    std::vector<PWR_CWireFrame*> kept;
    for (PWR_CWireFrame* f : wireFrames) {
        if (keep && f->GetOwner() == parkPicture) kept.push_back(f);
        else delete f;
    }
    wireFrames = kept;
    std::vector<PWR_CView*> views = GetSubviews();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (*it != itsBaseLabel && !(keep && *it == parkPicture)) delete *it;
    Invalidate();
    ClearWidgets(keep);
    parkNumber = park;

    if (!keep) {
        if (!FindBallpark()) return;
    } else {
        askfontmeasures(GetXVTWindow(), layout);
        PWR_CRect f = parkPicture->GetFrame();
        PWR_CRect local(0, 0, GetFrame().Width(), GetFrame().Height());
        PWR_CPoint size(f.Width(), f.Height());
        PWR_CRect R = PlaceInfoBox(kPictureBox, P((local.Right() - size.x) / 2, (local.Bottom() - size.y) / 2), size);
        parkPicture->Size(R);
        parkPicture->Invalidate();
    }
    fieldPicture = parkPicture;
    CreateTextBoxes();

    const PWR_CRect R = parkPicture->GetFrame();
    PWR_CFont info("fixed", XVT_FS_NONE, layout.infoPointSize());
    info.Map(GetXVTWindow());
    const int W = std::max(1, info.GetTextWidth(GetXVTWindow(), "9"));
    const int H = std::max(1, fontheight(info, GetXVTWindow()));

    BuildScoreboard(R, W, H);
    BuildDueUp(R, W, H);
    BuildStats(R, W, H);
    BuildToolbar(R);
    BuildDice(R, W, H);
    // The play-by-play, then the list beside it, then the odds beside the
    // list: each placed, until the user moves it, where the one before
    // leaves it whole.
    BuildPlayByPlay(R);
    BuildListPanel(R, W, H);
    BuildOdds(R, W, H);
    ShowGameAgain();
}

void UGameScreen::ShowGameAgain() {
    // The first build is filled by the end of construction, once the game
    // has been through the between-plays step; every later build is filled
    // here, on this screen alone (the other screen's rebuild fills its own),
    // so that no rebuild path leaves an empty screen until the next play.
    if (!ready || !displayon) return;
    DrawField(1);
    DrawMatchup(1);
}

bool UGameScreen::FindBallpark() {
    const int n = ballpark.number();
    const bool night = weather.night() != 0;
    for (int t = 0; t < 5; ++t) {
        BallparkTry names = ballparktry(t, n, night);
        FILE* loc = dfopen(&DataDirectory, names.location, "rb");
        if (!loc) continue;
        int read = IO_vgapark(loc, &vga, 0);
        std::fclose(loc);
        if (!read) continue;
        const TEAMINFO* team = leagueinfo.team(std::min<int>(currentteam[0], league::kMaxTeams - 1));
        applyvgaparkfixes(&vga, team->year(), n);
        std::snprintf(pictureName, sizeof pictureName, "%s", names.key);
        LoadParkLayout();
        // The fonts' sizes come with the layout; their answers share the
        // palette's wait.
        askfontmeasures(GetXVTWindow(), layout);

        FILE* pic = dfopen(&DataDirectory, names.picture, "crb");
        if (!pic) {
            std::snprintf(tempmsg, sizeof tempmsg,
                          "Warning: ballpark file '%s' not found although there is a .loc file for that ballpark.  "
                          "An alternate ballpark will be used",
                          names.picture);
            errormessage(tempmsg);
            continue;
        }
        std::fclose(pic);
        sendpicturename(names.picture);
        // The ballpark entry's picture of the same file, when it showed one
        // just now, is on the display already.
        XVT_IMAGE image = takeballparkentrypicture(names.picture);
        if (!image) image = readpicture(&DataDirectory, names.picture);

        // The palette: the fixed colours first, then the picture's.
        if (XVT_PALETTE palette = xvt_palet_create(5, 0)) {
            xvt_palet_set_tolerance(palette, 0);
            COLOR fixed[15] = {rgb(layout.offenseColor()), rgb(layout.defenseColor())};
            std::copy(std::begin(kFixedColours), std::end(kFixedColours), fixed + 2);
            fixed[13] = rgb(option.pbpColor());
            fixed[14] = rgb(option.pbpBackColor());
            // Nothing here needs the counts: they are not waited for.
            tsl_palet_add_colors_nowait(palette, fixed, 15);
            if (image) tsl_palet_add_colors_from_image_nowait(palette, image);
            xvt_vobj_set_palet(GetXVTWindow(), palette);
            xvt_palet_destroy(palette);
        }

        // The location file must name the park it belongs to: its check
        // field holds a fixed offset plus a multiple of the park number.
        if (vga.checkedPark() != (t < 3 ? n : 0)) {
            if (image) xvt_image_destroy(image);
            xvt_dm_post_error("%s", "FATAL ERROR: Ballpark location file has been altered!");
            xvt_app_destroy();
            return false;
        }

        int16_t iw = 0, ih = 0;
        if (image) xvt_image_get_dimensions(image, &iw, &ih);
        if (!layout.fieldWidth() || !layout.fieldHeight()) layout.setFieldSize(iw > 0 ? iw : 640, ih > 0 ? ih : 442);
        PWR_CPoint size(layout.fieldWidth(), layout.fieldHeight());
        PWR_CRect local(0, 0, GetFrame().Width(), GetFrame().Height());
        PWR_CRect r = PlaceInfoBox(kPictureBox, P((local.Right() - size.x) / 2, (local.Bottom() - size.y) / 2), size);
        parkPicture = new PWR_CPicture(this, r, image ? new PWR_CImage(image) : nullptr);
        parkPicture->Size(r);
        MakeDraggable(parkPicture, true);
        boxViews[kPictureBox] = parkPicture;
        return true;
    }
    char text[96];
    std::snprintf(text, sizeof text, "FATAL ERROR: Unable to find ballpark %03d or ballpark 000", n % 1000);
    xvt_dm_post_error("%s", text);
    xvt_app_destroy();
    return false;
}

void UGameScreen::BuildScoreboard(const PWR_CRect& R, int W, int H) {
    const bool small = layout.option(kSmallBoard), large = layout.option(kLargeBoard);
    if (!small && !large) return;
    UInfoBox* box = nullptr;
    float right = 15 * W;
    if (!large) {
        box = MakeBox(kScoreBox, P(R.Left(), R.Bottom()), P(15 * W, 5 * H));
        screenlabel(box, 7 * W, 0, "R  H  E");
    } else {
        outOfTownCount = 0;
        if (small && option.byte(opt::at::leagueGame) == 1) {
            for (int i = 0; i < league::kMaxTeams && outOfTownCount < 15; ++i) {
                if (!leagueinfo.team(i)->inUse()) continue;
                char name[40];
                std::snprintf(name, sizeof name, "%s.H%d", currentleague, i);
                hilightf = dfopen(&StatsDirectory, name, "rb");
                if (!hilightf) continue;
                if (IO_scoreboard(hilightf, &scoreboard, 0) && scoreboard.day() == currentday)
                    ++outOfTownCount;
                std::fclose(hilightf);
                hilightf = nullptr;
            }
        }
        int N = outOfTownCount;
        int rows = N == 0 ? 5 : ((N + 4) / 5 + 2) * 3;
        box = MakeBox(kScoreBox, P(R.Left(), R.Bottom()), P(40 * W, float(rows * H)));
        screenlabel(box, 17 * W, 0, "123 456 789 0  R  H  E");
        right = 40 * W;
    }
    lineScore[1] = field(box, W, H, right, 2 * H, "");
    lineScore[0] = field(box, W, 2 * H, right, 3 * H, "");
    outsText = field(box, W, 4 * H, right, 5 * H, "");
    const PWR_CRect& f = box->GetFrame();
    for (int k = 0; k < 2; ++k) {
        float cx = f.Left() + W / 2.0f, cy = f.Top() + (1.5f + k) * H;
        battingMarks[k] = new PWR_CCircle(box, PWR_CRect(cx - 3, cy - 3, cx + 3, cy + 3));
        PWR_CEnvironment env = box->GetEnvironment();
        env.SetColor(PWR_CEnvironment::BRUSH, kRed);
        env.SetColor(PWR_CEnvironment::PEN, kRed);
        battingMarks[k]->SetEnvironment(env);
    }
    if (large) {
        for (int k = 0; k < outOfTownCount; ++k) {
            int c = k % 5, o = 3 * (k / 5);
            outOfTownLabels[k][0] = screenlabel(box, float((8 * c + 1) * W), float((o + 6) * H), "Vis xx");
            outOfTownLabels[k][1] = screenlabel(box, float((8 * c + 1) * W), float((o + 7) * H), "Hom xx");
            outOfTownLabels[k][0]->SetCommand(SCREEN_NOTEBOOK_SECOND_PAGE);
            outOfTownLabels[k][1]->SetCommand(SCREEN_NOTEBOOK_SECOND_PAGE);
        }
        if (small) UpdateScoreboard();
    }
}

void UGameScreen::BuildDueUp(const PWR_CRect& R, int W, int H) {
    if (!layout.option(kDueUp)) return;
    int rows = layout.option(kDueUpRows);
    if (rows == 0) layout.setOption(kDueUpRows, uint8_t(rows = 3));
    rows = std::min(rows, 9);
    UInfoBox* box = MakeBox(kDueUpBox, P(R.Right() - 18 * W, R.Bottom()), P(18 * W, float(2 * H * rows)));
    for (int r = 0; r < rows; ++r) {
        dueUpNames[r] = field(box, H / 2.0f, float(2 * r * H), 18 * W, float(2 * r * H + H), "");
        dueUpNumbers[r] = field(box, H / 2.0f, float(2 * r * H + H), 18 * W, float(2 * r * H + 2 * H), "");
    }
}

void UGameScreen::BuildStats(const PWR_CRect& R, int W, int H) {
    const int flags[3] = {kActualStats, kReplayStats, kGameStats};
    const COLOR colours[3] = {kLightGrey, kYellow, kRed};
    int m = 0;
    for (int f : flags) m += layout.option(f) ? 1 : 0;
    if (!m) return;
    float height = float(2 * H * (m + 1));
    // 34 places of figures from half a place in, and half a place after.
    statsBox = MakeBox(kStatsBox, P(R.Left(), R.Top() - height), P(35 * W, height));
    screenlabel(statsBox, W / 2.0f, 0, " AB DO TR HR RBI   AVG  BB  SO  SB");
    screenlabel(statsBox, W / 2.0f, float((m + 1) * H), " W  L  S   ERA  IP   H  BB  SO HR");
    int row = 1;
    for (int i = 0; i < 3; ++i) {
        if (!layout.option(flags[i])) continue;
        statLines[i] = field(statsBox, W / 2.0f, float(row * H), 35 * W, float((row + 1) * H), "", colours[i]);
        statLines[3 + i] =
            field(statsBox, W / 2.0f, float((row + m + 1) * H), 35 * W, float((row + m + 2) * H), "", colours[i]);
        ++row;
    }
}

void UGameScreen::BuildToolbar(const PWR_CRect& R) {
    UInfoBox* box = MakeBox(kToolbarBox, P(R.Right() - 244, R.Top() - 84), P(244, 84));
    sendpicturename("buttons.bmp");
    // "buttons.bmp" lies in the folder "online" beside the data folder.
    std::string data = DataDirectory.path;
    while (data.size() > 1 && data.back() == '/') data.pop_back();
    size_t cut = data.rfind('/');
    s_dir online{};
    std::snprintf(online.path, sizeof online.path, "%s/online", cut == std::string::npos ? "." : data.substr(0, cut).c_str());
    XVT_IMAGE strip = readpicture(&online, "buttons.bmp");
    SelectDirectory(&DataDirectory);

    const PWR_CRect& f = box->GetFrame();
    WINDOW win = GetXVTWindow();
    for (int i = 0; i < 11; ++i) {
        float x = f.Left() + (i < 6 ? 2 + 40 * i : 2 + 40 * (i - 6)), y = f.Top() + (i < 6 ? 2 : 42);
        auto* b = new UImageButton(box, PWR_CRect(x, y, x + 40, y + 40));
        WINDOW looks[3] = {};
        for (int row = 0; row < 3 && strip; ++row) {
            looks[row] = xvt_pmap_create(win, 1, 40, 40, nullptr);
            if (!looks[row]) continue;
            xvt_dwin_set_draw_mode(looks[row], M_COPY);
            RCT dest{0, 0, 40, 40};
            // Column i, row `row` of the strip (RCT is top, left, bottom, right).
            RCT source{int16_t(40 * row), int16_t(40 * i), int16_t(40 * row + 40), int16_t(40 * i + 40)};
            xvt_dwin_draw_image(looks[row], strip, &dest, &source);
        }
        b->IImageButton(looks[0], looks[2], looks[1], UCMD_NULL);
        b->SetCommand(SCREEN_PLAY + i);
        toolbarButtons[i] = b;
    }
    // The buttons come as the turn has them: none shows enabled for a
    // moment on the screen of a manager who may not act.
    for (const TurnCommand& c : turncommands(turnside()))
        if (c.button >= 0 && !c.enabled && toolbarButtons[c.button]) toolbarButtons[c.button]->Disable();
    if (strip) xvt_image_destroy(strip);
}

void UGameScreen::BuildDice(const PWR_CRect& R, int W, int H) {
    if (option.byte(kEntryMode) != 1) return;
    const bool cards = option.byte(kCards) != 0;
    const int w0 = std::max(105, 15 * W), h0 = 2 * H + 33;
    const int w = w0 + (cards ? 60 * W : 0), h = h0 + (cards ? 14 * H : 0);
    diceBox = MakeBox(kDiceBox, P((R.Left() + R.Right() - w0) / 2, R.Top() - h0), P(float(w), float(h)));
    const PWR_CRect& f = diceBox->GetFrame();
    const float x = f.Left() + (f.Width() - 105) / 2, y = f.Top();
    dieViews[0] = new UClickImageView(diceBox, P(x, y), 35, "WHTDIE");
    dieViews[1] = new UClickImageView(diceBox, P(x + 35, y), 35, "REDDIE");
    dieViews[2] = new UClickImageView(*dieViews[1], P(35, 0));
    for (int k = 0; k < 3; ++k) ShowDie(k, 6);
    splitView = new USplitView(diceBox, PWR_CRect(x, y, x + 105, y + 33));
    splitView->Hide();
    bestColumnText = field(diceBox, x - f.Left(), 33, x - f.Left() + 16 * W, float(2 * H + 33), "", kRed,
                           UTEXT_CENTER);
    if (!cards) return;

    for (int c = 0; c < 6; ++c) {
        float cx = float(W + 12 * W * c + (c >= 3 ? W : 0));
        for (int r = 0; r < 11; ++r) cardCells[11 * c + r] = field(diceBox, cx, float(6 * H + r * H), cx + 11 * W, float(7 * H + r * H), "           ");
        bool old = option.byte(opt::at::oldStyle) != 0;
        char heading[16];
        if (old) std::snprintf(heading, sizeof heading, "%d", c + 1);
        else std::snprintf(heading, sizeof heading, "     %d     ", c + 1);
        float hx = old ? float(5 * W + 12 * W * c + (c >= 3 ? W : 0)) : cx;
        cardHeadings[c] = screenlabel(diceBox, hx, 4.5f * H, heading);
    }
    auto line = [&](float x1, float y1, float x2, float y2) {
        auto* l = new PWR_CLine(diceBox, P(f.Left() + x1, f.Top() + y1), P(f.Left() + x2, f.Top() + y2));
        PWR_CEnvironment env = diceBox->GetEnvironment();
        env.SetColor(PWR_CEnvironment::PEN, kWhite);
        l->SetEnvironment(env);
        return l;
    };
    cardRule = line(W / 2.0f, 4.0f * H, 73.5f * W, 4.0f * H);
    line(W / 2.0f, 5.5f * H, 73.5f * W, 5.5f * H);
    line(W / 2.0f, 17.5f * H, 73.5f * W, 17.5f * H);
    for (int k = 1; k <= 5; ++k) {
        float lx = float(12 * W * k) + W / 2.0f + (k >= 3 ? W : 0);
        line(lx, 17.5f * H, lx, 4.0f * H);
    }
    for (int k = 0; k < 3; ++k) {
        cardTitles[k] = screenlabel(diceBox, W, float(k * H), std::string(23, ' '));
        cardTitles[3 + k] = screenlabel(diceBox, 50.0f * W, float(k * H), std::string(23, ' '));
    }
    cardHighlight[0] = cardHighlight[1] = cardHighlight[2] = -1;
}

void UGameScreen::BuildOdds(const PWR_CRect& R, int W, int H) {
    if (!layout.option(kOddsBox)) return;
    // At the picture's bottom right, or right of where the bench and
    // bullpen list stands when it is shown.
    PWR_CPoint origin = P(R.Right() - 15 * W, R.Bottom());
    const float listLeft = listleft(R, W);
    if (origin.x + float(15 * W) > listLeft) origin.x = std::max(origin.x, listLeft + listwidth(W) + 4);
    oddsBox = MakeBox(kOddsBox, origin, P(15 * W, float(3 * H + 15 * W)));
    oddsLines[0] = screenlabel(oddsBox, 0, 0, " 00.0%:Homerun ", kCyan);
    oddsLines[1] = screenlabel(oddsBox, 0, float(H), " 00.0%:On Base ", kGreen);
    oddsLines[2] = screenlabel(oddsBox, 0, float(2 * H), " 00.0%:Out     ", kRed);
}

void UGameScreen::BuildListPanel(const PWR_CRect& R, int W, int H) {
    const int rows = layout.option(kListRows);
    if (!rows) return;
    const float width = listwidth(W);
    // The list, and under it the row of buttons (placed 7 units below it,
    // 9 units tall) with room to spare.
    const float listHeight = float((rows + 1) * H + 4);
    const PWR_CPoint size(width, listHeight + 17 * vdialogunit);
    const PWR_CPoint origin = P(listleft(R, W), R.Bottom());
    listPanel = MakeBox(kListBox, origin, size);
    const PWR_CRect& f = listPanel->GetFrame();
    playerList = new UListBox(listPanel, PWR_CRect(f.Left(), f.Top(), f.Left() + width, f.Top() + listHeight), 0);
    playerList->IListBox(nullptr, 0, 1, 1, SCREEN_LIST_ROW, CMD_NULL, 1, 0);
    if (option.word(opt::at::clutch)) {
        clutchCheck = new PWR_NCheckBox(listPanel, placerect(playerList, playerList, 2, 0x240), "Cl");
        clutchCheck->SetSelectCommand(SCREEN_LIST_CLUTCH);
        clutchCheck->SetDeselectCommand(SCREEN_LIST_CLUTCH);
    }
    static const struct {
        const char* title;
        long command;
    } kButtons[] = {{"HP", SCREEN_LIST_HOME_BULLPEN},  {"HB", SCREEN_LIST_HOME_BENCH},
                    {"HL", SCREEN_LIST_HOME_LINEUP},   {"VP", SCREEN_LIST_VISITOR_BULLPEN},
                    {"VB", SCREEN_LIST_VISITOR_BENCH}, {"VL", SCREEN_LIST_VISITOR_LINEUP}};
    PWR_CView* previous = playerList;
    for (const auto& b : kButtons) {
        PWR_CRect r = placebuttonrect(previous, previous, previous == playerList ? 0x841 : 0x807, 10);
        previous = new PWR_NButton(listPanel, r, b.title, b.command);
    }
}

void UGameScreen::BuildPlayByPlay(const PWR_CRect& R) {
    PWR_CFont font("fixed", XVT_FS_NONE, layout.pbpPointSize());
    font.Map(GetXVTWindow());
    const int W = std::max(1, font.GetTextWidth(GetXVTWindow(), "9"));
    const int H = std::max(1, fontheight(font, GetXVTWindow()));
    const float width = float(44 * W + 16), height = float(std::max<int>(1, layout.pbpLines()) * H + 8);
    PWR_CRect r = PlaceInfoBox(kPlayByPlayBox, P((R.Left() + R.Right() - width) / 2, R.Bottom()), P(width, height));
    // A play's line longer than the box is broken at a blank, not cut at the edge.
    auto* text = new PWR_NScrollText(this, r, true, kPlayByPlayLimit, TX_WRAP);
    PWR_CEnvironment env = GetEnvironment();
    env.SetFont(font);
    env.SetColor(PWR_CEnvironment::FORE, option.pbpColor());
    env.SetColor(PWR_CEnvironment::BACK, option.pbpBackColor());
    text->SetEnvironment(env);
    MakeDraggable(text, false);
    boxViews[kPlayByPlayBox] = text;
    // The plays shown before a rebuild stay in the new box.
    for (const std::string& line : shownPlayByPlay) text->AppendLine(PWR_CStringRW(line.c_str()));
    text->SetScrollPosition(32767);
    text->Disable();
    playByPlayView = text;
}
