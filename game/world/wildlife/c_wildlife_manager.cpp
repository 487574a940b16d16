/*
 * Sets up, loads, saves, ticks and tears down the state behind birds and fish. The constructor
 * fills the bird ranges and the global fish habitat grid, from which spawning later chooses
 * species. A tick does nothing until load_resources has set resources_loaded; it then builds one
 * list of disturbances from the pending ones, the characters and the spawned vehicles, and hands
 * that same list to the birds and then to the fish. A fish and its physics capsule are separate
 * objects, so remove_fish and destroy_all_fish destroy the capsule before the fish.
 */
#include "game/world/wildlife/c_wildlife_manager.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/creatures/fish_types.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <bit>
#include <cmath>
#include <string>

uint64_t g_fish_habitat_grid[fish_habitat_cells][fish_habitat_cells] = {};

namespace
{

// Both ends of the range belong to it. The row's index is the species number and also the index
// into bird_rigs.
struct bird_species_row
{
    float minimum;
    float maximum;
    const char* rig_file;
};

// The ranges overlap, so a habitat value can suit several species: 0.38 lies in rows 1, 2 and 3,
// and 0.7 in the five seagull rows. Together they leave no gap between 0 and 1.
constexpr bird_species_row bird_species_rows[bird_species_count] = {
    {0.0f, 0.3f, "meshes/animal_bird_albatross.anim"},   {0.25f, 0.4f, "meshes/animal_bird_pelican.anim"},
    {0.28f, 0.43f, "meshes/animal_bird_pelican_01.anim"}, {0.35f, 0.45f, "meshes/animal_bird_puffin.anim"},
    {0.42f, 0.5f, "meshes/animal_bird_swallow.anim"},     {0.5f, 1.0f, "meshes/animal_bird_seagull.anim"},
    {0.5f, 1.0f, "meshes/animal_bird_seagull_01.anim"},   {0.5f, 1.0f, "meshes/animal_bird_seagull_02.anim"},
    {0.5f, 1.0f, "meshes/animal_bird_seagull_03.anim"},   {0.5f, 1.0f, "meshes/animal_bird_seagull_04.anim"},
};

// Cell indexes stand for habitat values in steps of 0.1. Band 5 and depth 2 mean 0.5 and 0.2, so a
// type with habitat_a 0.9 and habitat_b 0.3 is in that cell (0.4 < 0.5 and 0.1 < 0.2); at depth 6
// the second difference is 0.3 and the type is left out.
void wildlife_fill_fish_habitat_grid()
{
    for (uint32_t band = 0; band < fish_habitat_cells; ++band)
    {
        for (uint32_t depth = 0; depth < fish_habitat_cells; ++depth)
        {
            uint64_t mask = 0;
            uint64_t count = 0;
            for (uint32_t k = 0; k < fish_type_count; ++k)
            {
                const fish_type& type = fish_types[k];
                if (std::fabs(float(band) / 10.0f - type.habitat_a) < 0.5f &&
                    std::fabs(float(depth) / 10.0f - type.habitat_b) < 0.2f)
                {
                    mask |= uint64_t(1) << k;
                    ++count;
                }
            }
            // Types 0, 2 and 5 give the mask 37 and a count of 3. Species bits have to stay below
            // bit 58, or they would run into the count.
            g_fish_habitat_grid[band][depth] = mask | (count << 58);
        }
    }
}

} // namespace

// A number past the table gives an empty string, not null.
const char* bird_rig_file(uint32_t species)
{
    return species < bird_species_count ? bird_species_rows[species].rig_file : "";
}

c_wildlife_manager::c_wildlife_manager()
{
    for (uint32_t i = 0; i < bird_species_count; ++i)
        bird_species_ranges.push_back({i, bird_species_rows[i].minimum, bird_species_rows[i].maximum});
    wildlife_fill_fish_habitat_grid();
}

c_wildlife_manager::~c_wildlife_manager() = default;

void c_wildlife_manager::drop_unknown_species()
{
    for (uint32_t i = 0; i < fish.size();)
    {
        const wildlife_fish& f = *fish.get(i);
        if (fish_species_is_valid(f.species))
        {
            ++i;
            continue;
        }
        const std::string line = "wildlife: dropped a saved fish of unknown species " + std::to_string(f.species);
        log_output_write(log_level_file, line.c_str());
        // The next fish moves into slot i, so i stays as it is.
        fish.remove_at(i);
    }
}

void c_wildlife_manager::serialise(mm_document& document, mm_xml_node* node)
{
    // This deletes the fish but not their capsules, as no physics scene is at hand; a caller whose
    // fish already have capsules destroys those first, as read_fish_snapshot does.
    if (!document.writing)
        fish.clear();
    // Read together with the fish, so that ids given out afterwards continue from the saved
    // counter.
    document.serialise_u32(node, "fish_uid", fish_uid, 0u);
    document.serialise_queue(node, "fish", "f", fish);
    if (!document.writing)
        drop_unknown_species();
}

void c_wildlife_manager::destroy_all_fish(mm_physics_scene& physics)
{
    for (wildlife_fish* f : fish)
    {
        if (f->capsule != nullptr)
            physics.destroy_capsule(f->capsule);
        f->capsule = nullptr;
    }
    fish.clear();
}

void c_wildlife_manager::read_fish_snapshot(mm_physics_scene& physics, mm_document& document, mm_xml_node* node)
{
    destroy_all_fish(physics);
    serialise(document, node);
}

