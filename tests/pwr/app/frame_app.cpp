/*
 * Runs a two-window application whose reactions can be read from a window title and from a line of
 * counters. frame_app_run clears the counters, registers the menu and starts FrameApp, whose
 * StartUp builds one document with both windows. Control commands arrive in
 * FieldWindow::DoCommand, which turns them into a title. Menu commands pass from window to
 * document to application, each adding its name to a route that the application finally shows. The
 * classes share g_field, the current Field window or null, and g_out, whose counts remain readable
 * after the windows are gone.
 */
#include "tests/pwr/app/frame_app.h"

#include <string>

#include "platform/pwr/application.h"
#include "platform/pwr/document.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/mouse.h"
#include "platform/pwr/native.h"
#include "platform/pwr/print.h"
#include "platform/pwr/scroller.h"
#include "platform/pwr/select_list.h"
#include "platform/pwr/window.h"
#include "platform/xvt/axvt.h"

namespace {

struct Outcome {
    int startups = 0, docloses = 0, shutdowns = 0, windows_deleted = 0;
};
Outcome g_out;

class FieldWindow;
// Does not own the window: the constructor sets it and the destructor clears it. Code outside
// FieldWindow tests it first, since the Field window may be gone already.
FieldWindow* g_field = nullptr;

PWR_CEnvironment filled(COLOR brush, COLOR pen) {
    PWR_CEnvironment env;
    env.SetColor(COLOR_WHITE, COLOR_BLACK, brush, pen, COLOR_WHITE, COLOR_BLACK, brush, pen);
    env.SetPenWidth(2);
    return env;
}

// Reports each scroll in the window's title.
class Bands : public PWR_CScroller {
public:
    Bands(PWR_CSubview* enclosure, const PWR_CRect& frame) : PWR_CScroller(enclosure, frame) {
        static const COLOR colors[] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE, COLOR_MAGENTA, COLOR_CYAN};
        // Five bands of 40 make up the 200 given to IScroller as the height to scroll over. The
        // frame used below is only 140 high, so the fifth band, starting 160 down, is out of sight
        // until the view scrolls. The 16 taken off the width keeps the right edge free.
        for (int i = 0; i < 5; ++i) {
            float top = frame.Top() + float(i) * 40;
            auto* band = new PWR_CRectangle(this, PWR_CRect(frame.Left(), top, frame.Right() - 16, top + 40));
            band->SetEnvironment(filled(colors[i], colors[i]));
        }
        IScroller(false, true, frame.Width() - 16, 200);
    }
    // Defined below FieldWindow, because it calls SetTitle and that class is only declared at this
    // point.
    void ScrollViews(float dx, float dy) override;
};

