/*
 * Brings a tile's simulated copy into the world, takes it out again, saves its state and answers
 * terrain height queries. Activation instantiates the definition, captures the state its objects
 * start with, lays a matching saved state over it, and then adds shelter zones, volcano links,
 * terrain and collision. Deactivation tells the scene first and then withdraws the tile from the
 * same world services. The state captured at activation decides whether a saved one is accepted,
 * and its size also sets the first size of the save buffer. Height queries read the four terrain
 * quarters and need no physics scene.
 */
#include "game/world/tiles/cells/c_world_tile.h"

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/world/scene/c_scene_base.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/tiles/cells/tile_cell_noise.h"
#include "game/world/volcanoes/volcano_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace
{

// The scratch the initial state is first written into; it grows for a larger state
// rather than cutting it.
constexpr uint32_t world_tile_state_scratch_bytes = 1u << 20;

} // namespace

c_world_tile::c_world_tile(int32_t x, int32_t z) : cell_x(x), cell_z(z)
{
    // The activation record holds its own copy of the cell coordinates, so both pairs have to be
    // set together.
    activation.cell_x = x;
    activation.cell_z = z;
    noise_values[0] = tile_cell_noise(x, z, noise_seed_first);
    noise_values[1] = tile_cell_noise(x, z, noise_seed_second);
}

void c_world_tile::activate(const tile_cell_world& world)
{
    mm_physics_scene* physics = world.physics;
    definition.instantiate(world.resources, physics, world.ladders, world.particles, world.sources, world.files,
                           cell_x, cell_z);
    definition.bind_logic_targets(physics, world.files, nullptr, nullptr);

    // The capture has to come before the restore, so that initial_state describes the tile as
    // instantiated. Its length is then the yardstick for the saved state.
    mm_byte_buffer scratch;
    scratch.resize(world_tile_state_scratch_bytes);
    mm_stream capture(&scratch, true, true);
    definition.serialise_object_states(physics, capture);
    const uint32_t captured = capture.used();
    if (definition.initial_state.size != captured)
        definition.initial_state.resize(captured);
    // A tile without object state captures 0 bytes. The copy is then skipped, since memcpy must
    // not be given a null pointer even for a size of 0.
    if (captured != 0)
        std::memcpy(definition.initial_state.data, scratch.data, captured);

    // A state of another size was saved from another version of the tile file.
    if (definition.saved_state.size != 0 && definition.saved_state.size == definition.initial_state.size)
    {
        // The same serialise call now reads instead of writes. With 480 bytes captured, a saved
        // state of 480 bytes is applied; one of 476 is ignored and the objects keep their starting
        // state.
        mm_stream restore(&definition.saved_state, false);
        definition.serialise_object_states(physics, restore);
    }

    // Only indoor audio zones give shelter. They are registered under the cell's coordinates,
    // which is how deactivate removes them.
    if (world.weather != nullptr)
        for (c_scene_object_tile_zone* zone : definition.mission_zones)
            if (zone->zone_type == c_scene_object_tile_zone::zone_type_audio_indoor)
                world.weather->add_shelter_zone(cell_x, cell_z, zone->transform, zone->inner_box.min,
                                                zone->inner_box.max, zone->outer_box.min, zone->outer_box.max);

    link_volcano(world.volcanoes);

    // Quarters without a mesh get no physics body.
    if (physics != nullptr)
        for (c_terrain_physics_mesh& quarter : terrain)
            if (quarter.mesh != nullptr)
                quarter.create_physics(world.resources, *physics);
    // Runs after the restore, so the purchase is laid over whatever the saved state set.
    if (world.unlock_all_islands)
        for (c_scene_object_interactable* interactable : definition.interactables)
            if (interactable->interact_type == c_scene_object_interactable::interact_type_purchase)
                apply_island_purchase(physics, *interactable);
    if (physics != nullptr)
        tile_collision_meshes_add_to_world(activation.static_bodies, *physics);
    // The scene is told last, when the objects, terrain and collision are in place.
    if (world.scene != nullptr)
        world.scene->on_tile_activated(*this);
}

void c_world_tile::link_volcano(volcano_manager* volcanoes)
{
    // Null when the world has no volcano manager or the cell has no volcano; the lava tags are
    // then left as they are.
    volcano = volcanoes != nullptr ? volcanoes->find(cell_x, cell_z) : nullptr;
    if (volcano == nullptr)
        return;
    constexpr uint32_t lava = c_scene_object_physics_static::material_lava;
    // For a static object the lava material is enough, but a physics mesh must also be marked
    // volcanic.
    for (c_scene_object_physics_static* object : definition.physics_objects)
        if (object->physics_material_type == lava)
            object->physics_tag.lava_source = volcano;
    for (c_scene_object_physics_mesh_static* mesh : definition.physics_meshes)
        if (mesh->physics_material_type == lava && mesh->is_volcanic)
            mesh->physics_tag.lava_source = volcano;
}

void c_world_tile::deactivate(const tile_cell_world& world)
{
    // The scene hears of it first, while the tile's objects and bodies still exist.
    if (world.scene != nullptr)
        world.scene->on_tile_deactivating(*this);
    mm_physics_scene* physics = world.physics;
    definition.release_world_resources(world.resources, physics, world.ladders);
    if (physics != nullptr)
        for (mm_physics_constraint* constraint : activation.fixed_constraints)
            physics->destroy_constraint_fixed(constraint);
    // Cleared only after the loop above, which needs the pointers to destroy the constraints.
    activation.fixed_constraints.clear();
    activation.static_bodies.clear();
    if (world.weather != nullptr)
        world.weather->remove_shelter_zones(cell_x, cell_z);
    if (physics != nullptr)
        for (c_terrain_physics_mesh& quarter : terrain)
            quarter.destroy_physics(world.resources, *physics);
    // Only the pointer is dropped; the next activation looks the volcano up again.
    volcano = nullptr;
}

