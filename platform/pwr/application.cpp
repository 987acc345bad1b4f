#include "platform/pwr/application.h"

#include <algorithm>

#include "platform/pwr/document.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/print.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"

const PWR_CTypeInfo& PWR_CApplication::TypeInfo() {
    static const PWR_CTypeInfo info("PWR_CApplication", {&PWR_CObjectRWC::TypeInfo()});
    return info;
}
const PWR_CTypeInfo& PWR_CApplication::GetTypeInfo() const { return TypeInfo(); }

const PWR_CEnvironment& PWR_CApplication::GetEnvironment() const { return GetG()->GetSTDEnvironment(); }

void PWR_CApplication::DoSetEnvironment(const PWR_CEnvironment& env) { GetG()->SetSTDEnvironment(env); }

PWR_CApplication::~PWR_CApplication() {
    while (!documents_.empty()) delete documents_.back();
    if (GetG()->GetApplication() == this) GetG()->SetApplication(nullptr);
}

// The main loop waits on an invisible window of its own: XVT's modal wait
// dispatches every event of the copy meanwhile, and returns when Quit
// destroys that window or when the copy's event source has ended.
long PWR_CApplication::LoopHandler(WINDOW, EVENT*) { return 0; }

// The task window's handler. XVT starts the application with E_CREATE, and
// the whole run happens inside it.
long PWR_CApplication::TaskHandler(WINDOW, EVENT* ev) {
    PWR_CApplication* app = GetG()->GetApplication();
    if (ev && app && ev->type == E_CREATE && !app->created_) {
        app->created_ = true;
        app->Run();
    }
    return 0;
}

void PWR_CApplication::Go(int argc, char** argv, short, short, const char* base_name, const char* name,
                          const char* title) {
    argc_ = argc, argv_ = argv;
    base_name_ = base_name ? base_name : "";
    name_ = name ? name : "";
    title_ = title ? title : "";
    config_ = XVT_CONFIG{0, 0, base_name_.data(), name_.data(), title_.data()};
    GetG()->SetApplication(this);
    created_ = false;
    // The toolkit makes the task window, titled from the configuration, and
    // returns once the application has ended.
    xvt_app_create(argc, argv, 0, &PWR_CApplication::TaskHandler, &config_);
    GetG()->Reset();
    GetG()->SetApplication(this);
}

void PWR_CApplication::Run() {
    running_ = true;
    started_ = false;
    StartUp();
    started_ = true;
    WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (running_) {
        RCT r{0, 0, 1, 1};
        loop_ = xvt_win_create(W_PLAIN, &r, "", 0, task, WSF_INVISIBLE | WSF_NO_MENUBAR, XVT_EVENT_BIT(E_DESTROY),
                               &PWR_CApplication::LoopHandler, 0);
        if (loop_) xvt_win_process_modal(loop_);
    }
    // The source ended while the application still ran: it is closed.
    if (running_) DoClose();
    running_ = false;
    started_ = false;
    if (loop_) xvt_vobj_destroy(loop_);
    loop_ = NULL_WIN;
    ShutDown();
    // The application has ended: the toolkit stops serving it (a toolkit
    // that already stopped ignores this).
    xvt_app_destroy();
}

bool PWR_CApplication::DoClose() {
    std::vector<PWR_CDocument*> list = documents_;
    for (PWR_CDocument* d : list)
        if (std::find(documents_.begin(), documents_.end(), d) != documents_.end() && !d->CloseAll()) return false;
    Quit();
    return true;
}

void PWR_CApplication::ShutDown() {
    while (!documents_.empty()) delete documents_.back();
}

void PWR_CApplication::DoCommand(long, void*) {}

// The end of the chains of menu commands: the framework's own File items.
// Page setup runs the application's hook, then the print manager's dialog;
// quit closes every document first (the application decides).
void PWR_CApplication::DoMenuCommand(MENU_TAG command, bool, bool) {
    constexpr MENU_TAG kPageSetUp = 32007, kQuit = 32009;
    if (command == kPageSetUp) {
        DoPageSetUp();
        if (PWR_CPrintMgr* printer = GetG()->GetPrintMgr()) printer->PageSetUp();
    } else if (command == kQuit) {
        DoClose();
    }
}

void PWR_CApplication::Quit() {
    if (!running_) return;
    running_ = false;
    WINDOW loop = loop_;
    loop_ = NULL_WIN;
    if (loop) xvt_vobj_destroy(loop);
}

void PWR_CApplication::AddDocument(PWR_CDocument* document) {
    if (document && std::find(documents_.begin(), documents_.end(), document) == documents_.end())
        documents_.push_back(document);
}

void PWR_CApplication::RemoveDocument(PWR_CDocument* document) { std::erase(documents_, document); }

void PWR_CApplication::DocumentEmptied(PWR_CDocument*) {
    for (PWR_CDocument* d : documents_)
        if (!d->GetWindows().empty()) return;
    Quit();
}
