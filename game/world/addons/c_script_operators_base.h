#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/world/addons/script_seat_override.h"

#include <cstdint>

class c_application_data;
class c_inventory_item;
class c_playlist_script_instance;
class dynamic_object_data;
class c_pseudo_data_tile;
class c_vehicle_spawn_record;
class mm_file_system;
class mm_network_api;
class mm_platform_base;
struct lua_State;
struct world_fire_source;
struct world_path_waypoint;

// The game side of the addon scripts' API as the world sees it: the operations through
// which the scripts act on the world, then the manager's dispatchers through which the world
// tells the running scripts what happened. The scripting layer implements it; here every
// operation does nothing or gives its failure result (false, null, an empty text, nil on
// the Lua stack), so that a world without scripts runs on.
class c_script_operators_base
{
public:
    virtual ~c_script_operators_base() = default;

    // --- What a script can do to the world, in the order every implementation keeps.
    // Operations that push take the calling script's Lua state and leave their result on its
    // stack. Lookups of an id that no record has give the failure result and create nothing.

    // Objects and characters.
    // A new id for a script-made map or UI element.
    virtual uint32_t get_map_id();
    // "onCustomCommand" on every script for a command text (peer -1, admin and auth true).
    virtual void command(const mm_string& message);
    // "onVehicleDamaged" on every running script: a block's damage changed by `amount`
    // (negative for a repair) at the voxel of the vehicle's body. Never called with 0.
    virtual void on_vehicle_damaged(uint32_t vehicle_id, int32_t amount, const mm_vec3_s32& voxel,
                                    uint32_t body_index);
    virtual dynamic_object_data* spawn_object(const mm_mat4_f64& transform, uint32_t object_type);
    virtual void despawn_object(uint32_t object_id, bool is_instant);
    virtual dynamic_object_data* spawn_character(const mm_mat4_f64& transform, uint32_t outfit);
    virtual dynamic_object_data* spawn_animal(const mm_mat4_f64& transform, uint32_t species, float scale);
    virtual dynamic_object_data* spawn_creature(const mm_mat4_f64& transform, uint32_t kind, float scale);
    virtual dynamic_object_data* spawn_equipment(const mm_mat4_f64& transform, uint32_t equipment_id,
                                                 int32_t int_value, float float_value);
    virtual dynamic_object_data* find_object(uint32_t object_id);
    virtual bool set_character_item(uint32_t object_id, uint32_t slot, uint32_t equipment_id, bool is_active,
                                    lua_State* state, int32_t int_value, float float_value);
    virtual c_inventory_item* get_character_item(uint32_t object_id, uint32_t slot);
    virtual bool set_creature_move_target(uint32_t object_id, double x, double y, double z);

    // Vehicles.
    virtual c_vehicle_spawn_record* spawn_vehicle(mm_file_system& files, const mm_string& path,
                                                  const mm_mat4_f64& transform, int32_t store, uint16_t peer_id);
    virtual c_vehicle_spawn_record* spawn_addon_vehicle(mm_file_system& files, uint32_t addon_index,
                                                        uint32_t component_id, const mm_mat4_f64& transform,
                                                        uint16_t peer_id);
    virtual bool set_vehicle_pos(uint32_t vehicle_id, const mm_mat4_f64& transform, uint16_t peer_id,
                                 mm_mat4_f64& result_transform, bool is_safe);
    virtual bool is_location_clear(const mm_mat4_f64& transform, float size_x, float size_y, float size_z);
    virtual void reset_vehicle_state(uint32_t vehicle_id);
    virtual void despawn_vehicle(uint32_t vehicle_id, bool is_instant);
    virtual bool get_vehicle_pos(uint32_t vehicle_id, mm_mat4_f64& transform, const mm_vec3_s32& voxel,
                                 bool has_voxel);
    virtual bool get_vehicle_name(uint32_t vehicle_id, mm_string& name, bool& is_simulating);
    virtual bool get_vehicle_local(uint32_t vehicle_id, bool& is_local);
    virtual bool get_vehicle_data(lua_State* state, uint32_t vehicle_id);
    virtual void set_vehicle_transponder(uint32_t vehicle_id, bool is_active);
    virtual void clean_vehicles();