void c_world_tile::apply_island_purchase(mm_physics_scene* physics, c_scene_object_interactable& interactable)
{
    tile_definition_apply_purchase(definition, physics, interactable);
}

void tile_definition_apply_purchase(c_scene_tile_definition& definition, mm_physics_scene* physics,
                                    c_scene_object_interactable& interactable)
{
    // Closes the terminal and sinks the meshes parented to it by 1000 m instead of deleting them,
    // so they stay in the definition's lists: a mesh at height 12 ends at -988. Another call would
    // sink them again.
    interactable.is_enabled = false;
    interactable.is_purchased = true;
    auto drop = [&](c_scene_object& object) {
        if (!(object.parent_id == interactable.id))
            return;
        // A placed object's position is already in world metres; adding its cell again
        // would throw it a whole tile away.
        const mm_vec3_f64 at = object.get_position();
        object.set_position(physics, at.x, at.y - 1000.0, at.z);
        // The parent-relative height drops by the same amount, so the two stored positions stay in
        // step.
        object.transform_parent_relative.m[13] -= 1000.0;
    };
    for (c_scene_object_static_mesh* mesh : definition.meshes)
        drop(*mesh);
    for (c_scene_object_physics_mesh_static* mesh : definition.physics_meshes)
        drop(*mesh);
}

// Writes the tile file name, then the object states. False means either that there was no object
// state, which is not logged, or that the write failed, which is.
bool c_world_tile::save_state_file(mm_file_system& files, const mm_string& path)
{
    mm_byte_buffer bytes;
    bytes.resize(definition.initial_state.size + tile_file_name.length + 2);
    mm_stream stream(&bytes, true, true);
    mm_string name = tile_file_name;
    stream.serialise_string(name);
    const uint32_t header = stream.used();
    // No physics scene is passed, so saving does not depend on the tile being live in one.
    definition.serialise_object_states(nullptr, stream);
    const uint32_t written = stream.used();
    // Nothing followed the name, so no file is written for a tile without state.
    if (written == header)
        return false;
    // The whole buffer goes to the file, so its unused tail has to be cut off first.
    bytes.resize_keeping_contents(written);
    if (user_file_write_raw(files, path, bytes))
        return true;
    const std::string line = std::string("Tile state not saved: ") + path.c_str();
    log_output_write(log_level_file, line.c_str());
    return false;
}

float tile_get_terrain_height(const c_world_tile& tile, double x, double z)
{
    // Maps the cell to 0..1 from its low edge, since the cell is centred on its coordinates. In
    // cell 0, x = 125 gives u = 0.625.
    double u = (x - c_world_tile::cell_size * tile.cell_x + 500.0) / c_world_tile::cell_size;
    double v = (z - c_world_tile::cell_size * tile.cell_z + 500.0) / c_world_tile::cell_size;
    // A point outside the cell takes the height of the nearest edge. The comparisons also turn a
    // NaN into 0, which keeps the indices below in range.
    u = u > 0.0 ? (u < 1.0 ? u : 1.0) : 0.0;
    v = v > 0.0 ? (v < 1.0 ? v : 1.0) : 0.0;
    // On the far edges the last quarter's last cell is read at its far side, so nothing
    // outside the 3 x 3 samples is touched.
    const uint32_t qx = std::min(uint32_t(std::floor(2.0 * u)), 1u);
    const uint32_t qz = std::min(uint32_t(std::floor(2.0 * v)), 1u);
    // Quarters are stored x first, then z. With u = 0.625, 2u = 1.25 picks qx = 1, and fu = 2 x
    // 0.25 = 0.5 lies halfway between that quarter's first two samples.
    const c_terrain_physics_mesh& quarter = tile.terrain[qx + 2 * qz];
    const float fu = float(2.0 * (2.0 * u - qx));
    const float fv = float(2.0 * (2.0 * v - qz));
    uint32_t ci = uint32_t(std::floor(fu));
    uint32_t cj = uint32_t(std::floor(fv));
    float t = std::fmod(fu, 1.0f);
    float s = std::fmod(fv, 1.0f);
    // Reached at u = 1, where fu is 2: ci = 2 with t = 0 becomes ci = 1 with t = 1, the same
    // sample without reading a fourth column.
    if (ci > 1)
    {
        ci = 1;
        t = 1.0f;
    }
    if (cj > 1)
    {
        cj = 1;
        s = 1.0f;
    }
    const float* h = quarter.heights;
    const float h00 = h[ci + 3 * cj];
    const float h10 = h[ci + 1 + 3 * cj];
    const float h01 = h[ci + 3 * (cj + 1)];
    const float h11 = h[ci + 1 + 3 * (cj + 1)];
    // Blends along x on both rows, then along z between them. Samples are relative to the
    // quarter's own height: 4 and 8 at t = 0.5 and s = 0 give 6, and a base of -20 makes that -14.
    const float a = h00 + t * (h10 - h00);
    const float b = h01 + t * (h11 - h01);
    const float base = float(quarter.transform.m[13]);
    return a + s * (b - a) + base;
}
