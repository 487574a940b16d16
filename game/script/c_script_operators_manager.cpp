/*
 * Hands script lifecycle calls and game events to the scene's script manager, one call for one
 * call. Lifecycle calls add what the scene holds, such as the addon library and the active
 * playlists. Event calls pass their arguments through, with positions split into coordinates and
 * magnitudes widened to double. No method returns anything, so a caller cannot tell whether a
 * script ran. Some callers are methods of this same class, such as the ones that spawn natural
 * events.
 */
#include "game/script/c_script_operators.h"

#include "game/world/environment/sources/world_fire_source.h"
#include "game/world/scene/c_scene.h"

// Every manager operation reaches the scene's script manager; without a scene nothing runs.

void c_script_operators::create_instance(c_application_data* application, mm_platform_base* platform,
                                         c_playlist_script_instance& instance, bool is_world_create, uint32_t index,
                                         const mm_string& save_name)
{
    // The manager receives this object as the operators, together with the scene's addon library.
    // The instance goes by non-const reference, so the manager can fill it in place.
    if (scene != nullptr)
        scene->playlist_scripts.create_instance(application, this, platform, instance, is_world_create, index,
                                                save_name, scene->addon_library);
}

// This is a separate step from create_instance, which takes the same flag but is not called from
// here.
void c_script_operators::dispatch_on_create(bool is_world_create)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_create(is_world_create);
}

void c_script_operators::reload_scripts(c_application_data* application, mm_platform_base* platform)
{
    // The active playlists are read from the career at the moment of the call, so a change to that
    // list has to be made before reloading.
    if (scene != nullptr)
        scene->playlist_scripts.reload(application, this, platform, scene->addon_library,
                                       scene->career.active_playlists);
}

// Has to be called while the scene pointer is still set; once it is null, the scripts get no
// destroy callback.
void c_script_operators::dispatch_on_destroy()
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_destroy();
}

// Scripts learn only where the fire was; no id is passed that would tell two fires at one spot
// apart.
void c_script_operators::dispatch_on_fire_extinguished(const world_fire_source& fire)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_fire_extinguished(fire.position.x, fire.position.y, fire.position.z);
}

// Carries no position, unlike the spawn and teleport callbacks, so a script that needs the last
// place must have noted it earlier.
void c_script_operators::dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_vehicle_despawn(vehicle_id, peer_id);
}

// Vehicles spawned by an addon do not come through here: on_spawn_addon_component calls the
// manager directly, with no peer and a cost of 0.
void c_script_operators::dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position,
                                                   int32_t cost)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_vehicle_spawn(vehicle_id, peer_id, position.x, position.y, position.z,
                                                          cost);
}

void c_script_operators::dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id,
                                                      const mm_vec3_f64& position)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_vehicle_teleport(vehicle_id, peer_id, position.x, position.y, position.z);
}

// Players are named by peer id, while the character and creature versions below use an object id.
void c_script_operators::dispatch_on_player_sit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_player_sit(peer_id, vehicle_id, seat_name);
}

void c_script_operators::dispatch_on_player_unsit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_player_unsit(peer_id, vehicle_id, seat_name);
}

// The object comes first and the vehicle second. Both are uint32_t, so swapped arguments would
// compile without complaint; the same holds for the other character and creature seat callbacks.
void c_script_operators::dispatch_on_character_sit(uint32_t object_id, uint32_t vehicle_id,
                                                   const mm_string& seat_name)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_character_sit(object_id, vehicle_id, seat_name);
}

void c_script_operators::dispatch_on_character_unsit(uint32_t object_id, uint32_t vehicle_id,
                                                     const mm_string& seat_name)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_character_unsit(object_id, vehicle_id, seat_name);
}

void c_script_operators::dispatch_on_creature_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_creature_sit(object_id, vehicle_id, seat_name);
}

void c_script_operators::dispatch_on_creature_unsit(uint32_t object_id, uint32_t vehicle_id,
                                                    const mm_string& seat_name)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_creature_unsit(object_id, vehicle_id, seat_name);
}

// The whole transform goes to the scripts, not just the position. spawn_tsunami passes the clamped
// magnitude, so a request for 0.01 arrives as 0.03 and one for 5 as 1.
void c_script_operators::dispatch_on_tsunami(const mm_mat4_f64& transform, float magnitude)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_tsunami(transform, double(magnitude));
}