    // Zones.
    virtual void get_zones_with_tags(lua_State* state, const mm_string& tags);
    virtual void get_zones(lua_State* state);
    // The filter function is on top of the state's stack.
    virtual void get_zones_filtered(lua_State* state);
    virtual bool is_in_transform_area(const mm_mat4_f64& position, const mm_mat4_f64& area, float size_x,
                                      float size_y, float size_z);
    // Whether a zone of that name exists; `is_inside` whether the position lies in one.
    virtual bool is_in_zone(const mm_string& zone_name, const mm_vec3_f64& position, bool& is_inside);

    // Addon queries and spawning.
    virtual void get_addon_count(lua_State* state);
    virtual bool get_addon_data(lua_State* state, uint32_t addon_index);
    virtual bool get_location_data(lua_State* state, uint32_t addon_index, uint32_t location_index);
    virtual bool get_location_component_data(lua_State* state, uint32_t addon_index, uint32_t location_index,
                                             uint32_t component_index);
    virtual bool spawn_addon_component(uint32_t addon_index, uint32_t location_index, uint32_t component_index,
                                       const mm_mat4_f64& transform, uint32_t parent_vehicle_id, lua_State* state);
    virtual bool spawn_addon_location(uint32_t addon_index, uint32_t location_index, const mm_mat4_f64& transform,
                                      mm_mat4_f64& location_transform);
    // An addon component was spawned: "onSpawnAddonComponent" (and "onVehicleSpawn" for a
    // vehicle) on every running script. `id` is the vehicle's or the object's, 0 for kinds
    // that make neither.
    virtual void on_spawn_addon_component(uint32_t id, const mm_string& display_name, uint32_t component_type,
                                          uint32_t addon_index);

    // Natural events and fire.
    virtual void spawn_explosion(const mm_mat4_f64& transform, float magnitude);
    virtual dynamic_object_data* spawn_fire(const mm_mat4_f64& transform, float size, float magnitude, bool is_lit,
                                            bool is_explosive, uint32_t parent_vehicle_id, float ignition_point,
                                            float explosion_magnitude);
    virtual void set_fire_data(lua_State* state, uint32_t object_id, bool is_lit, bool is_explosive);
    virtual bool get_fire_data(uint32_t object_id, bool& is_lit);
    // The spawns below take the calling script's state: what each tells the players goes by
    // that addon's bounds.
    virtual bool spawn_tsunami(lua_State* state, const mm_mat4_f64& transform, float magnitude);
    virtual bool spawn_whirlpool(lua_State* state, const mm_mat4_f64& transform, float magnitude);
    virtual bool spawn_meteor(lua_State* state, const mm_mat4_f64& transform, float magnitude, bool is_spawn_tsunami);
    virtual bool spawn_meteor_shower(lua_State* state, const mm_mat4_f64& transform, float magnitude, bool is_spawn_tsunami);
    virtual bool spawn_tornado(lua_State* state, const mm_mat4_f64& transform);
    virtual bool spawn_volcano(lua_State* state, const mm_mat4_f64& transform);
    virtual void get_volcanos(lua_State* state);

    // Money and research.
    virtual void set_currency(int32_t money);
    virtual int32_t get_currency();
    virtual void set_research_points(int32_t research_points);
    virtual int32_t get_research_points();
    virtual void add_damage(uint32_t vehicle_id, float damage, const mm_vec3_s32& voxel, float radius);
    // "none" when no running script's folder matches.
    virtual mm_string get_addon_path(const mm_string& folder_name, bool is_rom);
    virtual void dispatch_player_die(uint16_t peer_id);
    virtual bool get_character_vehicle(uint32_t object_id, uint32_t& vehicle_id);

    // Tiles and HTTP.
    virtual c_pseudo_data_tile* get_tile(const mm_vec3_f64& position);
    virtual void get_start_tile(mm_vec3_f64& position, lua_State* state);
    virtual void http_get(uint32_t port, const mm_string& request);
    // The named callback with (port, request, reply) on every script.
    virtual void on_http_reply(const mm_string& callback_name, const mm_string& reply, uint32_t port,
                               const mm_string& request);

    // Seating: a result text.
    virtual mm_string set_seated_at_voxel(mm_network_api* session, uint32_t object_id, uint32_t vehicle_id,
                                          const mm_vec3_s32& voxel);
    virtual mm_string set_seated(mm_network_api* session, uint32_t object_id, uint32_t vehicle_id,
                                 const mm_string& seat_name);

