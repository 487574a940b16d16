/*
 * Places a tile definition into the world at a grid cell and takes it out again. Placing first
 * adds the static bodies, then moves the objects from tile coordinates to world coordinates, and
 * only then attaches them and registers ladders, zones and fires with the world systems. Releasing
 * gives back bodies, ladder records and world sources before the objects that hold them are
 * cleared. The moves add to the stored positions, so placing the same objects twice would shift
 * them twice.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/objects/meshes/scene_object_mesh_lists.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/definition/c_scene_tile_definition_lists.h"

namespace
{

constexpr double tile_instance_cell_size = 1000.0;

// Moves the object into cell (x, z) through its own setter, so bodies follow.
void tile_instance_move_to_cell(c_scene_object& object, mm_physics_scene* physics, int32_t cell_x, int32_t cell_z)
{
    // Adds to the stored cell instead of replacing it, in step with the position, which is also
    // shifted from its current value. Cell (3, -2) takes an object at (120, 5, -40) to (3120, 5,
    // -2040); the height is unchanged.
    object.tile_x += cell_x;
    object.tile_z += cell_z;
    const mm_vec3_f64 at = math_mat4_f64_translation(object.transform);
    object.set_position(physics, tile_instance_cell_size * cell_x + at.x, at.y, tile_instance_cell_size * cell_z + at.z);
}

} // namespace

void c_scene_tile_definition::instantiate(c_resource_manager_deferred* resources, mm_physics_scene* physics,
                                          c_ladder_registry* ladders, c_particle_system* particles,
                                          c_world_source_registry* sources, mm_file_system* files, int32_t cell_x,
                                          int32_t cell_z)
{
    // Static bodies are created while the objects are still in tile coordinates, and the moves
    // below then carry them into the cell. This step must therefore stay ahead of the moves.
    if (physics != nullptr)
        scene_object_lists_add_static_physics(physics_objects, physics_meshes, files, resources, this, physics);

    // Captures the cell and physics by reference and takes any object list. Lists with extra
    // position data, the meshes and the doors, have their own loops.
    auto move_all = [&](auto& list) {
        for (auto* object : list)
            tile_instance_move_to_cell(*object, physics, cell_x, cell_z);
    };
    for (c_scene_object_static_mesh* mesh : meshes)
    {
        tile_instance_move_to_cell(*mesh, physics, cell_x, cell_z);
        // The previous transform still holds the tile-local position. Copying the moved one over
        // it keeps the mesh from appearing to have travelled the whole cell offset in one step.
        mesh->transform_prev = mesh->transform;
    }
    move_all(physics_objects);
    move_all(physics_meshes);
    move_all(physics_dynamics);
    move_all(screens);
    move_all(lights_omni);
    move_all(lights_spot);
    move_all(lights_tube);
    move_all(edit_areas);
    move_all(interactables);
    const mm_vec3_f64 cell_offset{tile_instance_cell_size * cell_x, 0.0, tile_instance_cell_size * cell_z};
    for (c_scene_object_logic_two_pos* door : door_logic_nodes)
    {
        tile_instance_move_to_cell(*door, physics, cell_x, cell_z);
        // Both end positions are stored apart from the door's transform, so the setter does not
        // shift them. Without this the door would keep moving between points near the world
        // origin.
        door->position_a = {door->position_a.x + cell_offset.x, door->position_a.y, door->position_a.z + cell_offset.z};
        door->position_b = {door->position_b.x + cell_offset.x, door->position_b.y, door->position_b.z + cell_offset.z};
    }
    move_all(light_logic_nodes);
    move_all(hangar_door_logic_nodes);
    move_all(audio_logic_nodes);
    move_all(rotation_logic_nodes);
    move_all(tile_markers);
    move_all(mission_zones);
    move_all(dynamic_markers);
    // The parameter named ladders hides the member list, so the member needs this-> throughout
    // this method.
    move_all(this->ladders);
    move_all(perches);
    move_all(fires);
    move_all(train_tracks);
    move_all(volcano_markers);
    move_all(mineral_rocks);

    // Attaching starts only after the last list has moved, so whatever an object reads from this
    // definition while attaching is already in world coordinates.
    scene_object_list_attach_all(meshes, files, resources, this);
    for (c_scene_object_physics_dynamic* box : physics_dynamics)
    {
        // Unlike the static bodies, the dynamic ones are created after the move, so they start in
        // the cell.
        if (physics != nullptr)
            box->create_physics(physics);
        box->attach_to_parent(files, resources, this);
    }
    scene_object_list_attach_all(screens, files, resources, this);
    scene_object_list_attach_all(lights_omni, files, resources, this);
    scene_object_list_attach_all(lights_spot, files, resources, this);
    scene_object_list_attach_all(lights_tube, files, resources, this);
    scene_object_list_attach_all(edit_areas, files, resources, this);
    scene_object_list_attach_all(interactables, files, resources, this);
    scene_object_list_attach_all(door_logic_nodes, files, resources, this);
    scene_object_list_attach_all(light_logic_nodes, files, resources, this);
    scene_object_list_attach_all(hangar_door_logic_nodes, files, resources, this);
    scene_object_list_attach_all(audio_logic_nodes, files, resources, this);
    scene_object_list_attach_all(rotation_logic_nodes, files, resources, this);
    scene_object_list_attach_all(tile_markers, files, resources, this);
    // With a source registry the zones go through instantiate_tile_zones; without one they are
    // only attached, like the other lists.
    if (sources != nullptr)
        instantiate_tile_zones(files, resources, *this, *sources);
    else
        scene_object_list_attach_all(mission_zones, files, resources, this);
    // Needs both the scene and the registry, because the ladder is handed to both. If either is
    // absent the ladders are moved but get no body or record here.
    if (physics != nullptr && ladders != nullptr)
        for (c_scene_object_ladder* ladder : this->ladders)
            ladder->create_physics(*physics, *ladders);
    for (c_scene_object_fire* fire : fires)
    {
        // Attached in either case; the fire joins the world only when both sources and particles
        // are given.
        fire->attach_to_parent(files, resources, this);
        if (sources != nullptr && particles != nullptr)
            fire->add_to_world(*sources, *particles);
    }
    scene_object_list_attach_all(train_tracks, files, resources, this);

    // Links and numbers are settled last, once the tracks are moved and attached.
    resolve_train_track_links(train_tracks);
    renumber_objects();
}

void c_scene_tile_definition::release_world_resources(c_resource_manager_deferred* resources,
                                                      mm_physics_scene* physics, c_ladder_registry* ladders)
{
    perches.clear();
    scene_object_list_release_static_meshes(meshes, resources);
    scene_object_lists_remove_static_physics(physics_objects, physics_meshes, physics);
    for (c_scene_object_physics_dynamic* box : physics_dynamics)
    {
        // Must happen before the list is cleared, since the body pointer is kept in the box
        // object. The pointer is nulled even without a scene, so nothing later can destroy the
        // body again.
        if (box->body != nullptr && physics != nullptr)
            physics->destroy_box(box->body);
        box->body = nullptr;
    }
    physics_dynamics.clear();
    lights_omni.clear();
    // Spot lights hand their GPU resources back as they are deleted.
    lights_spot.clear();
    lights_tube.clear();
    screens.clear();
    for (c_scene_object_ladder* ladder : this->ladders)
    {
        // The record leaves the registry before the ladder is deleted, so the registry is not left
        // holding a record for a ladder that is gone.
        if (ladders != nullptr)
            ladders->remove(ladder->ladder_record);
        ladder->ladder_record = nullptr;
        // Without this the ladder's invisible box would stay in the scene after the tile
        // parks, one more each time the tile comes back.
        if (ladder->physics_box != nullptr && physics != nullptr)
            physics->destroy_box(static_cast<mm_physics_scene_object_box*>(ladder->physics_box));
        ladder->physics_box = nullptr;
    }
    this->ladders.clear();
    // Each fire's source handle is released while the fire still exists; the zones below follow
    // the same order with their heat volumes.
    for (c_scene_object_fire* fire : fires)
        fire->fire_source.release();
    fires.clear();
    for (c_scene_object_tile_zone* zone : mission_zones)
        zone->heat_volume.release();
    mission_zones.clear();
}
