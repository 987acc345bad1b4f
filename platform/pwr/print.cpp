/*
 * Runs queued views as one print job, using a print record made on first use and kept until the
 * manager is destroyed. Print takes views from the front of the queue, and each draws its page
 * band by band.
 */
#include "platform/pwr/print.h"

#include "platform/pwr/geometry.h"
#include "platform/pwr/view.h"
#include "platform/xvt/xvt_api.h"

PWR_CPrintMgr::~PWR_CPrintMgr() {
    if (record_) xvt_print_destroy(record_);
}

PRINT_RCD* PWR_CPrintMgr::Record() {
    if (!record_) {
        int size = 0;
        record_ = xvt_print_create(&size);
    }
    return record_;
}

void PWR_CPrintMgr::AddPage(PWR_CView* view) {
    if (view) pages_.push_back(view);
}

bool PWR_CPrintMgr::PageSetUp() {
    PRINT_RCD* r = Record();
    return r && xvt_dm_post_page_setup(r);
}

int PWR_CPrintMgr::Print(const std::string& title) {
    if (printing_) return -1;
    PRINT_RCD* r = Record();
    if (!r) return -1;
    printing_ = true;
    ++job_;
    int printed = -1;
    if (xvt_print_open()) {
        printed = 0;
        WINDOW page = xvt_print_create_win(r, title.c_str());
        // A view may queue a further page while it draws one.
        while (!pages_.empty()) {
            PWR_CView* v = pages_.front();
            // Removed before drawing, because AddPage called from PrintDraw may reallocate the
            // vector.
            pages_.erase(pages_.begin());
            if (!page || !xvt_print_open_page(r)) break;
            while (RCT* band = xvt_print_get_next_band()) v->PrintDraw(page, PWR_CRect(*band));
            if (xvt_print_close_page(r)) ++printed;
        }
        if (page) xvt_vobj_destroy(page);
        xvt_print_close();
    }
    // Drops what a failed page or a refused open left queued; the early returns above keep the
    // queue.
    pages_.clear();
    printing_ = false;
    return printed;
}
