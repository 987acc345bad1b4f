// Printing: one job at a time. Pages are queued (each a view) and printed
// in order, each page drawn band by band by its view's PrintDraw.
#pragma once

#include <string>
#include <vector>

#include "platform/xvt/xvt.h"

class PWR_CView;

class PWR_CPrintMgr {
public:
    PWR_CPrintMgr() = default;
    ~PWR_CPrintMgr();
    PWR_CPrintMgr(const PWR_CPrintMgr&) = delete;
    PWR_CPrintMgr& operator=(const PWR_CPrintMgr&) = delete;

    // Queues a page drawn by the view (the caller keeps the view alive
    // until the job has run).
    void AddPage(PWR_CView* view);
    int GetPageCount() const { return int(pages_.size()); }
    void ClearPages() { pages_.clear(); }
    // Runs the job with the queued pages under that title, pages queued
    // while it runs included; the number of pages printed, or -1 when a job
    // already runs or the printer refused.
    int Print(const std::string& title);
    bool IsPrinting() const { return printing_; }
    // The number of the job running or run last (0 before the first).
    unsigned GetJobNumber() const { return job_; }
    // The page setup dialog over the manager's print record.
    bool PageSetUp();
    // The print record of the manager's jobs (made on first use).
    PRINT_RCD* GetPrintRecord() { return Record(); }

private:
    PRINT_RCD* Record();

    std::vector<PWR_CView*> pages_;
    PRINT_RCD* record_ = nullptr;
    bool printing_ = false;
    unsigned job_ = 0;
};
