/*
 * Turns the number of a client request into a request object or into the name its traffic is
 * counted under. Both lookups read one compile-time table, whose rows take their kind from the
 * request class itself and their name from a literal beside it. The table is constant and has
 * internal linkage, so there is no registration step, no start-up order to respect and no state
 * that changes between calls. The request headers are included here because each row needs its
 * complete class, while callers of the two functions get by with the forward declaration in the
 * catalogue's own header.
 */
#include "engine/net/requests/client_to_server_request_catalogue.h"

#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/message_catalogue.h"

namespace
{

// Builds one table row from a request class. The kind is read from the class and not passed in, so
// a row can't pair a class with another class's number; what can still go wrong is the row's place
// in the table. For example, `c_client_to_server_request_collect_loot` derives from kind 7, so its
// row carries 7 and has to stand seven rows below the "none" row. It must stay constexpr, since
// the table and the assertion after it are evaluated at compile time.
template <class request_t>
constexpr message_catalogue_row<c_client_to_server_request> row(const char* logger_name)
{
    // The third member is the address of a maker function instantiated for this one class, which
    // is how a number known only at run time leads to a concrete type without a switch. The name
    // is handed on as a pointer, so it has to outlive the table; the string literals used in the
    // rows do. It is given by hand and need not match the class name: kind 88,
    // `c_client_to_server_request_extinguish_vehicle_body_fire`, is counted as
    // "extinguish_body_fire".
    return {request_t::request_kind, logger_name, &message_catalogue_make<c_client_to_server_request, request_t>};
}

// The one table of the catalogue: each kind's class and the name the packet logger counts
// it under (empty where it has none). Row i is kind i.
constexpr message_catalogue_row<c_client_to_server_request> catalogue[] = {
    {0, "none", nullptr},
    row<c_client_to_server_request_set_input>("set_input"),
    row<c_client_to_server_request_send_chat_message>("end_chat_message"),
    row<c_client_to_server_request_send_voice_message>("send_voice_message"),
    row<c_client_to_server_request_update_voice_state>("update_voice_state"),
    row<c_client_to_server_request_use_interactable>("use_interactable"),
    row<c_client_to_server_request_pickup_movable_object>("pickup_movable_object"),
    row<c_client_to_server_request_collect_loot>("collect_loot"),
    row<c_client_to_server_request_set_throwing>("set_throwing"),
    row<c_client_to_server_request_repair_vehicle>("repair_vehicle"),
    row<c_client_to_server_request_use_vehicle_button>("use_vehicle_button"),
    row<c_client_to_server_request_set_vehicle_button_float_input>("set_vehicle_button_float_input"),
    row<c_client_to_server_request_attach_character_to_seat>("attach_character_to_seat"),
    row<c_client_to_server_request_detach_character_from_seat>("detach_character_from_seat"),
    row<c_client_to_server_request_attach_to_ladder>("attach_to_ladder"),
    row<c_client_to_server_request_detach_from_ladder>("detach_from_ladder"),
    row<c_client_to_server_request_attach_to_handle>("attach_to_handle"),
    row<c_client_to_server_request_attach_character_to_character>("attach_character_to_character"),
    row<c_client_to_server_request_character_follow_character>("character_follow_character"),
    row<c_client_to_server_request_use_workbench>("use_workbench"),
    row<c_client_to_server_request_use_wardrobe>("use_wardrobe"),
    row<c_client_to_server_request_leave_wardrobe>("leave_wardrobe"),
    row<c_client_to_server_request_teleport>("teleport"),
    row<c_client_to_server_request_purchase_island>("purchase_island"),
    row<c_client_to_server_request_purchase_islands_all>("purchase_islands_all"),
    row<c_client_to_server_request_get_vehicle_data>("get_vehicle_data"),
    row<c_client_to_server_request_edit_vehicle>("edit_vehicle"),
    row<c_client_to_server_request_teleport_vehicle>("teleport_vehicle"),
    row<c_client_to_server_request_set_time_of_day>("set_time_of_day"),
    row<c_client_to_server_request_update_time_of_day>("update_time_of_day"),
    row<c_client_to_server_request_set_weather>("set_weather"),
    row<c_client_to_server_request_clear_all_vehicles>("clear_all_vehicles"),
    row<c_client_to_server_request_fast_travel>("fast_travel"),
    row<c_client_to_server_request_debug_spawn_vehicle>("debug_spawn_vehicle"),
    row<c_client_to_server_request_debug_spawn_character>("debug_spawn_character"),
    row<c_client_to_server_request_debug_spawn_animal>("debug_spawn_animal"),
    row<c_client_to_server_request_spawn_creature>("spawn_creature"),
    row<c_client_to_server_request_spawn_fish>("spawn_fish"),
    row<c_client_to_server_request_update_tile_state>("update_tile_state"),
    row<c_client_to_server_request_get_vehicle_state>("get_vehicle_state"),
    row<c_client_to_server_request_set_weather_parameters>("set_weather_parameters"),
    row<c_client_to_server_request_clear_fow>("clear_fow"),
    row<c_client_to_server_request_set_weather_stepping>("set_weather_stepping"),
    row<c_client_to_server_request_play_emote_index>("play_emote_index"),
    row<c_client_to_server_request_notify_waiting_to_spawn>("notify_waiting_to_spawn"),
    row<c_client_to_server_request_set_authoritative_transform>("set_authoritative_transform"),
    row<c_client_to_server_request_set_animation_state>("set_animation_state"),
    row<c_client_to_server_request_set_time_of_day_percent>("set_time_of_day_percent"),
    row<c_client_to_server_request_set_time_of_day_stepping>("set_time_of_day_stepping"),
    row<c_client_to_server_request_set_sleep>("set_sleep"),
    row<c_client_to_server_request_set_net_stats>("set_net_stats"),
    row<c_client_to_server_request_use_vehicle_inventory>("use_vehicle_inventory"),
    row<c_client_to_server_request_respawn_player>("respawn_player"),
    row<c_client_to_server_request_notify_dead>("notify_dead"),
    row<c_client_to_server_request_recover_character>("recover_character"),
    row<c_client_to_server_request_sync_character_health>("sync_character_health"),
    row<c_client_to_server_request_spawn_rogue_wave>("spawn_rogue_wave"),
    row<c_client_to_server_request_cancel_rogue_wave>("cancel_rogue_wave"),
    row<c_client_to_server_request_spawn_whirlpool>("spawn_whirlpool"),
    row<c_client_to_server_request_spawn_tornado>("spawn_tornado"),
    row<c_client_to_server_request_despawn_tornado>("despawn_tornado"),
    row<c_client_to_server_request_spawn_meteor>("spawn_meteor"),
    row<c_client_to_server_request_spawn_volcanic_eruption>("spawn_volcanic_eruption"),
    row<c_client_to_server_request_spawn_emp>("spawn_emp"),
    row<c_client_to_server_request_set_master_data>("set_master_data"),
    row<c_client_to_server_request_strike_lightning>("strike_lightning"),
    row<c_client_to_server_request_set_parachute_open>("set_parachute_open"),
    row<c_client_to_server_request_set_map_state>("set_map_state"),
    row<c_client_to_server_request_begin_research>(""),
    row<c_client_to_server_request_ban_steam_id>("ban_steam_id"),
    row<c_client_to_server_request_sync_creative_menu_settings>("sync_creative_menu_settings"),
    row<c_client_to_server_request_set_wind_direction>("set_wind_direction"),
    row<c_client_to_server_request_set_wind_direction_stepping>("set_wind_direction_stepping"),
    row<c_client_to_server_request_set_daylight_hours>("set_daylight_hours"),
    row<c_client_to_server_request_sync_item_slot>("sync_item_slot"),
    row<c_client_to_server_request_collect_dynamic_item>("collect_dynamic_item"),
    row<c_client_to_server_request_discard_inventory_item>("discard_inventory_item"),
    row<c_client_to_server_request_set_active_inventory_slot>("set_active_inventory_slot"),
    row<c_client_to_server_request_on_use_inventory_equipment>("on_use_inventory_equipment"),
    row<c_client_to_server_request_play_equipment_sfx>("play_equipment_sfx"),
    row<c_client_to_server_request_use_rope_hook>("use_rope_hook"),
    row<c_client_to_server_request_reload_ammo_belt>("reload_ammo_belt"),
    row<c_client_to_server_request_load_coal>("load_coal"),
    row<c_client_to_server_request_set_manual_door>("set_manual_door"),
    row<c_client_to_server_request_launch_flare>("launch_flare"),
    row<c_client_to_server_request_launch_glowstick>("launch_glowstick"),
    row<c_client_to_server_request_map_vehicle_pressed>("map_vehicle_pressed"),
    row<c_client_to_server_request_damage_player>("damage_player"),
    row<c_client_to_server_request_extinguish_vehicle_body_fire>("extinguish_body_fire"),
    row<c_client_to_server_request_place_bomb>("place_bomb"),
    row<c_client_to_server_request_detonate_bomb>("detonate_bomb"),
    row<c_client_to_server_request_spawn_projectile>("spawn_projectile"),
    row<c_client_to_server_request_spawn_grenade>("spawn_grenade"),
    row<c_client_to_server_request_spawn_coal>("spawn_coal"),
    row<c_client_to_server_request_clear_radiation>("clear_radiation"),
    row<c_client_to_server_request_reload_handheld_equipment>("reload_handheld_equipment"),
    row<c_client_to_server_request_damage_raycast>("damage_raycast"),
    row<c_client_to_server_request_set_input_buttons>("set_input_buttons"),
    row<c_client_to_server_request_set_input_axis>("set_input_axis"),
    row<c_client_to_server_request_set_input_move>("set_input_move"),
    row<c_client_to_server_request_pet_creature>("pet_creature"),
    row<c_client_to_server_request_sync_tree_velocity>(""),
    row<c_client_to_server_request_weld_drill_rods>("weld_drill_rods"),
    row<c_client_to_server_request_unweld_drill_rods>("unweld_drill_rods"),
    row<c_client_to_server_request_spawn_drill_rod_storage>("spawn_drill_rod_storage"),
};
// Stops the build when the rows and the kinds disagree, so that a misplaced row is not first
// noticed as a wrong request at run time. With a count of 104 the table holds 105 rows, because
// row 0 stands for no request, and the last row is kind 104. Adding a request therefore means
// three matching changes: a class with the next free kind, a row at the end of the table and a
// higher count in the catalogue's header. Rows can't be sorted by name or grouped by subject.
static_assert(message_catalogue_rows_follow_kinds(catalogue, client_to_server_request_kind_count));

} // namespace

// The result has the base type, so the caller goes on through virtual calls such as `serialise`
// and needs none of the concrete headers. A fresh object holds only its class's default member
// values; its fields carry nothing from a message until they are filled in. Check the result for
// null before using it, since `kind` may be any 32-bit number.
c_client_to_server_request* client_to_server_request_create(uint32_t kind)
{
    // Kind 7 leads to the row of `c_client_to_server_request_collect_loot` and its maker. Kind 0
    // has a row too, but with a null maker, and 105 is already past the last row; both give null.
    return message_catalogue_create(catalogue, kind);
}

// Needs no request object, so traffic can be named from the number alone. An empty result is not
// proof of an unknown kind: 68 and 101 are real requests whose rows have an empty name, and 105
// gives an empty name as well. Use the create function's null result to tell whether a kind
// exists.
const char* client_to_server_request_logger_name(uint32_t kind)
{
    return message_catalogue_logger_name(catalogue, kind);
}
