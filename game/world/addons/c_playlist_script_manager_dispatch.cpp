/*
 * Turns each game event into a named Lua callback and calls it on the scripts' hosts in list
 * order. A dispatch method builds its arguments with callback_arguments, whose calls append one
 * value each, and passes the finished list to dispatch, which gives the same list to every
 * instance. The order of the chained calls is therefore the order of the Lua function's
 * parameters, and changing it changes what existing scripts receive. Destruction and HTTP replies
 * run loops of their own, the first because each state closes right after its call, the second
 * because its callback name comes from the caller.
 */
#include "game/world/addons/c_playlist_script_manager.h"

namespace
{

// The argument list of one callback, built in call order.
class callback_arguments
{
public:
    // Handed on by reference from a temporary builder in most methods below: the temporary lives
    // to the end of the full expression, and so through every script's call.
    c_lua_value_list values;

    // Takes 64 bits so that unsigned 32-bit ids widen without turning negative: 4294967295 stays
    // 4294967295. Like the other appenders it sets the kind and the one field that goes with it,
    // then returns the builder for the next call.
    callback_arguments& integer(int64_t value)
    {
        c_lua_value& entry = values.emplace_back();
        entry.kind = lua_value_integer;
        entry.integer = value;
        return *this;
    }
    // Kept apart from integer() because the kind travels with the value: a whole amount such as 5
    // is still marked as a number here, not as an integer.
    callback_arguments& number(double value)
    {
        c_lua_value& entry = values.emplace_back();
        entry.kind = lua_value_number;
        entry.number = value;
        return *this;
    }
    callback_arguments& text(const mm_string& value)
    {
        c_lua_value& entry = values.emplace_back();
        entry.kind = lua_value_string;
        entry.text = value;
        return *this;
    }
    callback_arguments& boolean(bool value)
    {
        c_lua_value& entry = values.emplace_back();
        entry.kind = lua_value_boolean;
        entry.boolean = value;
        return *this;
    }
    callback_arguments& matrix(const mm_mat4_f64& value)
    {
        c_lua_value& entry = values.emplace_back();
        entry.kind = lua_value_matrix;
        entry.matrix = value;
        return *this;
    }
    // 65535, "no player" or "every player", reaches the scripts as -1.
    callback_arguments& marked_peer(uint16_t peer_id)
    {
        // Peer 3 passes as 3 and peer 0 as 0; only 65535 changes. Callbacks that use integer() for
        // their peer id would pass 65535 as it is.
        return integer(peer_id == c_playlist_script_manager::no_peer ? -1 : int64_t(peer_id));
    }
};

// The shared argument order of onPlayerJoin, onPlayerLeave and onPlayerDie; a change here reaches
// all three.
void player_arguments(callback_arguments& arguments, uint64_t steam_id, const mm_string& name, uint16_t peer_id,
                      bool is_admin, bool is_auth)
{
    // A Steam id stays whole as a 64-bit integer; as a float it would lose its low digits.
    arguments.integer(int64_t(steam_id)).text(name).integer(peer_id).boolean(is_admin).boolean(is_auth);
}

} // namespace

// The name is converted once for all scripts, and the arguments are const, so each host is given
// the same values. With no instances the loop does nothing, which is why callers need not check
// for a hosting peer.
void c_playlist_script_manager::dispatch(const char* name, const c_lua_value_list& arguments)
{
    const mm_string callback(name);
    // The list does not change while the world runs; by index all the same, as a callback
    // runs script code that may reach the manager again.
    for (uint32_t i = 0; i < instances.size(); ++i)
        instances.get(i)->host.call_callback(callback, arguments);
}

// The flag is true for a world being created; reload passes false, after the saved data has been
// loaded.
void c_playlist_script_manager::dispatch_on_create(bool is_world_create)
{
    dispatch("onCreate", callback_arguments().boolean(is_world_create).values);
}

// Call and close are paired per script, so by the time the second script hears onDestroy the first
// one's state is already closed. After this a host needs create_instance again before it can run
// its script; reload relies on that order.
void c_playlist_script_manager::dispatch_on_destroy()
{
    const mm_string callback("onDestroy");
    const c_lua_value_list none;
    for (uint32_t i = 0; i < instances.size(); ++i)
    {
        c_playlist_lua_script& host = instances.get(i)->host;
        host.call_callback(callback, none);
        host.close();
    }
}

