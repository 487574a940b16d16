/*
 * Puts the world and session operations open to addon scripts, and the game events that scripts
 * can hear, behind one implementation of c_script_operators_base. Control runs both ways: scripts
 * come in through the queries, spawns and setters, while the game calls the on_ and dispatch_on_
 * methods to pass events out. Apart from the tutorial flag the object keeps no game state, only
 * pointers to the scene, network, files and resources. These start null, and the addon methods
 * answer as if nothing were loaded until the scene is set.
 */
#pragma once

#include "game/world/addons/c_script_operators_base.h"

#include <cstdint>

// Only pointers to these types appear below, so declaring their names is enough; a source file
// that looks inside one includes its header itself.
class c_resource_manager_deferred;
class c_scene;
class mm_file_system;
class mm_network_api;

// The game side of the addon scripts' API: what a running script reaches of the world and
// the session. The session's setup points it at its world and network layer and registers it
// as the world's script dispatch; the world's events reach the scripts through the scene's
// script manager.
class c_script_operators : public c_script_operators_base
{
public:
    c_script_operators() = default;
    // Copying is off because the world has one particular object registered as its dispatch. A
    // copy would carry its own pointers, which later changes to the registered object would not
    // reach.
    c_script_operators(const c_script_operators&) = delete;
    c_script_operators& operator=(const c_script_operators&) = delete;

    // Zones: the world's spawned zone records, offered to the scripts in list order.
    void get_zones_with_tags(lua_State* state, const mm_string& tags) override;
    // With no return value, the answer can only reach the script through the Lua state.
    void get_zones(lua_State* state) override;
    void get_zones_filtered(lua_State* state) override;
    bool is_in_transform_area(const mm_mat4_f64& position, const mm_mat4_f64& area, float size_x, float size_y,
                              float size_z) override;
    // Two answers come back, the return value and is_inside. A caller has to read both and not
    // take one for the other.
    bool is_in_zone(const mm_string& zone_name, const mm_vec3_f64& position, bool& is_inside) override;

    // Addon queries and spawning: the world's loaded addons by position, their locations
    // placed (a matrix other than the identity as it is, else by the location's tile name,
    // open sea within 8000 m) and their components spawned as the world spawns its own.
    void get_addon_count(lua_State* state) override;
    // Leaves exactly one value on the Lua stack: a table with a true result, or nil with a false
    // one. Indices count from 0, so with three addons loaded, 2 is the last that gives a table.
    bool get_addon_data(lua_State* state, uint32_t addon_index) override;
    // Keeps the same contract as get_addon_data. A bad addon index fails just like a bad location
    // index, and the result does not tell which it was.
    bool get_location_data(lua_State* state, uint32_t addon_index, uint32_t location_index) override;
    // The three indices are resolved from the outside in, and one out of range is enough for nil
    // and false. The transform in the table is the one stored with the component, not that of a
    // spawned instance.
    bool get_location_component_data(lua_State* state, uint32_t addon_index, uint32_t location_index,
                                     uint32_t component_index) override;
    // The parent vehicle counts for zones, cargo zones, fires and vehicle buttons, and 0 means no
    // parent. On true a table about the spawned component is on the Lua stack. On false nothing
    // has been pushed, unlike with the readers above, so the caller has to supply the script's
    // answer.
    bool spawn_addon_component(uint32_t addon_index, uint32_t location_index, uint32_t component_index,
                               const mm_mat4_f64& transform, uint32_t parent_vehicle_id, lua_State* state) override;
    // location_transform receives the place actually used, which matters when the identity was
    // passed and a tile was searched for. A false result leaves it untouched.
    bool spawn_addon_location(uint32_t addon_index, uint32_t location_index, const mm_mat4_f64& transform,
                              mm_mat4_f64& location_transform) override;
    // Looks through the running script instances, not the addon library, and compares only the
    // last part of their paths. Without a match the answer is the text "none", not an empty
    // string.
    mm_string get_addon_path(const mm_string& folder_name, bool is_rom) override;
    // Compares the addon's own name, not its folder. When two addons share a name the lower index
    // is returned; -1 stands for no match and also for no scene.
    int32_t get_addon_index_by_name(const mm_string& name) override;
    // Pushes -1 when no loaded addon has the folder.
    void get_addon_index_current(lua_State* state, const mm_string& path, int32_t store) override;
    // -1 covers both an addon index out of range and a name the addon does not have. Among
    // locations of the same name the first is taken.
    int32_t get_location_index(uint32_t addon_index, const mm_string& name) override;
    // Resolves the addon by folder and store and the location by name, then hands over to
    // spawn_addon_location. The place that was chosen is not passed back; use the indexed call
    // where it is needed.
    bool spawn_named_addon_location(const mm_string& path, int32_t store, const mm_string& location_name,
                                    const mm_mat4_f64& transform) override;
    // True needs a tile at the position that is both purchasable and purchased. A tile that cannot
    // be bought answers false even if its purchased flag is set.
    bool get_tile_purchased(const mm_vec3_f64& position) override;
    // Without a scene the answer is 0, so a caller that must tell this from a floor at height 0
    // has to check the scene itself.
    float get_ocean_floor(const mm_vec3_f64& position) override;

