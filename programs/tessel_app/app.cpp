/*
 * Runs one display session: it builds the window, its controls and a dialog, sends a file, asks a
 * question, then polls packets until the window is destroyed or the connection is gone. The
 * toolkit calls the two handlers back with just a window and an event, so the shared state sits in
 * the single App that app() returns. The handlers clear a handle there on E_DESTROY, and other
 * code tests it before use. A failed step is noted through fail() and the session goes on, except
 * that without a window it ends at once.
 */
#include "programs/tessel_app/app.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/xvt/axvt.h"
#include "platform/xvt/xvt_api.h"
#include "tessel/connection.h"
#include "tessel/dispatch.h"

namespace {

constexpr int kOkId = 101;
constexpr int kSoundId = 102;
constexpr const char* kNotes = "Lineup card\nLeadoff: Ortiz\n";
constexpr int16_t kLineupDialog = 1001;

struct App {
    WINDOW win = NULL_WIN;
    WINDOW sound = NULL_WIN;
    WINDOW lineup = NULL_WIN;
    XVT_IMAGE picture = nullptr;
    bool destroyed = false;
    TesselAppOutcome outcome;
};

App& app() {
    static App a;
    return a;
}

// Keeps the first failure; later ones are dropped, as they may just follow from it. Nothing is
// stopped here, the caller decides whether to go on.
void fail(const std::string& what) {
    if (app().outcome.failure.empty()) app().outcome.failure = what;
}

// The picture: red on the left, green on the right. Its pixels stay here
// until it is drawn; the first draw uploads them.
XVT_IMAGE make_picture() {
    XVT_IMAGE image = xvt_image_create(XVT_IMAGE_RGB, 60, 40, 0);
    if (!image) return nullptr;
    for (int16_t y = 0; y < 40; ++y)
        for (int16_t x = 0; x < 60; ++x) xvt_image_set_pixel(image, x, y, x < 30 ? COLOR_RED : COLOR_GREEN);
    return image;
}

void draw(WINDOW w) {
    CPEN pen{2, PAT_SOLID, P_SOLID, COLOR_BLUE};
    CBRUSH brush{PAT_SOLID, COLOR_RED};
    RCT box{60, 20, 120, 120};
    xvt_dwin_set_cpen(w, &pen);
    xvt_dwin_set_cbrush(w, &brush);
    xvt_dwin_draw_rect(w, &box);
    xvt_dwin_draw_text(w, 140, 90, "Play ball", -1);
    // Sides run top, left, bottom, right: 170 - 130 = 40 high and 80 - 20 = 60 wide, the picture's
    // own size, so it is not scaled.
    RCT dest{130, 20, 170, 80};
    if (app().picture) xvt_dwin_draw_image(w, app().picture, &dest, nullptr);
}

long window_handler(WINDOW w, EVENT* ev) {
    App& a = app();
    switch (ev->type) {
    case E_UPDATE: draw(w); break;
    case E_CONTROL:
        if (ev->v.ctl.id == kOkId) {
            ++a.outcome.clicks;
            xvt_ctl_set_checked(a.sound, TRUE);
            xvt_vobj_set_title(w, "Clicked");
        }
        break;
    case E_CLOSE:
        // The window takes its dialog with it.
        if (a.lineup) xvt_vobj_destroy(a.lineup);
        xvt_vobj_destroy(w);
        break;
    case E_DESTROY:
        if (w == a.win) {
            // Ends the polling loop in tessel_app_main; clearing win also keeps the answer from
            // being written to a window that is gone.
            a.destroyed = true;
            a.win = NULL_WIN;
        }
        break;
    default: break;
    }
    return 0;
}

// A text file of this machine, copied onto the display's machine.
void send_notes() {
    namespace fs = std::filesystem;
    // The process id keeps two running copies out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tessel_app_" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path notes = dir / "notes.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is sent.
    std::ofstream(notes) << kNotes;
    if (!tsl_send_file(notes.c_str(), 1, 1)) fail("the file was not sent");
    fs::remove_all(dir, ec);
}

// The program's own dialog resource: a modeless "Lineup" whose controls
// take its control font (times, 14 points, bold).
void register_lineup() {
    // Static, because the dialog definition carries this object's address rather than a font
    // handle.
    static const AXVT_FONT_DESC times{AXVT_FONT_DESC_KIND, 0, "times", nullptr, 14, XVT_FS_BOLD};
    WIN_DEF defs[3] = {};
    defs[0].wtype = WD_MODELESS;
    defs[0].rct = RCT{60, 360, 140, 560};
    defs[0].text = const_cast<char*>("Lineup");
    defs[0].v.dlg.ctl_font_id = reinterpret_cast<XVT_FNTID>(const_cast<AXVT_FONT_DESC*>(&times));
    defs[1].wtype = WC_TEXT;
    defs[1].rct = RCT{10, 10, 30, 190};
    defs[1].text = const_cast<char*>("Pitcher: Ortiz");
    defs[1].v.ctl.ctrl_id = 1;
    // No count is passed along, so this entry marks the end of the array.
    defs[2].wtype = W_NONE;
    if (!axvt_res_add_dlg_def(kLineupDialog, defs)) fail("the lineup dialog was not registered");
}

long lineup_handler(WINDOW w, EVENT* ev) {
    if (ev->type == E_CLOSE) xvt_vobj_destroy(w);
    if (ev->type == E_DESTROY) app().lineup = NULL_WIN;
    return 0;
}

}  // namespace

int tessel_app_main(int, char**) {
    App& a = app();
    RCT frame{40, 40, 240, 340};
    a.win = xvt_win_create(W_DOC, &frame, "Tessel test", 0, NULL_WIN, WSF_CLOSE, EM_ALL, window_handler, 0);
    if (!a.win) {
        fail("no window");
        return 1;
    }
    RCT ok_rect{10, 20, 34, 100}, sound_rect{10, 120, 34, 220};
    if (!xvt_ctl_create(WC_PUSHBUTTON, &ok_rect, "OK", a.win, 0, 0, kOkId)) fail("no OK button");
    a.sound = xvt_ctl_create(WC_CHECKBOX, &sound_rect, "Sound", a.win, 0, 0, kSoundId);
    if (!a.sound) fail("no Sound check box");
    // Has to come before the dialog is created, which finds its definition by kLineupDialog.
    register_lineup();
    a.lineup = xvt_dlg_create_res(WD_MODELESS, kLineupDialog, EM_ALL, lineup_handler, 0);
    if (!a.lineup) fail("no lineup dialog");
    a.picture = make_picture();
    if (!a.picture) fail("no picture");
    send_notes();

    a.outcome.answer = xvt_dm_post_ask("Yes", "No", nullptr, "Play ball?");
    if (a.win) xvt_vobj_set_title(a.win, ("Answer " + std::to_string(a.outcome.answer)).c_str());

    // Serve the display until the window is gone or the connection ends:
    // the polling an application's own start (xvt_app_create) would run.
    while (!a.destroyed)
        if (TSL_CONNECTION* c = tsl_task_connection())
            tsl_poll_packets(c);
        else
            break;
    a.outcome.window_closed = a.destroyed;
    // Freed after the loop, since any update handled there may still draw it.
    if (a.picture) xvt_image_destroy(a.picture);
    a.picture = nullptr;
    xvt_app_destroy();
    return 0;
}

const TesselAppOutcome& tessel_app_outcome() { return app().outcome; }
