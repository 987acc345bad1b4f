// Image mirrors: the XVT_IMAGE values the user interface holds are
// TSL_IMAGE_REC records with the pixels in a local image; the mirror's id
// names the display's copy.
#pragma once

#include "platform/xvt/xvt.h"
#include "tessel/records.h"

struct TSL_STUB_LINK;

// The record behind an XVT_IMAGE (null stays null).
inline TSL_IMAGE_REC* tsl_image_mirror_of(XVT_IMAGE image) { return reinterpret_cast<TSL_IMAGE_REC*>(image); }
// A new mirror with a local image and an id of link's table; null on failure.
TSL_IMAGE_REC* tsl_image_mirror_new(TSL_STUB_LINK* link, XVT_LIMAGE image);
// Tells the display of a new mirror (its format, size and id) and awaits
// the answer unless the no-reply setting is on; on failure the mirror and
// its local image are freed. The image, or NULL_IMAGE.
XVT_IMAGE tsl_image_mirror_announce(TSL_STUB_LINK* link, TSL_IMAGE_REC* m);
// Releases the mirror, its id and its local image (sends nothing).
void tsl_image_mirror_free(TSL_STUB_LINK* link, XVT_IMAGE image);
