/*
 * Keeps a block's warning icon over its projected position on the screen while the block has an
 * error, and fades the error bubble along with it. The icon is made here on first need and from
 * then on only moved or hidden through its alpha. The bubble is not made here, so it is handled
 * only once it exists.
 */
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"

namespace
{

constexpr float warning_icon_size = 0.1f;
// Anchored at the middle of the layer, whose centre is the screen's.
constexpr uint32_t anchor_middle_centre = 4;

void hide_marker(mm_ui_context& ctx, c_ui_element_icon* icon, c_ui_element_capsule_tooltip* tooltip)
{
    if (icon != nullptr)
        icon->set_alpha(ctx, 0);
    if (tooltip != nullptr)
        tooltip->set_alpha(ctx, 0);
}

} // namespace

void c_scene_vehicle_component_base::update_warning_icon(mm_ui_context& ctx, c_ui_element_composite_ext& layer,
                                                         float aspect, const mm_vec3_f64& world_position,
                                                         const mm_camera& camera, bool show_tooltip, bool enabled)
{
    if (!has_error() || !enabled)
    {
        hide_marker(ctx, warning_icon, error_tooltip);
        return;
    }
    // The pointer is kept after the error clears, so a later error shows the same icon again.
    if (warning_icon == nullptr)
        warning_icon = layer.add_child(ctx, new c_ui_element_icon(0.0f, 0.0f, warning_icon_size, anchor_middle_centre,
                                                                  mm_string("warning"), mm_color8{255, 255, 255, 255},
                                                                  mm_color8{0, 0, 0, 0},
                                                                  c_ui_element_circle::style_none));
    // Distance along the view direction: below 0 the block is behind the camera, where a projected
    // point could still land on the screen.
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    const double ahead = double(camera.forward.x) * (world_position.x - eye.x) +
                         double(camera.forward.y) * (world_position.y - eye.y) +
                         double(camera.forward.z) * (world_position.z - eye.z);
    if (ahead < 0.0)
    {
        hide_marker(ctx, warning_icon, error_tooltip);
        return;
    }
    // Stretches the longer screen side: at aspect 2 an x of 0.5 becomes 1.0, at aspect 0.5 a y of
    // 0.5 does. An aspect of 0 or less leaves the point as it is, which avoids dividing by zero.
    mm_vec2 point = camera.project_point(world_position);
    if (aspect > 1.0f)
        point.x *= aspect;
    else if (aspect > 0.0f)
        point.y /= aspect;
    // Moved back by half the icon's size, 0.05, to centre it on the point.
    warning_icon->x = point.x - warning_icon_size * 0.5f;
    warning_icon->y = point.y - warning_icon_size * 0.5f;
    warning_icon->set_alpha(ctx, 255);
    if (error_tooltip == nullptr)
        return;
    if (show_tooltip)
    {
        error_tooltip->set_alpha(ctx, 255);
        error_tooltip->show();
    }
    else
    {
        error_tooltip->set_alpha(ctx, 0);
    }
}
