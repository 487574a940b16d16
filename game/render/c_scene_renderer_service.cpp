/*
 * Forwards a view of the world to the renderer's submit function, unpacking the water state into
 * separate arguments.
 */
#include "game/render/c_scene_renderer_service.h"

#include "game/render/c_render_shared_resources.h"
#include "game/render/renderer_submit_scene.h"

void c_scene_renderer_service::submit_scene(c_resource_manager_deferred& requests, c_scene& scene,
                                            const mm_mat3& rotation, const mm_vec3_f64& position,
                                            const player_view_record& view, float view_distance,
                                            const render_view_water& water, c_render_draw_lists& lists, bool paused,
                                            void* extra)
{
    // The two zeros are the editor arguments, which this route never sets. The void pointer must
    // really point to a c_render_shared_resources, as the cast cannot check it; null stays null.
    renderer_submit_scene(requests, scene, rotation, position, view, view_distance, water.underwater,
                          water.below_surface, water.in_compartment, water.compartment_index, lists, 0, 0,
                          paused ? 1 : 0, static_cast<const c_render_shared_resources*>(extra));
}
