// Scenes of the owner-drawn list, its drop targets and the list button.
// Each copy keeps the window it opened and what its views sent, so that a
// later scene call reports it:
//
//   listbox ROWS MULTIPLE SELECT [ROW...]  a "Rows" window with one list of
//                                          ROWS rows ("Alpha", "Bravo",
//                                          "Charlie" for 3) in Courier 9,
//                                          select command
//                                          SELECT, the given rows selected
//   listbox_focus                          the list takes the key focus
//   listbox_mouse KIND X Y SHIFT CONTROL   a mouse event (down, move, up,
//                                          double) handed to the window's
//                                          handler as the window system would
//   listbox_state                          what the views sent and the state
//   listbox_rows TEXT...                   new rows; replies their hash
//   listbox_show TEXT...                   each text a new last row, shown at
//                                          once as a long task shows it
//   listbox_repaint                        the whole window painted again
//   drag_lists                             a "Drag" window: a source list of 4
//                                          rows and a target list of 20 rows
//                                          scrolled down by 5, with a drop
//                                          target on it
//   list_button                            a "Choice" window: a list button
//                                          and a list beside it
#include <cstdio>
#include <memory>
#include <sstream>

#include "platform/pwr/drawn.h"
#include "platform/pwr/mouse.h"
#include "platform/xvt/xvt_api.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/kit/bapp.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/drag_window.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"

