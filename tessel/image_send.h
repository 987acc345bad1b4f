// Uploading a local image to the display as IMAGE packets (type 4): an
// offer by checksum for large images, the palette of an indexed image, then
// the JPEG stream in buffers sized to the socket's send buffer.
#pragma once

#include <cstdint>

#include "platform/xvt/xvt.h"
#include "tessel/transfer_link.h"

// Images of this many raw bytes or more are offered by checksum first.
inline constexpr long TSL_IMAGE_OFFER_MIN = 24000;

// Uploads the image drawn into window. 1 when the display holds the
// picture afterwards (sent, or declined because it already had it); 0 when
// the connection went away during the offer or compression failed.
int tsl_send_image(TSL_TRANSFER_LINK* link, uint32_t window, XVT_LIMAGE image);
// IMAGE code 3: the image's colour table alone (a palette-only change).
void tsl_send_image_palette(TSL_TRANSFER_LINK* link, uint32_t window, XVT_LIMAGE image);
