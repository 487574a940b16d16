#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_scene_vehicle_component_base;
class c_ui_element_capsule;
class c_ui_element_text;
class component_logic_node_definition;
struct microprocessor_node_description;

// What stands in the bubble beside a hovered logic node or port: the component's name, the
// node's label, a row with the link kind (in its colour) and whether it is an input or an
// output, the node's description, and what the piece being placed against a shaft or pipe end
// would do to it. Rows with an empty text take no height.
class c_ui_vehicle_editor_logic_tooltip_content : public c_ui_element_composite_ext
{
public:
    static constexpr float content_width = 0.42f;
    static constexpr float inset = 0.02125f;
    static constexpr float row_height = 0.075f;
    static constexpr float kind_row_height = 0.05625f;

    c_ui_element_text* component_text = nullptr;
    c_ui_element_text* node_text = nullptr;
    c_ui_element_capsule* kind_capsule = nullptr;
    c_ui_element_text* kind_text = nullptr;
    c_ui_element_capsule* mode_capsule = nullptr;
    c_ui_element_text* mode_text = nullptr;
    c_ui_element_text* description_text = nullptr;
    c_ui_element_text* verdict_text = nullptr;

    // 0.42 x 0.14, top-left anchored.
    c_ui_vehicle_editor_logic_tooltip_content();

    // The eight parts, stacked.
    void init(mm_ui_context& ctx) override;
    // To all eight parts.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Node `node_index` of a placed component. A component of a definition shows the
    // definition's texts for the node; a microcontroller (or no component) the node's own,
    // which the player wrote. The verdict row empties.
    void set_component_node(mm_ui_context& ctx, const component_logic_node_definition& node,
                            const mm_string& component_name, const c_scene_vehicle_component_base* component,
                            uint32_t node_index);
    // Port `port_index` of a microcontroller node type's inputs or outputs; a port outside
    // the list changes nothing.
    void set_node_type_port(mm_ui_context& ctx, const microprocessor_node_description& node_type,
                            uint32_t port_index, bool is_input);
    // The verdict row under the description, green when the piece joins the end; empty
    // hides it.
    void set_verdict(mm_ui_context& ctx, const mm_string& text, bool joins);
    // Stacks the rows from the top and takes their height.
    void layout();

private:
    // The width the kind and mode capsules share.
    float row_width() const { return width - 2.0f * inset; }
    // The kind capsule and its text for kind `kind`, and the mode's text.
    void set_kind_row(mm_ui_context& ctx, uint32_t kind, bool is_input);
};