// Shares its parameter list with the join and leave callbacks. The two flags at the end are both
// bool, so their order needs care at the call.
void c_script_operators::dispatch_on_player_die(uint64_t steam_id, const mm_string& name, uint16_t peer_id,
                                                bool is_admin, bool is_authorised)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_player_die(steam_id, name, peer_id, is_admin, is_authorised);
}

// All three arguments are uint32_t, in the order character, object, item type; the compiler will
// not catch a mix-up. The drop callback uses the same order.
void c_script_operators::dispatch_on_equipment_pickup(uint32_t character_id, uint32_t object_id, uint32_t item_type)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_equipment_pickup(character_id, object_id, item_type);
}

void c_script_operators::dispatch_on_equipment_drop(uint32_t character_id, uint32_t object_id, uint32_t item_type)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_equipment_drop(character_id, object_id, item_type);
}

// Besides players' commands this serves command(), which passes peer 0xFFFF with both flags true,
// so peer_id need not belong to a joined player.
void c_script_operators::dispatch_on_custom_command(const mm_string& message, uint16_t peer_id, bool is_admin,
                                                    bool is_auth)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_custom_command(message, peer_id, is_admin, is_auth);
}

// Nothing comes back from the scripts, so this call cannot tell its caller to hold a message back.
void c_script_operators::dispatch_on_chat_message(uint16_t peer_id, const mm_string& sender_name,
                                                  const mm_string& message)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_chat_message(peer_id, sender_name, message);
}

void c_script_operators::dispatch_on_player_join(uint64_t steam_id, const mm_string& name, uint16_t peer_id,
                                                 bool is_admin, bool is_authorised)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_player_join(steam_id, name, peer_id, is_admin, is_authorised);
}

void c_script_operators::dispatch_on_player_leave(uint64_t steam_id, const mm_string& name, uint16_t peer_id,
                                                  bool is_admin, bool is_authorised)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_player_leave(steam_id, name, peer_id, is_admin, is_authorised);
}

// Only the peer is passed; a script has to look up the position or the character itself.
void c_script_operators::dispatch_on_player_respawn(uint16_t peer_id)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_player_respawn(peer_id);
}

// One callback serves both opening and closing, told apart by is_open.
void c_script_operators::dispatch_on_toggle_map(uint16_t peer_id, bool is_open)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_toggle_map(peer_id, is_open);
}

void c_script_operators::dispatch_on_character_pickup(uint32_t actor_id, uint32_t target_id)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_character_pickup(actor_id, target_id);
}

// Differs from the character version by the creature type, which saves the script from looking it
// up by target_id.
void c_script_operators::dispatch_on_creature_pickup(uint32_t actor_id, uint32_t target_id, uint32_t creature_type)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_creature_pickup(actor_id, target_id, creature_type);
}

// The button is identified by vehicle and name together, as the name alone does not say which
// vehicle it is on.
void c_script_operators::dispatch_on_button_press(uint32_t vehicle_id, uint16_t peer_id, const mm_string& button_name,
                                                  bool is_pressed)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_button_press(vehicle_id, peer_id, button_name, is_pressed);
}

// spawn_whirlpool passes the transform it was asked for, not the spot its search settled on. With
// 15 tries 500 apart, the two can differ by up to 14 * 500 = 7000. The magnitude is the clamped
// one.
void c_script_operators::dispatch_on_whirlpool(const mm_mat4_f64& transform, float magnitude)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_whirlpool(transform, double(magnitude));
}

// The magnitude arrives as requested, unlike the tsunami's: a request for 3 reaches the scripts as
// 3, although the meteor is sized as for 1. A shower raises this once for the whole group, not
// once per meteor.
void c_script_operators::dispatch_on_meteor(const mm_mat4_f64& transform, float magnitude)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_meteor(transform, double(magnitude));
}

// A tornado has no magnitude, so the transform is all a script gets.
void c_script_operators::dispatch_on_tornado(const mm_mat4_f64& transform)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_tornado(transform);
}

// spawn_volcano passes the transform of the request, which need not be the position of the volcano
// that erupts.
void c_script_operators::dispatch_on_volcano(const mm_mat4_f64& transform)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_volcano(transform);
}
