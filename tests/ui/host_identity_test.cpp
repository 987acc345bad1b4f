// GoApp links a host's application to its own only when the host was built
// from the same classes: this test program offers another identity.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "ui/kit/bapp.h"

extern "C" __attribute__((visibility("default"))) const BAppBuildIdentity* dovovavo_ui_identity() {
    static const BAppBuildIdentity other{1, 2, 3, 4, 5};
    return &other;
}

namespace {

TEST(GoApp, RefusesAHostBuiltFromOtherClasses) {
    void* lib = dlopen(KV_LIBREMOTE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using GoAppFunction = BApp* (*)(int, char**, BApp*);
    auto go = reinterpret_cast<GoAppFunction>(dlsym(lib, "GoApp"));
    ASSERT_NE(go, nullptr);
    char name[] = "dovovavo";
    char* argv[] = {name, nullptr};
    alignas(16) unsigned char not_an_application[256] = {};
    // Refused at once: no connection is made, nothing of the host is touched.
    EXPECT_EQ(go(1, argv, reinterpret_cast<BApp*>(not_an_application)), nullptr);
    EXPECT_EQ(go(1, argv, nullptr), nullptr);
    for (unsigned char b : not_an_application) ASSERT_EQ(b, 0);
}

}  // namespace
