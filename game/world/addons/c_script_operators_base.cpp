/*
 * Supplies the default behaviour of the world operations, so an implementation that overrides only
 * some of them still has an answer for the rest. No body keeps state or touches the world, so
 * calls can come in any order and a setter never changes what a getter gives later. Failure
 * reaches the caller through the return value, through nil on the Lua stack, or through both.
 * Reference outputs are left exactly as the caller set them. The Lua pushes go through two small
 * helpers, which fix how many values land on the stack.
 */
#include "game/world/addons/c_script_operators_base.h"

#include <lua.hpp>

// Without scripts nothing answers: each operation gives its failure result, and
// an operation that pushes leaves nil where its result would be.

namespace
{

// Pushes exactly one value, so a binding that returns one result hands the script nil and not
// whatever lay on the stack before. A null state is skipped, as lua_pushnil needs a real one.
void push_nothing(lua_State* state)
{
    if (state != nullptr)
        lua_pushnil(state);
}

// Pushes nil in the place of the data table and then false as the success flag, so a script that
// reads two results gets nil, false. The return is the number of results, the way a Lua C function
// reports it, and is the fixed 2 for a null state too.
int push_no_component(lua_State* state)
{
    push_nothing(state);
    if (state != nullptr)
        lua_pushboolean(state, 0);
    return 2;
}

} // namespace

// Gives 0 on every call, so ids from here do not tell two map elements apart.
uint32_t c_script_operators_base::get_map_id()
{
    return 0;
}

void c_script_operators_base::command(const mm_string&) {}

void c_script_operators_base::on_vehicle_damaged(uint32_t, int32_t, const mm_vec3_s32&, uint32_t) {}

// Null stands for no object made. The spawns of characters, animals, creatures, equipment and
// fires answer the same way, so a caller tests the pointer before it reads anything through it.
dynamic_object_data* c_script_operators_base::spawn_object(const mm_mat4_f64&, uint32_t)
{
    return nullptr;
}

void c_script_operators_base::despawn_object(uint32_t, bool) {}

dynamic_object_data* c_script_operators_base::spawn_character(const mm_mat4_f64&, uint32_t)
{
    return nullptr;
}

dynamic_object_data* c_script_operators_base::spawn_animal(const mm_mat4_f64&, uint32_t, float)
{
    return nullptr;
}

dynamic_object_data* c_script_operators_base::spawn_creature(const mm_mat4_f64&, uint32_t, float)
{
    return nullptr;
}

dynamic_object_data* c_script_operators_base::spawn_equipment(const mm_mat4_f64&, uint32_t, int32_t, float)
{
    return nullptr;
}

// The same answer as for an unknown id, so a caller needs no separate case for a world without
// scripts.
dynamic_object_data* c_script_operators_base::find_object(uint32_t)
{
    return nullptr;
}

// Takes a Lua state but pushes nothing on it; the false return is the whole answer.
bool c_script_operators_base::set_character_item(uint32_t, uint32_t, uint32_t, bool, lua_State*, int32_t, float)
{
    return false;
}

c_inventory_item* c_script_operators_base::get_character_item(uint32_t, uint32_t)
{
    return nullptr;
}

bool c_script_operators_base::set_creature_move_target(uint32_t, double, double, double)
{
    return false;
}

// Neither the file system nor the path is touched, so null from here does not say that the
// vehicle's file was missing or unreadable.
c_vehicle_spawn_record* c_script_operators_base::spawn_vehicle(mm_file_system&, const mm_string&, const mm_mat4_f64&,
                                                               int32_t, uint16_t)
{
    return nullptr;
}

c_vehicle_spawn_record* c_script_operators_base::spawn_addon_vehicle(mm_file_system&, uint32_t, uint32_t,
                                                                     const mm_mat4_f64&, uint16_t)
{
    return nullptr;
}

// The result transform keeps the caller's value; it is not filled with the requested transform.
bool c_script_operators_base::set_vehicle_pos(uint32_t, const mm_mat4_f64&, uint16_t, mm_mat4_f64&, bool)
{
    return false;
}

