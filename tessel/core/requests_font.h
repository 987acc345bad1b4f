// Declarations of the error-message, font map, font and image requests
// (see requests.h for the form of a declaration). Font requests name the
// resolved font: the record that exists on the display for the font.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/requests_dwin.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

// Error handlers: raw handler (and its raw data when pushed).
using xvt_errmsg_pop_handler = Request<TSL_RQ_xvt_errmsg_pop_handler, Forms<Raw>, Forms<>>;
using xvt_errmsg_push_handler = Request<TSL_RQ_xvt_errmsg_push_handler, Forms<Raw, Raw>>;

// Font maps: raw print record, [family, [size or style,]] maximum count.
using xvt_fmap_get_families = Request<TSL_RQ_xvt_fmap_get_families, Forms<Raw, U32>, Forms<Strs>>;
using xvt_fmap_get_family_sizes =
    Request<TSL_RQ_xvt_fmap_get_family_sizes, Forms<Raw, Str, U32>, Forms<U32s, I16>>;
using xvt_fmap_get_family_styles = Request<TSL_RQ_xvt_fmap_get_family_styles, Forms<Raw, Str, U32>, Forms<U32s>>;
using xvt_fmap_get_familysize_styles =
    Request<TSL_RQ_xvt_fmap_get_familysize_styles, Forms<Raw, Str, U32, U32>, Forms<U32s>>;
using xvt_fmap_get_familystyle_sizes =
    Request<TSL_RQ_xvt_fmap_get_familystyle_sizes, Forms<Raw, Str, U32, U32>, Forms<U32s, I16>>;

// Fonts.
using xvt_font_copy = Request<TSL_RQ_xvt_font_copy, Forms<Font, Font, U32>>;
using xvt_font_destroy = Request<TSL_RQ_xvt_font_destroy, Forms<Font>>;
// Font, buffer size; found flag and the text when found.
using xvt_font_get_family = Request<TSL_RQ_xvt_font_get_family, Forms<Font, U32>, Forms<FoundText>>;
using xvt_font_get_family_mapped = Request<TSL_RQ_xvt_font_get_family_mapped, Forms<Font, U32>, Forms<FoundText>>;
using xvt_font_get_native_desc = Request<TSL_RQ_xvt_font_get_native_desc, Forms<Font, U32>, Forms<FoundText>>;
// Leading, ascent, descent.
using xvt_font_get_metrics = Request<TSL_RQ_xvt_font_get_metrics, Forms<Font>, Forms<I16, I16, I16>>;
using xvt_font_get_size = Request<TSL_RQ_xvt_font_get_size, Forms<Font>, Forms<U32>>;
using xvt_font_get_size_mapped = Request<TSL_RQ_xvt_font_get_size_mapped, Forms<Font>, Forms<U32>>;
using xvt_font_get_style = Request<TSL_RQ_xvt_font_get_style, Forms<Font>, Forms<U32>>;
using xvt_font_get_style_mapped = Request<TSL_RQ_xvt_font_get_style_mapped, Forms<Font>, Forms<U32>>;
using xvt_font_has_valid_native_desc = Request<TSL_RQ_xvt_font_has_valid_native_desc, Forms<Font>, Forms<I16>>;
using xvt_font_is_scalable = Request<TSL_RQ_xvt_font_is_scalable, Forms<Font>, Forms<I16>>;
using xvt_font_map_using_default = Request<TSL_RQ_xvt_font_map_using_default, Forms<Font>>;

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
using xvt_image_create = Request<TSL_RQ_xvt_image_create, Forms<I16, I16, I16, Image, ImageFlag>, Forms<U32>,
                                 TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_IMAGE>;
using xvt_image_destroy = Request<TSL_RQ_xvt_image_destroy, Forms<Image>>;
using xvt_image_set_ncolors = Request<TSL_RQ_xvt_image_set_ncolors, Forms<Image, I16>>;
using xvt_image_set_resolution = Request<TSL_RQ_xvt_image_set_resolution, Forms<Image, U32, U32>>;

template <class... D>
struct List;
using FontList = List<xvt_errmsg_pop_handler, xvt_errmsg_push_handler, xvt_fmap_get_families,
                      xvt_fmap_get_family_sizes, xvt_fmap_get_family_styles, xvt_fmap_get_familysize_styles,
                      xvt_fmap_get_familystyle_sizes, xvt_font_copy, xvt_font_destroy, xvt_font_get_family,
                      xvt_font_get_family_mapped, xvt_font_get_native_desc, xvt_font_get_metrics,
                      xvt_font_get_size, xvt_font_get_size_mapped, xvt_font_get_style, xvt_font_get_style_mapped,
                      xvt_font_has_valid_native_desc, xvt_font_is_scalable, xvt_font_map_using_default,
                      xvt_image_create, xvt_image_destroy, xvt_image_set_ncolors, xvt_image_set_resolution>;

}  // namespace tsl::rq
