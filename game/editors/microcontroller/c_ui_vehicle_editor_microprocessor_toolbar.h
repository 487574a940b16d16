#pragma once

#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_toolbar.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_point_button_toggle;

// The microcontroller editor's top bar: back, update the block, the file and Workshop buttons,
// the DESIGN and LOGIC mode toggles, undo and redo, and the clipboard. Its row starts 1.2
// left of the screen's centre, so it stays put whatever buttons it holds.
class c_ui_vehicle_editor_microprocessor_toolbar : public c_ui_vehicle_editor_toolbar
{
public:
    static constexpr uint32_t button_count = 13;
    static constexpr float row_width = 2.4f;

    // Not exclusive: the mode switch sets the toggle of the view it enters.
    c_ui_toggle_group mode_toggles;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_point_button* update_button = nullptr;
    c_ui_element_point_button* new_button = nullptr;
    c_ui_element_point_button* load_button = nullptr;
    c_ui_element_point_button* save_button = nullptr;
    c_ui_element_point_button* workshop_button = nullptr;
    c_ui_element_point_button_toggle* design_toggle = nullptr;
    c_ui_element_point_button_toggle* logic_toggle = nullptr;
    c_ui_element_point_button* undo_button = nullptr;
    c_ui_element_point_button* redo_button = nullptr;
    c_ui_element_point_button* copy_button = nullptr;
    c_ui_element_point_button* paste_button = nullptr;
    c_ui_element_point_button* cut_button = nullptr;

    c_ui_vehicle_editor_microprocessor_toolbar();

    // The strip, the row and its buttons in screen order; DESIGN toggled.
    void init(mm_ui_context& ctx) override;
    void release(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Every button in screen order: back, update, new, load, save, Workshop, DESIGN, LOGIC,
    // undo, redo, copy, cut, paste.
    c_ui_element_point_button* button_at(uint32_t index) const;
};
