#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/records/c_character_attachments.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/data/character_appearance.h"
#include "game/services/items/c_character_inventory.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/vehicle/world/vehicle_world_sensor_entries.h"
#include "game/world/environment/sources/world_source_records.h"

#include <cstdint>
#include <memory>

struct lua_State;
struct mm_aabb_octree_item;
class c_resource_manager_deferred;
class c_scene_object;
class c_vehicle_world_radios;
class dynamic_object_instance;
class mm_physics_scene;
class mm_platform_api;
struct mm_camera;
struct dynamic_object_instantiation_context;
struct dynamic_object_tick_context;
struct dynamic_object_world_lists;

// What a dynamic object is; its type decides which sections of the record mean something
// and which keys are saved. Types without a name here are movable props.
enum e_dynamic_object_type : int32_t
{
    dynamic_object_type_none = 0,
    dynamic_object_type_character = 1,
    dynamic_object_type_loot = 24,
    dynamic_object_type_flare = 57,
    dynamic_object_type_fire = 58,
    dynamic_object_type_animal = 59,
    dynamic_object_type_iceberg = 61,
    dynamic_object_type_gun_flare = 62,
    dynamic_object_type_vehicle_flare = 63,
    dynamic_object_type_ammo_shell = 64,
    dynamic_object_type_equipment = 65,
    dynamic_object_type_c4 = 66,
    dynamic_object_type_grenade = 67,
    dynamic_object_type_chaff = 68,
    dynamic_object_type_coal = 69,
    dynamic_object_type_meteorite = 70,
    dynamic_object_type_glowstick = 71,
    dynamic_object_type_creature = 72,
    dynamic_object_type_drill_rod = 73,
};

// A dynamic object of the world (character, animal, creature, item, flare, fire, charge,
// drill rod or prop) as it is saved, sent to clients and shown to scripts. It outlives its
// live objects, which are built from it when its area loads.
class dynamic_object_data
{
public:
    // The keys every type writes, at their binary widths: type 4, id 4, peer 2, bounds 24,
    // is_mission 1, steam id 8, an empty path 2, component id 4, is_discard 1, transform
    // 128, on_map 1, fire size and magnitude 8, colour 4, three flare flags 3, flare state
    // 4, two fire flags 2, fire parent 4, relative transform 64, ignition 4, detonated 1,
    // explosion magnitude 4, time alive and lifespan 8, movable scale 4 and velocity 12.
    static constexpr uint32_t min_binary_size = 301;
    // Longer strings of drill rods than the rig blocks can walk each tick are refused.
    static constexpr uint32_t max_drill_segments = 1000;
    // A character's vital statistics while it is neither incapacitated nor dead.
    static constexpr int32_t incapacitated_ticks_none = 36000;

