/*
 * Lets Lua scripts read and set single parts of a vehicle, such as signs, tanks and seats, and
 * join two places with a rope. Lua calls each function with its arguments on the stack; the
 * function checks their count, decodes them and forwards them to the operators held by the script
 * context. Most functions address a part either by name or by voxel, and the argument count alone
 * decides which. The getters return what the operators push, while the press, set and spawn
 * functions return nothing to the script. The table at the end binds the Lua names to the
 * functions.
 */
#include "game/script/script_api_tables.h"

#include "game/script/script_api_addressing.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_playlist_lua_script.h"
#include "game/world/addons/c_script_operators_base.h"

namespace
{

// The context and its operators pointer must both be set before a script can call in, since both
// are dereferenced here.
c_script_operators_base& operators_of(lua_State* state)
{
    return *script_api_context(state)->operators;
}

// The cast keeps the low 32 bits, so a script passing -1 as an id asks for 4294967295.
uint32_t read_u32(lua_State* state, int index)
{
    return uint32_t(script_api_read_integer(state, index));
}

float read_float(lua_State* state, int index)
{
    return float(script_api_read_number(state, index));
}

// Takes three consecutive arguments, x first, so whatever follows a voxel at index 2 starts at
// index 5.
mm_vec3_s32 read_voxel(lua_State* state, int index)
{
    return {int32_t(script_api_read_integer(state, index)), int32_t(script_api_read_integer(state, index + 1)),
            int32_t(script_api_read_integer(state, index + 2))};
}

// The first argument count is the name form, the second the voxel form; any other raises.
bool is_voxel_form(lua_State* state, int name_count, int voxel_count)
{
    // The two counts given by callers differ by 2, because three coordinates stand where one name
    // would. With 2 and 4, two arguments mean a name, four mean a voxel, and three raise.
    const int count = lua_gettop(state);
    if (count == name_count)
        return false;
    // This has to leave the function by raising; a return would let a wrong count pass as the
    // voxel form.
    if (count != voxel_count)
        script_api_wrong_count(state);
    return true;
}

using voxel_getter = int32_t (c_script_operators_base::*)(lua_State*, uint32_t, const mm_vec3_s32&);
using name_getter = int32_t (c_script_operators_base::*)(lua_State*, uint32_t, const mm_string&);

// Shared body of the getters. The caller supplies a pair of member pointers, and the argument
// count picks the one to call.
int get_component(lua_State* state, voxel_getter by_voxel, name_getter by_name)
{
    const bool voxel_form = is_voxel_form(state, 2, 4);
    const uint32_t id = read_u32(state, 1);
    c_script_operators_base& operators = operators_of(state);
    // The chosen operator gets the Lua state to push its results on, and its return value goes
    // back to Lua as the number of results.
    if (voxel_form)
        return (operators.*by_voxel)(state, id, read_voxel(state, 2));
    return (operators.*by_name)(state, id, script_api_read_string(state, 2));
}

int get_vehicle_sign(lua_State* state)
{
    return get_component(state, &c_script_operators_base::get_vehicle_sign_at_voxel,
                         &c_script_operators_base::get_vehicle_sign);
}

int get_vehicle_button(lua_State* state)
{
    return get_component(state, &c_script_operators_base::get_vehicle_button_at_voxel,
                         &c_script_operators_base::get_vehicle_button);
}

int get_vehicle_dial(lua_State* state)
{
    return get_component(state, &c_script_operators_base::get_vehicle_dial_at_voxel,
                         &c_script_operators_base::get_vehicle_dial);
}

int get_vehicle_tank(lua_State* state)
{
    return get_component(state, &c_script_operators_base::get_vehicle_tank_at_voxel,
                         &c_script_operators_base::get_vehicle_tank);
}

int get_vehicle_battery(lua_State* state)
{
    return get_component(state, &c_script_operators_base::get_vehicle_battery_at_voxel,
                         &c_script_operators_base::get_vehicle_battery);
}

int get_vehicle_hopper(lua_State* state)
{
    return get_component(state, &c_script_operators_base::get_vehicle_hopper_at_voxel,
                         &c_script_operators_base::get_vehicle_hopper);
}

int get_vehicle_weapon(lua_State* state)
{
    return get_component(state, &c_script_operators_base::get_vehicle_weapon_at_voxel,
                         &c_script_operators_base::get_vehicle_weapon);
}

int get_vehicle_seat(lua_State* state)
{
    return get_component(state, &c_script_operators_base::get_vehicle_seat_at_voxel,
                         &c_script_operators_base::get_vehicle_seat);
}

int get_vehicle_rope_hook(lua_State* state)
{
    return get_component(state, &c_script_operators_base::get_vehicle_rope_hook_at_voxel,
                         &c_script_operators_base::get_vehicle_rope_hook);
}

// Takes the name form only: the vehicle id and the button's name.
int press_vehicle_button(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint32_t id = read_u32(state, 1);
    operators_of(state).press_vehicle_button(id, script_api_read_string(state, 2));
    return 0;
}

// Does not use is_voxel_form, because the optional second value gives each form two valid counts:
// 3 or 4 with a name, 5 or 6 with a voxel.
int set_vehicle_keypad(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count < 3 || count > 6)
        script_api_wrong_count(state);
    const uint32_t id = read_u32(state, 1);
    c_script_operators_base& operators = operators_of(state);
    // The ranges do not overlap, so five arguments can only be id, x, y, z and one value.
    if (count >= 5)
    {
        // An omitted second value is sent as 0.0, so the operators cannot tell it from an explicit
        // zero. Values pass through float before widening to double: 0.1 arrives as about
        // 0.100000001.
        const double value2 = count == 6 ? double(read_float(state, 6)) : 0.0;
        operators.set_vehicle_keypad_at_voxel(id, read_voxel(state, 2), double(read_float(state, 5)), value2);
        return 0;
    }
    const double value2 = count == 4 ? double(read_float(state, 4)) : 0.0;
    operators.set_vehicle_keypad(id, script_api_read_string(state, 2), double(read_float(state, 3)), value2);
    return 0;
}

