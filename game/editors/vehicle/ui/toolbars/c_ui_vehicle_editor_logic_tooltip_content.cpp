/*
 * Fills and stacks the rows of the bubble for a logic node or port. init creates the parts once;
 * after that set_component_node and set_node_type_port only rewrite their texts, share
 * set_kind_row for the coloured row, and finish with layout, which places the rows by which texts
 * are empty. Both also clear the verdict, so set_verdict has to come after them to have an effect.
 * A caller that changes a text directly must run layout itself.
 */
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"

#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_text.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/services/settings/color_palettes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/logic_kind.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"

#include <cmath>

namespace
{

constexpr float glyph_scale = 0.00035f;
constexpr float line_spacing = 0.7f;
constexpr mm_color8 component_grey{102, 101, 99, 255};
// The verdict on a shaft or pipe end: green where the piece joins it, as its mark is.
constexpr mm_color8 verdict_joined{40, 200, 60, 255};
constexpr mm_color8 verdict_warning{235, 90, 40, 255};
// One past the last kind, so valid kinds run from 0 to 8.
constexpr uint32_t kind_count = 9;

// Power, fluid, electric and rope links have no direction worth showing.
bool is_undirected_kind(uint32_t kind)
{
    return kind == 2 || kind == 3 || kind == 4 || kind == 8;
}

// Makes a label at y 0, since layout sets the real height position later. The caller has to pass
// the result to add_child; nothing here attaches it.
c_ui_element_text* row_text(float x, float width, float height, bool fit, uint32_t text_anchor, mm_color8 color,
                            const char* value, uint32_t anchor = 0)
{
    return new c_ui_element_text(x, 0.0f, width, height, anchor, mm_string(value), text_anchor, color, glyph_scale,
                                 line_spacing, fit);
}

} // namespace

c_ui_vehicle_editor_logic_tooltip_content::c_ui_vehicle_editor_logic_tooltip_content()
    : c_ui_element_composite_ext(0.0f, 0.0f, content_width, 0.14f, 0, mm_color8{})
{
}

void c_ui_vehicle_editor_logic_tooltip_content::init(mm_ui_context& ctx)
{
    using namespace vehicle_editor_ui_colors;
    // With the width of 0.42 this is 0.42 - 2 * 0.02125 = 0.3775, so the kind and mode capsules
    // get 0.18875 each.
    const float w = row_width();
    const mm_string capsule_sprite("main_ui_circle");
    component_text = add_child(ctx, row_text(inset, w, row_height, true, 4, component_grey, "COMPONENT"));
    node_text = add_child(ctx, row_text(inset, w, row_height, true, 4, accent, "NODE"));
    kind_capsule = add_child(ctx, new c_ui_element_capsule(inset, 0.0f, w / 2.0f, kind_row_height, 0, dark,
                                                          capsule_sprite));
    kind_text = add_child(ctx, row_text(inset, w / 2.0f, kind_row_height, false, 4, dark, "On/Off"));
    mode_capsule = add_child(ctx, new c_ui_element_capsule(w / 2.0f + inset, 0.0f, w / 2.0f, kind_row_height, 0,
                                                          grey, capsule_sprite));
    mode_text = add_child(ctx, row_text(w / 2.0f + inset, w / 2.0f, kind_row_height, false, 4, dark, "input"));
    description_text = add_child(ctx, row_text(0.0f, w - 0.016875f, row_height, true, 0, light_text, "Description", 1));
    // Starts empty and so takes no height until set_verdict gives it a text.
    verdict_text = add_child(ctx, row_text(inset, w, row_height, true, 4, verdict_warning, ""));
    // Needed here because the parts were all created at y 0 and would otherwise lie on top of each
    // other.
    layout();
}

void c_ui_vehicle_editor_logic_tooltip_content::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    for (c_ui_element_composite_ext* part :
         {static_cast<c_ui_element_composite_ext*>(component_text), static_cast<c_ui_element_composite_ext*>(node_text),
          static_cast<c_ui_element_composite_ext*>(kind_capsule), static_cast<c_ui_element_composite_ext*>(kind_text),
          static_cast<c_ui_element_composite_ext*>(mode_capsule), static_cast<c_ui_element_composite_ext*>(mode_text),
          static_cast<c_ui_element_composite_ext*>(description_text),
          static_cast<c_ui_element_composite_ext*>(verdict_text)})
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

// Walks down from the top inset with a negative y. An empty text still gets a position but does
// not move y, so the next row takes its place. The heights come from the parts themselves, so
// texts must be set before this runs.
void c_ui_vehicle_editor_logic_tooltip_content::layout()
{
    float y = -inset;
    component_text->y = y;
    if (!component_text->text.empty())
        y -= component_text->height;
    node_text->y = y;
    if (!node_text->text.empty())
        y -= node_text->height;
    // The kind row is one line of four parts sharing the same y, and it takes its height whatever
    // its texts are.
    kind_capsule->y = y;
    kind_text->y = y;
    mode_capsule->y = y;
    mode_text->y = y;
    y -= kind_capsule->height;
    description_text->y = y;
    if (!description_text->text.empty())
        y -= description_text->height;
    if (verdict_text != nullptr)
    {
        verdict_text->y = y;
        if (!verdict_text->text.empty())
            y -= verdict_text->height;
    }
    // y is negative, so subtracting the inset adds the bottom margin. With a component and a node
    // row of 0.075 each and no description or verdict, y ends at -0.02125 - 0.15 - 0.05625 =
    // -0.2275 and the height is 0.24875.
    height = std::fabs(y - inset);
}