    // 0 parked, 1 claimed by a loading area, 3 claimed by an unloading area, 4 live.
    uint32_t state = 0;
    // Deleted by the world's next clean-up; never cleared once set.
    bool destroy_pending = false;
    // Deleted instead of parked when its area unloads.
    bool is_discard = false;
    e_dynamic_object_type type = dynamic_object_type_none;
    mm_mat4_f64 transform;
    // The live objects; null while parked.
    dynamic_object_instance* instance = nullptr;
    uint32_t id = 0;
    // Written by the world's area streaming.
    uint32_t streaming_key = 0;
    bool on_map = false;
    // The record's item in the store's spatial index while parked.
    mm_aabb_octree_item* spatial_entry = nullptr;
    mm_color8 flare_color{255, 0, 0, 255};
    bool flare_smoke = true;
    bool flare_parachute = false;
    bool flare_infrared = false;
    // Mirrored from the live flare; 5 = burnt out.
    int32_t flare_state = 2;
    // 1 selects the second container look.
    int32_t loot_type = 0;
    // The item of an equipment record or a charge.
    c_inventory_item item_data;
    int32_t weapon_cartridge_type = 0;
    bool weapon_cartridge_spent = false;
    // What a charge is stuck to: a vehicle body, or another dynamic object.
    uint32_t bomb_vehicle_id = 0xFFFFFFFFu;
    uint32_t bomb_body_id = 0xFFFFFFFFu;
    uint32_t bomb_unique_id = 0xFFFFFFFFu;
    mm_vec3 bomb_body_offset{};
    bool bomb_component = false;
    mm_vec3_s32 bomb_component_voxel;
    // The player whose detonator sets a charge off; the host's own, not saved.
    uint16_t bomb_peer_id = 0xFFFF;
    // The chaff, meteorite or grenade effect has fired.
    bool effect_triggered = false;
    // A drill rod spans 10 m per segment.
    uint32_t drill_segments = 1;
    std::shared_ptr<vehicle_drill_rod_string> drill_rod_data;
    // Kind and seed of a generated look.
    int32_t char_outfit = 0;
    uint32_t char_color_seed = 0;
    // 0 player, 1 AI survivor, 2 AI survivor that cannot be interacted with.
    int32_t char_type = 0;
    // The player's current master data, 0 to 3; not saved.
    uint32_t master_data = 0;
    // Look yaw and pitch.
    mm_vec2 char_orientation{};
    // The character's facing, stored pointing backwards.
    mm_vec3 char_tail_offset{};
    // The saved look, and the one applied (a seasonal variant of it).
    character_appearance visual_data;
    character_appearance appearance_working;
    c_character_inventory inventory_data;
    bool survivor_discovered = false;
    bool is_ai = false;
    bool is_parachute_open = false;
    bool is_parachute_active = false;
    float parachute_factor = 0.0f;
    // A player's character whose player talks; the host sets it from the player's own report.
    uint8_t voice_active = 0;
    // Vital statistics, kept here whether the object is live or parked.
    float pseudo_health = 100.0f;
    float pseudo_max_health = 100.0f;
    float pseudo_initial_health = 100.0f;
    float pseudo_health_factor = 0.0f;
    float pseudo_oxygen = 100.0f;
    float pseudo_temp = 15.0f;
    float pseudo_dryness = 100.0f;
    float pseudo_radiation = 0.0f;
    // 36000 well; 1 to 35999 incapacitated, counting down; 0 dead.
    int32_t pseudo_incapacitated_ticks = incapacitated_ticks_none;
    bool pseudo_damaged = false;
    uint32_t pseudo_debuffs = 0;
    // Live ticks since creation; ticks after which the object goes (0: never).
    uint32_t time_alive = 0;
    uint32_t lifespan = 0;

    // The session's per-object phase, 0 to 60 and round again, advanced once a tick while
    // the object is live; spreads rules that run once a second over the ticks.
    uint32_t tick_counter = 0;
    void advance_tick_counter() { tick_counter = tick_counter >= 60 ? 0 : tick_counter + 1; }

    // The peer controlling the character; 0xFFFF none.
    uint16_t char_network_peer_id = 0xFFFF;
    int64_t char_steam_id = -1;
    c_character_attachments attach_state;
    mm_string network_name;
    bool is_local_player = false;
    bool is_flashlight = false;
    // The host's replication bookkeeping.
    uint32_t sync_tick = 0;
    uint32_t sync_age = 0;
    // The squared distance to the nearest observer when the record last woke.
    float wake_distance_squared = 0.0f;
    int32_t char_render_mode = 1;
    // The addon that owns the object and the component of it that spawned the object.
    mm_string parent_mission_path;
    uint32_t parent_mission_component_id = 0xFFFFFFFFu;
    float movable_scale = 1.0f;
    mm_vec3 movable_velocity{};
    float fire_size = 1.0f;
    float fire_magnitude = 0.0f;
    bool is_fire_lit = true;
    bool is_explosion = false;
    bool is_explosion_detonated = false;
    uint32_t fire_vehicle_parent_id = 0;
    mm_mat4 parent_relative_transform;
    float explosion_ignition_point = 1.0f;
    float explosion_magnitude = 1.0f;
    int32_t animal_type = 0;
    float animal_scale = 1.0f;
    bool is_animal_perch = false;
    int32_t creature_type = 28;
    float creature_scale = 1.0f;
    bool is_mission = false;
    // The live object's local box.
    mm_aabb_f64 bounds{};
    // Live objects fixed to this record's object.
    mm_queue<c_scene_object*> attached_objects;
    // The entry of a loose resource item in the world's registry (host only).
    mm_shared_data<world_loose_resource> resource_source;

