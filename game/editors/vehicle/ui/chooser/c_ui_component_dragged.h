#pragma once

#include "engine/templates/mm_blend_value.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_icon_rectangle;
class c_ui_element_image;
struct component_chooser_entry;

enum e_component_drag_source : int32_t
{
    component_drag_source_none = 0,
    component_drag_source_hotbar = 1,
    component_drag_source_chooser = 2,
};

// The picture of an entry that follows the cursor while the player drags it out of the
// chooser or the hotbar: it pops in where the drag began, trails the cursor and fades away
// once the drag ends. The editor's mouse handling moves the target and clears the flags.
class c_ui_component_dragged : public c_ui_element_composite_ext
{
public:
    static constexpr float side = 0.21f;
    // Share of the remaining distance to the target covered each step.
    static constexpr float follow = 0.3f;

    int32_t drag_source = component_drag_source_none;
    c_ui_element_image* image = nullptr;
    c_ui_element_icon_rectangle* icon = nullptr;
    // Not owned.
    const component_chooser_entry* entry = nullptr;
    float target_x = 0.0f;
    float target_y = 0.0f;
    c_math_blend_value<float> opacity{0.0f, 20.0f, blend_mode_out, blend_curve_polynomial};
    c_math_blend_value<float> scale{0.0f, 20.0f, blend_mode_out, blend_curve_bounce};
    uint8_t dragging = 0;
    uint8_t active = 0;

    c_ui_component_dragged();

    // The image and the icon over the whole box.
    void init(mm_ui_context& ctx) override;
    // Trails the target, blends in while active and out otherwise, then hides.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // Starts a drag of `dragged` at (x, y); without an entry only the dragging flag is set.
    void begin_drag(mm_ui_context& ctx, float x, float y, const component_chooser_entry* dragged);

private:
    // Size and alpha from the blends.
    void apply_blends(mm_ui_context& ctx);
};
