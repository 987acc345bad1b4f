// Requests of fonts, as the font cache makes them on the display, and of the font maps (see requests.h
// for the form of a declaration). Their stubs are in stubs_font.cpp, the display's bodies in
// executor_font.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

// Window, buffer size; found flag, then the text when found.
struct FoundText {
    using arg_type = const OptString&;
    using value_type = OptString;
    static constexpr const char* form = "u16 [str]";
    static void put(TSL_PACKET* p, const OptString& s) {
        tsl_packet_put_short(p, s ? 1 : 0);
        if (s) Str::put(p, s);
    }
    static value_type get(TSL_PACKET* p) {
        if (!tsl_packet_get_short(p)) return std::nullopt;
        OptString s = Str::get(p);
        return s ? s : OptString(std::string());
    }
};
// Fonts, as the font cache makes them on the display.
using xvt_font_create =
    Request<TSL_RQ_xvt_font_create, Forms<Font, U16>, Forms<U32>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_FONT>;
using xvt_font_map = Request<TSL_RQ_xvt_font_map, Forms<Font, Window>, Forms<>, TSL_WAIT_FONT>;
using xvt_font_set_family = Request<TSL_RQ_xvt_font_set_family, Forms<Font, Str>>;
using xvt_font_set_native_desc = Request<TSL_RQ_xvt_font_set_native_desc, Forms<Font, Str>>;
using xvt_font_set_size = Request<TSL_RQ_xvt_font_set_size, Forms<Font, U32>>;
using xvt_font_set_style = Request<TSL_RQ_xvt_font_set_style, Forms<Font, U32>>;
using xvt_event_get_font =
    Request<TSL_RQ_xvt_event_get_font, Forms<Font, U16>, Forms<U32>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_FONT>;
// Associates a font record made for a display font with that font.
using font_assoc = Request<TSL_RQ_font_assoc, Forms<Font, U32>>;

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

using FontFamily = List<xvt_font_create, xvt_font_map, xvt_font_set_family, xvt_font_set_native_desc, xvt_font_set_size,
                        xvt_font_set_style, xvt_event_get_font, font_assoc, xvt_fmap_get_families,
                        xvt_fmap_get_family_sizes, xvt_fmap_get_family_styles, xvt_fmap_get_familysize_styles,
                        xvt_fmap_get_familystyle_sizes, xvt_font_copy, xvt_font_destroy, xvt_font_get_family,
                        xvt_font_get_family_mapped, xvt_font_get_native_desc, xvt_font_get_metrics, xvt_font_get_size,
                        xvt_font_get_size_mapped, xvt_font_get_style, xvt_font_get_style_mapped,
                        xvt_font_has_valid_native_desc, xvt_font_is_scalable, xvt_font_map_using_default>;

}  // namespace tsl::rq