// False reads as occupied, so a script that looks for a free place before it spawns something
// finds none.
bool c_script_operators_base::is_location_clear(const mm_mat4_f64&, float, float, float)
{
    return false;
}

void c_script_operators_base::reset_vehicle_state(uint32_t) {}

void c_script_operators_base::despawn_vehicle(uint32_t, bool) {}

bool c_script_operators_base::get_vehicle_pos(uint32_t, mm_mat4_f64&, const mm_vec3_s32&, bool)
{
    return false;
}

// Neither the name nor the simulating flag is written, so both mean something only after a true
// return.
bool c_script_operators_base::get_vehicle_name(uint32_t, mm_string&, bool&)
{
    return false;
}

bool c_script_operators_base::get_vehicle_local(uint32_t, bool&)
{
    return false;
}

// Answers twice: nil on the stack for the script and false for the C++ caller. Only one value is
// pushed, where the component readers push two, so a binding that also hands out a success flag
// has to push that itself.
bool c_script_operators_base::get_vehicle_data(lua_State* state, uint32_t)
{
    push_nothing(state);
    return false;
}

void c_script_operators_base::set_vehicle_transponder(uint32_t, bool) {}

void c_script_operators_base::clean_vehicles() {}

// The script gets nil and not an empty table, so it has to test the result before it indexes or
// iterates over it; Lua raises an error for both on nil.
void c_script_operators_base::get_zones_with_tags(lua_State* state, const mm_string&)
{
    push_nothing(state);
}

void c_script_operators_base::get_zones(lua_State* state)
{
    push_nothing(state);
}

// The filter function on top of the stack is neither called nor popped, so nil lands above it: a
// stack of filter becomes filter, nil.
void c_script_operators_base::get_zones_filtered(lua_State* state)
{
    push_nothing(state);
}

bool c_script_operators_base::is_in_transform_area(const mm_mat4_f64&, const mm_mat4_f64&, float, float, float)
{
    return false;
}

// False means that no zone has the name, which is a different answer from a zone that exists with
// the position outside it. The inside flag is not written and carries nothing here.
bool c_script_operators_base::is_in_zone(const mm_string&, const mm_vec3_f64&, bool&)
{
    return false;
}

// Pushes nil and not 0, so a script that loops up to the count or calculates with it has to test
// it first.
void c_script_operators_base::get_addon_count(lua_State* state)
{
    push_nothing(state);
}

bool c_script_operators_base::get_addon_data(lua_State* state, uint32_t)
{
    push_nothing(state);
    return false;
}

bool c_script_operators_base::get_location_data(lua_State* state, uint32_t, uint32_t)
{
    push_nothing(state);
    return false;
}

bool c_script_operators_base::get_location_component_data(lua_State* state, uint32_t, uint32_t, uint32_t)
{
    push_nothing(state);
    return false;
}

// Pushes nil as well as returning false, unlike the location spawn below, which takes no Lua state
// and has only its return value to report with.
bool c_script_operators_base::spawn_addon_component(uint32_t, uint32_t, uint32_t, const mm_mat4_f64&, uint32_t,
                                                    lua_State* state)
{
    push_nothing(state);
    return false;
}

bool c_script_operators_base::spawn_addon_location(uint32_t, uint32_t, const mm_mat4_f64&, mm_mat4_f64&)
{
    return false;
}

void c_script_operators_base::on_spawn_addon_component(uint32_t, const mm_string&, uint32_t, uint32_t) {}

void c_script_operators_base::spawn_explosion(const mm_mat4_f64&, float) {}

dynamic_object_data* c_script_operators_base::spawn_fire(const mm_mat4_f64&, float, float, bool, bool, uint32_t, float,
                                                      float)
{
    return nullptr;
}

void c_script_operators_base::set_fire_data(lua_State*, uint32_t, bool, bool) {}

bool c_script_operators_base::get_fire_data(uint32_t, bool&)
{
    return false;
}

