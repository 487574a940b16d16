#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_render_draw_lists;
class c_resource_mesh;

// The material kinds of a mesh's sub-meshes (their level of detail in the mesh file).
enum e_render_material_kind : uint16_t
{
    render_material_opaque = 0,
    render_material_glass = 1,
    render_material_additive = 2,
    render_material_lava = 3,
};

// Each sub-mesh of `mesh` into the list of its material kind, with the shadow casters it
// makes: opaque ones always, glass and lava ones as optional casters, additive ones none.
// Additive and lava sub-meshes are drawn only at an intensity above 0; `emissive` forces
// the additive ones' colour. A mesh not loaded yet has no sub-meshes and submits nothing.
void renderer_submit_mesh(const c_resource_mesh& mesh, const mm_vec3_f64& camera, const mm_mat4_f64& transform,
                          const mm_mat4_f64& previous, float light_factor, float intensity, c_render_draw_lists& lists,
                          bool damageable, uint32_t color, bool emissive);
// As renderer_submit_mesh, with the opaque sub-meshes drawn dithered by `fade_alpha` and the
// lava ones left out.
void renderer_submit_mesh_faded(const c_resource_mesh& mesh, const mm_vec3_f64& camera, const mm_mat4_f64& transform,
                                const mm_mat4_f64& previous, float light_factor, float intensity,
                                c_render_draw_lists& lists, float fade_alpha, uint32_t color, bool emissive);
// Every sub-mesh as sky, in white, under the one transform.
void renderer_submit_sky_mesh(const c_resource_mesh& mesh, const mm_mat4_f64& transform, float value,
                              const mm_mat4_f64& previous, c_render_draw_lists& lists);
// The opaque sub-meshes as smoke, in white.
void renderer_submit_smoke_mesh(const c_resource_mesh& mesh, const mm_mat4_f64& transform,
                                const mm_mat4_f64& previous, c_render_draw_lists& lists);
