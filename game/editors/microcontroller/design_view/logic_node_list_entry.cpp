/*
 * Builds and runs one row that edits a node's type, direction and texts. init creates the widgets,
 * and set_node then copies a node's values into them. Data flows only that way here: choices and
 * typed text stay in the widgets and are not written to the node by this code. Each update derives
 * the icon from the two lists and the background colour from the flash that start_flash begins.
 */
#include "game/editors/microcontroller/design_view/logic_node_list_entry.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

// The header declares both instantiations extern, so users of the lists link against the code
// generated here; without these lines their symbols would be undefined.
template class c_ui_element_dropdown_list<e_logic_node_type>;
template class c_ui_element_dropdown_list<e_logic_node_mode>;

namespace
{

constexpr uint32_t text_input = 824;
constexpr uint32_t text_output = 825;
constexpr uint32_t text_name = 826;
constexpr uint32_t text_default_name = 827;
constexpr uint32_t text_default_description = 828;
constexpr uint32_t text_delete = 668;
constexpr uint32_t text_description = 670;

constexpr float inset = 0.025f;
constexpr float line = 0.075f;
constexpr float open_list_height = 0.42f;
constexpr float caption_width = 0.28f;
// The captions end at 0.025 + 0.28 = 0.305, and one more inset gives 0.33.
constexpr float box_left = 0.33f;
constexpr mm_color8 rest_color{0x2a, 0x29, 0x27, 0xff};
constexpr mm_color8 caption_color{0xe6, 0xe6, 0xe6, 0xff};
constexpr mm_color8 icon_placeholder{0x52, 0x51, 0x4f, 0xff};
constexpr float flash_decay = 0.1f;

// The data types a block's port can carry; torque, fluid, electric and rope are the
// physical links of other blocks.
constexpr e_logic_node_type offered_types[] = {logic_node_type_on_off, logic_node_type_number,
                                               logic_node_type_composite, logic_node_type_video,
                                               logic_node_type_audio};

bool same_color(mm_color8 a, mm_color8 b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

c_ui_element_editbox* make_text_box(mm_ui_context& ctx, c_ui_element_composite_ext& row, float y, float row_width,
                                    const mm_string& text)
{
    // The width of row_width - 0.355 ends the box one inset before the row's right edge, as 0.33 +
    // 0.025 is 0.355.
    auto* box = row.add_child(ctx, new c_ui_element_editbox(box_left, y, row_width - 0.355f, line, 0, text, 0));
    if (box->content != nullptr)
        box->content->allowed_chars = mm_string(microprocessor_design_text_characters);
    return box;
}

c_ui_element_text* make_caption(mm_ui_context& ctx, c_ui_element_composite_ext& row, float y, uint32_t text_id)
{
    return row.add_child(ctx, new c_ui_element_text(inset, y, caption_width, line, 0, localisation_get_text(text_id),
                                                    0, caption_color, 0.0005f, 0.8f, false));
}

} // namespace

using entry_type = c_ui_vehicle_editor_microprocessor_design_view::logic_node_list_entry;

entry_type::logic_node_list_entry(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind)
{
    design_view_place_panel(*this, x_offset, y_offset, box_width, box_height, anchor_kind);
}

void entry_type::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.05f, 0.0f};
    set_shown(true, true);
    const float w = width;
    // Shares what the icon, the delete button and the gaps leave between the two lists. For a
    // width of 1.275 each list gets 0.5: the type list spans 0.125 to 0.625, the direction list
    // 0.65 to 1.15, and the delete button starts at 1.175. A change to one of these offsets has to
    // be carried into the others.
    const float list_width = (w - 0.05f - 3.0f * line) * 0.5f;

    background = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, w, 0.0f, 0, rest_color,
                                                                   mm_string("main_ui_circle")));
    kind_icon = add_child(ctx, new c_ui_element_icon_rectangle(inset, -inset, line, 0, mm_string("main_ui_circle"),
                                                               icon_placeholder));
    type_list = add_child(ctx, new c_ui_element_dropdown_list<e_logic_node_type>(0.125f, -inset, list_width, line, 0,
                                                                                 command_type, open_list_height));
    // The list offers just these types, in the array's order.
    for (e_logic_node_type type : offered_types)
        type_list->add_option(ctx, type, logic_kind_get_name(type));
    mode_list = add_child(ctx, new c_ui_element_dropdown_list<e_logic_node_mode>(list_width + 0.15f, -inset,
                                                                                 list_width, line, 0, command_mode,
                                                                                 open_list_height));
    mode_list->add_option(ctx, logic_node_mode_input, localisation_get_text(text_input));
    mode_list->add_option(ctx, logic_node_mode_output, localisation_get_text(text_output));

    // The lines are 0.1 apart, a line of 0.075 plus an inset. The last one starts at 0.225 and
    // ends at 0.3, which leaves one inset up to the row height of 0.325.
    name_label = make_caption(ctx, *this, -0.125f, text_name);
    name_box = make_text_box(ctx, *this, -0.125f, w, localisation_get_text(text_default_name));
    description_label = make_caption(ctx, *this, -0.225f, text_description);
    description_box = make_text_box(ctx, *this, -0.225f, w, localisation_get_text(text_default_description));
    delete_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 0, w - 0.1f, -inset, mm_string("action_cross"),
                                                                    localisation_get_text(text_delete), 0,
                                                                    command_delete, 0.42f, line));

    // The background was created with no height, so it has to be sized together with the row.
    height = row_height;
    background->set_size(ctx, w, row_height);
}

