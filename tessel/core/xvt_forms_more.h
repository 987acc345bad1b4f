// More wire forms of XVT values for request declarations: colour lists,
// window lists, file specifications, clipboard formats and data. Like
// xvt_forms.h, each forwards to the one writer and reader of xvt_codec.h
// where there is one, and every reader is bounded by the packet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tessel/core/xvt_forms.h"

namespace tsl::wire {

// Colour-component list ended by type 0 (u16 count with the terminator;
// count 0 for no list). The value holds the components without the
// terminator, or nothing for no list.
using ColorList = std::optional<std::vector<XVT_COLOR_COMPONENT>>;
struct Colors {
    using arg_type = const XVT_COLOR_COMPONENT*;
    using value_type = ColorList;
    static constexpr const char* form = "colors";
    static void put(TSL_PACKET* p, const XVT_COLOR_COMPONENT* list) { tsl_put_color_components(p, list); }
    static void put(TSL_PACKET* p, const value_type& v) {
        if (!v) return tsl_put_color_components(p, nullptr);
        std::vector<XVT_COLOR_COMPONENT> list(*v);
        list.push_back(XVT_COLOR_COMPONENT{XVT_COLOR_NULL, 0});
        tsl_put_color_components(p, list.data());
    }
    static value_type get(TSL_PACKET* p) {
        XVT_COLOR_COMPONENT* list = tsl_get_color_components(p);
        if (!list) return std::nullopt;
        std::vector<XVT_COLOR_COMPONENT> out;
        for (const XVT_COLOR_COMPONENT* c = list; c->type != XVT_COLOR_NULL; ++c) out.push_back(*c);
        free(list);
        return out;
    }
};

// u16 count, then count window ids. The reader takes no more ids than the
// payload can still hold.
struct Windows {
    using arg_type = const std::vector<uint32_t>&;
    using value_type = std::vector<uint32_t>;
    static constexpr const char* form = "u16 id*";
    static void put(TSL_PACKET* p, const std::vector<uint32_t>& v) {
        if (v.size() > 0x7FFF) {
            if (p) p->bad = 1;
            return;
        }
        tsl_packet_put_ushort(p, uint16_t(v.size()));
        for (uint32_t id : v) Window::put(p, id);
    }
    static value_type get(TSL_PACKET* p) {
        int n = tsl_packet_get_short(p);
        value_type out;
        if (n < 0 || size_t(n) * 4 > tsl_packet_remaining(p)) {
            if (p) p->bad = 1;
            return out;
        }
        out.resize(size_t(n));
        for (uint32_t& id : out) id = Window::get(p);
        return out;
    }
};

struct FileSpec {
    using arg_type = const FILE_SPEC&;
    using value_type = FILE_SPEC;
    static constexpr const char* form = "filespec";
    static void put(TSL_PACKET* p, const FILE_SPEC& v) { tsl_put_file_spec(p, &v); }
    static value_type get(TSL_PACKET* p) {
        FILE_SPEC v{};
        tsl_get_file_spec(p, &v);
        return v;
    }
};

// A clipboard format: u16 format, and for format 2 (a named format) its
// name as str.
inline constexpr int16_t TSL_CB_FORMAT_NAMED = 2;
struct ClipFormatValue {
    int16_t format = 0;
    OptString name;
};
struct ClipFormat {
    using arg_type = const ClipFormatValue&;
    using value_type = ClipFormatValue;
    static constexpr const char* form = "u16 [str]";
    static void put(TSL_PACKET* p, const ClipFormatValue& v) {
        tsl_packet_put_short(p, v.format);
        if (v.format == TSL_CB_FORMAT_NAMED) Str::put(p, v.name);
    }
    static value_type get(TSL_PACKET* p) {
        ClipFormatValue v;
        v.format = tsl_packet_get_short(p);
        if (v.format == TSL_CB_FORMAT_NAMED) v.name = Str::get(p);
        return v;
    }
};

// Clipboard data put: u16 format; format 0 (text): u32 size, the data as a
// block when size is not -1, u32 argument; format 1 (picture): the
// picture; format 2 (named): u32 size, block, str name, u32 argument; any
// other format: nothing more.
struct ClipDataValue {
    int16_t format = 0;
    int32_t size = -1;
    std::vector<uint8_t> data;
    OptString name;
    uint32_t argument = 0;  // format 1: the picture's id
};
struct ClipData {
    using arg_type = const ClipDataValue&;
    using value_type = ClipDataValue;
    static constexpr const char* form = "cbdata";
    static void put(TSL_PACKET* p, const ClipDataValue& v) {
        tsl_packet_put_short(p, v.format);
        if (v.format == 0 || v.format == TSL_CB_FORMAT_NAMED) {
            I32::put(p, v.size);
            if (v.format == TSL_CB_FORMAT_NAMED || v.size != -1) Bytes::put(p, v.data);
            if (v.format == TSL_CB_FORMAT_NAMED) Str::put(p, v.name);
            U32::put(p, v.argument);
        } else if (v.format == 1) {
            Pict::put(p, v.argument);
        }
    }
    static value_type get(TSL_PACKET* p) {
        ClipDataValue v;
        v.format = tsl_packet_get_short(p);
        if (v.format == 0 || v.format == TSL_CB_FORMAT_NAMED) {
            v.size = I32::get(p);
            if (v.format == TSL_CB_FORMAT_NAMED || v.size != -1) v.data = Bytes::get(p);
            if (v.format == TSL_CB_FORMAT_NAMED) v.name = Str::get(p);
            v.argument = U32::get(p);
        } else if (v.format == 1) {
            v.argument = Pict::get(p);
        }
        return v;
    }
};

// u16 count, then count u32 values (sizes or styles of a font family). The
// reader takes no more values than the payload can still hold.
struct U32s {
    using arg_type = const std::vector<uint32_t>&;
    using value_type = std::vector<uint32_t>;
    static constexpr const char* form = "u32 u32*";
    static void put(TSL_PACKET* p, const std::vector<uint32_t>& v) {
        U32::put(p, uint32_t(v.size()));
        for (uint32_t x : v) U32::put(p, x);
    }
    static value_type get(TSL_PACKET* p) {
        uint32_t n = U32::get(p);
        value_type out;
        if (size_t(n) * 4 > tsl_packet_remaining(p)) {
            if (p) p->bad = 1;
            return out;
        }
        out.resize(n);
        for (uint32_t& x : out) x = U32::get(p);
        return out;
    }
};

// u32 count, then count strings (font family names). Each string takes at
// least four bytes, which bounds the count by the payload.
struct Strs {
    using arg_type = const std::vector<std::string>&;
    using value_type = std::vector<std::string>;
    static constexpr const char* form = "u32 str*";
    static void put(TSL_PACKET* p, const std::vector<std::string>& v) {
        U32::put(p, uint32_t(v.size()));
        for (const std::string& s : v) Str::put(p, s.c_str());
    }
    static value_type get(TSL_PACKET* p) {
        uint32_t n = U32::get(p);
        value_type out;
        if (size_t(n) * 4 > tsl_packet_remaining(p)) {
            if (p) p->bad = 1;
            return out;
        }
        for (uint32_t i = 0; i < n && !tsl_packet_is_bad(p); ++i) {
            OptString s = Str::get(p);
            out.push_back(s ? *s : std::string());
        }
        return out;
    }
};

}  // namespace tsl::wire