// The state is there to find the calling addon and not to take a result, so nothing is pushed here
// or in the other natural event spawns. False says that no event began.
bool c_script_operators_base::spawn_tsunami(lua_State*, const mm_mat4_f64&, float)
{
    return false;
}

bool c_script_operators_base::spawn_whirlpool(lua_State*, const mm_mat4_f64&, float)
{
    return false;
}

bool c_script_operators_base::spawn_meteor(lua_State*, const mm_mat4_f64&, float, bool)
{
    return false;
}

bool c_script_operators_base::spawn_meteor_shower(lua_State*, const mm_mat4_f64&, float, bool)
{
    return false;
}

bool c_script_operators_base::spawn_tornado(lua_State*, const mm_mat4_f64&)
{
    return false;
}

bool c_script_operators_base::spawn_volcano(lua_State*, const mm_mat4_f64&)
{
    return false;
}

void c_script_operators_base::get_volcanos(lua_State* state)
{
    push_nothing(state);
}

void c_script_operators_base::set_currency(int32_t) {}

// Gives 0 whatever was set before: after set_currency(500) the answer is still 0. Research points
// behave alike.
int32_t c_script_operators_base::get_currency()
{
    return 0;
}

void c_script_operators_base::set_research_points(int32_t) {}

int32_t c_script_operators_base::get_research_points()
{
    return 0;
}

void c_script_operators_base::add_damage(uint32_t, float, const mm_vec3_s32&, float) {}

// The text is "none" and not empty, so a caller has to compare with that word; a test for an empty
// text would take it for a path.
mm_string c_script_operators_base::get_addon_path(const mm_string&, bool)
{
    return mm_string("none");
}

void c_script_operators_base::dispatch_player_die(uint16_t) {}

// The vehicle id is left as it was, so an id from an earlier call would still stand in the
// variable. Only the return value tells that no vehicle was found.
bool c_script_operators_base::get_character_vehicle(uint32_t, uint32_t&)
{
    return false;
}

c_pseudo_data_tile* c_script_operators_base::get_tile(const mm_vec3_f64&)
{
    return nullptr;
}

// No return value tells a C++ caller that the position was not written; the nil on the stack is
// the only sign.
void c_script_operators_base::get_start_tile(mm_vec3_f64&, lua_State* state)
{
    push_nothing(state);
}

// The request is dropped here and not queued, so no reply callback follows from it.
void c_script_operators_base::http_get(uint32_t, const mm_string&) {}

void c_script_operators_base::on_http_reply(const mm_string&, const mm_string&, uint32_t, const mm_string&) {}

mm_string c_script_operators_base::set_seated_at_voxel(mm_network_api*, uint32_t, uint32_t, const mm_vec3_s32&)
{
    return mm_string();
}

mm_string c_script_operators_base::set_seated(mm_network_api*, uint32_t, uint32_t, const mm_string&)
{
    return mm_string();
}

void c_script_operators_base::on_forest_fire_spawned(int32_t, const mm_vec3_f64&, int32_t) {}

void c_script_operators_base::on_forest_fire_extinguished(int32_t, const mm_vec3_f64&, int32_t) {}

void c_script_operators_base::on_oil_spill(int32_t, int32_t, float, float, int64_t) {}

void c_script_operators_base::set_oil_spill(const mm_mat4_f64&, float) {}

// An amount of 0 is also what a cell without oil would give, so a caller cannot tell the two
// apart.
float c_script_operators_base::get_oil_spill(const mm_mat4_f64&)
{
    return 0.0f;
}

bool c_script_operators_base::get_ocean_transform(const mm_vec3_f64&, float, float, mm_vec3_f64&)
{
    return false;
}

bool c_script_operators_base::get_tile_transform(const mm_vec3_f64&, const mm_string&, mm_vec3_f64&, float)
{
    return false;
}

// None of the four amounts is written, so false must not be read as a tile with empty stores.
bool c_script_operators_base::get_tile_inventory(const mm_vec3_f64&, uint32_t&, uint32_t&, float&, float&)
{
    return false;
}

