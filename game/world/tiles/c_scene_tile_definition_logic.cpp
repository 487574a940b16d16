/*
 * Runs the tile's objects once they are in the world: logic objects are bound to their targets,
 * the lists are ticked, and their running state passes through a stream. Targets are looked up in
 * this same definition, so it must be loaded before binding. The state stream carries no list
 * names or counts from here, so writer and reader rely on walking the same objects in the same
 * order.
 */
#include "engine/foundation/mm_stream.h"
#include "game/world/tiles/c_scene_tile_definition.h"

#include <cmath>

void c_scene_tile_definition::bind_logic_targets(mm_physics_scene* physics, mm_file_system* files,
                                                 c_audio_sound_bank* bank, c_audio_positional_manager* pool)
{
    for (c_scene_object_logic_two_pos* mover : door_logic_nodes)
        mover->bind_targets(*this, physics);
    for (c_scene_object_logic_rotation* rotation : rotation_logic_nodes)
        rotation->bind_targets(*this);
    for (c_scene_object_logic_light* light : light_logic_nodes)
        light->bind_targets(*this);
    for (c_scene_object_logic_multi_switch* hub : hangar_door_logic_nodes)
        hub->bind_targets(*this);
    // Sounds need both the file system and the bank, so without either the audio nodes stay
    // unbound. The pool is passed on even when null.
    if (files != nullptr && bank != nullptr)
        for (c_scene_object_logic_audio* audio : audio_logic_nodes)
            audio->bind_sounds(*files, *bank, pool);
}

void c_scene_tile_definition::update(mm_physics_scene* physics, const mm_vec2& wind)
{
    for (c_scene_object_logic_two_pos* mover : door_logic_nodes)
        mover->update(physics);
    for (c_scene_object_logic_light* light : light_logic_nodes)
        light->update(physics);
    for (c_scene_object_logic_audio* audio : audio_logic_nodes)
        audio->update(physics);
    // Wind speed over 60, so a wind of (18, 24) has length 30 and gives 0.5. Nothing caps it: a
    // speed of 90 gives 1.5.
    const float wind_factor = std::sqrt(wind.x * wind.x + wind.y * wind.y) / 60.0f;
    for (c_scene_object_logic_rotation* rotation : rotation_logic_nodes)
    {
        // Set before the update so that the rotation works with this tick's wind, not the last
        // one's.
        rotation->wind_factor = wind_factor;
        rotation->update(physics);
    }
    auto update_all = [physics](auto& list) {
        for (auto* object : list)
            object->update(physics);
    };
    // Lists not named here, such as fires, ladders and train tracks, get no tick from this method.
    update_all(hangar_door_logic_nodes);
    update_all(meshes);
    update_all(physics_objects);
    update_all(physics_meshes);
    update_all(physics_dynamics);
    update_all(lights_omni);
    update_all(lights_spot);
    update_all(lights_tube);
    update_all(screens);
    update_all(edit_areas);
    update_all(tile_markers);
    update_all(mission_zones);
    update_all(interactables);
}

void c_scene_tile_definition::serialise_object_states(mm_physics_scene* physics, mm_stream& stream)
{
    auto serialise_all = [physics, &stream](auto& list) {
        for (auto* object : list)
            object->serialise_state(physics, stream);
    };
    // This order is the stream's layout. Moving, adding or dropping a list shifts the data that
    // every later object reads, so states saved before the change no longer line up.
    serialise_all(interactables);
    serialise_all(meshes);
    serialise_all(physics_objects);
    serialise_all(physics_meshes);
    serialise_all(physics_dynamics);
    serialise_all(lights_omni);
    serialise_all(lights_spot);
    serialise_all(lights_tube);
    serialise_all(door_logic_nodes);
    serialise_all(light_logic_nodes);
    serialise_all(rotation_logic_nodes);
    serialise_all(hangar_door_logic_nodes);
    serialise_all(audio_logic_nodes);
    serialise_all(fires);
}