// The amount and the integer after it sit at 3 and 4 behind a name, or at 5 and 6 behind a voxel.
int set_vehicle_tank(lua_State* state)
{
    const bool voxel_form = is_voxel_form(state, 4, 6);
    const uint32_t id = read_u32(state, 1);
    c_script_operators_base& operators = operators_of(state);
    if (voxel_form)
        operators.set_vehicle_tank_at_voxel(id, read_voxel(state, 2), read_float(state, 5), read_u32(state, 6));
    else
        operators.set_vehicle_tank(id, script_api_read_string(state, 2), read_float(state, 3), read_u32(state, 4));
    return 0;
}

// One value follows the address, at index 3 behind a name or 5 behind a voxel.
int set_vehicle_battery(lua_State* state)
{
    const bool voxel_form = is_voxel_form(state, 3, 5);
    const uint32_t id = read_u32(state, 1);
    c_script_operators_base& operators = operators_of(state);
    if (voxel_form)
        operators.set_vehicle_battery_at_voxel(id, read_voxel(state, 2), read_float(state, 5));
    else
        operators.set_vehicle_battery(id, script_api_read_string(state, 2), read_float(state, 3));
    return 0;
}

int set_vehicle_hopper(lua_State* state)
{
    const bool voxel_form = is_voxel_form(state, 4, 6);
    const uint32_t id = read_u32(state, 1);
    c_script_operators_base& operators = operators_of(state);
    if (voxel_form)
        operators.set_vehicle_hopper_at_voxel(id, read_voxel(state, 2), read_float(state, 5), read_u32(state, 6));
    else
        operators.set_vehicle_hopper(id, script_api_read_string(state, 2), read_float(state, 3), read_u32(state, 4));
    return 0;
}

int set_vehicle_weapon(lua_State* state)
{
    const bool voxel_form = is_voxel_form(state, 3, 5);
    const uint32_t id = read_u32(state, 1);
    c_script_operators_base& operators = operators_of(state);
    if (voxel_form)
        operators.set_vehicle_weapon_at_voxel(id, read_voxel(state, 2), read_float(state, 5));
    else
        operators.set_vehicle_weapon(id, script_api_read_string(state, 2), read_float(state, 3));
    return 0;
}

// The controls from `first` on: axis W/S, A/D, up, right, six hotkeys and the trigger.
script_seat_override read_seat_controls(lua_State* state, int first)
{
    // With first = 3 the axes come from 3 to 6, the buttons from 7 to 12 and the trigger from 13.
    // With first = 5 everything moves up by two and the trigger is argument 15.
    script_seat_override values;
    values.axis_w = read_float(state, first);
    values.axis_d = read_float(state, first + 1);
    values.axis_up = read_float(state, first + 2);
    values.axis_right = read_float(state, first + 3);
    for (int i = 0; i < 6; ++i)
        values.buttons[i] = script_api_read_boolean(state, first + 4 + i);
    values.trigger = script_api_read_boolean(state, first + 10);
    return values;
}

int set_vehicle_seat(lua_State* state)
{
    // Eleven controls follow the address: 2 + 11 = 13 behind id and name, 4 + 11 = 15 behind id
    // and voxel. A new control must raise both counts.
    const bool voxel_form = is_voxel_form(state, 13, 15);
    const uint32_t id = read_u32(state, 1);
    c_script_operators_base& operators = operators_of(state);
    if (voxel_form)
        operators.set_vehicle_seat_at_voxel(id, read_voxel(state, 2), read_seat_controls(state, 5));
    else
        operators.set_vehicle_seat(id, script_api_read_string(state, 2), read_seat_controls(state, 3));
    return 0;
}

int spawn_vehicle_rope(lua_State* state)
{
    script_api_require_count(state, 10);
    // The ten arguments are id and voxel of one end (1 to 4), id and voxel of the other (5 to 8),
    // then a float and an integer. Each is read by its fixed index, so the order in which C++
    // evaluates them does not matter.
    operators_of(state).spawn_vehicle_rope(script_api_session(state), read_u32(state, 1), read_voxel(state, 2),
                                           read_u32(state, 5), read_voxel(state, 6), read_float(state, 9),
                                           read_u32(state, 10));
    return 0;
}

} // namespace

// The names on the left are what addons call, so changing one breaks existing scripts. The null
// pair marks the end and must stay last.
const luaL_Reg script_api_server_vehicle_component_functions[] = {
    {"getVehicleSign", get_vehicle_sign},
    {"getVehicleButton", get_vehicle_button},
    {"getVehicleDial", get_vehicle_dial},
    {"getVehicleTank", get_vehicle_tank},
    {"getVehicleBattery", get_vehicle_battery},
    {"getVehicleHopper", get_vehicle_hopper},
    {"getVehicleWeapon", get_vehicle_weapon},
    {"getVehicleSeat", get_vehicle_seat},
    {"getVehicleRopeHook", get_vehicle_rope_hook},
    {"pressVehicleButton", press_vehicle_button},
    {"setVehicleKeypad", set_vehicle_keypad},
    {"setVehicleTank", set_vehicle_tank},
    {"setVehicleBattery", set_vehicle_battery},
    {"setVehicleHopper", set_vehicle_hopper},
    {"setVehicleWeapon", set_vehicle_weapon},
    {"setVehicleSeat", set_vehicle_seat},
    {"spawnVehicleRope", spawn_vehicle_rope},
    {nullptr, nullptr},
};
