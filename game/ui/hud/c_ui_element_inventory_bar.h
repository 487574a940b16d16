#pragma once

#include "engine/net/records/c_inventory_item.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_capsule;
class c_ui_element_text;
class c_ui_element_tool_shelf;

// The row of inventory slots at the bottom of the HUD (one large, eight small, one outfit)
// with a label over it naming the selected item. It shows itself on every change and fades
// out when nothing usable is selected. It only displays: the inventory is the logic's.
class c_ui_element_inventory_bar : public c_ui_element_composite_ext
{
public:
    class c_ui_element_inventory_slot;

    // Slot indices 1 to 10; the inventory's slot 0 is never shown.
    static constexpr uint32_t slot_count = 11;
    // How long the bar stays opaque after a change, and how long each step of its fade
    // lasts, in milliseconds of real time (120 and 255 update steps of 16 ms), so that it
    // fades as fast at any frame rate.
    static constexpr uint32_t label_hold_ms = 1920;
    static constexpr uint32_t fade_step_ms = 16;
    // From the change until the bar has faded out; the first fade step comes as the hold ends.
    static constexpr uint32_t faded_ms = label_hold_ms + 254 * fade_step_ms;

    c_ui_element_capsule* label_background = nullptr;
    c_ui_element_text* label = nullptr;
    c_ui_element_tool_shelf* slot_row = nullptr;
    // Index 0 stays null.
    c_ui_element_inventory_slot* slots[slot_count] = {};
    c_inventory_item cached_items[slot_count];
    // The label's second line: the item's usage hint.
    uint8_t show_hints = 1;
    int32_t compass_heading = 0;
    int32_t selected = 0;
    uint8_t bar_alpha = 255;
    uint8_t label_alpha = 255;
    // The time counted towards the fade since the last change: the hold, then the fade.
    uint32_t label_shown_ms = 0;
    // Starts opaque: the first pulsing step must not blank the parts it pulses.
    uint8_t pulse_alpha = 255;
    uint32_t pulse_counter = 0;

    c_ui_element_inventory_bar(float x_offset, float y_offset, float box_width, float box_height,
                               uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The label's hold and fade, then the alphas again.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows the record in slot 1 to 10; other indices are ignored.
    void set_slot(mm_ui_context& ctx, uint32_t index, const c_inventory_item& record);
    // Highlights the slot and names its item; 0 selects nothing; above 10 is ignored.
    void select_slot(mm_ui_context& ctx, int32_t index);
    // The heading that compass items show, in degrees.
    void set_compass_heading(mm_ui_context& ctx, int32_t degrees);

private:
    // The label's name and hint of the selected item.
    mm_string label_text_of(const c_inventory_item& item) const;
};
