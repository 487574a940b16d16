#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Which way a logic node carries its signal.
enum e_logic_node_mode : int32_t
{
    logic_node_mode_output = 0,
    logic_node_mode_input = 1,
};

// One logic port of a component's design: where it sits, which way it faces, its kind and
// its texts.
struct component_logic_node_definition
{
    // position 12, orientation, mode, type and flags 4 each, two empty texts 2 each.
    static constexpr uint32_t min_binary_size = 32;

    // Only nodes made in the editors carry this label: a saved node without one reads empty.
    mm_string label{"logic node"};
    mm_string description;
    mm_vec3_s32 position{};
    // Face index: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z.
    int32_t orientation = 0;
    int32_t mode = logic_node_mode_output;
    int32_t type = 0;
    uint32_t flags = 0;

    // "position", "orientation", "label", "mode", "type", "description", "flags", each
    // left out at its default (0, or the empty text) and read as it when missing.
    void serialise(mm_document& document, mm_xml_node* node);
    // The same keys through a bare XML archive, as the definition files hold them.
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node);
};

// What the player sees of node `node_index` of the named definition: the definition text
// "def_" + name + "_node_" + index + "_label" (or "_desc"), the key itself when there is
// none, with every "$[action]" shown as that action's binding.
mm_string component_logic_node_get_label_text(const mm_string& definition_name, uint32_t node_index);
mm_string component_logic_node_get_description_text(const mm_string& definition_name, uint32_t node_index);
