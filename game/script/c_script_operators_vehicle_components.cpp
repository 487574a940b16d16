/*
 * Gives scripts access to single components of a vehicle, found by voxel or by name: seats, signs,
 * buttons, dials, tanks, batteries, hoppers, weapons and rope hooks. The get functions push the
 * component's data table and a success flag to Lua. Writes come in two layers: the set and press
 * functions queue an action on the scene, while the apply functions look up the component and send
 * an event to the joined players. Seat input is the exception and is written straight into the
 * live component. Name forms of writes find the voxel first and then call the voxel form, so
 * checks and units stay in one place.
 */
#include "game/script/c_script_operators.h"

#include "engine/net/events/c_server_to_client_event_list.h"
#include "game/script/script_vehicle_lookup.h"
#include "engine/net/events/joined_peer_events.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"

#include <lua.hpp>

#include <cmath>

namespace
{

// The events of a script's write name no player.
constexpr uint16_t script_peer_all = 0xFFFF;
// A tank's events count in tenths of what scripts give.
constexpr float tank_event_scale = 0.1f;

// The group whose components a script may reach: the vehicle's, while it is local.
const c_scene_vehicle_group* component_group(const c_scene* scene, uint32_t vehicle_id)
{
    // An unknown vehicle and one that is not local both end as null, so the finders below need
    // only one test before they use the group.
    const c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    return record != nullptr ? script_local_group(*record) : nullptr;
}

// A finder of the group for one kind, by voxel or by name.
template <class kind_t>
using voxel_finder = kind_t* (c_scene_vehicle_group::*)(int32_t, int32_t, int32_t, uint32_t&) const;
// Both finder types are pointers to const members that return a mutable component, which lets a
// caller holding a const group still change the component it gets.
template <class kind_t>
using name_finder = kind_t* (c_scene_vehicle_group::*)(const mm_string&, uint32_t&) const;

// kind_t is deduced from the finder, so the member passed in decides the type that comes back.
// Null means no reachable group or no such component. body_index is filled by the finder, and it
// stays at the caller's value when there is no group to ask.
template <class kind_t>
kind_t* find_at(const c_scene* scene, uint32_t vehicle_id, const mm_vec3_s32& voxel, voxel_finder<kind_t> finder,
                uint32_t& body_index)
{
    const c_scene_vehicle_group* group = component_group(scene, vehicle_id);
    return group != nullptr ? (group->*finder)(voxel.x, voxel.y, voxel.z, body_index) : nullptr;
}

// The counterpart of find_at for names, with the same meaning of null and the same handling of
// body_index.
template <class kind_t>
kind_t* find_named(const c_scene* scene, uint32_t vehicle_id, const mm_string& name, name_finder<kind_t> finder,
                   uint32_t& body_index)
{
    const c_scene_vehicle_group* group = component_group(scene, vehicle_id);
    return group != nullptr ? (group->*finder)(name, body_index) : nullptr;
}

// The component's data table and true, or nil and false.
int32_t push_component(lua_State* state, const c_scene_vehicle_component_dynamic_base* component)
{
    // A script always gets two results, so it can test the second without caring whether the first
    // is a table or nil. Each kind passed in must derive from
    // c_scene_vehicle_component_dynamic_base, which supplies push_script_data.
    if (component != nullptr)
        component->push_script_data(state);
    else
        lua_pushnil(state);
    lua_pushboolean(state, component != nullptr ? 1 : 0);
    // The number of values left on the stack, which the get functions return unchanged as their
    // own result count.
    return 2;
}

template <class kind_t>
int32_t push_at(lua_State* state, const c_scene* scene, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                voxel_finder<kind_t> finder)
{
    // Needed only because the finder demands a place to write to; a reader has no use for the body
    // and drops it.
    uint32_t body_index = 0;
    return push_component(state, find_at(scene, vehicle_id, voxel, finder, body_index));
}

template <class kind_t>
int32_t push_named(lua_State* state, const c_scene* scene, uint32_t vehicle_id, const mm_string& name,
                   name_finder<kind_t> finder)
{
    uint32_t body_index = 0;
    // A name that matches nothing takes the same way as an empty voxel and yields nil and false.
    return push_component(state, find_named(scene, vehicle_id, name, finder, body_index));
}

// The voxel of a component found by name, for the voxel form of the operation.
template <class kind_t>
bool voxel_of_named(const c_scene* scene, uint32_t vehicle_id, const mm_string& name, name_finder<kind_t> finder,
                    mm_vec3_s32& voxel)
{
    // Only the position is handed out, and the voxel form then looks the component up again. That
    // costs a second search but leaves a single place that checks and writes. voxel is untouched
    // when the answer is false.
    uint32_t body_index = 0;
    const kind_t* component = find_named(scene, vehicle_id, name, finder, body_index);
    if (component == nullptr)
        return false;
    voxel = component->voxel_position;
    return true;
}

template <class function_t>
void to_every_player(mm_network_api* session, function_t&& function)
{
    // The function runs once for each joined peer's event list, so it must not use up what it
    // captures. Without a session nothing is sent, and the caller is not told.
    if (session != nullptr)
        for_each_joined_peer_events(*session, function);
}

c_script_component_action action_at(uint32_t vehicle_id, const mm_vec3_s32& voxel, int32_t kind)
{
    // Fills in only the place and the kind. A caller whose kind carries an amount or a type must
    // set value, value2 or type_value itself before queueing.
    c_script_component_action action;
    action.voxel_x = voxel.x;
    action.voxel_y = voxel.y;
    action.voxel_z = voxel.z;
    action.vehicle_id = vehicle_id;
    action.action_kind = kind;
    return action;
}

} // namespace