void entry_type::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    if (kind_icon != nullptr && type_list != nullptr && mode_list != nullptr)
    {
        // Read from the lists and not from the node, so the icon shows a pick without waiting for
        // the node to change.
        const mm_color8 kind = math_color8_from_u32(logic_kind_get_color(type_list->get_value()));
        kind_icon->set_sprite(ctx, mm_string(mode_list->get_value() == logic_node_mode_input ? "logic_input"
                                                                                             : "logic_output"));
        if (!same_color(kind_icon->color, kind))
            kind_icon->color = kind;
    }
    // The flash keeps its strength while steps remain, then runs 0.9, 0.81, 0.729 and so on. It
    // never quite reaches zero, but below 1/150 the truncation in flash_color already gives the
    // resting colour.
    if (flash_steps > 0)
        --flash_steps;
    else
        flash += (0.0f - flash) * flash_decay;
    if (background != nullptr)
        background->set_color(ctx, flash_color(flash));
}

void entry_type::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The base class is not called, so a child added in init needs an entry here to fade with the
    // row. The null check covers a call before init.
    c_ui_element_composite_ext* parts[] = {background, kind_icon,  delete_button, type_list,      mode_list,
                                           name_label, name_box,   description_label, description_box};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

void entry_type::set_node(mm_ui_context& ctx, microprocessor_io_node* shown)
{
    // Call this after init: before it the pointer is kept but there are no widgets to fill. A null
    // node is stored too, and the widgets then keep the values they had.
    node = shown;
    if (node == nullptr)
        return;
    if (type_list != nullptr)
        type_list->set_value(ctx, e_logic_node_type(node->node.type));
    if (mode_list != nullptr)
        mode_list->set_value(ctx, e_logic_node_mode(node->node.mode));
    if (name_box != nullptr && name_box->content != nullptr)
        name_box->content->set_text(ctx, node->node.label);
    if (description_box != nullptr && description_box->content != nullptr)
        description_box->content->set_text(ctx, node->node.description);
}

void entry_type::start_flash()
{
    // Restarts a flash that is already running. The colour itself changes at the next update.
    flash_steps = c_ui_vehicle_editor_microprocessor_design_view::focus_flash_steps;
    flash = 1.0f;
}

mm_color8 entry_type::flash_color(float strength)
{
    // Strength 0 gives 42, 41, 39, which is rest_color; 1 gives 192, 120, 86; 0.5 gives 117, 80,
    // 62. Keep the strength within 0 to 1: at 1.5 red would be 267 and wrap to 11.
    return mm_color8{uint8_t(42 + math_trunc_to_s32(double(strength * 150.0f))),
                     uint8_t(41 + math_trunc_to_s32(double(strength * 79.0f))),
                     uint8_t(39 + math_trunc_to_s32(double(strength * 47.0f))), 255};
}
