/*
 * Lets addon scripts spawn, move, inspect and change world objects and characters. Functions check
 * their argument count, read the Lua stack, then either call the calling script's operators or
 * send events to the players, and some do both. Lookups go through the operators to a
 * `dynamic_object_data` record, and missing operators are answered like a missing object. Lua
 * errors are raised for wrong counts and invalid kinds, while a failed lookup shows in the
 * returned values.
 */
#include "game/script/script_api_tables.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/joined_peer_events.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/script/script_api_addressing.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/world/dynamic/dynamic_object_data.h"

namespace
{

// The limit itself is valid: in `spawn_creature` 102 passes and 103 raises an error.
constexpr uint32_t max_creature_kind = 102;
constexpr uint32_t max_equipment_id = 78;
// Inclusive, so slots run from 0 to 10; `set_character_item` answers false for 11 without asking
// the operators.
constexpr uint32_t highest_slot = 10;
// A character spawned without an outfit gets one of the first eleven (none to wetsuit).
constexpr uint32_t random_outfits = 11;
// A record whose live objects exist and simulate.
constexpr uint32_t state_live = 4;

uint32_t read_u32(lua_State* state, int index)
{
    return script_api_number_to_u32(script_api_read_number(state, index));
}

// Reinterprets the id's 32 bits as signed: an id value of 4294967295 comes out as -1.
int32_t read_int32(lua_State* state, int index)
{
    return int32_t(script_api_read_id(state, index));
}

// Shared ending of the spawn functions: the id and true, or -1 and false for a null record,
// whether the operators refused or there were none.
int push_spawned(lua_State* state, const dynamic_object_data* record)
{
    lua_pushinteger(state, record != nullptr ? lua_Integer(record->id) : -1);
    lua_pushboolean(state, record != nullptr);
    return 2;
}

// One event for every connected player, the host's own included. Each carries what the
// player's copy of the character (or of the world) takes whole, so only the addon's last one
// of a kind for a character is kept in an update.
template <class push_t>
void tell_every_player(lua_State* state, uint32_t character_id, push_t&& push)
{
    // `push` is handed on as an lvalue, not forwarded, so it stays usable when it runs for several
    // players.
    script_api_deliver_merged(state, false, character_id, push);
}

int spawn_object(lua_State* state)
{
    script_api_require_count(state, 2);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    return push_spawned(state, operators != nullptr ? operators->spawn_object(transform, read_u32(state, 2)) : nullptr);
}

int spawn_character(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count != 1 && count != 2)
        script_api_wrong_count(state);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    // The cast precedes the remainder so the result can't be negative: a draw of 25 gives 25 % 11
    // = 3. An outfit given by the script is passed on as it is.
    const uint32_t outfit = count == 2 ? read_u32(state, 2) : uint32_t(mm_rand()) % random_outfits;
    c_script_operators_base* operators = script_api_operators(state);
    return push_spawned(state, operators != nullptr ? operators->spawn_character(transform, outfit) : nullptr);
}

// The species is the second argument but is checked first, so a bad one is reported before the
// matrix is read.
int spawn_animal(lua_State* state)
{
    script_api_require_count(state, 3);
    const uint32_t species = read_u32(state, 2);
    // The accepted values have a gap, 2 and 3 being refused, so an upper limit alone would not do.
    if (species != 0 && species != 1 && species != 4)
        lua_api_raise_error(state, "Invalid animal type");
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    const float scale = float(script_api_read_number(state, 3));
    c_script_operators_base* operators = script_api_operators(state);
    return push_spawned(state, operators != nullptr ? operators->spawn_animal(transform, species, scale) : nullptr);
}

int spawn_creature(lua_State* state)
{
    script_api_require_count(state, 3);
    const uint32_t kind = read_u32(state, 2);
    if (kind > max_creature_kind)
        lua_api_raise_error(state, "Invalid creature type");
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    const float scale = float(script_api_read_number(state, 3));
    c_script_operators_base* operators = script_api_operators(state);
    return push_spawned(state, operators != nullptr ? operators->spawn_creature(transform, kind, scale) : nullptr);
}

// Both trailing values are required here, whereas `set_character_item` lets them default to zero.
int spawn_equipment(lua_State* state)
{
    script_api_require_count(state, 4);
    const uint32_t equipment_id = read_u32(state, 2);
    if (equipment_id > max_equipment_id)
        lua_api_raise_error(state, "Invalid equipment type");
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    const int32_t int_value = read_int32(state, 3);
    const float float_value = float(script_api_read_number(state, 4));
    c_script_operators_base* operators = script_api_operators(state);
    return push_spawned(state, operators != nullptr
                                   ? operators->spawn_equipment(transform, equipment_id, int_value, float_value)
                                   : nullptr);
}

