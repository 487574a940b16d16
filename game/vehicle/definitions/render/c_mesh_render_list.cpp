/*
 * Appends new records to the list's queues and returns each by reference for the caller to fill
 * in. add_laser_dot goes one step further and fills a light record from add_light for the point a
 * beam hits.
 */
#include "game/vehicle/definitions/render/c_mesh_render_list.h"

mesh_draw_record& c_mesh_render_list::add_record()
{
    return *meshes.emplace_back();
}

c_mesh_render_list::~c_mesh_render_list()
{
    screens.clear();
    lasers.clear();
    lights.clear();
    meshes.clear();
}

laser_beam_record& c_mesh_render_list::add_laser_beam()
{
    return *lasers.emplace_back();
}

monitor_screen_record& c_mesh_render_list::add_screen()
{
    return *screens.emplace_back();
}

light_record& c_mesh_render_list::add_light()
{
    return *lights.emplace_back();
}

light_record& c_mesh_render_list::add_laser_dot(const mm_vec3_f64& hit, const mm_vec3_f64& previous_hit,
                                                float brightness, bool infrared)
{
    light_record& light = add_light();
    light.start = hit;
    light.end = previous_hit;
    // Red is ten times green and blue, and values may exceed 1: a brightness of 0.5 gives (10, 1,
    // 1).
    light.color = {20.0f * brightness, 2.0f * brightness, 2.0f * brightness};
    light.range = 5.0f;
    light.flag = 1;
    light.night_vision_only = infrared ? 1 : 0;
    return light;
}