// Sets colours and texts first and the row's shape last. It does not change any height, so the
// callers run layout for the rows around it.
void c_ui_vehicle_editor_logic_tooltip_content::set_kind_row(mm_ui_context& ctx, uint32_t kind, bool is_input)
{
    const uint32_t kind_color = logic_kind_get_color(int32_t(kind));
    const float w = row_width();
    const mm_color8 light = math_color8_from_u32(color_palettes_light_text_color());
    // A kind outside the table reads empty on black rather than keeping the last node's.
    kind_capsule->set_color(ctx, math_color8_from_u32(kind_color));
    // The text colour is chosen against the capsule's own colour, so that the name stands out on
    // it.
    ui_vehicle_editor_set_text(ctx, *kind_text, logic_kind_get_name(int32_t(kind)),
                               math_color8_from_u32(color_palettes_text_color_on(kind_color)));
    ui_vehicle_editor_set_text(ctx, *mode_text, mm_string(is_input ? "input" : "output"), light);
    // Leaves the capsule's width and the mode's visibility as the previous node had them; only
    // colours and texts have changed by now.
    if (kind >= kind_count)
        return;
    const bool undirected = is_undirected_kind(kind);
    // Both shapes are written in full each time, because the same parts serve one node after
    // another and a directed kind must undo what an undirected one did.
    kind_capsule->set_width(ctx, undirected ? w : w / 2.0f);
    // The text stays half a row wide, so a quarter of the row shifts it to the middle: 0.3775 *
    // 0.25 + 0.02125 = 0.115625, and adding half its width, 0.094375, gives 0.21, the centre of
    // the 0.42 bubble.
    kind_text->x = undirected ? w * 0.25f + inset : inset;
    mode_capsule->set_visible(!undirected);
    mode_text->set_visible(!undirected);
}

void c_ui_vehicle_editor_logic_tooltip_content::set_component_node(mm_ui_context& ctx,
                                                                   const component_logic_node_definition& node,
                                                                   const mm_string& component_name,
                                                                   const c_scene_vehicle_component_base* component,
                                                                   uint32_t node_index)
{
    // Definition texts are looked up by file name and node index, so node_index must be the node's
    // index within that definition. The null checks come first because get_component_type is
    // called on the component.
    const bool definition_texts = component != nullptr && component->definition != nullptr &&
                                  component->get_component_type() != vehicle_component_type_microprocessor;
    const mm_string label = definition_texts
                                ? component_logic_node_get_label_text(component->definition->file_name, node_index)
                                : node.label;
    const mm_string description =
        definition_texts ? component_logic_node_get_description_text(component->definition->file_name, node_index)
                         : node.description;
    // Passing a label its own colour keeps that colour, so only a changed text costs any work.
    ui_vehicle_editor_set_text(ctx, *component_text, component_name, component_text->color);
    ui_vehicle_editor_set_text(ctx, *node_text, label, node_text->color);
    set_kind_row(ctx, uint32_t(node.type), node.mode == logic_node_mode_input);
    ui_vehicle_editor_set_text(ctx, *description_text, description, description_text->color);
    // Clears what the last node left behind, which is why a verdict must be set again after each
    // call.
    if (verdict_text != nullptr)
        ui_vehicle_editor_set_text(ctx, *verdict_text, mm_string(), verdict_text->color);
    layout();
}

void c_ui_vehicle_editor_logic_tooltip_content::set_verdict(mm_ui_context& ctx, const mm_string& text, bool joins)
{
    if (verdict_text == nullptr)
        return;
    ui_vehicle_editor_set_text(ctx, *verdict_text, text, joins ? verdict_joined : verdict_warning);
    // The row appears or vanishes with its text, so the bubble's height has to be worked out
    // again.
    layout();
}

void c_ui_vehicle_editor_logic_tooltip_content::set_node_type_port(mm_ui_context& ctx,
                                                                   const microprocessor_node_description& node_type,
                                                                   uint32_t port_index, bool is_input)
{
    const mm_queue<microprocessor_node_port_description>& ports = is_input ? node_type.inputs : node_type.outputs;
    // Checked before anything is written, so a bad index leaves the previous contents whole rather
    // than half replaced.
    if (port_index >= ports.size())
        return;
    const microprocessor_node_port_description& port = ports.get(port_index);
    ui_vehicle_editor_set_text(ctx, *component_text, node_type.name.to_upper(), component_text->color);
    ui_vehicle_editor_set_text(ctx, *node_text, port.name.to_upper(), node_text->color);
    set_kind_row(ctx, port.type, is_input);
    // A port shows no description here; the empty text makes that row collapse in layout.
    ui_vehicle_editor_set_text(ctx, *description_text, mm_string(), description_text->color);
    if (verdict_text != nullptr)
        ui_vehicle_editor_set_text(ctx, *verdict_text, mm_string(), verdict_text->color);
    layout();
}
