/*
 * Shows a hint label that follows a projected world point and can fade. Starting a fade just
 * stores its ends and length; update then moves it on by one step per call, so its duration
 * depends on how often update runs. The faded alpha is kept apart from the opacity scale, and the
 * two are multiplied only when the parts get their colours.
 */
#include "game/editors/vehicle/ui/toolbars/c_ui_drag_label.h"

#include "engine/render/mm_camera.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/ui_projected_position.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"
#include "game/services/localisation/c_localisation_table.h"

#include <algorithm>

namespace
{

// The quadratic ease-in-out of the label's fade at step `step` of `steps`.
uint32_t eased_alpha(uint8_t from, uint8_t to, uint32_t step, uint32_t steps)
{
    // t runs from 0 to 2, with 1 at the middle. From 0 to 255 in 10 steps, step 2 gives 127 * 0.16
    // = 20, step 5 gives 127 and step 10 gives 255. The lower limit of 1 keeps the divisor from
    // being 0.
    const float t = float(step) / std::max(1.0f, float(steps) * 0.5f);
    const int32_t difference = int32_t(to) - int32_t(from);
    if (t < 1.0f)
        return uint32_t(float(from) + float(difference / 2) * t * t);
    return uint32_t(float(from) - ((t - 1.0f) * (t - 3.0f) - 1.0f) * float(difference) * 0.5f);
}

} // namespace

c_ui_drag_label::c_ui_drag_label(float x_offset, float y_offset, float box_width, float box_height,
                                 uint32_t anchor_kind)
    : mm_ui_element_composite(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_drag_label::init(mm_ui_context& ctx)
{
    using namespace vehicle_editor_ui_colors;
    mm_string text("[shift] ");
    text.append(localisation_translate_text(mm_string("change drag plane")));
    label_background = static_cast<c_ui_element_rounded_rectangle*>(add_leaf_child(
        ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, 0.5f, 0.14f, 4, panel, mm_string("main_ui_circle"))));
    label_text = static_cast<mm_ui_element_text*>(
        add_leaf_child(ctx, new mm_ui_element_text(0.0f, 0.0f, 0.45f, 0.1f, 4, light_text, text, 4, 0.0005f, 1.0f)));
    set_visible(false);
}

void c_ui_drag_label::update(mm_platform& platform, mm_ui_context& ctx)
{
    if (fading)
    {
        ++fade_step;
        label_alpha = eased_alpha(fade_from, fade_to, fade_step, fade_steps) & 0xFFu;
        // For example, a label alpha of 200 under a scale of 128 gives 200 * 128 / 255 = 100. The
        // product is not written back to label_alpha, or each step would scale it again.
        const auto alpha = uint8_t(label_alpha * (opacity_scale & 0xFFu) / 255u);
        label_background->set_alpha(ctx, alpha);
        mm_color8 color = label_text->color;
        color.a = alpha;
        label_text->set_color(ctx, color);
        // The scale alone decides visibility here; a label faded to alpha 0 is not hidden by this
        // line.
        set_visible((opacity_scale & 0xFFu) != 0);
        if (fade_step >= fade_steps)
            fading = 0;
    }
    mm_ui_element_composite::update(platform, ctx);
}

void c_ui_drag_label::set_world_position(const mm_camera& camera, float aspect, double wx, double wy, double wz)
{
    // The result replaces the offsets given to the constructor.
    const mm_vec2 at = ui_position_of_projected(camera.project_point(mm_vec3_f64{wx, wy, wz}), aspect);
    x = at.x;
    y = at.y;
}

void c_ui_drag_label::fade(uint8_t target, uint32_t steps)
{
    // Starting from the current alpha lets a new fade take over from a running one without a jump.
    fade_from = uint8_t(label_alpha);
    fade_to = target;
    fade_steps = steps;
    fade_step = 0;
    fading = 1;
}