    // --- The scene's script manager: the game's events to the scripts
    // (c_script_operators_events.cpp), its operations and dispatchers
    // (c_script_operators_manager.cpp).
    void on_vehicle_damaged(uint32_t vehicle_id, int32_t amount, const mm_vec3_s32& voxel,
                            uint32_t body_index) override;
    // component_type is the numeric kind here, while the tables built by the addon readers carry
    // the kind as a name.
    void on_spawn_addon_component(uint32_t id, const mm_string& display_name, uint32_t component_type,
                                  uint32_t addon_index) override;
    // The answer does not come back from this call but through on_http_reply, which carries the
    // port and the request text again so that a reply can be matched to what was asked.
    void http_get(uint32_t port, const mm_string& request) override;
    void on_http_reply(const mm_string& callback_name, const mm_string& reply, uint32_t port,
                       const mm_string& request) override;
    // The first parameter has to stay, although it is named as ignored: an override must match the
    // signature in the base class.
    void on_forest_fire_spawned(int32_t ignored, const mm_vec3_f64& position, int32_t objective_id) override;
    void on_forest_fire_extinguished(int32_t ignored, const mm_vec3_f64& position, int32_t objective_id) override;
    // The place is given as whole cell numbers, not as a world position like that of the fire
    // events above.
    void on_oil_spill(int32_t cell_x, int32_t cell_z, float added, float amount, int64_t source_id) override;
    void unseat_all_characters(uint32_t vehicle_id) override;
    uint32_t get_game_ticks() override;

