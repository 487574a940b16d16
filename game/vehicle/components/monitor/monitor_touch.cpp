#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/definitions/component_definition.h"

#include <cmath>

// Player touches on the monitor's face: a point of the face becomes a pixel (the far edges
// count as on the screen); up to two fingers are held at once.

mm_vec3 c_scene_vehicle_component_monitor::get_screen_center() const
{
    if (definition == nullptr)
        return {};
    // The unmirrored definition's values: the point is already in the block's own frame.
    const component_definition& base = definition->get_primary();
    const mm_vec3& p = base.constraint_pos_parent;
    return {p.x, p.y + 0.125f - base.monitor_inset, p.z};
}

mm_vec2 c_scene_vehicle_component_monitor::get_screen_half_size() const
{
    if (definition == nullptr)
        return {};
    const component_definition& base = definition->get_primary();
    const float across = float(int64_t(base.voxel_max.x) - base.voxel_min.x + 1);
    const float down = float(int64_t(base.voxel_max.z) - base.voxel_min.z + 1);
    return {across * 0.5f * 0.25f - base.monitor_border, down * 0.5f * 0.25f - base.monitor_border};
}

bool c_scene_vehicle_component_monitor::point_to_pixel(const mm_vec3& local_point, int32_t& out_x,
                                                       int32_t& out_y) const
{
    const mm_vec3 centre = get_screen_center();
    const mm_vec2 half = get_screen_half_size();
    const float fx = ((local_point.x - centre.x) / half.x * 0.5f + 0.5f) * float(width);
    const float fy = (0.5f - (local_point.z - centre.z) / half.y * 0.5f) * float(height);
    // Truncation toward zero puts points up to a pixel outside the near edges on pixel 0;
    // NaN and far-off values (a screen of no size) are off the screen before any conversion.
    if (!(fx > -1.0f && fx < float(width) + 1.0f && fy > -1.0f && fy < float(height) + 1.0f))
        return false;
    const int32_t px = int32_t(std::trunc(fx));
    const int32_t py = int32_t(std::trunc(fy));
    if (px < 0 || px > int32_t(width) || py < 0 || py > int32_t(height))
        return false;
    out_x = px;
    out_y = py;
    return true;
}

bool c_scene_vehicle_component_monitor::can_interact(uint32_t) const
{
    return !script_error;
}

bool c_scene_vehicle_component_monitor::accepts_input_at(const mm_vec3& local_point) const
{
    int32_t x = 0;
    int32_t y = 0;
    return !script_error && point_to_pixel(local_point, x, y);
}

void c_scene_vehicle_component_monitor::set_input_value(bool pressed, const mm_vec3& local_point)
{
    int32_t x = 0;
    int32_t y = 0;
    if (script_error || !point_to_pixel(local_point, x, y))
        return;
    for (touch_point* touch : {&touch_1, &touch_2})
        if (touch->x == x && touch->y == y)
        {
            touch->pressed = pressed;
            return;
        }
    if (!pressed)
        return;
    for (touch_point* touch : {&touch_1, &touch_2})
        if (!touch->pressed)
        {
            *touch = {x, y, true};
            return;
        }
}

void c_scene_vehicle_component_monitor::clear_input()
{
    touch_1.pressed = false;
    touch_2.pressed = false;
}

bool c_scene_vehicle_component_monitor::get_input_value(const mm_vec3&) const
{
    return !script_error && (touch_1.pressed || touch_2.pressed);
}