namespace list_scenes {

namespace {

constexpr long kCommand = 6001, kDouble = 6002, kSelect = 6003, kDrop = 6004, kTargetCommand = 6005;

// The copy's scene state.
struct ListScene {
    WINDOW window = NULL_WIN;
    UListBox* list = nullptr;
    UListBox* target = nullptr;
    std::unique_ptr<UListDragSink> sink;
    std::unique_ptr<PWR_CDragSource> source;
    std::vector<long> commands;
    std::vector<int> dropped;
    int marks_drawn = 0, marks_removed = 0;
};

ListScene& scene() {
    static ListScene s;
    return s;
}

// Records what its views send; the select command starts the drag.
class SceneWindow : public UDragTabModalWindow {
public:
    SceneWindow(PWR_CDocument* doc, const PWR_CRect& frame, const char* title)
        : UDragTabModalWindow(doc, frame, title, WSF_CLOSE) {}
    void DoCommand(long command, void* data) override {
        ListScene& s = scene();
        s.commands.push_back(command);
        if (command == kDrop && data) s.dropped.push_back(static_cast<UListDropData*>(data)->row);
        if (command == kSelect && s.source) s.source->DoDrag(0, 77, this, CURSOR_PLUS);
    }
};

// Counts the marks it draws and removes.
class CountingSink : public UListDragSink {
public:
    using UListDragSink::UListDragSink;
    void Over(PWR_CDragSource* source, const PWR_CPoint& where) override {
        const short before = itsHighlight;
        UListDragSink::Over(source, where);
        if (itsHighlight == before) return;
        scene().marks_removed += before >= 0;
        scene().marks_drawn += itsHighlight >= 0;
    }
    void Leave(PWR_CDragSource* source, const PWR_CPoint& where) override {
        scene().marks_removed += itsHighlight >= 0;
        UListDragSink::Leave(source, where);
    }
};

// One window per copy, emptied for each scene: closing it would end a
// document that has no other window.
SceneWindow* open_window(BApp* app, const char* title) {
    ListScene& s = scene();
    s.sink.reset();
    s.source.reset();
    auto* w = dynamic_cast<SceneWindow*>(PWR_CWindow::Find(s.window));
    if (w) {
        std::vector<PWR_CView*> views = w->GetSubviews();
        for (PWR_CView* v : views)
            if (v != static_cast<PWR_CView*>(w->itsBaseLabel)) delete v;
        w->SetTitle(title);
        w->Invalidate();
    } else {
        w = new SceneWindow(app->itsDocument, PWR_CRect(40, 60, 440, 320), title);
    }
    s = ListScene();
    s.window = w->GetXVTWindow();
    return w;
}

UListBox* make_list(PWR_CWindow* w, const PWR_CRect& frame, short multiple, long command, int rows,
                    const char* stem) {
    auto* list = new UListBox(w, frame, multiple);
    list->IListBox(nullptr, 0, 1, 1, command, kDouble, 1, 0);
    RWOrdered texts;
    static const char* const kThree[] = {"Alpha", "Bravo", "Charlie"};
    for (int i = 0; i < rows; ++i)
        texts.append(new PWR_CStringRWC(rows == 3 && !stem ? RWCString(kThree[i])
                                                            : RWCString(std::string(stem ? stem : "row ") +
                                                                        std::to_string(i))));
    list->SetRows(&texts);
    texts.clearAndDestroy();
    return list;
}

std::string geometry(UListBox* list) {
    return " rowheight " + std::to_string(list->itsRowHeight) + " ascent " + std::to_string(list->itsAscent) +
           " width " + std::to_string(int(list->itsVirtualWidth));
}

int arg(const std::vector<std::string>& args, size_t i, int otherwise = 0) {
    return i < args.size() ? std::atoi(args[i].c_str()) : otherwise;
}

}  // namespace

KV_SCENE(listbox) {
    SceneWindow* w = open_window(app, "Rows");
    UListBox* list = make_list(w, PWR_CRect(10, 10, 210, 110), short(arg(args, 1)), kCommand, arg(args, 0, 3), nullptr);
    list->SetSelectCommand(arg(args, 2, int(UListBox::kNullCommand)));
    // As the screens do: columns line up in a fixed-pitch font.
    list->SetFont(PWR_CFont(XVT_FFN_COURIER, XVT_FS_NONE, 9));
    for (size_t i = 3; i < args.size(); ++i) list->SelectRow(arg(args, i), 1);
    scene().list = list;
    return "ok" + geometry(list);
}

KV_SCENE(listbox_focus) {
    ListScene& s = scene();
    PWR_CWindow* w = PWR_CWindow::Find(s.window);
    if (!w || !s.list) return "error no list";
    w->SetKeyFocus(s.list);
    return "ok focus";
}

KV_SCENE(listbox_mouse) {
    ListScene& s = scene();
    if (!PWR_CWindow::Find(s.window) || args.size() < 3) return "error no list";
    static const std::pair<const char*, int16_t> kKinds[] = {
        {"down", E_MOUSE_DOWN}, {"move", E_MOUSE_MOVE}, {"up", E_MOUSE_UP}, {"double", E_MOUSE_DBL}};
    EVENT ev{};
    for (const auto& [name, type] : kKinds)
        if (args[0] == name) ev.type = type;
    if (!ev.type) return "error kind";
    ev.v.mouse.where = PNT{int16_t(arg(args, 2)), int16_t(arg(args, 1))};
    ev.v.mouse.shift = BOOLEAN(arg(args, 3));
    ev.v.mouse.control = BOOLEAN(arg(args, 4));
    PWR_CWindow::EventHandler(s.window, &ev);
    return "ok mouse";
}

KV_SCENE(listbox_state) {
    ListScene& s = scene();
    std::ostringstream o;
    o << "commands";
    for (long c : s.commands) o << ' ' << c;
    o << "; selection";
    if (s.list)
        for (int r : s.list->GetSelectedRows()) o << ' ' << r;
    o << "; dropped";
    for (int r : s.dropped) o << ' ' << r;
    if (s.list) o << "; origin " << int(s.list->GetScrollingOrigin().y) << "; focus " << s.list->itsFocusRow;
    o << "; marks " << s.marks_drawn << " drawn " << s.marks_removed << " removed";
    return o.str();
}

KV_SCENE(drag_lists) {
    SceneWindow* w = open_window(app, "Drag");
    ListScene& s = scene();
    s.list = make_list(w, PWR_CRect(10, 10, 150, 110), 0, kCommand, 4, "player ");
    s.list->SetSelectCommand(kSelect);
    s.target = make_list(w, PWR_CRect(170, 10, 330, 110), 0, kTargetCommand, 20, "slot ");
    s.target->SetScrollingOrigin(PWR_CPoint(0, float(-5 * s.target->itsRowHeight)));
    s.sink = std::make_unique<CountingSink>(s.target, kDrop);
    s.source = std::make_unique<PWR_CDragSource>(s.list);
    s.source->RegisterSink(s.sink.get());
    w->itsMouseManager->RegisterMouseHandler(s.source.get());
    return "ok" + geometry(s.target);
}

KV_SCENE(list_button) {
    SceneWindow* w = open_window(app, "Choice");
    PWR_CStringCollection items;
    items.Add("Home");
    items.Add("Visitors");
    new UListButton(w, PWR_CRect(10, 10, 150, 30), items, 1, 6007);
    scene().list = make_list(w, PWR_CRect(10, 40, 150, 120), 0, kCommand, 3, nullptr);
    return "ok choice";
}

// listbox_rows TEXT...: the list's rows become the texts; replies the rows hash.
KV_SCENE(listbox_rows) {
    ListScene& s = scene();
    if (!PWR_CWindow::Find(s.window) || !s.list) return "error no list";
    RWOrdered texts;
    for (const std::string& a : args) texts.append(new PWR_CStringRWC(a.c_str()));
    s.list->SetRows(&texts);
    texts.clearAndDestroy();
    char hash[32];
    std::snprintf(hash, sizeof hash, "hash 0x%x", unsigned(s.list->GetRowsHash()));
    return hash;
}

// listbox_show TEXT...: each text appended as a row (not painted by the
// append, as a report writer's line is not) and shown at once.
KV_SCENE(listbox_show) {
    ListScene& s = scene();
    if (!PWR_CWindow::Find(s.window) || !s.list) return "error no list";
    for (const std::string& a : args) {
        s.list->itsRows->append(new PWR_CStringRWC(a.c_str()));
        s.list->itsSelection.resize(s.list->itsRows->entries());
        s.list->UpdateExtent(0);
        s.list->ShowRowNow(int(s.list->GetRowCount()) - 1);
    }
    return "ok shown " + std::to_string(s.list->GetRowCount());
}

KV_SCENE(listbox_repaint) {
    PWR_CWindow* w = PWR_CWindow::Find(scene().window);
    if (!w) return "error no list";
    w->Invalidate();
    xvt_dwin_update(w->GetXVTWindow());
    return "ok repainted";
}

}  // namespace list_scenes
