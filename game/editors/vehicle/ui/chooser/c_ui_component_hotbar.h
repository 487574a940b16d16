#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_component_highlight_hotbar;
class c_ui_component_stock_indicator;
class c_ui_element_capsule_tooltip;
class c_ui_element_icon_rectangle;
class c_ui_element_image;
class c_ui_element_rectangle;
class c_ui_element_rectangle_button;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;
class mm_platform;
struct component_chooser_entry;

// The ten quick-access slots of the editor's bottom toolbar. Each slot holds at most one
// chooser entry, and an entry sits in at most one slot; slot i keeps its entry's key in
// key i of the caller's list, so the hotbar comes back when the editor opens again.
class c_ui_component_hotbar : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t slot_count = 10;
    static constexpr float slot_side = 0.14f;
    // The slot buttons' commands: press, release and a second release within the
    // double-click time (before its release command).
    static constexpr uint32_t command_set_drag_state_1 = 93;
    static constexpr uint32_t command_hotbar_slot_pressed = 94;
    static constexpr uint32_t command_toggle_chooser = 95;

    class hotbar_slot : public c_ui_element_composite_ext
    {
    public:
        // What a slot's tooltip shows of its entry: name, short description, cost line and
        // the double-click hint, stacked from the top.
        class hotbar_tooltip_content : public c_ui_element_composite_ext
        {
        public:
            static constexpr float content_width = 0.7f;
            static constexpr float margin = 0.0425f;

            c_ui_element_text* title = nullptr;
            c_ui_element_rectangle* separator = nullptr;
            c_ui_element_text* description = nullptr;
            c_ui_element_text* hint = nullptr;
            c_ui_component_stock_indicator* cost = nullptr;
            // The opposite of "infinite_money" when the cost line was last shown.
            uint8_t money_counts = 1;

            hotbar_tooltip_content();

            void init(mm_ui_context& ctx) override;
            // Shows the cost again when "infinite_money" changed.
            void update(mm_platform& platform, mm_ui_context& ctx) override;
            void set_alpha(mm_ui_context& ctx, uint8_t value) override;

            // The entry's name, description and price.
            void fill(mm_ui_context& ctx, const component_chooser_entry* entry);
            // Places the parts from the top and takes their height.
            void stack();
        };

        c_ui_element_rectangle_button* button = nullptr;
        c_ui_component_highlight_hotbar* highlight = nullptr;
        c_ui_element_image* image = nullptr;
        c_ui_element_icon_rectangle* icon = nullptr;
        hotbar_tooltip_content* tooltip_content = nullptr;
        c_ui_element_capsule_tooltip* tooltip = nullptr;
        // Not owned.
        const component_chooser_entry* entry = nullptr;
        c_math_blend_value<float> opacity{0.0f, 20.0f, blend_mode_out, blend_curve_polynomial};
        c_math_blend_value<float> scale{0.0f, 20.0f, blend_mode_out, blend_curve_bounce};
        uint32_t slot_index = 0;
        // Steps the slot has been marked for; drives the outline's pulse.
        uint32_t pulse_counter = 0;
        uint8_t marked = 0;
        uint8_t pulse_alpha = 0;
        c_ui_element_rounded_rectangle* outline = nullptr;

        hotbar_slot(float x_offset, uint32_t index);

        // The button, the picture and the outline.
        void init(mm_ui_context& ctx) override;
        // Pops the picture in or out with the entry, shows the highlight while the entry is
        // the chosen one and pulses the outline while marked.
        void update(mm_platform& platform, mm_ui_context& ctx) override;
        // Shows the entry's picture and tooltip afresh, replaying the pop-in; an empty slot
        // loses its tooltip.
        void refresh(mm_ui_context& ctx);
    };

    // The slot whose button reported the last click; null before any.
    hotbar_slot* clicked_slot = nullptr;
    hotbar_slot* marked_slot = nullptr;
    // In order 0 to 9; children too.
    mm_queue<hotbar_slot*> slots;

    c_ui_component_hotbar(float x_offset, float y_offset);

    // The ten slots in a row.
    void init(mm_ui_context& ctx) override;
    // Remembers the slot the click came through.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // Puts the entry into the slot, out of any other slot, and stores its key.
    void assign_entry(mm_ui_context& ctx, mm_string* keys, const component_chooser_entry* entry, hotbar_slot* slot);
    // Puts a dragged entry into the slot under the cursor (window units), if any; a mark
    // follows it there.
    void drop_entry(const mm_platform& platform, mm_ui_context& ctx, mm_string* keys,
                    const component_chooser_entry* entry, float cursor_x, float cursor_y);
    // Unmarks the marked slot and marks the given one (null marks none).
    void set_marked_slot(hotbar_slot* slot);
    bool contains_entry(const component_chooser_entry* entry) const;
    // The first slot without an entry, or null.
    hotbar_slot* find_empty_slot() const;
    // Refreshes the slots holding designs whose file was read again.
    void refresh_changed_microcontrollers(mm_ui_context& ctx);
};
