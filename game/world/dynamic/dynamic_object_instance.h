#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/world/effects/c_flare_registry.h"
#include "game/world/environment/sources/world_fire_source.h"
#include "game/world/objects/movables/movable_kind.h"

#include <cstdint>
#include <span>

class c_audio_positional_manager;
class c_audio_sound;
class c_inventory_item;
class c_network_message_sink;
class c_particle_system;
class c_resource_manager_deferred;
class c_scene_object_animal;
class c_scene_object_character;
class c_scene_object_creature;
class c_scene_object_movable;
class c_scene_weather;
class c_vehicle_local_container_base;
class c_vehicle_world_radios;
class c_water_splash_list;
class c_world_source_registry;
class dynamic_object_data;
class mm_file_system;
class mm_physics_scene;
class c_scene_vehicle_body;
class c_scene_ocean;
struct world_noise_list;
struct character_appearance;

// An owned holder of a shared handle to an effect of the world's sources; emptying it drops
// this record's share.
template <typename T> struct dynamic_object_effect_holder
{
    mm_shared_data<T> handle;
};

using dynamic_object_fire_holder = dynamic_object_effect_holder<world_fire_source>;
using dynamic_object_flare_holder = dynamic_object_effect_holder<c_flare_record>;
using dynamic_object_glow_holder = dynamic_object_effect_holder<flare_glow_light>;

// The world's lists a record's live objects join and leave.
struct dynamic_object_world_lists
{
    c_resource_manager_deferred* resources = nullptr;
    c_vehicle_world_radios* radios = nullptr;
};

// What building a record's live objects reaches: any pointer may be null, and what needs it
// is then skipped (no rig without files and resources, no fire without a registry).
struct dynamic_object_instantiation_context
{
    mm_file_system* files = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    // The host's peers; events are pushed only on the host.
    c_network_message_sink* peers = nullptr;
    mm_physics_scene* physics = nullptr;
    c_audio_positional_manager* audio = nullptr;
    const c_audio_sound* sound_table = nullptr;
    uint32_t sound_table_size = 0;
    c_world_source_registry* registry = nullptr;
    c_particle_system* particles = nullptr;
    c_flare_registry* flares = nullptr;
    c_vehicle_world_radios* radios = nullptr;
};

// What the tick of the live records reaches beside the instantiation's lists.
struct dynamic_object_tick_context
{
    // Every peer's event list (host only).
    c_network_message_sink* peers = nullptr;
    mm_physics_scene* physics = nullptr;
    const c_vehicle_local_container_base* vehicles = nullptr;
    c_world_source_registry* registry = nullptr;
    const c_scene_weather* weather = nullptr;
    const c_scene_ocean* ocean = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    world_noise_list* noises = nullptr;
    c_water_splash_list* splashes = nullptr;
    const mm_queue<c_scene_vehicle_body*>* vehicle_bodies = nullptr;
    // The same bodies in one block, for the props and animals (the store fills it per tick).
    std::span<c_scene_vehicle_body* const> vehicle_body_span;
    c_particle_system* particles = nullptr;
    // The character the AI survivors' idle behaviour looks at (the local player), or null.
    c_scene_object_character* reference_character = nullptr;
    uint32_t tick = 0;
};

// What `create_fire` gives the new fire.
struct dynamic_object_fire_params
{
    mm_mat4_f64 transform;
    float size = 1.0f;
    float magnitude = 0.0f;
    bool lit = true;
    uint32_t parent_vehicle_id = 0;
    bool explosion = false;
    float ignition_point = 1.0f;
    float explosion_magnitude = 1.0f;
    bool detonated = false;
    mm_mat4 parent_relative_transform;
    uint32_t id = 0;
};

// What `create_flare` gives the flare's body and effect.
struct dynamic_object_flare_params
{
    e_movable_kind kind = 0;
    mm_vec3 velocity{};
    int32_t state = 2;
    mm_color8 colour{255, 0, 0, 255};
    bool smoke = true;
    bool parachute = false;
    bool infrared = false;
    bool gun_flare = false;
};

// The live objects of one dynamic object record, each slot owned and null until built.
class dynamic_object_instance
{
public:
    c_scene_object_character* character = nullptr;
    c_scene_object_animal* animal = nullptr;
    c_scene_object_creature* creature = nullptr;
    c_scene_object_movable* object = nullptr;
    dynamic_object_fire_holder* fire = nullptr;
    dynamic_object_flare_holder* flare = nullptr;
    dynamic_object_glow_holder* glow = nullptr;

    dynamic_object_instance() = default;
    dynamic_object_instance(const dynamic_object_instance&) = delete;
    dynamic_object_instance& operator=(const dynamic_object_instance&) = delete;
    // Deletes whatever is still held.
    ~dynamic_object_instance();

    // A survivor for the record in slot 0, dressed, with its bodies, arm chains, view target,
    // radio and sounds.
    void create_character(const dynamic_object_instantiation_context& context, dynamic_object_data& record,
                          character_appearance& appearance, const mm_mat4_f64& transform,
                          const c_inventory_item& outfit_item);
    // A movable of the kind in slot 3, turned as the transform; a moving one starts moving.
    void create_object(const dynamic_object_instantiation_context& context, dynamic_object_data& record,
                       const mm_mat4_f64& transform, e_movable_kind kind, const mm_vec3& velocity, float scale,
                       uint32_t amount);
    // A fire of the registry in slot 4 (an empty holder without a registry or particles).
    void create_fire(c_world_source_registry* registry, c_particle_system* particles,
                     const dynamic_object_fire_params& params);
    // The flare's body, and its effect in slot 5.
    void create_flare(const dynamic_object_instantiation_context& context, dynamic_object_data& record,
                      const mm_mat4_f64& transform, const dynamic_object_flare_params& params);

    // One tick of the live objects (characters, animals, creatures, the object with its flare
    // or glow, a fire following its vehicle).
    void update(const dynamic_object_tick_context& context);
    // The local box of the first slot present; `out` unchanged without one.
    void get_local_bounds(mm_aabb_f64& out) const;

    // Takes the live objects out of the physics, the radio list and the resource manager
    // and deletes them; every slot is null afterwards. Safe twice.
    void release(c_resource_manager_deferred* resources, mm_physics_scene& physics, c_vehicle_world_radios* radios);
    // Deletes the slots in their teardown order: glow, flare, fire, object, creature,
    // animal, character.
    void destroy();
};

// The movable kind a record type is built as when it has no rule of its own (0: none).
e_movable_kind dynamic_object_type_to_movable_kind(int32_t type);
// The movable kind of a loose resource item by its resource kind (0: none).
e_movable_kind resource_kind_to_movable_kind(uint32_t resource_kind);