    // Forest fires and oil.
    virtual void on_forest_fire_spawned(int32_t ignored, const mm_vec3_f64& position, int32_t objective_id);
    virtual void on_forest_fire_extinguished(int32_t ignored, const mm_vec3_f64& position, int32_t objective_id);
    // "onOilSpill" on every running script: the cell counted from the grid's centre cell
    // (-128 to 127), the amount just added, the cell's new amount and the source's id (-1:
    // nil). Called with no lock of the world held.
    virtual void on_oil_spill(int32_t cell_x, int32_t cell_z, float added, float amount, int64_t source_id);
    virtual void set_oil_spill(const mm_mat4_f64& transform, float amount);
    virtual float get_oil_spill(const mm_mat4_f64& transform);
    virtual bool get_ocean_transform(const mm_vec3_f64& position, float min_range, float max_range,
                                     mm_vec3_f64& found);
    virtual bool get_tile_transform(const mm_vec3_f64& position, const mm_string& tile_name, mm_vec3_f64& found,
                                    float radius);
    virtual bool get_tile_inventory(const mm_vec3_f64& position, uint32_t& coal, uint32_t& uranium, float& diesel,
                                    float& jet_fuel);
    virtual bool set_tile_inventory(const mm_vec3_f64& position, uint32_t coal, uint32_t uranium, float diesel,
                                    float jet_fuel, lua_State* state);
    virtual void get_oil_deposits(lua_State* state);

