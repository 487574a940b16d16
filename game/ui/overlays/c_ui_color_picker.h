#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_circle;
class c_ui_element_group;
class c_ui_element_named_slider;
class c_ui_element_point_button;
class c_ui_element_point_button_toggle;
class c_ui_element_rounded_rectangle;

// A floating panel for choosing one opaque colour: up to three boxes of preset swatches
// that the owner fills, a box of the eight colours applied last, red, green and blue
// sliders, a split preview (new colour left, the colour being replaced right), and Apply
// and Cancel buttons that reach the owner only as UI commands. Colours are words whose
// bytes read red, green, blue, alpha; the sliders always make alpha 255. Main thread only.
class c_ui_color_picker : public c_ui_element_composite_ext
{
public:
    class paint_box;

    // One round swatch of a paint box: a disc of its colour under a toggle ring that joins
    // the box's group, so at most one swatch of a box shows as selected.
    class paint_button : public c_ui_element_composite_ext
    {
    public:
        c_ui_element_point_button_toggle* ring = nullptr;
        c_ui_element_circle* disc = nullptr;
        uint32_t color = 0xffffffff;
        // The owning box's group; not owned.
        c_ui_toggle_group* toggle_group = nullptr;

        // A square swatch of side `size`, top-left anchored.
        paint_button(float x_offset, float y_offset, float size, uint32_t swatch_color, c_ui_toggle_group* group);

        // The disc, then the ring over it.
        void init(mm_ui_context& ctx) override;
    };

    // A row-wrapped box of swatches, eight to a row; its size follows its swatches.
    class paint_box : public c_ui_element_composite_ext
    {
    public:
        // Exclusive: at most one swatch is on.
        c_ui_toggle_group toggle_group;
        uint32_t columns = 8;
        uint32_t selected_color = 0xffffffff;
        paint_button* selected_swatch = nullptr;
        // In insertion order; children of swatch_group.
        mm_queue<paint_button*> swatches;
        float swatch_size = 0.0f;
        float swatch_spacing = 0.0f;
        c_ui_element_group* swatch_group = nullptr;

        // Top-left anchored, `box_width` wide until the first layout.
        paint_box(float x_offset, float y_offset, float box_width, float size, float spacing);

        // The swatch group, at the box's middle left, then the first layout.
        void init(mm_ui_context& ctx) override;
        // A swatch was clicked: its colour becomes the selection and the handler hears of it
        // with the swatch as sender and 1 as the argument.
        void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

        // Places the swatches in rows, sizes the group and the box, and selects the first
        // swatch when none is selected.
        virtual void layout(mm_ui_context& ctx);
        // Turns on the first swatch of exactly that colour and selects it; when none has it,
        // every swatch goes off and the selected colour stays.
        void select_color(mm_ui_context& ctx, uint32_t colour);
        // Appends one swatch of the colour and lays the box out again.
        void add_palette_color(mm_ui_context& ctx, uint32_t colour);
        // Removes every swatch (from the box and from the group), forgets the selection and
        // lays the empty box out.
        void clear(mm_ui_context& ctx);
        // Whether a swatch of the box holds exactly that colour.
        bool has_color(uint32_t colour) const;
    };

    // Section mask bits; the preview and the two buttons always show.
    static constexpr uint32_t section_preset_1 = 1;
    static constexpr uint32_t section_preset_2 = 2;
    static constexpr uint32_t section_preset_3 = 4;
    static constexpr uint32_t section_recent = 8;
    static constexpr uint32_t section_sliders = 16;
    static constexpr uint32_t recent_color_limit = 8;
    static constexpr float picker_width = 0.7f;
    static constexpr float picker_height = 1.25f;

    c_ui_element_rounded_rectangle* panel = nullptr;
    paint_box* preset_box_1 = nullptr;
    paint_box* preset_box_2 = nullptr;
    paint_box* preset_box_3 = nullptr;
    paint_box* recent_box = nullptr;
    c_ui_element_named_slider* red_slider = nullptr;
    c_ui_element_named_slider* green_slider = nullptr;
    c_ui_element_named_slider* blue_slider = nullptr;
    c_ui_element_circle* new_swatch = nullptr;
    c_ui_element_circle* old_swatch = nullptr;
    c_ui_element_circle* preview_ring = nullptr;
    // Most recent first, at most recent_color_limit.
    mm_queue<uint32_t> recent_colors;
    uint32_t current_color = 0xffffffff;
    uint32_t previous_color = 0xffffffff;
    c_ui_element_point_button* apply_button = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;
    uint32_t cancel_command = 0;
    // Set by the owner for the colour being edited, with the Apply button's release command.
    uint32_t apply_command = 0;
    uint32_t section_mask = 0xffffffff;

    // 0.7 wide, 1.25 high, top-left anchored at (x, y).
    c_ui_color_picker(float x_offset, float y_offset, uint32_t cancel_command_code);

    // Builds the panel and lays the sections of the mask out.
    void init(mm_ui_context& ctx) override;
    // The children, then the colour from the sliders, selected in every box and shown.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // A swatch clicked (argument 1) is shown as the new colour; nothing else.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // Shows a colour in the preview and the sliders; as previous, also as the replaced one.
    void set_color(mm_ui_context& ctx, uint32_t colour, bool as_previous);
    // Records the current colour as applied, unless a preset box holds it.
    void add_recent_color(mm_ui_context& ctx);
    // Shows the sections of section_mask stacked from the top and fits the panel to them.
    void set_sections(mm_ui_context& ctx);
    // Points Apply at another command.
    void set_apply_command(uint32_t command);
};