class FieldWindow : public PWR_CWindow {
public:
    explicit FieldWindow(PWR_CDocument* doc)
        : PWR_CWindow(doc, PWR_CRect(40, 40, 440, 340), "Field", WSF_CLOSE, W_DOC, FRAME_APP_MENUBAR) {
        g_field = this;
        new PWR_NButton(this, PWR_CRect(10, 10, 90, 34), "OK", 2001);
        (new PWR_NCheckBox(this, PWR_CRect(100, 10, 190, 34), "Sound"))->SetCommand(2002);
        PWR_CStringCollection rows;
        for (const char* r : {"Ortiz", "Lopez", "Hart"}) rows.Add(r);
        (new PWR_NListButton(this, PWR_CRect(200, 10, 300, 90), rows, 0))->SetCommand(2003);
        // The buttons' frames use the same coordinates as the group's own frame and are not
        // relative to it: both the group and its first button start at 310, 10.
        auto* group = new PWR_CRadioGroup(this, PWR_CRect(310, 10, 390, 60));
        group->AddButton(PWR_CRect(310, 10, 390, 30), "Home");
        group->AddButton(PWR_CRect(310, 34, 390, 54), "Away");
        group->SetSelectedButton(0);
        group->SetCommand(2004);
        edit_ = new PWR_NEditControl(this, PWR_CRect(10, 44, 190, 66));
        edit_->SetTextCommand(2005);

        auto* box = new PWR_CRectangle(this, PWR_CRect(10, 120, 110, 180));
        box->SetEnvironment(filled(COLOR_RED, COLOR_BLUE));
        // Spans 70 to 130 across while the box ends at 110, so the two overlap. It is created
        // after the box in order to lie over it; swapping the two changes the picture.
        auto* circle = new PWR_CCircle(this, PWR_CRect(70, 130, 130, 190));
        circle->SetEnvironment(filled(COLOR_GREEN, COLOR_GREEN));
        text_ = new PWR_CText(this, PWR_CPoint(10, 200), "Play ball");
        marker_ = new PWR_CRectangle(this, PWR_CRect(140, 230, 180, 260));
        marker_->SetEnvironment(filled(COLOR_YELLOW, COLOR_BLACK));
        new Bands(this, PWR_CRect(220, 120, 380, 260));

        SetMouseManager(new PWR_CMouseManager(this));
        // The order matters: the wire frame needs marker_ to exist, and registering it needs the
        // mouse manager set just above. The manager gets a bare pointer, while the window keeps
        // ownership through wire_.
        wire_ = std::make_unique<PWR_CWireFrame>(marker_, false);
        GetMouseManager()->RegisterMouseHandler(wire_.get());
        GetMenuBar()->SetEnabled(FRAME_APP_BUNT, false);
    }
    ~FieldWindow() override {
        ++g_out.windows_deleted;
        g_field = nullptr;
    }

    // data is taken to be the view that sent the command and must really point to a PWR_CView, as
    // the cast from void* checks nothing. Handled commands return at once; the rest go on to the
    // base class.
    void DoCommand(long command, void* data) override {
        auto* view = static_cast<PWR_CView*>(data);
        switch (command) {
            case 2005: SetTitle("Text " + edit_->GetText()); return;
            case PWR_CMD_VIEW_SIZED: {
                const PWR_CRect& f = view->GetFrame();
                SetTitle(PWR_CStringRW("Moved to " + std::to_string(int(f.Left())) + "," + std::to_string(int(f.Top()))));
                return;
            }
            default:
                if (command >= 2001 && command <= 2004) {
                    // Starts with the control's title, so the push button gives "Command 2001 from
                    // OK". For a list button or a radio group the selection replaces the title,
                    // because that is what the user changed.
                    std::string from = view ? view->GetTitle().str() : "";
                    if (auto* list = dynamic_cast<PWR_NListButton*>(view))
                        from = "row " + std::to_string(list->GetSelectPosition());
                    if (auto* g = dynamic_cast<PWR_CRadioGroup*>(view))
                        from = "button " + std::to_string(g->GetSelectedButton());
                    SetTitle(PWR_CStringRW("Command " + std::to_string(command) + " from " + from));
                    return;
                }
                PWR_CWindow::DoCommand(command, data);
        }
    }
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override {
        // Assigns where the later steps append, so each menu command starts a new route. It has to
        // come before the base call, during which the command travels on and the application reads
        // the route. Pitch ends as "Menu 3101: window document application".
        route_ = "window";
        PWR_CWindow::DoMenuCommand(command, shift, control);
    }
    void AddRoute(const char* step) { route_ += std::string(" ") + step; }
    const std::string& Route() const { return route_; }
    PWR_CText* Text() const { return text_; }
    PWR_CView* Marker() const { return marker_; }

private:
    PWR_NEditControl* edit_;
    PWR_CText* text_;
    PWR_CRectangle* marker_;
    std::unique_ptr<PWR_CWireFrame> wire_;
    std::string route_;
};

void Bands::ScrollViews(float dx, float dy) {
    PWR_CScroller::ScrollViews(dx, dy);
    if (g_field) g_field->SetTitle(PWR_CStringRW("Scrolled " + std::to_string(int(dy))));
}

