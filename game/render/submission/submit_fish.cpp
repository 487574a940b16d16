#include "engine/render/c_resource_object.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/creatures/fish_types.h"
#include "game/world/scene/c_scene.h"
#include "game/world/wildlife/wildlife_fish.h"

namespace
{

constexpr float fish_light_factor = 1.0f;

} // namespace

void submit_fish(scene_submission& s)
{
    for (wildlife_fish* fish : s.world.wildlife.fish)
    {
        if (!fish_species_is_valid(fish->species))
            continue;
        const c_resource_mesh* mesh = fish_types[size_t(fish->species)].mesh.get();
        if (mesh == nullptr || !mesh->is_loaded())
            continue;
        // The species' mesh is made at its length along the fish's own swimming axis, so the
        // fish is drawn in its own frame at its own scale.
        mm_mat4_f64 world = fish->transform;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                world.m[4 * c + r] *= double(fish->scale);
        const mm_aabb_f64 box = scene_box_around(fish->position(), double(fish->length()));
        // The tail beats faster the harder the fish swims; a dead fish lies still.
        const float rate = fish->swim_power > 0.0f ? 1.0f / fish->swim_power : 0.0f;
        const float beat = fish->swim_power_blend.get();
        for (uint32_t i = 0; i < mesh->parts.count; ++i)
        {
            const c_resource_mesh_part& part = *mesh->parts.at(i);
            const auto* geometry = static_cast<const c_resource_object_geometry*>(part.geometry.object);
            if (geometry == nullptr)
                continue;
            s.lists.add_fish(geometry, world, world, box, fish_light_factor, beat, rate, fish->phase);
            // A glowing part (a lure) is drawn once more, lit by itself.
            if (part.level_of_detail == render_material_additive)
                s.lists.add_fish_b(geometry, world, world, box, fish_light_factor, beat, rate, fish->phase);
        }
    }
}