// Seats.

void c_script_operators::set_vehicle_seat_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                                   const script_seat_override& values)
{
    uint32_t body_index = 0;
    c_scene_vehicle_component_seat* seat =
        find_at(scene, vehicle_id, voxel, &c_scene_vehicle_group::find_seat_at_voxel, body_index);
    // Takes effect on the local component at once: neither the action queue nor a network event is
    // involved, unlike the other writes here.
    if (seat != nullptr)
        seat->set_script_input(values.axis_w, values.axis_d, values.axis_right, values.axis_up, values.buttons,
                               values.trigger);
}

void c_script_operators::set_vehicle_seat(uint32_t vehicle_id, const mm_string& name,
                                          const script_seat_override& values)
{
    mm_vec3_s32 voxel;
    // A name without a seat ends here silently, with no input written.
    if (voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_seat_by_name, voxel))
        set_vehicle_seat_at_voxel(vehicle_id, voxel, values);
}

// Readers.

int32_t c_script_operators::get_vehicle_sign_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel)
{
    // The finder alone fixes the component kind; a voxel holding some other kind of component
    // gives nil and false, as an empty one does.
    return push_at(state, scene, vehicle_id, voxel, &c_scene_vehicle_group::find_sign_at_voxel);
}

int32_t c_script_operators::get_vehicle_sign(lua_State* state, uint32_t vehicle_id, const mm_string& name)
{
    // Readers by name go straight to the group's name finder and do not take the detour over the
    // voxel that the writers use.
    return push_named(state, scene, vehicle_id, name, &c_scene_vehicle_group::find_sign_by_name);
}

int32_t c_script_operators::get_vehicle_button_at_voxel(lua_State* state, uint32_t vehicle_id,
                                                        const mm_vec3_s32& voxel)
{
    // The button finder also serves levers and keypads, as apply_vehicle_keypad_at_voxel shows, so
    // those are read through this function too.
    return push_at(state, scene, vehicle_id, voxel, &c_scene_vehicle_group::find_button_at_voxel);
}

int32_t c_script_operators::get_vehicle_button(lua_State* state, uint32_t vehicle_id, const mm_string& name)
{
    return push_named(state, scene, vehicle_id, name, &c_scene_vehicle_group::find_button_by_name);
}

int32_t c_script_operators::get_vehicle_dial_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel)
{
    // Dials can only be read: no set or apply function here takes one.
    return push_at(state, scene, vehicle_id, voxel, &c_scene_vehicle_group::find_dial_at_voxel);
}