class NotesWindow : public PWR_CWindow {
public:
    explicit NotesWindow(PWR_CDocument* doc)
        : PWR_CWindow(doc, PWR_CRect(460, 40, 660, 200), "Notes", WSF_CLOSE | WSF_NO_MENUBAR) {
        auto* notes = new PWR_NScrollText(this, PWR_CRect(5, 5, 195, 155));
        notes->SetText("Leadoff: Ortiz\nCleanup: Hart\nPitcher: Lopez");
    }
    ~NotesWindow() override {
        ++g_out.windows_deleted;
        // If the Field window was deleted first, g_field is null and the message is dropped; the
        // count above is kept either way.
        if (g_field) g_field->SetTitle("Notes gone");
    }
};

class FieldDocument : public PWR_CDocument {
public:
    using PWR_CDocument::PWR_CDocument;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override {
        // The step is added before the base class passes the command on, which keeps the route in
        // the order travelled.
        if (g_field) g_field->AddRoute("document");
        PWR_CDocument::DoMenuCommand(command, shift, control);
    }
};

// Two pages, each a view of the Field window.
class FrameApp : public PWR_CApplication {
public:
    void StartUp() override {
        ++g_out.startups;
        auto* doc = new FieldDocument(this);
        new FieldWindow(doc);
        new NotesWindow(doc);
    }
    bool DoClose() override {
        ++g_out.docloses;
        return PWR_CApplication::DoClose();
    }
    void ShutDown() override {
        ++g_out.shutdowns;
        PWR_CApplication::ShutDown();
    }
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override {
        // Each branch below reports through the Field window, so once it is gone menu commands are
        // dropped here, before even the base class sees them.
        if (!g_field) return;
        g_field->AddRoute("application");
        if (command == FRAME_APP_QUIT) {
            // Closing may delete the Field window and clear g_field, so nothing after this call in
            // the quit path uses it.
            DoClose();
        } else if (command == FRAME_APP_PRINT) {
            PWR_CPrintMgr* printer = GetG()->GetPrintMgr();
            // The pages are the live views of the open window, not copies made for printing, and
            // are added in the order text, marker.
            printer->AddPage(g_field->Text());
            printer->AddPage(g_field->Marker());
            g_field->SetTitle(PWR_CStringRW("Printed " + std::to_string(printer->Print("Field"))));
        } else {
            g_field->SetTitle(PWR_CStringRW("Menu " + std::to_string(command) + ": " + g_field->Route()));
        }
        PWR_CApplication::DoMenuCommand(command, shift, control);
    }
};

void register_menu() {
    // Writable arrays rather than literals, because the menu items hold non-const text pointers.
    // Being static, they and the tables outlive this call, and so does the nested pointer from bar
    // to items.
    static char game[] = "Game", pitch[] = "Pitch", bunt[] = "Bunt", print[] = "Print", quit[] = "Quit";
    // An entry with tag 0 and null text closes each table, so new items go before it.
    static MENU_ITEM items[] = {
        {FRAME_APP_PITCH, pitch, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
        {FRAME_APP_BUNT, bunt, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
        {FRAME_APP_PRINT, print, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
        {FRAME_APP_QUIT, quit, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
        {0, nullptr, 0, FALSE, FALSE, FALSE, FALSE, nullptr},
    };
    static MENU_ITEM bar[] = {
        {3100, game, 0, TRUE, FALSE, FALSE, FALSE, items},
        {0, nullptr, 0, FALSE, FALSE, FALSE, FALSE, nullptr},
    };
    axvt_res_add_menu(FRAME_APP_MENUBAR, bar);
}

}  // namespace

void frame_app_run(int argc, char** argv) {
    // Without this reset, a second run in the same process would add to the counts of the first.
    g_out = Outcome{};
    // Must come before Go, since the Field window names this menu bar as it is constructed during
    // start-up.
    register_menu();
    FrameApp app;
    app.Go(argc, argv, 1, 0, "frame", "frame", "Frame test");
}

// Only reads the counters, so it is meant to be called after frame_app_run has returned; before a
// first run every count is 0.
std::string frame_app_summary() {
    return "startup " + std::to_string(g_out.startups) + ", doclose " + std::to_string(g_out.docloses) +
           ", shutdown " + std::to_string(g_out.shutdowns) + ", windows deleted " +
           std::to_string(g_out.windows_deleted);
}