void c_wildlife_manager::load_resources(c_resource_manager_deferred& resources, mm_file_system& files)
{
    for (uint32_t i = 0; i < bird_species_count; ++i)
        bird_rigs[i].load_file(resources, files, mm_string(bird_species_rows[i].rig_file));
    for (fish_type& type : fish_types)
        resources.load_mesh(files, type.mesh_path, type.mesh);
    resources_loaded = 1;
}

// The rigs are emptied in place, so load_resources can fill them again. Birds go before the rigs
// because they point into bird_rigs, and they free their perches before being deleted, or those
// perches would stay marked as occupied.
void c_wildlife_manager::release_resources(c_resource_manager_deferred& resources, mm_physics_scene& physics)
{
    for (c_scene_bird* bird : birds)
        bird->clear_perch();
    birds.clear();
    destroy_all_fish(physics);
    for (c_anim_rig& rig : bird_rigs)
    {
        rig.release_geometry();
        rig.parts.resize(0);
        rig.is_loaded = false;
    }
    for (fish_type& type : fish_types)
        resources.release_mesh(type.mesh);
    resources_loaded = 0;
}

void c_wildlife_manager::add_disturbance(double x, double y, double z, float radius)
{
    wildlife_disturbance d;
    d.kind = wildlife_disturbance_sphere;
    d.centre = {x, y, z};
    d.radius = radius;
    d.movement = 0.0f;
    pending_disturbances.push_back(d);
}

void c_wildlife_manager::collect_disturbances(const wildlife_tick_args& args,
                                              mm_queue<wildlife_disturbance>& out) const
{
    if (args.objects != nullptr)
    {
        for (const dynamic_object_data* record : args.objects->live_records)
        {
            if (record->type != dynamic_object_type_character || record->instance == nullptr ||
                record->instance->character == nullptr)
                continue;
            const c_scene_object_character& character = *record->instance->character;
            const mm_vec3_f64& now = math_mat4_f64_translation(character.transform);
            const mm_vec3_f64& before = math_mat4_f64_translation(character.transform_prev);
            const double dx = now.x - before.x, dy = now.y - before.y, dz = now.z - before.z;
            wildlife_disturbance d;
            d.kind = wildlife_disturbance_moving_character;
            d.centre = now;
            d.radius = 5.0f;
            // The squared distance covered since the previous transform: a step of 0.1 m gives
            // 0.01. A limit compared with movement has to be squared too.
            d.movement = float(dx * dx + dy * dy + dz * dz);
            out.push_back(d);
        }
    }
    if (args.vehicle_spawns != nullptr && args.vehicles != nullptr)
    {
        for (const c_vehicle_spawn_record* record : args.vehicle_spawns->records)
        {
            // A record can exist without a spawned vehicle. Such records are passed over, as are
            // vehicles without a physics object, because the centre comes from the body's physics
            // transform.
            const c_vehicle_local_container_entry* entry = args.vehicles->find_entry(record->id);
            if (entry == nullptr || !entry->is_spawned())
                continue;
            const c_scene_vehicle_body* main_body = entry->group->bodies.get(0);
            if (main_body == nullptr || main_body->physics_object == nullptr)
                continue;
            const mm_vec3_f64& lo = record->bounds.min;
            const mm_vec3_f64& hi = record->bounds.max;
            const double dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
            wildlife_disturbance d;
            d.kind = wildlife_disturbance_sphere;
            d.centre = math_mat4_f64_translation(main_body->physics_object->transform);
            // The full diagonal of the bounds: 6 by 2 by 3 m gives a radius of 7 m around the
            // first body.
            d.radius = float(std::sqrt(dx * dx + dy * dy + dz * dz));
            out.push_back(d);
        }
    }
}

void c_wildlife_manager::tick(const wildlife_tick_args& args)
{
    if (resources_loaded == 0)
        return;
    // Emptying the pending list before the birds and fish run makes a disturbance act in one tick;
    // one added during the updates waits for the next.
    mm_queue<wildlife_disturbance> disturbances = std::move(pending_disturbances);
    pending_disturbances.clear();
    collect_disturbances(args, disturbances);
    update_birds(args, disturbances);
    update_fish(args, disturbances);
}

wildlife_fish* c_wildlife_manager::find_fish(uint32_t uid)
{
    for (wildlife_fish* f : fish)
        if (f->uid == uid)
            return f;
    return nullptr;
}

// An unknown id changes nothing. The capsule goes first because its user_data points at the fish's
// contact_record.
void c_wildlife_manager::remove_fish(mm_physics_scene& physics, uint32_t uid)
{
    for (uint32_t i = 0; i < fish.size(); ++i)
    {
        wildlife_fish* f = fish.get(i);
        if (f->uid != uid)
            continue;
        if (f->capsule != nullptr)
            physics.destroy_capsule(f->capsule);
        f->capsule = nullptr;
        fish.remove_at(i);
        return;
    }
}

void c_wildlife_manager::draw_fish_debug(mm_platform_api& platform, const mm_camera& camera) const
{
    const mm_color8 magenta{255, 0, 255, 255};
    const mm_color8 green{0, 255, 0, 255};
    for (const wildlife_fish* f : fish)
    {
        const mm_vec3_f64 at = f->position();
        const mm_vec3& t = f->target_heading;
        platform.draw_line(camera, at, {at.x + 5.0 * t.x, at.y + 5.0 * t.y, at.z + 5.0 * t.z}, magenta);
        if (f->state == fish_state_fleeing)
        {
            const mm_vec3& e = f->flee_heading;
            platform.draw_line(camera, at, {at.x + 5.0 * e.x, at.y + 5.0 * e.y, at.z + 5.0 * e.z}, green);
        }
    }
}
