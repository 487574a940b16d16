/*
 * Spawns, updates and removes this peer's birds and keeps their links to perches in step. A newly
 * live tile gives some of its perches a bird, update_birds then moves the birds once per tick and
 * deletes those far from the focus, and release_perches cuts the links before a tile's perches go.
 * A link has two sides, the bird's perch pointer and the perch's bird_occupied mark; they are set
 * together and undone by clear_perch.
 */
#include "game/world/wildlife/c_wildlife_manager.h"

#include "engine/foundation/math/mm_random.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

namespace
{

// Beyond √8,000,000 m (about 2828.4 m) of the focus a bird goes.
constexpr float bird_keep_distance_squared = 8000000.0f;

} // namespace

void c_wildlife_manager::update_birds(const wildlife_tick_args& args,
                                      const mm_queue<wildlife_disturbance>& disturbances)
{
    for (uint32_t i = 0; i < birds.size();)
    {
        c_scene_bird* bird = birds.get(i);
        bird->update(args.ocean, args.tiles, disturbances);
        const mm_vec3_f64& at = math_mat4_f64_translation(bird->transform);
        const double dx = at.x - args.focus.x, dy = at.y - args.focus.y, dz = at.z - args.focus.z;
        if (float(dx * dx + dy * dy + dz * dz) <= bird_keep_distance_squared)
        {
            ++i;
            continue;
        }
        const c_pseudo_data_tile* record = args.tiles != nullptr ? args.tiles->find_tile_at(at.x, at.z) : nullptr;
        if (record != nullptr && record->tile != nullptr)
            bird->clear_perch();
        // i is not advanced, as the next bird takes this slot. A bird exactly at the limit stays,
        // for example with offsets of 2000, 0 and 2000 m.
        birds.remove_at(i);
    }
}

void c_wildlife_manager::spawn_birds_at_perches(c_world_tile& tile)
{
    if (resources_loaded == 0)
        return;
    const float habitat = tile.noise_values[1];
    for (c_scene_object_perch* perch : tile.definition.perches)
    {
        // A perch that already holds a bird keeps it alone.
        if (perch->bird_occupied != 0)
            continue;
        // About one free perch in three passes the draw.
        if (mm_rand() % 3 != 0 || perch->perched_animal != nullptr)
            continue;
        uint32_t candidates[bird_species_count];
        uint32_t count = 0;
        for (const bird_species_range& range : bird_species_ranges)
        {
            // A habitat of 0.38 yields species 1, 2 and 3, of which the draw modulo 3 picks one.
            // The count check keeps the writes inside the array.
            if (range.minimum <= habitat && habitat <= range.maximum && count < bird_species_count)
                candidates[count++] = range.species;
        }
        // A habitat outside all the ranges falls back to species 0; the test also avoids a modulo
        // by zero.
        const uint32_t species = count > 0 ? candidates[uint32_t(mm_rand()) % count] : 0;
        auto* bird = new c_scene_bird(math_mat4_f64_translation(perch->transform));
        birds.push_back_owned(bird);
        bird->init_species(int32_t(species), &bird_rigs[species < bird_species_count ? species : 0]);
        bird->perch = perch;
        perch->bird_occupied = 1;
    }
}

void c_wildlife_manager::release_perches(const c_scene_tile_definition& definition)
{
    for (c_scene_bird* bird : birds)
    {
        if (bird->perch == nullptr)
            continue;
        for (const c_scene_object_perch* perch : definition.perches)
        {
            if (perch == bird->perch)
            {
                bird->clear_perch();
                break;
            }
        }
    }
}
