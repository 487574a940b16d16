#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>

// Makes a new component of a saved type number, or null for a number it does not know.
using microprocessor_component_factory = c_microprocessor_component_base* (*)(uint32_t type);

// The factories that reading a group uses: one for its nodes, one for its bridges.
struct microprocessor_component_factories
{
    microprocessor_component_factory nodes = nullptr;
    microprocessor_component_factory bridges = nullptr;
};

// The node kinds and bridges that saved designs may hold: a new node of a catalogue type
// (0 to 59) or a bridge of the bridge numbering (0 to 9), null for any other number.
c_microprocessor_component_base* create_microprocessor_node(uint32_t type);
c_microprocessor_component_base* create_microprocessor_bridge(uint32_t type);
const microprocessor_component_factories& microprocessor_standard_factories();

// Binary lists of components hold at most this many; the count is checked against it and
// against the bytes left before anything is made.
constexpr uint32_t microprocessor_max_list_components = 0x8000;

// A list of components of mixed kinds, each saved with its type number.
//
// XML: element `list_key` (always written) with one "c" per component: attribute "type"
// (left out when 0) and the component's fields in the child "object" (dropped when
// empty). Reading empties the list, then makes each item with the factory; an item whose
// type the factory does not know is skipped and the rest read normally.
//
// Binary: a u32 count, then per component its u32 type and fields. A count above the cap
// or beyond what the bytes could hold, or a type the factory does not know, ends the read
// there with the stream failed: the unknown item's size is not known, so nothing after it
// could be read in step.
void serialise_microprocessor_component_list(const vehicle_serialise_context& context, mm_document& document,
                                             mm_xml_node* parent, const char* list_key,
                                             mm_queue_owned<c_microprocessor_component_base>& list,
                                             microprocessor_component_factory factory);
