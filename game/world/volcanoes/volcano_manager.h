#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_queue.h"
#include "game/world/volcanoes/volcano_state.h"

#include <cstdint>
#include <functional>

class c_audio_positional_manager;
class c_audio_sound_bank;
class c_network_message_sink;
class c_particle_system;
class c_resource_manager_deferred;
class c_scene_object_volcano_marker;
class c_vehicle_local_container;
class c_world_source_registry;
class mm_file_system;
class mm_physics_scene;

// What the volcanoes' tick reaches of the world. A null member is a service the world does
// not have: no particles as nothing shown, no sources as no heat published, no physics or
// vehicles as nothing in the lava, no peers as nobody told, no sound as silence.
struct volcano_update_args
{
    c_particle_system* particles = nullptr;
    c_world_source_registry* sources = nullptr;
    mm_physics_scene* physics = nullptr;
    c_network_message_sink* peers = nullptr;
    c_vehicle_local_container* vehicles = nullptr;
    c_audio_sound_bank* sound_bank = nullptr;
    c_audio_positional_manager* audio = nullptr;
    // The sound-effect volume the world was last told (its positional sounds' volume): the
    // player's setting lives on the main thread, which the tick must not read.
    float sound_volume = 1.0f;
    // The world's logic tick.
    uint32_t tick = 0;
    // Where the lava flow is heard from (the camera).
    mm_vec3_f64 listener;
};

// Whether the world simulates the tile cell (x, z) now.
using volcano_tile_loaded = std::function<bool(int32_t tile_x, int32_t tile_z)>;

// Every volcano of the world, one per tile cell that holds a volcano marker, and the lava
// flow heard where the listener stands.
class volcano_manager
{
public:
    // Sound bank slots.
    static constexpr uint32_t sound_ambience = 131;
    static constexpr uint32_t sound_rumble = 132;
    static constexpr uint32_t sound_flow = 133;

    mm_queue<volcano_state> states;
    // The lava flow at the listener, and its level 0 to 1.
    c_audio_positional_sound_handle ambience_sound;
    float ambience_level = 0.0f;

    volcano_manager() = default;
    ~volcano_manager();
    volcano_manager(const volcano_manager&) = delete;
    volcano_manager& operator=(const volcano_manager&) = delete;

    // The tile's volcano from one of its markers: a tile that has one keeps it unchanged, so
    // only a tile's first marker counts. A new state takes the marker's values at the tile
    // origin plus the marker's position, then loads its resources.
    volcano_state& add_from_marker(mm_file_system& files, c_resource_manager_deferred* resources, int32_t tile_x,
                                   int32_t tile_z, const c_scene_object_volcano_marker& marker);
    // The state of the tile cell, or null.
    volcano_state* find(int32_t tile_x, int32_t tile_z);
    // The list "volcanos"/"volcano".
    void serialise(mm_document& document, mm_xml_node* node);
    // Resources of every state, after a list was read.
    void reload_resources(mm_file_system& files, c_resource_manager_deferred* resources);
    // Stops the lava flow and drops every state.
    void destroy();

    // Once per logic tick on every peer: every state, then the lava flow at the listener.
    void update(const volcano_update_args& args);

    // The volcano nearest `near` (squared distance; the first of equals), or null.
    volcano_state* find_nearest(const mm_vec3_f64& near);
    // The host's eruption by script or request: the nearest volcano, only when its tile is
    // loaded, erupts here and every other peer is told (event 112). Returns that volcano,
    // null when there is none or its tile is not loaded; the caller then tells the scripts.
    volcano_state* trigger_eruption(const mm_vec3_f64& near, const volcano_tile_loaded& tile_loaded,
                                    c_network_message_sink* peers);
    // Every peer's side of event 112: each state of the cell that is neither triggered nor
    // erupting starts rumbling towards an eruption.
    void apply_eruption(int32_t tile_x, int32_t tile_z);

private:
    void update_state(volcano_state& state, const volcano_update_args& args);
    void update_sounds(volcano_state& state, const volcano_update_args& args);
    void update_heat(volcano_state& state, const volcano_update_args& args);
    void apply_lava(volcano_state& state, const volcano_update_args& args);
    void update_ambience(const volcano_update_args& args);
};
