/*
 * Copies the caller's bone matrices into arrays that each record owns, so the caller's buffers
 * need not outlive the call.
 */
#include "game/vehicle/definitions/render/render_mesh_records.h"

#include <cstring>

namespace
{

void copy_palette(mm_array<mm_mat4>& out, const mm_mat4* bones, uint32_t count)
{
    out.resize(count);
    // An empty palette has no element 0 to copy into, so nothing is touched.
    if (count != 0)
        std::memcpy(static_cast<void*>(out.at(0)), bones, std::size_t(count) * sizeof(mm_mat4));
}

} // namespace

void c_render_skinned_mesh_instance::set_palettes(const mm_mat4* current, const mm_mat4* previous, uint32_t count)
{
    copy_palette(bones, current, count);
    copy_palette(previous_bones, previous, count);
    bone_count = count;
}

void c_render_skinned_shadow_instance::set_palette(const mm_mat4* current, uint32_t count)
{
    copy_palette(bones, current, count);
    bone_count = count;
}