int32_t c_script_operators::get_vehicle_dial(lua_State* state, uint32_t vehicle_id, const mm_string& name)
{
    return push_named(state, scene, vehicle_id, name, &c_scene_vehicle_group::find_dial_by_name);
}

int32_t c_script_operators::get_vehicle_tank_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel)
{
    // The tank finder yields the water component type, whose push_script_data builds the table.
    return push_at(state, scene, vehicle_id, voxel, &c_scene_vehicle_group::find_tank_at_voxel);
}

int32_t c_script_operators::get_vehicle_tank(lua_State* state, uint32_t vehicle_id, const mm_string& name)
{
    return push_named(state, scene, vehicle_id, name, &c_scene_vehicle_group::find_tank_by_name);
}

int32_t c_script_operators::get_vehicle_battery_at_voxel(lua_State* state, uint32_t vehicle_id,
                                                         const mm_vec3_s32& voxel)
{
    // The battery finder yields the electric component type.
    return push_at(state, scene, vehicle_id, voxel, &c_scene_vehicle_group::find_battery_at_voxel);
}

int32_t c_script_operators::get_vehicle_battery(lua_State* state, uint32_t vehicle_id, const mm_string& name)
{
    return push_named(state, scene, vehicle_id, name, &c_scene_vehicle_group::find_battery_by_name);
}

int32_t c_script_operators::get_vehicle_hopper_at_voxel(lua_State* state, uint32_t vehicle_id,
                                                        const mm_vec3_s32& voxel)
{
    // The hopper finder yields the steam component type.
    return push_at(state, scene, vehicle_id, voxel, &c_scene_vehicle_group::find_hopper_at_voxel);
}

int32_t c_script_operators::get_vehicle_hopper(lua_State* state, uint32_t vehicle_id, const mm_string& name)
{
    return push_named(state, scene, vehicle_id, name, &c_scene_vehicle_group::find_hopper_by_name);
}

int32_t c_script_operators::get_vehicle_weapon_at_voxel(lua_State* state, uint32_t vehicle_id,
                                                        const mm_vec3_s32& voxel)
{
    // Scripts say weapon where the group's finders and the queued action say gun; both mean the
    // same component here.
    return push_at(state, scene, vehicle_id, voxel, &c_scene_vehicle_group::find_gun_at_voxel);
}

int32_t c_script_operators::get_vehicle_weapon(lua_State* state, uint32_t vehicle_id, const mm_string& name)
{
    return push_named(state, scene, vehicle_id, name, &c_scene_vehicle_group::find_gun_by_name);
}

int32_t c_script_operators::get_vehicle_seat_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel)
{
    // Uses the same finder as set_vehicle_seat_at_voxel, so a seat that can be read at a voxel is
    // also the one that gets the script input there.
    return push_at(state, scene, vehicle_id, voxel, &c_scene_vehicle_group::find_seat_at_voxel);
}

int32_t c_script_operators::get_vehicle_seat(lua_State* state, uint32_t vehicle_id, const mm_string& name)
{
    return push_named(state, scene, vehicle_id, name, &c_scene_vehicle_group::find_seat_by_name);
}

int32_t c_script_operators::get_vehicle_rope_hook_at_voxel(lua_State* state, uint32_t vehicle_id,
                                                           const mm_vec3_s32& voxel)
{
    // The same finder picks the hooks in spawn_vehicle_rope, so a script can use this to test a
    // voxel before tying a rope to it.
    return push_at(state, scene, vehicle_id, voxel, &c_scene_vehicle_group::find_rope_hook_at_voxel);
}

int32_t c_script_operators::get_vehicle_rope_hook(lua_State* state, uint32_t vehicle_id, const mm_string& name)
{
    return push_named(state, scene, vehicle_id, name, &c_scene_vehicle_group::find_rope_hook_by_name);
}

// Appliers: the write goes to every player, the host's own included, whose copy changes
// when it applies the event.