// Four fixed arguments come first, then one for each word, so the Lua function takes a variable
// number. The message "?give 5" from peer 2 arrives as "?give 5", 2, is_admin, is_auth, "?give",
// "5".
void c_playlist_script_manager::dispatch_on_custom_command(const mm_string& message, uint16_t peer_id, bool is_admin,
                                                           bool is_auth)
{
    callback_arguments arguments;
    arguments.text(message).marked_peer(peer_id).boolean(is_admin).boolean(is_auth);
    mm_queue<mm_string> words;
    // Empty words are kept, so two blanks in a row shift the later words: "a  b" gives "a", "" and
    // "b".
    message.split(" ", words);
    for (const mm_string& word : words)
        arguments.text(word);
    dispatch("onCustomCommand", arguments.values);
}

void c_playlist_script_manager::dispatch_on_chat_message(uint16_t peer_id, const mm_string& sender_name,
                                                         const mm_string& message)
{
    // The peer id goes out unmarked, so this callback never gives a script -1 for it.
    dispatch("onChatMessage", callback_arguments().integer(peer_id).text(sender_name).text(message).values);
}

void c_playlist_script_manager::dispatch_on_player_join(uint64_t steam_id, const mm_string& name, uint16_t peer_id,
                                                        bool is_admin, bool is_auth)
{
    callback_arguments arguments;
    player_arguments(arguments, steam_id, name, peer_id, is_admin, is_auth);
    dispatch("onPlayerJoin", arguments.values);
}

void c_playlist_script_manager::dispatch_on_player_leave(uint64_t steam_id, const mm_string& name, uint16_t peer_id,
                                                         bool is_admin, bool is_auth)
{
    callback_arguments arguments;
    player_arguments(arguments, steam_id, name, peer_id, is_admin, is_auth);
    dispatch("onPlayerLeave", arguments.values);
}

void c_playlist_script_manager::dispatch_on_player_die(uint64_t steam_id, const mm_string& name, uint16_t peer_id,
                                                       bool is_admin, bool is_auth)
{
    callback_arguments arguments;
    player_arguments(arguments, steam_id, name, peer_id, is_admin, is_auth);
    dispatch("onPlayerDie", arguments.values);
}

// Unlike the join, leave and die callbacks this one carries the peer id alone, with no Steam id or
// name.
void c_playlist_script_manager::dispatch_on_player_respawn(uint16_t peer_id)
{
    dispatch("onPlayerRespawn", callback_arguments().integer(peer_id).values);
}

void c_playlist_script_manager::dispatch_on_toggle_map(uint16_t peer_id, bool is_open)
{
    dispatch("onToggleMap", callback_arguments().integer(peer_id).boolean(is_open).values);
}

// The player is told by peer id here, while the character and creature versions below put an
// object id in the same first place.
void c_playlist_script_manager::dispatch_on_player_sit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name)
{
    dispatch("onPlayerSit", callback_arguments().integer(peer_id).integer(vehicle_id).text(seat_name).values);
}

void c_playlist_script_manager::dispatch_on_player_unsit(uint16_t peer_id, uint32_t vehicle_id,
                                                         const mm_string& seat_name)
{
    dispatch("onPlayerUnsit", callback_arguments().integer(peer_id).integer(vehicle_id).text(seat_name).values);
}

// Same shape as onPlayerSit, but the first integer is an object id; a script must not use it as a
// peer id.
void c_playlist_script_manager::dispatch_on_character_sit(uint32_t object_id, uint32_t vehicle_id,
                                                          const mm_string& seat_name)
{
    dispatch("onCharacterSit", callback_arguments().integer(object_id).integer(vehicle_id).text(seat_name).values);
}

void c_playlist_script_manager::dispatch_on_character_unsit(uint32_t object_id, uint32_t vehicle_id,
                                                            const mm_string& seat_name)
{
    dispatch("onCharacterUnsit", callback_arguments().integer(object_id).integer(vehicle_id).text(seat_name).values);
}

