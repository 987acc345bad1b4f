// Requests of images: the display is told of creation, destruction, colour count and resolution, and
// gets the pixels when the image is drawn (see requests.h for the form of a declaration). Their stubs
// are in stubs_image.cpp, the display's bodies in executor_image.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

// Images: format, width, height, the new mirror's id, no-reply flag. The
// same code without the flag (xvt_image_read_new) tells the display to
// make an image the application has read; it is never answered.
// The closing flag of image creation, which the readers' form leaves out:
// an absent flag reads as 1 (no reply).
struct ImageFlag {
    using arg_type = uint16_t;
    using value_type = uint16_t;
    static constexpr const char* form = "[u16]";
    static void put(TSL_PACKET* p, uint16_t v) { tsl_packet_put_ushort(p, v); }
    static value_type get(TSL_PACKET* p) { return tsl_packet_remaining(p) >= 2 ? U16::get(p) : uint16_t(1); }
};
// Returns once the display has handled everything sent before it.
using image_return = Request<TSL_RQ_image_return, Forms<>, Forms<>, TSL_WAIT_ALL>;
using xvt_image_create = Request<TSL_RQ_xvt_image_create, Forms<I16, I16, I16, Image, ImageFlag>, Forms<U32>,
                                 TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_IMAGE>;
// An image the application has read: the same code without the closing
// flag, which the display reads as 1, so it is never answered. The display
// serves it with xvt_image_create's body; it is not in the family list,
// which holds one declaration per code.
using xvt_image_read_new = Request<TSL_RQ_xvt_image_create, Forms<I16, I16, I16, Image>>;
using xvt_image_destroy = Request<TSL_RQ_xvt_image_destroy, Forms<Image>>;
using xvt_image_set_ncolors = Request<TSL_RQ_xvt_image_set_ncolors, Forms<Image, I16>>;
using xvt_image_set_resolution = Request<TSL_RQ_xvt_image_set_resolution, Forms<Image, U32, U32>>;

using ImageFamily = List<image_return, xvt_image_create, xvt_image_destroy, xvt_image_set_ncolors,
                         xvt_image_set_resolution>;

}  // namespace tsl::rq