bool c_script_operators::apply_vehicle_button_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                                       const mm_vec3_s32& voxel, bool is_pressed)
{
    uint32_t body_index = 0;
    const c_scene_vehicle_component_button* button =
        find_at(scene, vehicle_id, voxel, &c_scene_vehicle_group::find_button_at_voxel, body_index);
    // A button already in the wanted state is refused, which saves an event to each player. The
    // state compared is the local copy, and that changes only when the event is applied, so two
    // equal calls made before then both send.
    if (button == nullptr || button->input_from_world == is_pressed)
        return false;
    to_every_player(session, [&](c_server_to_client_event_list& events) {
        // The event carries the body that the finder reported and the component's own
        // voxel_position, not the voxel the script asked with. Together with the vehicle id these
        // tell each receiver which button is meant.
        events.push_use_vehicle_button(script_peer_all, vehicle_id, body_index, button->voxel_position, is_pressed,
                                       mm_vec3{}, false);
    });
    return true;
}

bool c_script_operators::apply_vehicle_button(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                              bool is_pressed)
{
    mm_vec3_s32 voxel;
    // The order matters: voxel has no meaning until voxel_of_named returns true, and && keeps the
    // second call from running before that. The result is false both for an unknown name and for a
    // write that the voxel form refuses.
    return voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_button_by_name, voxel) &&
           apply_vehicle_button_at_voxel(session, vehicle_id, voxel, is_pressed);
}

bool c_script_operators::apply_vehicle_keypad_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                                       const mm_vec3_s32& voxel, double value, double value2)
{
    uint32_t body_index = 0;
    const c_scene_vehicle_component_button* button =
        find_at(scene, vehicle_id, voxel, &c_scene_vehicle_group::find_button_at_voxel, body_index);
    if (button == nullptr)
        return false;
    // The finder returns buttons of each kind, so the kind has to be tested here; only levers and
    // the two keypad kinds hold a number.
    const int32_t kind = button->get_button_kind();
    const bool takes_values = kind == c_scene_vehicle_component_button::button_lever ||
                              kind == c_scene_vehicle_component_button::button_keypad ||
                              kind == c_scene_vehicle_component_button::button_keypad_two;
    // The script's double is narrowed before the comparison because the component holds a float
    // and the event sends one. Compared as a double, 0.1 would differ from its own stored copy,
    // and the same value would be sent over and over.
    if (!takes_values || button->value_1 == float(value))
        return false;
    to_every_player(session, [&](c_server_to_client_event_list& events) {
        // The last argument tells which input the value is for: 0 for the first, 1 for the second.
        events.push_set_vehicle_button_float_input(script_peer_all, vehicle_id, body_index, button->voxel_position,
                                                   float(value), 0);
        // The second value goes out only to a keypad with two inputs; for a lever or a plain
        // keypad value2 is dropped.
        if (kind == c_scene_vehicle_component_button::button_keypad_two)
            events.push_set_vehicle_button_float_input(script_peer_all, vehicle_id, body_index,
                                                       button->voxel_position, float(value2), 1);
    });
    return true;
}

bool c_script_operators::apply_vehicle_keypad(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                              double value, double value2)
{
    mm_vec3_s32 voxel;
    // Levers and keypads are found by name among the buttons, so the kind test is left to the
    // voxel form.
    return voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_button_by_name, voxel) &&
           apply_vehicle_keypad_at_voxel(session, vehicle_id, voxel, value, value2);
}

bool c_script_operators::apply_vehicle_tank_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                                     const mm_vec3_s32& voxel, float amount, uint32_t fluid_type)
{
    uint32_t body_index = 0;
    const c_scene_vehicle_component_water* tank =
        find_at(scene, vehicle_id, voxel, &c_scene_vehicle_group::find_tank_at_voxel, body_index);
    // There is no comparison with the present level, unlike for buttons: a repeated write is sent
    // again each time.
    if (tank == nullptr)
        return false;
    to_every_player(session, [&](c_server_to_client_event_list& events) {
        // An amount of 50 from the script leaves as 5. The scaling happens only at this point, so
        // callers must pass the script's own unit.
        events.push_set_vehicle_tank_level(script_peer_all, vehicle_id, body_index, tank->voxel_position,
                                           amount * tank_event_scale, fluid_type);
    });
    return true;
}

