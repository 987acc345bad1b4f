// The remote copy's front door: the entry the host program calls, the
// application entry the connection layer calls once a display stands, the
// sound export, and the hooks whose bodies are the host program's.
#include <dlfcn.h>

#include <cstdio>

#include "host/hooks.h"
#include "tessel/connection.h"
#include "tessel/core/export.h"
#include "tessel/core/user_packet.h"
#include "tessel/host.h"
#include "tessel/status.h"
#include "tessel/status_paint.h"
#include "tessel/stub_link.h"
#include "tessel/traffic_hooks.h"
#include "tessel/user_packet_send.h"
#include "ui/kit/bapp.h"
#include "ui/kit/message_hooks.h"

namespace {

// This library's application, made at load.
BApp remoteapplication;
BApp* hostapplication = nullptr;

using IdentityFunction = const BAppBuildIdentity* (*)();

// True when the program that loaded this library was built from the same
// classes: the two copies read and write each other's fields.
bool host_matches() {
    auto identity = reinterpret_cast<IdentityFunction>(dlsym(RTLD_DEFAULT, BAPP_HOST_IDENTITY_SYMBOL));
    const BAppBuildIdentity* theirs = identity ? identity() : nullptr;
    return theirs && *theirs == bapp_build_identity();
}

// The connection's status strip is drawn on the host user's screen when
// the program offers one; else it is kept without being drawn.
void install_status_painter() {
    auto strip_of = reinterpret_cast<TSL_STATUS_STRIP_FUNCTION>(dlsym(RTLD_DEFAULT, TSL_STATUS_STRIP_SYMBOL));
    const TSL_STATUS_XVT* calls = nullptr;
    WINDOW strip = NULL_WIN;
    if (strip_of && strip_of(&calls, &strip) && calls && strip) {
        TSL_STATUS_PAINTER painter = tsl_status_xvt_painter(calls, strip);
        tsl_status_set_painter(&painter);
    } else {
        tsl_status_set_painter(nullptr);
    }
}

int remote_app_main(int argc, char** argv) {
    remoteapplication.itsPeer = hostapplication;
    if (hostapplication) hostapplication->itsPeer = &remoteapplication;
    remoteapplication.SetSide(1);
    if (hostapplication) hostapplication->SetSide(0);
    installmessagehooks(1, &remoteapplication);
    remoteapplication.Go(argc, argv, 1, 0, "Dovovavo", "Dovovavo", "Kelvane Dovovavo");
    installmessagehooks(1, nullptr);
    return 0;
}

}  // namespace

extern "C" {

TSL_EXPORT BApp* GoApp(int argc, char** argv, BApp* hostApp) {
    if (!hostApp || !host_matches()) {
        std::fprintf(stderr, "remote: the host program was built from other sources; not started\n");
        return nullptr;
    }
    hostapplication = hostApp;
    tsl_set_app_main(remote_app_main);
    tsl_set_acting_side_setter(host_set_acting_side);
    install_status_painter();
    tsl_host_start(argc, argv);
    // The remote copy has ended: nothing of it may be reached any more.
    remoteapplication.itsPeer = nullptr;
    tsl_set_acting_side_setter(nullptr);
    return &remoteapplication;
}

TSL_EXPORT void TesselSoundFunction(int operation, int argument) {
    TSL_PACKET* p = tsl_user_packet_new(USER_PACKET_SOUND);
    if (!p) return;
    tsl_user_packet_put_long(p, operation);
    tsl_user_packet_put_long(p, argument);
    if (!tsl_user_packet_send(p)) tsl_user_packet_free(p);
}

}  // extern "C"

void playsound(int, int) {}

void chatalert() {
    TSL_PACKET* p = tsl_user_packet_new(USER_PACKET_CHAT_ALERT);
    if (!p) return;
    tsl_user_packet_put_long(p, 1);
    if (!tsl_user_packet_send(p)) tsl_user_packet_free(p);
}
void timehook() {}
void playhook(int) {}
int commandhook(WINDOW, long) { return 0; }
int nullhook() { return 0; }
bool sendsprintfiles() { return true; }
int sendprintfile(const char* path, const char* name) { return tsl_send_file_as(path, name, 1, 1); }
const char* blogpluginpath() { return nullptr; }
long steptimercreate(WINDOW window, long interval_ms) { return tsl_timer_create_at_once(window, interval_ms); }
