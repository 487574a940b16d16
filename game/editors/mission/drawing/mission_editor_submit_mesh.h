#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_render_draw_lists;
class c_resource_mesh;
struct view_frustum;

// Glass of the mission editor's scene is drawn black at half opacity.
constexpr uint32_t mission_editor_glass_colour = 0x7F000000u;

// Each sub-mesh of `mesh` (none for a null or unloaded mesh) by its material kind: opaque ones
// with the colour in all three slots and `flag` forcing it, glass ones in the editor's glass
// colour, the third kind only at a `second_factor` above 0 (its intensity). Sub-meshes outside
// the frustum are left out, but every opaque, third-kind and glass one still casts its shadow,
// so what stands off screen shades what is seen.
void mission_editor_submit_mesh(c_render_draw_lists& lists, const mm_vec3_f64& camera, const view_frustum& frustum,
                                const c_resource_mesh* mesh, const mm_mat4_f64& world, const mm_mat4_f64& previous,
                                float light_factor, float second_factor, uint32_t colour, uint8_t flag);