bool c_script_operators::apply_vehicle_tank(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                            float amount, uint32_t fluid_type)
{
    mm_vec3_s32 voxel;
    // The amount goes on unscaled, since the voxel form applies tank_event_scale; scaling here as
    // well would turn 50 into 0.5.
    return voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_tank_by_name, voxel) &&
           apply_vehicle_tank_at_voxel(session, vehicle_id, voxel, amount, fluid_type);
}

bool c_script_operators::apply_vehicle_battery_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                                        const mm_vec3_s32& voxel, float amount)
{
    uint32_t body_index = 0;
    const c_scene_vehicle_component_electric* battery =
        find_at(scene, vehicle_id, voxel, &c_scene_vehicle_group::find_battery_at_voxel, body_index);
    // Only a missing battery is refused. The result tells that a battery was found and says
    // nothing about who received the event.
    if (battery == nullptr)
        return false;
    to_every_player(session, [&](c_server_to_client_event_list& events) {
        // Unlike a tank's amount, the battery's is sent just as the script gave it.
        events.push_set_vehicle_battery_level(script_peer_all, vehicle_id, body_index, battery->voxel_position,
                                              amount);
    });
    return true;
}

bool c_script_operators::apply_vehicle_battery(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                               float amount)
{
    mm_vec3_s32 voxel;
    // False here can only mean that the battery was not found, by name or at its voxel.
    return voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_battery_by_name, voxel) &&
           apply_vehicle_battery_at_voxel(session, vehicle_id, voxel, amount);
}

bool c_script_operators::apply_vehicle_hopper_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                                       const mm_vec3_s32& voxel, uint32_t count, uint32_t ore_type)
{
    uint32_t body_index = 0;
    const c_scene_vehicle_component_steam* hopper =
        find_at(scene, vehicle_id, voxel, &c_scene_vehicle_group::find_hopper_at_voxel, body_index);
    if (hopper == nullptr)
        return false;
    to_every_player(session, [&](c_server_to_client_event_list& events) {
        // The whole count becomes a float for the event, which is exact up to 16777216; above
        // that, neighbouring counts can merge into one.
        events.push_set_vehicle_hopper_level(script_peer_all, vehicle_id, body_index, hopper->voxel_position,
                                             float(count), ore_type);
    });
    return true;
}

bool c_script_operators::apply_vehicle_hopper(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                              uint32_t count, uint32_t ore_type)
{
    mm_vec3_s32 voxel;
    // The count and the ore type pass through unchanged, and the conversion to float is left to
    // the voxel form.
    return voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_hopper_by_name, voxel) &&
           apply_vehicle_hopper_at_voxel(session, vehicle_id, voxel, count, ore_type);
}

bool c_script_operators::apply_vehicle_weapon_at_voxel(mm_network_api* session, uint32_t vehicle_id,
                                                       const mm_vec3_s32& voxel, uint32_t ammo)
{
    uint32_t body_index = 0;
    const c_scene_vehicle_component_weapon* gun =
        find_at(scene, vehicle_id, voxel, &c_scene_vehicle_group::find_gun_at_voxel, body_index);
    if (gun == nullptr)
        return false;
    to_every_player(session, [&](c_server_to_client_event_list& events) {
        // ammo is sent as the whole number given, with no limit applied here.
        events.push_set_vehicle_gun(script_peer_all, vehicle_id, body_index, gun->voxel_position, ammo);
    });
    return true;
}

bool c_script_operators::apply_vehicle_weapon(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                                              uint32_t ammo)
{
    mm_vec3_s32 voxel;
    // The name is looked up among the guns, so a component of another kind with the same name is
    // not hit.
    return voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_gun_by_name, voxel) &&
           apply_vehicle_weapon_at_voxel(session, vehicle_id, voxel, ammo);
}

// Ropes.