// Creatures have callbacks of their own, though the arguments match those of onCharacterSit one
// for one.
void c_playlist_script_manager::dispatch_on_creature_sit(uint32_t object_id, uint32_t vehicle_id,
                                                         const mm_string& seat_name)
{
    dispatch("onCreatureSit", callback_arguments().integer(object_id).integer(vehicle_id).text(seat_name).values);
}

void c_playlist_script_manager::dispatch_on_creature_unsit(uint32_t object_id, uint32_t vehicle_id,
                                                           const mm_string& seat_name)
{
    dispatch("onCreatureUnsit", callback_arguments().integer(object_id).integer(vehicle_id).text(seat_name).values);
}

void c_playlist_script_manager::dispatch_on_character_pickup(uint32_t actor_id, uint32_t target_id)
{
    dispatch("onCharacterPickup", callback_arguments().integer(actor_id).integer(target_id).values);
}

// Three plain integers of the same type follow each other, so the compiler would not notice two of
// them swapped; the order is actor, target, equipment.
void c_playlist_script_manager::dispatch_on_equipment_pickup(uint32_t actor_id, uint32_t target_id,
                                                             uint32_t equipment_id)
{
    dispatch("onEquipmentPickup",
             callback_arguments().integer(actor_id).integer(target_id).integer(equipment_id).values);
}

void c_playlist_script_manager::dispatch_on_equipment_drop(uint32_t actor_id, uint32_t target_id,
                                                           uint32_t equipment_id)
{
    dispatch("onEquipmentDrop", callback_arguments().integer(actor_id).integer(target_id).integer(equipment_id).values);
}

// The third integer is the creature's type, where the equipment callbacks have an equipment id.
void c_playlist_script_manager::dispatch_on_creature_pickup(uint32_t actor_id, uint32_t target_id,
                                                            uint32_t creature_type)
{
    dispatch("onCreaturePickup",
             callback_arguments().integer(actor_id).integer(target_id).integer(creature_type).values);
}

// The cost is an int32_t, which a double holds exactly, so 1500 goes out as the number 1500.0. It
// comes last, after the position.
void c_playlist_script_manager::dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, double x, double y,
                                                          double z, int32_t cost)
{
    dispatch("onVehicleSpawn", callback_arguments()
                                   .integer(vehicle_id)
                                   .marked_peer(peer_id)
                                   .number(x)
                                   .number(y)
                                   .number(z)
                                   .number(double(cost))
                                   .values);
}

// The first five arguments match those of onVehicleSpawn; there is no cost.
void c_playlist_script_manager::dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, double x,
                                                             double y, double z)
{
    dispatch("onVehicleTeleport",
             callback_arguments().integer(vehicle_id).marked_peer(peer_id).number(x).number(y).number(z).values);
}

// The peer id is marked, so a despawn with peer 65535 reaches the scripts as -1.
void c_playlist_script_manager::dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id)
{
    dispatch("onVehicleDespawn", callback_arguments().integer(vehicle_id).marked_peer(peer_id).values);
}

// This and the three callbacks after it carry one id and nothing else, with no peer and no
// position.
void c_playlist_script_manager::dispatch_on_vehicle_load(uint32_t vehicle_id)
{
    dispatch("onVehicleLoad", callback_arguments().integer(vehicle_id).values);
}

void c_playlist_script_manager::dispatch_on_vehicle_unload(uint32_t vehicle_id)
{
    dispatch("onVehicleUnload", callback_arguments().integer(vehicle_id).values);
}

void c_playlist_script_manager::dispatch_on_object_load(uint32_t object_id)
{
    dispatch("onObjectLoad", callback_arguments().integer(object_id).values);
}

void c_playlist_script_manager::dispatch_on_object_unload(uint32_t object_id)
{
    dispatch("onObjectUnload", callback_arguments().integer(object_id).values);
}

// The voxel position goes as three numbers although it names a cell, while the body index stays an
// integer. Scripts get the amount before the position.
void c_playlist_script_manager::dispatch_on_vehicle_damaged(uint32_t vehicle_id, double amount, double voxel_x,
                                                            double voxel_y, double voxel_z, uint32_t body_index)
{
    dispatch("onVehicleDamaged", callback_arguments()
                                     .integer(vehicle_id)
                                     .number(amount)
                                     .number(voxel_x)
                                     .number(voxel_y)
                                     .number(voxel_z)
                                     .integer(body_index)
                                     .values);
}

