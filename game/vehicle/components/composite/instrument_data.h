#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_array.h"
#include "engine/ui/c_editable_float.h"
#include "game/data/serialise_color_array.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>

// One instrument of the configurable instrument panel: what it shows, how, and its state.
class instrument_data
{
public:
    // Kinds whose segments take one colour each from col_extra.
    static constexpr int32_t type_radial_segment = 12;
    static constexpr int32_t type_bar_segment = 13;
    static constexpr uint32_t segment_count = 8;

    int32_t type = 1;
    mm_string name;
    mm_color8 col{255, 255, 255, 255};
    mm_array<mm_color8> col_extra;
    uint8_t channel = 0;
    c_editable_float min = c_editable_float::construct_from_value(-1.0f);
    c_editable_float max = c_editable_float::construct_from_value(1.0f);
    uint8_t mode = 0;
    uint8_t mode2 = 0;
    uint8_t rot = 0;
    float val_float = 0.0f;
    bool val_bool = false;
    uint32_t val_bits = 0;

    // Bar segments sit this far apart along the instrument's x.
    static constexpr float bar_segment_spacing = 0.0125f;

    // The composite channel (0 to 31) the instrument reads or writes. The byte is kept as
    // read from a file; only its low five bits pick a channel.
    uint32_t channel_index() const { return channel & 31u; }

    // The colour the paint tool recolours under a point of the instrument's frame, as
    // (x, z): a bar or radial segment's own colour, the instrument's colour otherwise.
    mm_color8* get_color_slot_at(const mm_vec2& point);

    // Segment kinds keep eight colours, the others none; kept entries stay, new ones take
    // the instrument's colour.
    void resize_col_extra_for_type()
    {
        uint32_t wanted = type == type_radial_segment || type == type_bar_segment ? segment_count : 0;
        if (wanted == col_extra.count)
            return;
        mm_color8 kept[segment_count];
        uint32_t keep = col_extra.count < wanted ? col_extra.count : wanted;
        for (uint32_t i = 0; i < keep; ++i)
            kept[i] = *col_extra.at(i);
        col_extra.resize(wanted);
        for (uint32_t i = 0; i < wanted; ++i)
            *col_extra.at(i) = i < keep ? kept[i] : col;
    }

    // Structure: "type" (enumeration, default 1), "name", "col", "min", "max", "channel",
    // "mode", "mode2", "rot", "col_extra" / "c". Run-time state: "val_float", "val_bool",
    // "val_bits". Reading fits col_extra to the type and turns retired kinds into the
    // current ones.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node)
    {
        static const mm_string empty;
        static const mm_color8 white{255, 255, 255, 255};
        if (context.has(vehicle_serialise_context::flag_structure))
        {
            document.serialise_enum(node, "type", type, 1);
            document.serialise_string(node, "name", name, empty);
            document.serialise_color8(node, "col", col, white);
            document.serialise_child(node, "min", min);
            document.serialise_child(node, "max", max);
            document.serialise_u8(node, "channel", channel, 0);
            document.serialise_u8(node, "mode", mode, 0);
            document.serialise_u8(node, "mode2", mode2, 0);
            document.serialise_u8(node, "rot", rot, 0);
            serialise_color_array(document, node, "col_extra", "c", col_extra);
            if (!document.writing)
                resize_col_extra_for_type();
        }
        if (context.has(vehicle_serialise_context::flag_runtime_state))
        {
            document.serialise_float(node, "val_float", val_float, 0.0f);
            document.serialise_bool(node, "val_bool", val_bool, false);
            document.serialise_u32(node, "val_bits", val_bits, 0);
        }
        if (document.writing)
            return;
        // Arrow buttons and seven-segment displays of older files.
        struct retired_kind
        {
            int32_t old_type, new_type, rot, mode2;
        };
        static const retired_kind retired[] = {{9, 8, 2, -1}, {7, 8, 1, -1}, {6, 8, 3, -1}, {10, 5, -1, 1}};
        for (const retired_kind& kind : retired)
        {
            if (type != kind.old_type)
                continue;
            type = kind.new_type;
            if (kind.rot >= 0)
                rot = uint8_t(kind.rot);
            if (kind.mode2 >= 0)
                mode2 = uint8_t(kind.mode2);
            break;
        }
    }
};