bool c_script_operators::spawn_vehicle_rope(mm_network_api* session, uint32_t vehicle_id_1,
                                            const mm_vec3_s32& voxel_1, uint32_t vehicle_id_2,
                                            const mm_vec3_s32& voxel_2, float length, uint32_t rope_type)
{
    (void)session;
    // Both vehicles must be known by id before anything is made. What follows then depends on
    // whether each has an entry: with both, the rope is tied to the live hooks, and otherwise it
    // is stored to wait.
    c_vehicle_spawn_record* first = script_find_vehicle(scene, vehicle_id_1);
    c_vehicle_spawn_record* second = script_find_vehicle(scene, vehicle_id_2);
    if (first == nullptr || second == nullptr)
        return false;
    if (first->entry != nullptr && second->entry != nullptr)
    {
        c_scene_vehicle_group* group_1 = script_local_group(*first);
        c_scene_vehicle_group* group_2 = script_local_group(*second);
        uint32_t body_index = 0;
        // body_index is shared by the two searches and overwritten by the second, which does no
        // harm because neither value is read.
        c_scene_vehicle_component_rope_hook* hook_1 =
            group_1 != nullptr ? group_1->find_rope_hook_at_voxel(voxel_1.x, voxel_1.y, voxel_1.z, body_index)
                               : nullptr;
        c_scene_vehicle_component_rope_hook* hook_2 =
            group_2 != nullptr ? group_2->find_rope_hook_at_voxel(voxel_2.x, voxel_2.y, voxel_2.z, body_index)
                               : nullptr;
        // A hook that was not found is passed on as null, so a voxel without a hook does not stop
        // the call by itself.
        if (group_1 != nullptr && resources != nullptr)
            scene->ropes.add_vehicle_rope(*resources, scene->physics, group_1, hook_1, group_2, hook_2, rope_type,
                                          length, true);
        return false;
    }
    // Made once both vehicles are built.
    auto* rope = new c_rope;
    // At least one vehicle has no entry yet, so there may be no hook to point to. The anchors
    // therefore hold vehicle ids and voxels, which stay meaningful until the hooks can be looked
    // up.
    rope->anchor_a.vehicle_id = vehicle_id_1;
    rope->anchor_a.voxel_pos = voxel_1;
    rope->anchor_b.vehicle_id = vehicle_id_2;
    rope->anchor_b.voxel_pos = voxel_2;
    // An infinite or NaN length from the script becomes 0, so it cannot spread into later
    // calculations with the rope.
    rope->rope_length = std::isfinite(length) ? length : 0.0f;
    rope->rope_type = rope_type;
    rope->keep_while_inactive = true;
    // With no hook positions to measure from, the rope gets a fixed box around the origin, 100000
    // wide in x and z and 2000 high.
    rope->bounds = {{-50000.0, -1000.0, -50000.0}, {50000.0, 1000.0, 50000.0}};
    // The list takes over the rope made with new above; nothing in this function frees it.
    scene->ropes.inactive_ropes.push_back_owned(rope);
    return false;
}

// Queued writes: the voxel forms queue without a check; the name forms find the component
// now and queue nothing when there is none.

void c_script_operators::press_vehicle_button_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel)
{
    // The action holds a place and a kind but no pressed state, because a press is all it can
    // stand for.
    if (scene != nullptr)
        scene->playlist_scripts.queue_component_action(
            action_at(vehicle_id, voxel, c_script_component_action::kind_button_press));
}

void c_script_operators::press_vehicle_button(uint32_t vehicle_id, const mm_string& name)
{
    mm_vec3_s32 voxel;
    // The name is resolved when the script calls, not when the action is carried out: the queue
    // keeps only the voxel, so it stays aimed at that spot.
    if (voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_button_by_name, voxel))
        press_vehicle_button_at_voxel(vehicle_id, voxel);
}

void c_script_operators::set_vehicle_keypad_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, double value,
                                                     double value2)
{
    if (scene == nullptr)
        return;
    // The action is made only after the scene test, as there is no queue to put it in otherwise.
    // Whether a keypad sits at the voxel is not known at this point.
    c_script_component_action action = action_at(vehicle_id, voxel, c_script_component_action::kind_keypad);
    // Both doubles are narrowed to float here, the precision that apply_vehicle_keypad_at_voxel
    // compares and sends with.
    action.value = float(value);
    action.value2 = float(value2);
    scene->playlist_scripts.queue_component_action(action);
}

