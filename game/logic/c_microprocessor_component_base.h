#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_vec.h"
#include "game/vehicle/vehicle_serialise_context.h"

#include <cstdint>

// Base of every microcontroller node and bridge: its id within the design and its place on
// the design canvas. Kinds add their ports and settings.
class c_microprocessor_component_base
{
public:
    uint32_t id = 0;
    mm_vec2 pos{};

    virtual ~c_microprocessor_component_base() = default;

    // The node type id (0 to 59), or for a bridge its number in the bridge numbering.
    virtual uint32_t get_type() const = 0;
    virtual bool is_bridge() const { return false; }
    virtual bool is_input_bridge() const { return false; }
    virtual bool is_output_bridge() const { return false; }

    // With the structure flag: "id" (default 0) and "pos" ("x", "y", left out at the
    // origin). Kinds call it first, then move their ports and settings.
    virtual void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};
