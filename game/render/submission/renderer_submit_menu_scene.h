#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class c_render_draw_lists;
class c_render_shared_resources;
struct c_menu_scene;

// The main menu's island into `lists` for the menu's camera: its frame values at full light,
// a studio light at the camera, its live objects and people, the sun, moon and stars, the ambient particles, the tile's
// meshes and lights, the sky sphere, the ocean and the trees, then the transparent lists
// sorted. The set's view distance is kept. The ambient particles' quads are the menu's fixed
// step's to build.
void renderer_submit_menu_scene(c_menu_scene& world, float field_of_view,
                                const mm_mat4_f64& camera_transform, c_render_draw_lists& lists,
                                const c_render_shared_resources& resources);

// The island's live objects and people, in store order. A person is posed into arrays of 32
// bones: a rig with more is not drawn (logged once per rig).
void submit_menu_dynamic_objects(c_menu_scene& world, const mm_vec3_f64& camera, c_render_draw_lists& lists);
