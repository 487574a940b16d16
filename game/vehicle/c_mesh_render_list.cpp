/*
 * Appends one new record to the mesh list and returns a reference to it.
 */
#include "game/vehicle/c_mesh_render_list.h"

mesh_draw_record& c_mesh_render_list::add_record()
{
    return *meshes.emplace_back();
}