    // The application and platform come in with the call, as they do for reload_scripts. This
    // class has no members for them, so they cannot be assumed at hand in other methods.
    void create_instance(c_application_data* application, mm_platform_base* platform,
                         c_playlist_script_instance& instance, bool is_world_create, uint32_t index,
                         const mm_string& save_name) override;
    void dispatch_on_create(bool is_world_create) override;
    void reload_scripts(c_application_data* application, mm_platform_base* platform) override;
    void dispatch_on_destroy() override;
    void dispatch_on_fire_extinguished(const world_fire_source& fire) override;
    void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id) override;
    void dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position,
                                   int32_t cost) override;
    void dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position) override;
    // Players are named by their 16-bit peer number, characters and creatures by a 32-bit object
    // id. The pairs below are therefore not interchangeable: object id 65537 passed as a peer
    // would be cut to 1.
    void dispatch_on_player_sit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_player_unsit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_character_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_character_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_creature_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_creature_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_tsunami(const mm_mat4_f64& transform, float magnitude) override;
    // steam_id is the player's 64-bit account number, while peer_id is the 16-bit number used
    // within the session. Storing the first in a narrower type would lose its upper digits.
    void dispatch_on_player_die(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                bool is_authorised) override;
    void dispatch_on_equipment_pickup(uint32_t character_id, uint32_t object_id, uint32_t item_type) override;
    void dispatch_on_equipment_drop(uint32_t character_id, uint32_t object_id, uint32_t item_type) override;
    void dispatch_on_custom_command(const mm_string& message, uint16_t peer_id, bool is_admin, bool is_auth) override;
    // The peer comes first here and the two texts follow. Both are mm_string, so a swapped name
    // and message would still compile.
    void dispatch_on_chat_message(uint16_t peer_id, const mm_string& sender_name, const mm_string& message) override;
    void dispatch_on_player_join(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                 bool is_authorised) override;
    void dispatch_on_player_leave(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                  bool is_authorised) override;
    void dispatch_on_player_respawn(uint16_t peer_id) override;
    void dispatch_on_toggle_map(uint16_t peer_id, bool is_open) override;
    // Both ids have the same type, so the compiler does not notice a swap: the actor goes first
    // and the target second.
    void dispatch_on_character_pickup(uint32_t actor_id, uint32_t target_id) override;
    void dispatch_on_creature_pickup(uint32_t actor_id, uint32_t target_id, uint32_t creature_type) override;
    // Press and release share this one event, told apart by is_pressed.
    void dispatch_on_button_press(uint32_t vehicle_id, uint16_t peer_id, const mm_string& button_name,
                                  bool is_pressed) override;
    void dispatch_on_whirlpool(const mm_mat4_f64& transform, float magnitude) override;
    void dispatch_on_meteor(const mm_mat4_f64& transform, float magnitude) override;
    // Tornado and volcano events carry a place but no magnitude, unlike tsunami, whirlpool and
    // meteor.
    void dispatch_on_tornado(const mm_mat4_f64& transform) override;
    void dispatch_on_volcano(const mm_mat4_f64& transform) override;

    // Messages: the scene's UI id counter, commands to every script.
    uint32_t get_map_id() override;
    void command(const mm_string& message) override;

    // Money, research, tiles and paths: the scene's career, tile layout and path graph.
    void set_currency(int32_t money) override;
    // Money is a signed 32-bit number, so it ends at 2147483647. A larger sum has to be limited
    // before it gets this far.
    int32_t get_currency() override;
    void set_research_points(int32_t research_points) override;
    int32_t get_research_points() override;
    // The raw pointer leaves the null test to the caller; a position need not have a tile, as
    // get_tile_purchased shows.
    c_pseudo_data_tile* get_tile(const mm_vec3_f64& position) override;
    // position is a non-const reference and may be overwritten, so pass a variable whose old value
    // is no longer needed.
    void get_start_tile(mm_vec3_f64& position, lua_State* state) override;
    // found is an output and is meant to be read only after a true result. The two ranges are
    // neighbouring floats, the smaller one first.
    bool get_ocean_transform(const mm_vec3_f64& position, float min_range, float max_range,
                             mm_vec3_f64& found) override;
    // Here the range comes after the output, the other way round from get_ocean_transform.
    bool get_tile_transform(const mm_vec3_f64& position, const mm_string& tile_name, mm_vec3_f64& found,
                            float radius) override;
    // Coal and uranium are whole counts, diesel and jet fuel are fractional amounts.
    // set_tile_inventory takes the four in the same order, so values read here can be passed
    // straight on.
    bool get_tile_inventory(const mm_vec3_f64& position, uint32_t& coal, uint32_t& uranium, float& diesel,
                            float& jet_fuel) override;
    bool set_tile_inventory(const mm_vec3_f64& position, uint32_t coal, uint32_t uranium, float diesel,
                            float jet_fuel, lua_State* state) override;
    // These coordinates are floats, while positions elsewhere in this class are doubles. Near
    // 100000 a float moves in steps of about 0.008, so distant ends are rounded. The waypoints
    // queue is the output; the two tag queues are only read.
    void pathfind(float start_x, float start_z, float end_x, float end_z, mm_queue<world_path_waypoint>& waypoints,
                  const mm_queue<mm_string>& required_tags, const mm_queue<mm_string>& avoided_tags) override;

    // Objects, characters and creatures; fire, explosions, oil and damage; weather, time and
    // natural events. The session is `network`: its joined peers are the connected players.
    dynamic_object_data* spawn_object(const mm_mat4_f64& transform, uint32_t object_type) override;
    void despawn_object(uint32_t object_id, bool is_instant) override;
    // The spawners return a pointer, while later calls such as despawn_object and set_object_pos
    // take an object id. Code that goes on working with the new object needs the id from the
    // result.
    dynamic_object_data* spawn_character(const mm_mat4_f64& transform, uint32_t outfit) override;
    dynamic_object_data* spawn_animal(const mm_mat4_f64& transform, uint32_t species, float scale) override;
    dynamic_object_data* spawn_creature(const mm_mat4_f64& transform, uint32_t kind, float scale) override;
    dynamic_object_data* spawn_equipment(const mm_mat4_f64& transform, uint32_t equipment_id, int32_t int_value,
                                         float float_value) override;
    dynamic_object_data* find_object(uint32_t object_id) override;
    bool set_character_item(uint32_t object_id, uint32_t slot, uint32_t equipment_id, bool is_active,
                            lua_State* state, int32_t int_value, float float_value) override;
    c_inventory_item* get_character_item(uint32_t object_id, uint32_t slot) override;
    bool set_creature_move_target(uint32_t object_id, double x, double y, double z) override;
    void spawn_explosion(const mm_mat4_f64& transform, float magnitude) override;
    dynamic_object_data* spawn_fire(const mm_mat4_f64& transform, float size, float magnitude, bool is_lit,
                                    bool is_explosive, uint32_t parent_vehicle_id, float ignition_point,
                                    float explosion_magnitude) override;
    void set_fire_data(lua_State* state, uint32_t object_id, bool is_lit, bool is_explosive) override;
    // An unlit fire and an object without fire data are different answers: the first shows in
    // is_lit, so the second can show only in the return value.
    bool get_fire_data(uint32_t object_id, bool& is_lit) override;
    bool spawn_tsunami(lua_State* state, const mm_mat4_f64& transform, float magnitude) override;
    bool spawn_whirlpool(lua_State* state, const mm_mat4_f64& transform, float magnitude) override;
    bool spawn_meteor(lua_State* state, const mm_mat4_f64& transform, float magnitude, bool is_spawn_tsunami) override;
    bool spawn_meteor_shower(lua_State* state, const mm_mat4_f64& transform, float magnitude,
                             bool is_spawn_tsunami) override;
    bool spawn_tornado(lua_State* state, const mm_mat4_f64& transform) override;
    bool spawn_volcano(lua_State* state, const mm_mat4_f64& transform) override;
    void get_volcanos(lua_State* state) override;
    void add_damage(uint32_t vehicle_id, float damage, const mm_vec3_s32& voxel, float radius) override;
    void dispatch_player_die(uint16_t peer_id) override;
    bool get_character_vehicle(uint32_t object_id, uint32_t& vehicle_id) override;
    // The session is an argument although the class keeps a network pointer, and nothing in this
    // class ties the two together. The result is a text and not a flag, so it cannot be tested
    // like the bool results around it.
    mm_string set_seated_at_voxel(mm_network_api* session, uint32_t object_id, uint32_t vehicle_id,
                                  const mm_vec3_s32& voxel) override;
    mm_string set_seated(mm_network_api* session, uint32_t object_id, uint32_t vehicle_id,
                         const mm_string& seat_name) override;
    void set_oil_spill(const mm_mat4_f64& transform, float amount) override;
    float get_oil_spill(const mm_mat4_f64& transform) override;
    void get_oil_deposits(lua_State* state) override;
    void set_object_pos(uint32_t object_id, double x, double y, double z, bool teleport) override;
    // Four values come back: the return value and the three references. They share one type, so
    // their order has to be kept.
    int32_t get_date(int32_t& day, int32_t& month, int32_t& year) override;
    void get_weather(lua_State* state, const mm_vec3_f64& position) override;
    // Weather is set without a position but read at one.
    void set_weather(float fog, float rain, float wind) override;
    void get_time(lua_State* state) override;
    bool object_exists(uint32_t object_id) override;

    // Vehicles: spawning, moving, resetting, despawning, reading and flagging whole vehicles
    // of the world's spawn list (c_script_operators_vehicles.cpp).
    c_vehicle_spawn_record* spawn_vehicle(mm_file_system& files, const mm_string& path, const mm_mat4_f64& transform,
                                          int32_t store, uint16_t peer_id) override;
    // No location index is passed, so component_id cannot be a place in one location's list, as
    // component_index is in spawn_addon_component.
    c_vehicle_spawn_record* spawn_addon_vehicle(mm_file_system& files, uint32_t addon_index, uint32_t component_id,
                                                const mm_mat4_f64& transform, uint16_t peer_id) override;
    // transform is what is asked for, and result_transform is what the call hands back. Use the
    // second wherever the vehicle's new place matters.
    bool set_vehicle_pos(uint32_t vehicle_id, const mm_mat4_f64& transform, uint16_t peer_id,
                         mm_mat4_f64& result_transform, bool is_safe) override;
    bool is_location_clear(const mm_mat4_f64& transform, float size_x, float size_y, float size_z) override;
    void reset_vehicle_state(uint32_t vehicle_id) override;
    void despawn_vehicle(uint32_t vehicle_id, bool is_instant) override;
    // has_voxel says whether voxel counts at all. The flag is needed because (0, 0, 0) is a valid
    // voxel and cannot stand for "none given".
    bool get_vehicle_pos(uint32_t vehicle_id, mm_mat4_f64& transform, const mm_vec3_s32& voxel,
                         bool has_voxel) override;
    bool get_vehicle_name(uint32_t vehicle_id, mm_string& name, bool& is_simulating) override;
    bool get_vehicle_local(uint32_t vehicle_id, bool& is_local) override;
    bool get_vehicle_data(lua_State* state, uint32_t vehicle_id) override;
    void set_vehicle_transponder(uint32_t vehicle_id, bool is_active) override;
    void clean_vehicles() override;
    uint32_t get_vehicle_fire_count(uint32_t vehicle_id) override;
    void set_vehicle_tooltip(uint32_t vehicle_id, const mm_string& text) override;
    bool vehicle_exists(uint32_t vehicle_id) override;

    // Vehicle components: readers, the appliers that send a write to every player, the
    // queued writes, seat controls and ropes (c_script_operators_vehicle_components.cpp).
    void set_vehicle_seat_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                   const script_seat_override& values) override;
    // Component calls come in pairs, one finding the component by voxel and one by name. A new
    // operation belongs in both forms, and the base class has to declare them too, since override
    // does not compile otherwise.
    void set_vehicle_seat(uint32_t vehicle_id, const mm_string& name, const script_seat_override& values) override;
    int32_t get_vehicle_sign_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_sign(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_button_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_button(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_dial_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_dial(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_tank_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_tank(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_battery_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_battery(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_hopper_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_hopper(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_weapon_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_weapon(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_seat_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_seat(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_rope_hook_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_rope_hook(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    // The apply calls take a session to send through and report at once whether they worked. The
    // press and set calls further down have neither, as a queued write has no outcome yet when the
    // call returns.
    bool apply_vehicle_button_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                       bool is_pressed) override;
    bool apply_vehicle_button(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                              bool is_pressed) override;
    bool apply_vehicle_keypad_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                       double value, double value2) override;
    bool apply_vehicle_keypad(mm_network_api* session, uint32_t vehicle_id, const mm_string& name, double value,
                              double value2) override;
    bool apply_vehicle_tank_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                     float amount, uint32_t fluid_type) override;
    bool apply_vehicle_tank(mm_network_api* session, uint32_t vehicle_id, const mm_string& name, float amount,
                            uint32_t fluid_type) override;
    bool apply_vehicle_battery_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                        float amount) override;
    bool apply_vehicle_battery(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                               float amount) override;
    // The hopper count is a whole number here but a float in the queued set_vehicle_hopper calls.
    // Going from one to the other drops the fraction, 2.5 becoming 2, and a negative float such as
    // -3 has no defined conversion to an unsigned type.
    bool apply_vehicle_hopper_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                       uint32_t count, uint32_t ore_type) override;
    bool apply_vehicle_hopper(mm_network_api* session, uint32_t vehicle_id, const mm_string& name, uint32_t count,
                              uint32_t ore_type) override;
    // Ammunition differs in the same way: whole here, a float in set_vehicle_weapon.
    bool apply_vehicle_weapon_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                       uint32_t ammo) override;
    bool apply_vehicle_weapon(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                              uint32_t ammo) override;
    // Each end is a vehicle id followed by its voxel. Keep the pairs together when passing them
    // on, because swapping just the ids or just the voxels compiles and ties the rope elsewhere.
    bool spawn_vehicle_rope(mm_network_api* session, uint32_t vehicle_id_1, const mm_vec3_s32& voxel_1,
                            uint32_t vehicle_id_2, const mm_vec3_s32& voxel_2, float length,
                            uint32_t rope_type) override;
    // There is no is_pressed here, unlike in apply_vehicle_button, so a caller cannot ask for a
    // release.
    void press_vehicle_button_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    void press_vehicle_button(uint32_t vehicle_id, const mm_string& name) override;
    void set_vehicle_keypad_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, double value,
                                     double value2) override;
    void set_vehicle_keypad(uint32_t vehicle_id, const mm_string& name, double value, double value2) override;
    void set_vehicle_tank_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount,
                                   uint32_t fluid_type) override;
    void set_vehicle_tank(uint32_t vehicle_id, const mm_string& name, float amount, uint32_t fluid_type) override;
    void set_vehicle_battery_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount) override;
    void set_vehicle_battery(uint32_t vehicle_id, const mm_string& name, float amount) override;
    void set_vehicle_hopper_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount,
                                     uint32_t ore_type) override;
    void set_vehicle_hopper(uint32_t vehicle_id, const mm_string& name, float amount, uint32_t ore_type) override;
    void set_vehicle_weapon_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount) override;
    void set_vehicle_weapon(uint32_t vehicle_id, const mm_string& name, float amount) override;

    // Whether the game runs its tutorial; the scripts read and set it.
    uint8_t tutorial_active = 0;
    // Borrowed, like the pointers below: the class has no destructor and frees none of them, so
    // they have to outlive their use here or be set back to null.
    c_scene* scene = nullptr;
    // The session's network layer: its joined players hear what the scripts change.
    mm_network_api* network = nullptr;

    // The platform's files, through which the addons' vehicle files are read; nothing is
    // spawned from an addon without them.
    mm_file_system* files = nullptr;

    // The session's deferred GPU requests, for what a vehicle operation frees (a rope's
    // mesh); none: such operations leave the ropes alone.
    c_resource_manager_deferred* resources = nullptr;
};
