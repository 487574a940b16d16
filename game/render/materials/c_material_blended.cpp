/*
 * Uploads a section plane as one vector, normal in xyz and distance narrowed to float in w, to the
 * program in use.
 */
#include "game/render/materials/c_material_blended.h"

#include "engine/render/mm_gl.h"

void c_material_blended::set_clip_plane(const mm_program_slot* slot, const c_clip_plane& plane)
{
    glUniform4f(slot->location, plane.normal[0], plane.normal[1], plane.normal[2], float(plane.distance));
}