    // What an AI character in a seat does (the seat's AI type says how the state reads) and
    // at what: a point, a vehicle, a character (0xFFFFFFFF none). Scripts write them.
    int32_t ai_state = 0;
    mm_vec3_f64 ai_target_position{0.0, 0.0, 0.0};
    uint32_t ai_target_vehicle_id = 0xFFFFFFFFu;
    uint32_t ai_target_character_id = 0xFFFFFFFFu;
    // A gun run's phase (0 turn away, 1 approach, 2 attack) and its horizontal run direction
    // ((0, 0) not chosen yet); ticks until a gunner's next burst may start.
    int32_t ai_gun_run_phase = 0;
    mm_vec2 ai_run_direction{0.0f, 0.0f};
    int32_t ai_burst_countdown = 0;

    // The radio beacon of the transponder this character holds switched on (host only); the
    // entry dies with its last handle.
    mm_shared_data<vehicle_world_transponder> item_transponder;

    // The empty record that saved or received data is read into: id 0, identity transform,
    // every other field at its initial value.
    dynamic_object_data() = default;
    // A new record of the world: every field at its initial value but the three given.
    dynamic_object_data(uint32_t record_id, const mm_mat4_f64& record_transform, e_dynamic_object_type record_type)
        : type(record_type), transform(record_transform), id(record_id)
    {
    }
    dynamic_object_data(const dynamic_object_data&) = delete;
    dynamic_object_data& operator=(const dynamic_object_data&) = delete;
    // On the host a record deleted for good tells its drill rod entry that its owner is gone;
    // then the live objects are deleted.
    ~dynamic_object_data();

    // Every saved key that applies to the type, in a fixed order. XML leaves out values at
    // their key defaults (which are not all the initial values) and takes them for missing
    // keys; binary carries the values alone.
    void serialise(mm_document& document, mm_xml_node* node);
    // Pushes a new table: "object_type", "hp", "incapacitated", "dead", "interactable" and
    // "interactible", "ai", "name", "creature_type", "scale".
    void push_lua_table(lua_State* state) const;

    // `bounds` carried by `transform` into the world.
    void get_world_bounds(mm_aabb_f64& out) const;
    // Deletion pending, or an iceberg (icebergs are never kept).
    bool is_destroyed() const { return destroy_pending || type == dynamic_object_type_iceberg; }
    void mark_destroy() { destroy_pending = true; }
    void mark_discard() { is_discard = true; }
    // A character's slot 0 to 10 takes the item; the outfit slot (10) also changes the
    // special outfit of the look when the item is an outfit or empty. Nothing for other
    // types or slots.
    void set_inventory_slot(uint32_t slot, const c_inventory_item& item);
    // Deletes the live objects and the instance; the record keeps no instance.
    void destroy_instance();
    // Takes the live objects out of the world (bodies, meshes, radio records) and deletes
    // them; the drill rod entry loses its body. Without physics they are deleted as they are.
    void release_instance(c_resource_manager_deferred* resources, mm_physics_scene* physics,
                          c_vehicle_world_radios* radios);
    // Builds the record's live objects for its type in a new instance (a previous one is
    // released from the world and deleted first). `state` is left to the store.
    void instantiate(const dynamic_object_instantiation_context& context);
    // A drill rod's segment count, its entry's and its live rod's length and mass. Nothing
    // for other types.
    void set_amount(mm_physics_scene* physics, uint32_t amount);
    // One live tick: clocks and timed effects, the live objects' update, and the state the
    // record keeps taken back from them.
    void update(const dynamic_object_tick_context& context);
    // Flag 0x1000: the world box coloured by state; flag 0x200: the live objects' views.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags) const;

    // Undoes every link of the live objects (an AI character's and the creature's only with
    // `force`), frees what is fixed to them and the drill rod's holds, then takes the live
    // objects out of the world and deletes them. The drill rod entry loses its body either way.
    void detach_live_objects(mm_physics_scene& scene, const dynamic_object_world_lists& lists, bool force);

private:
    // Finds or makes the registry's entry of a drill rod and fills it from the live rod;
    // the host tells every peer of the rod's holds.
    void instantiate_drill_rod_entry(const dynamic_object_instantiation_context& context);
    // Record update step 4: the entry follows the rod, and on the host the rod is anchored in
    // the oil rig part that holds it best.
    void update_drill_rod(const dynamic_object_tick_context& context);
    // Record update steps 2, 3 and 5: chaff, meteorite and grenade.
    void update_timed_effects(const dynamic_object_tick_context& context);
};

// The localised name of a type.
mm_string dynamic_object_type_display_name(int32_t type);
