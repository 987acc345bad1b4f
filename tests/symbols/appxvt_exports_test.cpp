// libappxvt.so exports the runtime's axvt_* names and nothing else: no
// xvt_* name that a copy of the user interface could bind to by mistake.
#include <gtest/gtest.h>

#include "tests/symbols/elf_symbols.h"

TEST(AppXvtExports, OnlyAxvtNames) {
    std::set<std::string> names = elf_defined_dynamic_symbols(KV_LIBAPPXVT);
    for (const char* expected : {"axvt_task_win", "axvt_app_main", "axvt_win_get_cxo", "axvt_cxo_create",
                                 "axvt_errmsg_raise", "axvt_errmsg_push_handler", "axvt_timer_create",
                                 "axvt_process_pending_events", "axvt_fd_watch", "axvt_set_clock"})
        EXPECT_TRUE(names.count(expected)) << "lacks " << expected;
    for (const auto& name : names) EXPECT_EQ(name.rfind("axvt_", 0), 0u) << "exports " << name;
}
