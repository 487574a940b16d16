/*
 * Answers whether a server event kind belongs to the session logic's appliers. The answer comes
 * from a constant table of kind numbers, built from each event class's own event_kind, so a class
 * that is renumbered carries its new number into the table by itself. Two compile-time checks
 * guard the table's length and order, and the lookup is a binary search that relies on that order.
 * Nothing here changes at run time, so the lookup needs no setup call and no lock.
 */
#include "game/session/appliers/server_event_routes.h"

#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/events/server_to_client_events_world.h"

#include <algorithm>
#include <iterator>

namespace
{

// In kind order, one per applier.
constexpr uint32_t routed_kinds[] = {
    c_server_to_client_event_character_follow_character::event_kind,
    c_server_to_client_event_attach_character_to_character::event_kind,
    c_server_to_client_event_attach_character_to_ladder::event_kind,
    c_server_to_client_event_detach_character_from_ladder::event_kind,
    c_server_to_client_event_attach_to_handle::event_kind,
    c_server_to_client_event_attach_character_to_seat::event_kind,
    c_server_to_client_event_detach_character_from_seat::event_kind,
    c_server_to_client_event_use_interactable::event_kind,
    c_server_to_client_event_pickup_movable_object::event_kind,
    c_server_to_client_event_set_throwing::event_kind,
    c_server_to_client_event_repair_vehicle::event_kind,
    c_server_to_client_event_use_vehicle_button::event_kind,
    c_server_to_client_event_set_vehicle_button_float_input::event_kind,
    c_server_to_client_event_set_vehicle_tank_level::event_kind,
    c_server_to_client_event_set_vehicle_hopper_level::event_kind,
    c_server_to_client_event_set_vehicle_battery_level::event_kind,
    c_server_to_client_event_set_vehicle_gun::event_kind,
    c_server_to_client_event_use_vehicle_inventory::event_kind,
    c_server_to_client_event_set_parachute_open::event_kind,
    c_server_to_client_event_use_rope_hook::event_kind,
    c_server_to_client_event_reload_ammo_belt::event_kind,
    c_server_to_client_event_load_coal::event_kind,
    c_server_to_client_event_transponder_locator_pulse::event_kind,
    c_server_to_client_event_set_inventory_item::event_kind,
    c_server_to_client_event_set_active_inventory_slot::event_kind,
    c_server_to_client_event_on_use_inventory_equipment::event_kind,
    c_server_to_client_event_play_equipment_sfx::event_kind,
    c_server_to_client_event_set_character_data::event_kind,
    c_server_to_client_event_create_connection::event_kind,
    c_server_to_client_event_destroy_connection::event_kind,
    c_server_to_client_event_purchase_fuel_from_vehicle::event_kind,
    c_server_to_client_event_purchase_island::event_kind,
    c_server_to_client_event_teleport_player::event_kind,
    c_server_to_client_event_teleport_dynamic_object::event_kind,
    c_server_to_client_event_fast_travel::event_kind,
    c_server_to_client_event_play_emote_index::event_kind,
    c_server_to_client_event_use_wardrobe::event_kind,
    c_server_to_client_event_leave_wardrobe::event_kind,
    c_server_to_client_event_set_currency::event_kind,
    c_server_to_client_event_respawn_character::event_kind,
    c_server_to_client_event_kill_character::event_kind,
    c_server_to_client_event_recover_character::event_kind,
    c_server_to_client_event_damage_character::event_kind,
    c_server_to_client_event_sync_character_health::event_kind,
    c_server_to_client_event_spawn_fish::event_kind,
    c_server_to_client_event_despawn_fish::event_kind,
    c_server_to_client_event_sync_fish::event_kind,
    c_server_to_client_event_damage_fish::event_kind,
    c_server_to_client_event_set_animal_dragging::event_kind,
    c_server_to_client_event_spawn_rogue_wave::event_kind,
    c_server_to_client_event_spawn_tornado::event_kind,
    c_server_to_client_event_despawn_tornado::event_kind,
    c_server_to_client_event_spawn_meteor::event_kind,
    c_server_to_client_event_meteor_impact::event_kind,
    c_server_to_client_event_spawn_volcanic_eruption::event_kind,
    c_server_to_client_event_spawn_emp::event_kind,
    c_server_to_client_event_spawn_explosion::event_kind,
    c_server_to_client_event_set_master_data::event_kind,
    c_server_to_client_event_strike_lightning::event_kind,
    c_server_to_client_event_add_local_research::event_kind,
    c_server_to_client_event_remove_local_research::event_kind,
    c_server_to_client_event_unlock_research::event_kind,
    c_server_to_client_event_set_inventory::event_kind,
    c_server_to_client_event_update_transponder_locator::event_kind,
    c_server_to_client_event_set_manual_door::event_kind,
    c_server_to_client_event_launch_flare::event_kind,
    c_server_to_client_event_activate_radar_detector::event_kind,
    c_server_to_client_event_extinguish_vehicle_body_fire::event_kind,
    c_server_to_client_event_reload_handheld_equipment::event_kind,
    c_server_to_client_event_play_sfx::event_kind,
    c_server_to_client_event_update_drill_rod_constraints::event_kind,
    c_server_to_client_event_component_drill_rod_constraint::event_kind,
    c_server_to_client_event_remove_drill_rod_data::event_kind,
};

// The length is written out a second time so that adding or dropping an entry stops the build
// until this number is changed too. It checks only how many entries there are, not which ones:
// swapping one kind for another passes here as long as the total stays at 73.
static_assert(std::size(routed_kinds) == 73);
// The binary search gives wrong answers on an unsorted table. With kinds 3, 9, 5 in that order, a
// search for 5 meets 9 in the middle, goes left and reports 5 as absent. A new entry therefore
// goes where its event_kind value falls, not at the end. Equal neighbours count as sorted, so a
// kind listed twice passes this check and shows up only in the length above.
static_assert(std::is_sorted(std::begin(routed_kinds), std::end(routed_kinds)));

} // namespace

// Any number may be passed: a kind that is not in the table, including one below the first entry
// or above the last, simply gives false. The function only classifies; it applies nothing itself.
bool is_routed_server_event_kind(uint32_t kind)
{
    // With 73 entries the search halves the range about seven times, where a plain scan could need
    // 73 comparisons.
    return std::binary_search(std::begin(routed_kinds), std::end(routed_kinds), kind);
}
