/*
 * Supplies what microcontroller nodes and bridges have in common: saving the id and position,
 * laying out the editor label and listing the ports. The label is made on demand and needs the UI
 * context to be given back, so it has its own release call.
 */
#include "game/logic/c_microprocessor_component_base.h"

#include "engine/ui/ui_text_layout.h"
#include "game/logic/microprocessor_editor_label.h"

c_microprocessor_component_base::c_microprocessor_component_base() = default;

c_microprocessor_component_base::~c_microprocessor_component_base() = default;

void c_microprocessor_component_base::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                mm_xml_node* node)
{
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    document.serialise_u32(node, "id", id, 0);
    document.serialise_vec2(node, "pos", pos, mm_vec2{});
}

const mm_string& c_microprocessor_component_base::get_property_label() const
{
    // Static, because the caller receives a reference that must outlive this call.
    static const mm_string empty;
    return empty;
}

void c_microprocessor_component_base::build_editor_label(mm_ui_context& context, const mm_string& title,
                                                         const mm_string& detail)
{
    // Later calls keep the label and lay out the new texts in it.
    if (editor_label == nullptr)
        editor_label = std::make_unique<microprocessor_editor_label>();
    ui_text_box box;
    box.width = microprocessor_editor_label::wrap_width;
    box.anchor = 0;
    box.line_spacing = microprocessor_editor_label::line_spacing;
    box.scale = microprocessor_editor_label::title_scale;
    box.color = math_color8_from_u32(0xffffffff);
    ui_text_lay_out(context, editor_label->title, title, box);
    // The box is reused: width, anchor and line spacing carry over from the title.
    box.scale = microprocessor_editor_label::detail_scale;
    box.color = math_color8_from_u32(microprocessor_editor_label::detail_colour);
    ui_text_lay_out(context, editor_label->detail, detail, box);
}

void c_microprocessor_component_base::release_editor_label(mm_ui_context& context)
{
    // A node without a label is left alone, so a second release does nothing.
    if (editor_label == nullptr)
        return;
    ui_text_release(context, editor_label->title);
    ui_text_release(context, editor_label->detail);
    // Comes last, since both texts live inside the label.
    editor_label.reset();
}

void c_microprocessor_component_base::add_input(c_microprocessor_logic_node_input& port)
{
    port.owner = this;
    // Taken before the push, so the first port gets index 0.
    port.index = inputs.size();
    inputs.push_back(&port);
}

void c_microprocessor_component_base::add_output(c_microprocessor_logic_node_output& port)
{
    port.owner = this;
    // Outputs are numbered separately from inputs, again from 0.
    port.index = outputs.size();
    outputs.push_back(&port);
}