bool c_script_operators_base::set_tile_inventory(const mm_vec3_f64&, uint32_t, uint32_t, float, float, lua_State*)
{
    return false;
}

void c_script_operators_base::get_oil_deposits(lua_State* state)
{
    push_nothing(state);
}

void c_script_operators_base::set_vehicle_seat_at_voxel(uint32_t, const mm_vec3_s32&, const script_seat_override&) {}

void c_script_operators_base::set_vehicle_seat(uint32_t, const mm_string&, const script_seat_override&) {}

// The return is the result count for Lua and not a status. Each component reader from here to the
// rope hook answers nil, false, in its voxel form and in its name form.
int32_t c_script_operators_base::get_vehicle_sign_at_voxel(lua_State* state, uint32_t, const mm_vec3_s32&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_sign(lua_State* state, uint32_t, const mm_string&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_button_at_voxel(lua_State* state, uint32_t, const mm_vec3_s32&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_button(lua_State* state, uint32_t, const mm_string&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_dial_at_voxel(lua_State* state, uint32_t, const mm_vec3_s32&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_dial(lua_State* state, uint32_t, const mm_string&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_tank_at_voxel(lua_State* state, uint32_t, const mm_vec3_s32&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_tank(lua_State* state, uint32_t, const mm_string&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_battery_at_voxel(lua_State* state, uint32_t, const mm_vec3_s32&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_battery(lua_State* state, uint32_t, const mm_string&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_hopper_at_voxel(lua_State* state, uint32_t, const mm_vec3_s32&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_hopper(lua_State* state, uint32_t, const mm_string&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_weapon_at_voxel(lua_State* state, uint32_t, const mm_vec3_s32&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_weapon(lua_State* state, uint32_t, const mm_string&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_seat_at_voxel(lua_State* state, uint32_t, const mm_vec3_s32&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_seat(lua_State* state, uint32_t, const mm_string&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_rope_hook_at_voxel(lua_State* state, uint32_t, const mm_vec3_s32&)
{
    return push_no_component(state);
}

int32_t c_script_operators_base::get_vehicle_rope_hook(lua_State* state, uint32_t, const mm_string&)
{
    return push_no_component(state);
}

// False says that the write was not carried out, and the session is not used. Neither form of an
// applier calls the other, so overriding just one of them leaves the other at false.
bool c_script_operators_base::apply_vehicle_button_at_voxel(mm_network_api*, uint32_t, const mm_vec3_s32&, bool)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_button(mm_network_api*, uint32_t, const mm_string&, bool)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_keypad_at_voxel(mm_network_api*, uint32_t, const mm_vec3_s32&, double,
                                                            double)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_keypad(mm_network_api*, uint32_t, const mm_string&, double, double)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_tank_at_voxel(mm_network_api*, uint32_t, const mm_vec3_s32&, float,
                                                          uint32_t)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_tank(mm_network_api*, uint32_t, const mm_string&, float, uint32_t)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_battery_at_voxel(mm_network_api*, uint32_t, const mm_vec3_s32&, float)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_battery(mm_network_api*, uint32_t, const mm_string&, float)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_hopper_at_voxel(mm_network_api*, uint32_t, const mm_vec3_s32&, uint32_t,
                                                            uint32_t)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_hopper(mm_network_api*, uint32_t, const mm_string&, uint32_t, uint32_t)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_weapon_at_voxel(mm_network_api*, uint32_t, const mm_vec3_s32&, uint32_t)
{
    return false;
}

bool c_script_operators_base::apply_vehicle_weapon(mm_network_api*, uint32_t, const mm_string&, uint32_t)
{
    return false;
}

bool c_script_operators_base::spawn_vehicle_rope(mm_network_api*, uint32_t, const mm_vec3_s32&, uint32_t,
                                                 const mm_vec3_s32&, float, uint32_t)
{
    return false;
}

void c_script_operators_base::press_vehicle_button_at_voxel(uint32_t, const mm_vec3_s32&) {}

// Does not pass on to the voxel form. A class that overrides only the voxel form has to override
// this one too, or presses by name have no effect; the other setters by name below are built the
// same way.
void c_script_operators_base::press_vehicle_button(uint32_t, const mm_string&) {}

void c_script_operators_base::set_vehicle_keypad_at_voxel(uint32_t, const mm_vec3_s32&, double, double) {}

void c_script_operators_base::set_vehicle_keypad(uint32_t, const mm_string&, double, double) {}

void c_script_operators_base::set_vehicle_tank_at_voxel(uint32_t, const mm_vec3_s32&, float, uint32_t) {}

void c_script_operators_base::set_vehicle_tank(uint32_t, const mm_string&, float, uint32_t) {}

void c_script_operators_base::set_vehicle_battery_at_voxel(uint32_t, const mm_vec3_s32&, float) {}

void c_script_operators_base::set_vehicle_battery(uint32_t, const mm_string&, float) {}

void c_script_operators_base::set_vehicle_hopper_at_voxel(uint32_t, const mm_vec3_s32&, float, uint32_t) {}

void c_script_operators_base::set_vehicle_hopper(uint32_t, const mm_string&, float, uint32_t) {}

void c_script_operators_base::set_vehicle_weapon_at_voxel(uint32_t, const mm_vec3_s32&, float) {}

void c_script_operators_base::set_vehicle_weapon(uint32_t, const mm_string&, float) {}

void c_script_operators_base::set_object_pos(uint32_t, double, double, double, bool) {}

void c_script_operators_base::unseat_all_characters(uint32_t) {}

// Gives 0 for any id, so the count does not show whether the vehicle exists.
uint32_t c_script_operators_base::get_vehicle_fire_count(uint32_t)
{
    return 0;
}

// A return of 0 is also a valid count, that of the start day itself, and day, month and year stay
// unwritten. A caller therefore gives the three a value before the call.
int32_t c_script_operators_base::get_date(int32_t&, int32_t&, int32_t&)
{
    return 0;
}

void c_script_operators_base::get_weather(lua_State* state, const mm_vec3_f64&)
{
    push_nothing(state);
}

void c_script_operators_base::set_weather(float, float, float) {}

void c_script_operators_base::get_time(lua_State* state)
{
    push_nothing(state);
}

// The manager's tick reads this once per pass and hands it to each script, so with this default
// every script tick reports 0 and no game time seems to pass.
uint32_t c_script_operators_base::get_game_ticks()
{
    return 0;
}

void c_script_operators_base::set_vehicle_tooltip(uint32_t, const mm_string&) {}

// -1 keeps the failure apart from index 0. The operations that take an addon index take it
// unsigned, so a caller tests for -1 first: converted unchecked it becomes 4294967295.
int32_t c_script_operators_base::get_addon_index_by_name(const mm_string&)
{
    return -1;
}

// The script gets nil here, where the lookup by name gives its C++ caller -1, so the two failures
// need different tests.
void c_script_operators_base::get_addon_index_current(lua_State* state, const mm_string&, int32_t)
{
    push_nothing(state);
}

int32_t c_script_operators_base::get_location_index(uint32_t, const mm_string&)
{
    return -1;
}

bool c_script_operators_base::spawn_named_addon_location(const mm_string&, int32_t, const mm_string&,
                                                         const mm_mat4_f64&)
{
    return false;
}

bool c_script_operators_base::get_tile_purchased(const mm_vec3_f64&)
{
    return false;
}

// The 0 carries no sign of failure, as a height of 0 could be an ordinary result too.
float c_script_operators_base::get_ocean_floor(const mm_vec3_f64&)
{
    return 0.0f;
}

bool c_script_operators_base::vehicle_exists(uint32_t)
{
    return false;
}

bool c_script_operators_base::object_exists(uint32_t)
{
    return false;
}

// The waypoint queue is not cleared, so entries it held before the call stay in it. A caller that
// takes an empty queue to mean no path has to pass in an empty one.
void c_script_operators_base::pathfind(float, float, float, float, mm_queue<world_path_waypoint>&,
                                       const mm_queue<mm_string>&, const mm_queue<mm_string>&)
{
}
