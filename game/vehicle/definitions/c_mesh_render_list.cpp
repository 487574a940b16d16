/*
 * Each method appends one new record to the list of its kind and returns a reference, through
 * which the caller fills it in place.
 */
#include "game/vehicle/definitions/c_mesh_render_list.h"

mesh_draw_record& c_mesh_render_list::add_record()
{
    return *meshes.emplace_back();
}

laser_dot_record& c_mesh_render_list::add_laser_dot()
{
    return *laser_dots.emplace_back();
}

laser_beam_record& c_mesh_render_list::add_laser_beam()
{
    return *laser_beams.emplace_back();
}

monitor_screen_record& c_mesh_render_list::add_screen()
{
    return *screens.emplace_back();
}

light_record& c_mesh_render_list::add_light()
{
    return *lights.emplace_back();
}
