/*
 * Draws all water jets of the world as one batch of camera-facing quads, built from the view's up
 * and right axes.
 */
#include "engine/render/c_resource_object.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/scene/c_scene.h"

namespace
{

constexpr uint32_t water_jet_quad_indices = 6;
const mm_color8 water_jet_colour{255, 255, 255, 255};

} // namespace

void submit_water_jets(scene_submission& s)
{
    c_jet_strip_list& jets = s.world.jet_effects;
    // A camera's feed draws the quads the main view built for itself.
    if (!s.secondary_view())
        jets.build_quads(s.requests, s.axes[1], s.axes[0], water_jet_colour, 1.0f);
    // Tested after the build, which may change the count; with no quads, no empty draw is added.
    if (jets.quad_count == 0)
        return;
    s.lists.add_water_jets(static_cast<const c_resource_object_geometry*>(jets.geometry.object),
                           jets.quad_count * water_jet_quad_indices, mm_mat4_f64{});
}