    // Vehicle components: the readers, a voxel form and a name form each; they push the
    // component's data table and the success flag.
    virtual void set_vehicle_seat_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                           const script_seat_override& values);
    virtual void set_vehicle_seat(uint32_t vehicle_id, const mm_string& name, const script_seat_override& values);
    virtual int32_t get_vehicle_sign_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual int32_t get_vehicle_sign(lua_State* state, uint32_t vehicle_id, const mm_string& name);
    virtual int32_t get_vehicle_button_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual int32_t get_vehicle_button(lua_State* state, uint32_t vehicle_id, const mm_string& name);
    virtual int32_t get_vehicle_dial_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual int32_t get_vehicle_dial(lua_State* state, uint32_t vehicle_id, const mm_string& name);
    virtual int32_t get_vehicle_tank_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual int32_t get_vehicle_tank(lua_State* state, uint32_t vehicle_id, const mm_string& name);
    virtual int32_t get_vehicle_battery_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual int32_t get_vehicle_battery(lua_State* state, uint32_t vehicle_id, const mm_string& name);
    virtual int32_t get_vehicle_hopper_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual int32_t get_vehicle_hopper(lua_State* state, uint32_t vehicle_id, const mm_string& name);
    virtual int32_t get_vehicle_weapon_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual int32_t get_vehicle_weapon(lua_State* state, uint32_t vehicle_id, const mm_string& name);
    virtual int32_t get_vehicle_seat_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual int32_t get_vehicle_seat(lua_State* state, uint32_t vehicle_id, const mm_string& name);
    virtual int32_t get_vehicle_rope_hook_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual int32_t get_vehicle_rope_hook(lua_State* state, uint32_t vehicle_id, const mm_string& name);
    // The appliers, which carry a queued component action out.
    virtual bool apply_vehicle_button_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                               const mm_vec3_s32& voxel, bool is_pressed);
    virtual bool apply_vehicle_button(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                      bool is_pressed);
    virtual bool apply_vehicle_keypad_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                               const mm_vec3_s32& voxel, double value, double value2);
    virtual bool apply_vehicle_keypad(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                      double value, double value2);
    virtual bool apply_vehicle_tank_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                             float amount, uint32_t fluid_type);
    virtual bool apply_vehicle_tank(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                    float amount, uint32_t fluid_type);
    virtual bool apply_vehicle_battery_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                                const mm_vec3_s32& voxel, float amount);
    virtual bool apply_vehicle_battery(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                       float amount);
    virtual bool apply_vehicle_hopper_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                               const mm_vec3_s32& voxel, uint32_t count, uint32_t ore_type);
    virtual bool apply_vehicle_hopper(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                      uint32_t count, uint32_t ore_type);
    virtual bool apply_vehicle_weapon_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                               const mm_vec3_s32& voxel, uint32_t ammo);
    virtual bool apply_vehicle_weapon(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                      uint32_t ammo);
    // Always false.
    virtual bool spawn_vehicle_rope(mm_network_api* session, uint32_t vehicle_id_1, const mm_vec3_s32& voxel_1,
                                    uint32_t vehicle_id_2, const mm_vec3_s32& voxel_2, float length,
                                    uint32_t rope_type);
    // The queueing operations; each name form finds the component and calls the voxel form.
    virtual void press_vehicle_button_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel);
    virtual void press_vehicle_button(uint32_t vehicle_id, const mm_string& name);
    virtual void set_vehicle_keypad_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, double value,
                                             double value2);
    virtual void set_vehicle_keypad(uint32_t vehicle_id, const mm_string& name, double value, double value2);
    virtual void set_vehicle_tank_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount,
                                           uint32_t fluid_type);
    virtual void set_vehicle_tank(uint32_t vehicle_id, const mm_string& name, float amount, uint32_t fluid_type);
    virtual void set_vehicle_battery_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount);
    virtual void set_vehicle_battery(uint32_t vehicle_id, const mm_string& name, float amount);
    virtual void set_vehicle_hopper_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount,
                                             uint32_t ore_type);
    virtual void set_vehicle_hopper(uint32_t vehicle_id, const mm_string& name, float amount, uint32_t ore_type);
    virtual void set_vehicle_weapon_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount);
    virtual void set_vehicle_weapon(uint32_t vehicle_id, const mm_string& name, float amount);

    // Time, weather, indices and existence.
    virtual void set_object_pos(uint32_t object_id, double x, double y, double z, bool teleport);
    virtual void unseat_all_characters(uint32_t vehicle_id);
    virtual uint32_t get_vehicle_fire_count(uint32_t vehicle_id);
    // Days since the day a new game starts (negative before it), and the day, month and year.
    virtual int32_t get_date(int32_t& day, int32_t& month, int32_t& year);
    virtual void get_weather(lua_State* state, const mm_vec3_f64& position);
    virtual void set_weather(float fog, float rain, float wind);
    virtual void get_time(lua_State* state);
    virtual uint32_t get_game_ticks();
    virtual void set_vehicle_tooltip(uint32_t vehicle_id, const mm_string& text);
    // -1 when no loaded addon has the name.
    virtual int32_t get_addon_index_by_name(const mm_string& name);
    // Pushes the index of the loaded addon in the caller's folder.
    virtual void get_addon_index_current(lua_State* state, const mm_string& path, int32_t store);
    virtual int32_t get_location_index(uint32_t addon_index, const mm_string& name);
    virtual bool spawn_named_addon_location(const mm_string& path, int32_t store, const mm_string& location_name,
                                            const mm_mat4_f64& transform);
    virtual bool get_tile_purchased(const mm_vec3_f64& position);
    virtual float get_ocean_floor(const mm_vec3_f64& position);
    virtual bool vehicle_exists(uint32_t vehicle_id);
    virtual bool object_exists(uint32_t object_id);
    virtual void pathfind(float start_x, float start_z, float end_x, float end_z,
                          mm_queue<world_path_waypoint>& waypoints, const mm_queue<mm_string>& required_tags,
                          const mm_queue<mm_string>& avoided_tags);

    // --- The script manager's dispatchers, which the world and the session call.

    // "onDestroy" on every running script.
    virtual void dispatch_on_destroy() = 0;
    // "onFireExtinguished" on every running script with the fire that went out.
    virtual void dispatch_on_fire_extinguished(const world_fire_source& fire) { (void)fire; }
    // "onVehicleDespawn" on every running script; 0xFFFF when no peer caused it.
    virtual void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id)
    {
        (void)vehicle_id, (void)peer_id;
    }
    // "onVehicleSpawn" on every running script: a player spawned the vehicle at the position
    // and paid `cost` for it (0xFFFF when no peer caused it).
    virtual void dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position,
                                           int32_t cost)
    {
        (void)vehicle_id, (void)peer_id, (void)position, (void)cost;
    }
    // "onVehicleTeleport" on every running script: the peer sent the vehicle, now at the
    // position, back to its workbench.
    virtual void dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position)
    {
        (void)vehicle_id, (void)peer_id, (void)position;
    }
    // A player's, a character's or a creature's sitting down in a seat of the vehicle, or
    // getting onto or off a ladder (then the seat name is empty and a tile ladder's vehicle
    // id is 0xFFFFFFFF): "onPlayerSit"/"onPlayerUnsit" with the player's peer id,
    // "onCharacterSit"/"onCharacterUnsit" and "onCreatureSit"/"onCreatureUnsit" with the
    // object id, on every running script.
    virtual void dispatch_on_player_sit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)peer_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_player_unsit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)peer_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_character_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)object_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_character_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)object_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_creature_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)object_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_creature_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)object_id, (void)vehicle_id, (void)seat_name;
    }
    // "onTsunami" on every running script: a tsunami starts at the transform's translation.
    virtual void dispatch_on_tsunami(const mm_mat4_f64& transform, float magnitude)
    {
        (void)transform, (void)magnitude;
    }
    // "onPlayerDie" on every running script: the player of that peer died.
    virtual void dispatch_on_player_die(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                        bool is_authorised)
    {
        (void)steam_id, (void)name, (void)peer_id, (void)is_admin, (void)is_authorised;
    }
    // "onEquipmentPickup" and "onEquipmentDrop" on every running script: the character took
    // up or put down an item of the type, lying in the world as the object.
    virtual void dispatch_on_equipment_pickup(uint32_t character_id, uint32_t object_id, uint32_t item_type)
    {
        (void)character_id, (void)object_id, (void)item_type;
    }
    virtual void dispatch_on_equipment_drop(uint32_t character_id, uint32_t object_id, uint32_t item_type)
    {
        (void)character_id, (void)object_id, (void)item_type;
    }

    // The manager's making scripts live and the rest of its callbacks; `peer_id` 0xFFFF is
    // no player (the scripts see -1 where their callback says so).
    // The instance's script made live (its text, state and, unless the world is being
    // created, its saved data of `save_name`); `index` is its place in the list.
    virtual void create_instance(c_application_data* application, mm_platform_base* platform,
                                 c_playlist_script_instance& instance, bool is_world_create, uint32_t index,
                                 const mm_string& save_name)
    {
        (void)application, (void)platform, (void)instance, (void)is_world_create, (void)index, (void)save_name;
    }
    // "onCreate" on every script, after all of them were made live.
    virtual void dispatch_on_create(bool is_world_create) { (void)is_world_create; }
    // Every script again from its addon's folder, with the autosave's data.
    virtual void reload_scripts(c_application_data* application, mm_platform_base* platform)
    {
        (void)application, (void)platform;
    }
    // "onCustomCommand": a chat line beginning with "?" that is no built-in command.
    virtual void dispatch_on_custom_command(const mm_string& message, uint16_t peer_id, bool is_admin, bool is_auth)
    {
        (void)message, (void)peer_id, (void)is_admin, (void)is_auth;
    }
    virtual void dispatch_on_chat_message(uint16_t peer_id, const mm_string& sender_name, const mm_string& message)
    {
        (void)peer_id, (void)sender_name, (void)message;
    }
    virtual void dispatch_on_player_join(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                         bool is_authorised)
    {
        (void)steam_id, (void)name, (void)peer_id, (void)is_admin, (void)is_authorised;
    }
    virtual void dispatch_on_player_leave(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                          bool is_authorised)
    {
        (void)steam_id, (void)name, (void)peer_id, (void)is_admin, (void)is_authorised;
    }
    virtual void dispatch_on_player_respawn(uint16_t peer_id) { (void)peer_id; }
    virtual void dispatch_on_toggle_map(uint16_t peer_id, bool is_open) { (void)peer_id, (void)is_open; }
    virtual void dispatch_on_character_pickup(uint32_t actor_id, uint32_t target_id)
    {
        (void)actor_id, (void)target_id;
    }
    virtual void dispatch_on_creature_pickup(uint32_t actor_id, uint32_t target_id, uint32_t creature_type)
    {
        (void)actor_id, (void)target_id, (void)creature_type;
    }
    virtual void dispatch_on_button_press(uint32_t vehicle_id, uint16_t peer_id, const mm_string& button_name,
                                          bool is_pressed)
    {
        (void)vehicle_id, (void)peer_id, (void)button_name, (void)is_pressed;
    }
    // "onWhirlpool" and "onMeteor" (transform, magnitude), "onTornado" and "onVolcano"
    // (transform) on every running script: a natural event starts at the transform's
    // translation.
    virtual void dispatch_on_whirlpool(const mm_mat4_f64& transform, float magnitude)
    {
        (void)transform, (void)magnitude;
    }
    virtual void dispatch_on_meteor(const mm_mat4_f64& transform, float magnitude)
    {
        (void)transform, (void)magnitude;
    }
    virtual void dispatch_on_tornado(const mm_mat4_f64& transform) { (void)transform; }
    virtual void dispatch_on_volcano(const mm_mat4_f64& transform) { (void)transform; }
};
