#pragma once

#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

class c_ui_element_editbox;
class c_ui_element_icon_rectangle;
class c_ui_element_point_button;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;

// The characters the design's texts may hold: letters, digits, the space and the
// punctuation the block's labels can show.
inline constexpr const char* microprocessor_design_text_characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _:!$%&^*()-+=/?|\\@#~'[].,\"";

// One row of the Logic page: an input or output of the design with its data type,
// direction, name and description, and a delete button. The name and description are read
// back by the view every step; a pick in either list and the delete button push commands
// 109, 110 and 108, which act on the row the list remembers as clicked.
class c_ui_vehicle_editor_microprocessor_design_view::logic_node_list_entry : public c_ui_element_view_container
{
public:
    static constexpr float row_height = 0.325f;
    static constexpr uint32_t command_delete = 108;
    static constexpr uint32_t command_type = 109;
    static constexpr uint32_t command_mode = 110;

    // Children, owned by the tree.
    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_icon_rectangle* kind_icon = nullptr;
    c_ui_element_point_button* delete_button = nullptr;
    c_ui_element_dropdown_list<e_logic_node_type>* type_list = nullptr;
    c_ui_element_dropdown_list<e_logic_node_mode>* mode_list = nullptr;
    c_ui_element_text* name_label = nullptr;
    c_ui_element_editbox* name_box = nullptr;
    c_ui_element_text* description_label = nullptr;
    c_ui_element_editbox* description_box = nullptr;
    // Not owned; null until set_node.
    microprocessor_io_node* node = nullptr;
    // Steps the flash stays at full strength, then it decays by a tenth a step.
    int32_t flash_steps = 0;
    float flash = 0.0f;

    logic_node_list_entry(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The icon follows the lists' choices; the flash colours the background.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows the node: its type and direction where the lists offer them, its texts cut to
    // the boxes' length.
    void set_node(mm_ui_context& ctx, microprocessor_io_node* shown);
    // Full strength for the focus's steps.
    void start_flash();
    // The background's colour for a flash strength.
    static mm_color8 flash_color(float strength);
};

extern template class c_ui_element_dropdown_list<e_logic_node_type>;
extern template class c_ui_element_dropdown_list<e_logic_node_mode>;