// The marked peer lets a script tell a press with no player behind it, -1, from one by peer 0. The
// callback covers both directions: is_pressed is false for a release.
void c_playlist_script_manager::dispatch_on_button_press(uint32_t vehicle_id, uint16_t peer_id,
                                                         const mm_string& button_name, bool is_pressed)
{
    dispatch("onButtonPress",
             callback_arguments().integer(vehicle_id).marked_peer(peer_id).text(button_name).boolean(is_pressed).values);
}

void c_playlist_script_manager::dispatch_on_spawn_addon_component(uint32_t id, const mm_string& name,
                                                                  const mm_string& type_name, uint32_t addon_index)
{
    dispatch("onSpawnAddonComponent",
             callback_arguments().integer(id).text(name).text(type_name).integer(addon_index).values);
}

// The transform is one matrix argument, not sixteen numbers, so the magnitude is the second
// argument. onWhirlpool and onMeteor have the same shape.
void c_playlist_script_manager::dispatch_on_tsunami(const mm_mat4_f64& transform, double magnitude)
{
    dispatch("onTsunami", callback_arguments().matrix(transform).number(magnitude).values);
}

void c_playlist_script_manager::dispatch_on_whirlpool(const mm_mat4_f64& transform, double magnitude)
{
    dispatch("onWhirlpool", callback_arguments().matrix(transform).number(magnitude).values);
}

void c_playlist_script_manager::dispatch_on_meteor(const mm_mat4_f64& transform, double magnitude)
{
    dispatch("onMeteor", callback_arguments().matrix(transform).number(magnitude).values);
}

// A tornado, like a volcano below, has no magnitude: the matrix is the only argument.
void c_playlist_script_manager::dispatch_on_tornado(const mm_mat4_f64& transform)
{
    dispatch("onTornado", callback_arguments().matrix(transform).values);
}

void c_playlist_script_manager::dispatch_on_volcano(const mm_mat4_f64& transform)
{
    dispatch("onVolcano", callback_arguments().matrix(transform).values);
}

// Gives the position alone; the forest fire callbacks put an objective id before it, so their x is
// the second argument.
void c_playlist_script_manager::dispatch_on_fire_extinguished(double x, double y, double z)
{
    dispatch("onFireExtinguished", callback_arguments().number(x).number(y).number(z).values);
}

// The same objective_id can be matched against onForestFireExtinguished, which has the same
// argument order.
void c_playlist_script_manager::dispatch_on_forest_fire_spawned(uint32_t objective_id, double x, double y, double z)
{
    dispatch("onForestFireSpawned", callback_arguments().integer(objective_id).number(x).number(y).number(z).values);
}

void c_playlist_script_manager::dispatch_on_forest_fire_extinguished(uint32_t objective_id, double x, double y,
                                                                     double z)
{
    dispatch("onForestFireExtinguished",
             callback_arguments().integer(objective_id).number(x).number(y).number(z).values);
}

// vehicle_id is signed and 64 bits wide so that -1 for no vehicle fits beside every 32-bit id; it
// needs no conversion like marked_peer. A spill of 2 from no vehicle, bringing the tile to 10,
// ends in 2.0, 10.0, -1.
void c_playlist_script_manager::dispatch_on_oil_spill(double tile_x, double tile_y, double delta, double total,
                                                      int64_t vehicle_id)
{
    dispatch("onOilSpill",
             callback_arguments().number(tile_x).number(tile_y).number(delta).number(total).integer(vehicle_id).values);
}

// The reply comes second in this method's parameters but last in the Lua call: port, request,
// reply. Every script with a function of that name is called, not just the one that asked, so the
// port and request serve to tell replies apart.
void c_playlist_script_manager::dispatch_on_http_reply(const mm_string& name, const mm_string& reply, uint32_t port,
                                                       const mm_string& request)
{
    // The list is copied out of the temporary builder, which is gone after this statement; a
    // reference to values here would dangle in the loop below.
    const c_lua_value_list arguments = callback_arguments().integer(port).text(request).text(reply).values;
    for (uint32_t i = 0; i < instances.size(); ++i)
        instances.get(i)->host.call_callback(name, arguments);
}