void c_script_operators::set_vehicle_keypad(uint32_t vehicle_id, const mm_string& name, double value, double value2)
{
    mm_vec3_s32 voxel;
    // value2 is always handed on, even for a component with one input; the kind is not looked at
    // on this path.
    if (voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_button_by_name, voxel))
        set_vehicle_keypad_at_voxel(vehicle_id, voxel, value, value2);
}

void c_script_operators::set_vehicle_tank_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount,
                                                   uint32_t fluid_type)
{
    if (scene == nullptr)
        return;
    c_script_component_action action = action_at(vehicle_id, voxel, c_script_component_action::kind_tank);
    // Kept in the script's own unit: tank_event_scale belongs to apply_vehicle_tank_at_voxel, and
    // using it here too would shrink the amount twice for a reader of the queue that calls that
    // function.
    action.value = amount;
    // The unsigned fluid type is carried in the action's signed type_value, the field the hopper's
    // ore type uses as well, so only the action kind tells which of the two it is.
    action.type_value = int32_t(fluid_type);
    scene->playlist_scripts.queue_component_action(action);
}

void c_script_operators::set_vehicle_tank(uint32_t vehicle_id, const mm_string& name, float amount,
                                          uint32_t fluid_type)
{
    mm_vec3_s32 voxel;
    // Uses the tank finder, so a battery or hopper that shares the name does not draw the write to
    // itself.
    if (voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_tank_by_name, voxel))
        set_vehicle_tank_at_voxel(vehicle_id, voxel, amount, fluid_type);
}

void c_script_operators::set_vehicle_battery_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount)
{
    if (scene == nullptr)
        return;
    c_script_component_action action = action_at(vehicle_id, voxel, c_script_component_action::kind_battery);
    // A battery needs only the amount, so type_value keeps whatever a new action starts with.
    action.value = amount;
    scene->playlist_scripts.queue_component_action(action);
}

void c_script_operators::set_vehicle_battery(uint32_t vehicle_id, const mm_string& name, float amount)
{
    mm_vec3_s32 voxel;
    // The battery must be reachable at the time of the call; for a vehicle that is not local,
    // nothing is queued.
    if (voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_battery_by_name, voxel))
        set_vehicle_battery_at_voxel(vehicle_id, voxel, amount);
}

void c_script_operators::set_vehicle_hopper_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount,
                                                     uint32_t ore_type)
{
    if (scene == nullptr)
        return;
    c_script_component_action action = action_at(vehicle_id, voxel, c_script_component_action::kind_hopper);
    // The amount is queued as a float although apply_vehicle_hopper_at_voxel takes a whole count,
    // so a fraction such as 2.5 is still present in the queue.
    action.value = amount;
    action.type_value = int32_t(ore_type);
    scene->playlist_scripts.queue_component_action(action);
}

void c_script_operators::set_vehicle_hopper(uint32_t vehicle_id, const mm_string& name, float amount,
                                            uint32_t ore_type)
{
    mm_vec3_s32 voxel;
    // As with the other name forms, the script gets no sign that the hopper was missing, since
    // neither form returns anything.
    if (voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_hopper_by_name, voxel))
        set_vehicle_hopper_at_voxel(vehicle_id, voxel, amount, ore_type);
}

void c_script_operators::set_vehicle_weapon_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount)
{
    if (scene == nullptr)
        return;
    c_script_component_action action = action_at(vehicle_id, voxel, c_script_component_action::kind_gun);
    // Ammunition also travels as a float in the queue, while apply_vehicle_weapon_at_voxel takes
    // it as a whole number.
    action.value = amount;
    scene->playlist_scripts.queue_component_action(action);
}

void c_script_operators::set_vehicle_weapon(uint32_t vehicle_id, const mm_string& name, float amount)
{
    mm_vec3_s32 voxel;
    // Found through the gun finder, which matches the kind_gun action that the voxel form queues.
    if (voxel_of_named(scene, vehicle_id, name, &c_scene_vehicle_group::find_gun_by_name, voxel))
        set_vehicle_weapon_at_voxel(vehicle_id, voxel, amount);
}
