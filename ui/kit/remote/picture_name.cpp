// The remote copy names each picture to the display before drawing it: the
// display's hook library keeps a copy by checksum, so that the upload that
// follows can be declined when the display holds the picture already.
#include "tessel/core/user_packet.h"
#include "tessel/user_packet_send.h"
#include "ui/kit/pictures.h"

void sendpicturename(const char* file) {
    if (!file) return;
    TSL_PACKET* p = tsl_user_packet_new(USER_PACKET_BALLPARK_IMAGE);
    if (!p) return;
    tsl_user_packet_put_string(p, file);
    if (!tsl_user_packet_send(p)) tsl_user_packet_free(p);
}
