/*
 * Answers cast questions by walking type records from a class to its bases, and hands out the
 * shared objects of the framework. The task window wrapper, print manager, standard font and
 * standard environment are made on first request and kept until Reset. GetG holds the one instance
 * that owns them, while the user object is merely a stored pointer.
 */
#include "platform/pwr/object.h"

#include "platform/pwr/environment.h"
#include "platform/pwr/font.h"
#include "platform/pwr/geometry.h"
#include "platform/pwr/print.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"

namespace {

int g_next_type_id = 0;
PWR_CObjectRWC* g_user_object = nullptr;

}  // namespace

// Records are built when first asked for, so these numbers depend on call order and should not be
// stored.
PWR_CTypeInfo::PWR_CTypeInfo(const char* name, std::vector<const PWR_CTypeInfo*> bases)
    : id_(++g_next_type_id), name_(name), bases_(std::move(bases)) {}

PWR_CTypeInfo::PWR_CTypeInfo(int id, const char* name, std::vector<const PWR_CTypeInfo*> bases)
    : id_(id), name_(name), bases_(std::move(bases)) {}

// Depth-first through the bases; identity is the record's address, so an equal name or number does
// not match.
bool PWR_CTypeInfo::CanCast(const PWR_CTypeInfo& t) const {
    if (IsSame(t)) return true;
    for (const PWR_CTypeInfo* b : bases_)
        if (b && b->CanCast(t)) return true;
    return false;
}

const PWR_CTypeInfo& PWR_CObjectRWC::TypeInfo() {
    static const PWR_CTypeInfo info("PWR_CObjectRWC", {});
    return info;
}
const PWR_CTypeInfo& PWR_CObjectRWC::GetTypeInfo() const { return TypeInfo(); }

PWR_CGlobalClassLib* PWR_CObjectRWC::GetG() {
    static PWR_CGlobalClassLib g;
    return &g;
}

PWR_CObjectRWC* PWR_CObjectRWC::GetGU() { return g_user_object; }
void PWR_CObjectRWC::SetGU(PWR_CObjectRWC* object) { g_user_object = object; }

PWR_CWindow* PWR_CGlobalClassLib::GetTaskWin() {
    WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    // A changed task window discards the old wrapper, so callers should ask again rather than keep
    // the pointer.
    if (task_ && task_->GetXVTWindow() != task) {
        delete task_;
        task_ = nullptr;
    }
    if (!task_ && task) task_ = PWR_CWindow::Wrap(task);
    return task_;
}

PWR_CPrintMgr* PWR_CGlobalClassLib::GetPrintMgr() {
    if (!print_) print_ = new PWR_CPrintMgr();
    return print_;
}

const PWR_CRect& PWR_CGlobalClassLib::GetMAXRect() {
    static PWR_CRect max;
    long w = xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH), h = xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT);
    max = PWR_CRect(0, 0, float(w > 0 ? w : 640), float(h > 0 ? h : 480));
    return max;
}

const PWR_CFont& PWR_CGlobalClassLib::GetSTDFont() {
    if (!std_font_) std_font_ = new PWR_CFont(XVT_FFN_SYSTEM, XVT_FS_NONE, 10);
    return *std_font_;
}

const PWR_CEnvironment& PWR_CGlobalClassLib::GetSTDEnvironment() {
    if (!std_env_) std_env_ = new PWR_CEnvironment();
    return *std_env_;
}

void PWR_CGlobalClassLib::SetSTDEnvironment(const PWR_CEnvironment& env) {
    // Later calls assign in place, so references already handed out stay valid and show the new
    // values.
    if (!std_env_) std_env_ = new PWR_CEnvironment(env);
    else *std_env_ = env;
}

void PWR_CGlobalClassLib::Reset() {
    delete std_env_;
    std_env_ = nullptr;
    delete std_font_;
    std_font_ = nullptr;
    delete task_;
    task_ = nullptr;
    delete print_;
    print_ = nullptr;
    // The application is forgotten, not deleted.
    application_ = nullptr;
}