// Existence is asked after the despawn call, so true means the object is still known at that
// moment, not that the call succeeded. Without operators the answer is false.
int despawn_object(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint32_t id = script_api_read_id(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    bool exists = false;
    if (operators != nullptr)
    {
        operators->despawn_object(id, script_api_read_boolean(state, 2));
        exists = operators->object_exists(id);
    }
    lua_pushboolean(state, exists);
    return 1;
}

// Null stands for both no operators and no such object, so callers need only one test.
dynamic_object_data* find_record(lua_State* state, int index)
{
    c_script_operators_base* operators = script_api_operators(state);
    return operators != nullptr ? operators->find_object(script_api_read_id(state, index)) : nullptr;
}

// An unknown id still gives a matrix, a default-constructed one, so scripts have to look at the
// boolean.
int get_object_pos(lua_State* state)
{
    script_api_require_count(state, 1);
    const dynamic_object_data* record = find_record(state, 1);
    lua_api_push_matrix(state, record != nullptr ? record->transform : mm_mat4_f64());
    lua_pushboolean(state, record != nullptr);
    return 2;
}

// Only the translation of the matrix is used; its rotation is dropped. The result is true for a
// record that is not live too, though the other peers are then told nothing.
int set_object_pos(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint32_t id = script_api_read_id(state, 1);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 2);
    c_script_operators_base* operators = script_api_operators(state);
    dynamic_object_data* record = operators != nullptr ? operators->find_object(id) : nullptr;
    // Leaving here also ensures that `operators` is not null below, since a record can only come
    // from them.
    if (record == nullptr)
    {
        lua_pushboolean(state, 0);
        return 1;
    }
    const mm_vec3_f64 at = math_mat4_f64_translation(transform);
    operators->set_object_pos(id, at.x, at.y, at.z, false);
    // A live object is moved on the other peers too; the host's own world already moved it.
    mm_network_api* session = script_api_session(state);
    if (record->state == state_live && session != nullptr)
        for_each_joined_peer_update(*session, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
            // Each peer's list gets an event of its own rather than one shared pointer.
            auto* event = new c_server_to_client_event_teleport_dynamic_object();
            event->object_id = id;
            event->position = at;
            event->flag = false;
            events.push(event);
        });
    lua_pushboolean(state, 1);
    return 1;
}

// A known object that is not live gives false and true; an unknown id gives false twice.
int get_object_simulating(lua_State* state)
{
    script_api_require_count(state, 1);
    const dynamic_object_data* record = find_record(state, 1);
    lua_pushboolean(state, record != nullptr && record->state == state_live);
    lua_pushboolean(state, record != nullptr);
    return 2;
}

// The record decides the fields; `push_lua_table` has to leave its table on top, as one value is
// returned.
int get_object_data(lua_State* state)
{
    script_api_require_count(state, 1);
    const dynamic_object_data* record = find_record(state, 1);
    if (record != nullptr)
        record->push_lua_table(state);
    else
        lua_pushnil(state);
    return 1;
}

// No record is looked up and nothing is returned, so a script can't learn from this call whether
// the id exists.
int set_character_data(lua_State* state)
{
    script_api_require_count(state, 4);
    const uint32_t id = script_api_read_id(state, 1);
    const float hp = float(script_api_read_number(state, 2));
    const bool is_interactable = script_api_read_boolean(state, 3);
    const bool is_ai = script_api_read_boolean(state, 4);
    tell_every_player(state, id, [&](c_server_to_client_event_list& events) {
        auto* event = new c_server_to_client_event_set_character_data();
        event->character_id = id;
        event->hit_points = hp;
        event->is_interactable = is_interactable;
        event->is_ai = is_ai;
        events.push(event);
    });
    return 0;
}

// The last two arguments are optional, but by position: to give the float, a script must give the
// integer too.
int set_character_item(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count < 4 || count > 6)
        script_api_wrong_count(state);
    const uint32_t id = script_api_read_id(state, 1);
    const uint32_t slot = read_u32(state, 2);
    const uint32_t equipment_id = read_u32(state, 3);
    const bool is_active = script_api_read_boolean(state, 4);
    const int32_t int_value = count >= 5 ? read_int32(state, 5) : 0;
    const float float_value = count >= 6 ? float(script_api_read_number(state, 6)) : 0.0f;
    c_script_operators_base* operators = script_api_operators(state);
    // The order of the tests matters: missing operators and a slot above 10 are settled before the
    // call is made.
    const bool done = operators != nullptr && slot <= highest_slot &&
                      operators->set_character_item(id, slot, equipment_id, is_active, state,
                                                    int_value, float_value);
    lua_pushboolean(state, done);
    return 1;
}

// The boolean follows the item pointer, not its value, so an entry whose `item` is 0 still gives 0
// and true.
int get_character_item(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint32_t id = script_api_read_id(state, 1);
    const uint32_t slot = read_u32(state, 2);
    c_script_operators_base* operators = script_api_operators(state);
    const c_inventory_item* item = operators != nullptr ? operators->get_character_item(id, slot) : nullptr;
    lua_pushinteger(state, item != nullptr ? lua_Integer(int32_t(item->item)) : -1);
    lua_pushboolean(state, item != nullptr);
    return 2;
}

// Any record can be renamed except a character whose `char_type` is 0; that one, like an unknown
// id, gives false.
int set_character_tooltip(lua_State* state)
{
    script_api_require_count(state, 2);
    dynamic_object_data* record = find_record(state, 1);
    const bool named = record != nullptr && !(record->type == dynamic_object_type_character && record->char_type == 0);
    // The text is read only once the record is accepted, so a refused call never looks at it.
    if (named)
        record->network_name = script_api_read_string(state, 2);
    lua_pushboolean(state, named);
    return 1;
}

// If the record's peer id belongs to a connected player, the operators are told of the death
// first. The kill event then goes out in either case, even when no record was found.
int kill_character(lua_State* state)
{
    script_api_require_count(state, 1);
    const uint32_t id = script_api_read_id(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    const dynamic_object_data* record = operators != nullptr ? operators->find_object(id) : nullptr;
    mm_network_api* session = script_api_session(state);
    // A record can only come from the operators, so they need no test of their own inside.
    if (record != nullptr && session != nullptr)
        if (const c_network_peer* peer = session->find_peer(record->char_network_peer_id))
            operators->dispatch_player_die(peer->peer_id);
    tell_every_player(state, id, [&](c_server_to_client_event_list& events) { events.push_kill_character(id); });
    return 0;
}

int revive_character(lua_State* state)
{
    script_api_require_count(state, 1);
    const uint32_t id = script_api_read_id(state, 1);
    tell_every_player(state, id,
                      [&](c_server_to_client_event_list& events) { events.push_recover_character(id, 10.0f, true); });
    return 0;
}

// The count alone picks the form: three arguments end in a text, five in three voxel integers.
// Four fits neither and raises an error.
int set_seated(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count != 3 && count != 5)
        script_api_wrong_count(state);
    const uint32_t object_id = script_api_read_id(state, 1);
    const uint32_t vehicle_id = script_api_read_id(state, 2);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        return 0;
    // The result text is for the developers' tools; scripts get nothing back.
    if (count == 5)
        operators->set_seated_at_voxel(script_api_session(state), object_id, vehicle_id,
                                       {read_int32(state, 3), read_int32(state, 4), read_int32(state, 5)});
    else
        operators->set_seated(script_api_session(state), object_id, vehicle_id, script_api_read_string(state, 3));
    return 0;
}

// An unfound vehicle gives 0 here, not the -1 of the spawn functions, so the boolean is what
// counts.
int get_character_vehicle(lua_State* state)
{
    script_api_require_count(state, 1);
    const uint32_t id = script_api_read_id(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    uint32_t vehicle_id = 0;
    const bool found = operators != nullptr && operators->get_character_vehicle(id, vehicle_id);
    lua_pushinteger(state, found ? lua_Integer(vehicle_id) : 0);
    lua_pushboolean(state, found);
    return 2;
}

// The matrix only carries a point, its translation. True means that an object with this id exists,
// not that it is a creature.
int set_creature_move_target(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint32_t id = script_api_read_id(state, 1);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 2);
    c_script_operators_base* operators = script_api_operators(state);
    const bool exists = operators != nullptr && operators->find_object(id) != nullptr;
    if (exists)
    {
        const mm_vec3_f64 at = math_mat4_f64_translation(transform);
        operators->set_creature_move_target(id, at.x, at.y, at.z);
    }
    lua_pushboolean(state, exists);
    return 1;
}

// This concerns no single character, so 0 fills the id used for merging.
int clear_radiation(lua_State* state)
{
    script_api_require_count(state, 0);
    tell_every_player(state, 0, [](c_server_to_client_event_list& events) { events.push_clear_radiation(); });
    return 0;
}

} // namespace

// Some functions have several script names, so changing `get_object_data`, `set_character_tooltip`
// or `set_seated` affects each alias. The `extern` declaration in `script_api_tables.h` is needed:
// without it a const array at this scope would be local to the file and the joined "server" list
// could not link to it.
const luaL_Reg script_api_server_objects_functions[] = {
    {"spawnObject", spawn_object},
    {"spawnCharacter", spawn_character},
    {"spawnAnimal", spawn_animal},
    {"spawnCreature", spawn_creature},
    {"spawnEquipment", spawn_equipment},
    {"despawnObject", despawn_object},
    {"getObjectPos", get_object_pos},
    {"setObjectPos", set_object_pos},
    {"getObjectSimulating", get_object_simulating},
    {"getObjectData", get_object_data},
    {"getCharacterData", get_object_data},
    {"setCharacterData", set_character_data},
    {"setCharacterItem", set_character_item},
    {"getCharacterItem", get_character_item},
    {"setCharacterTooltip", set_character_tooltip},
    {"setCreatureTooltip", set_character_tooltip},
    {"killCharacter", kill_character},
    {"reviveCharacter", revive_character},
    {"setSeated", set_seated},
    {"setCharacterSeated", set_seated},
    {"setCreatureSeated", set_seated},
    {"getCharacterVehicle", get_character_vehicle},
    {"setCreatureMoveTarget", set_creature_move_target},
    {"clearRadiation", clear_radiation},
    {nullptr, nullptr},
};
