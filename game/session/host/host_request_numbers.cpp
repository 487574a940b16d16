/*
 * Judges the values a request carries on their own, without looking at the sender or the world.
 * One switch over the kind picks the fields to test: floating-point values must be finite or
 * within a range, and indices, kinds and sizes must stay below their limits. Both public checks
 * turn the yes or no into a rule for the caller. They run before the other rules, so later code
 * can do arithmetic on positions that have passed here.
 */
#include "game/session/host/host_request_numbers.h"

#include "engine/foundation/files/mm_path.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/session/host/host_request_as.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/creatures/fish_types.h"

#include <numbers>

namespace
{

// The largest appearance a wardrobe sends back.
constexpr uint32_t max_appearance_bytes = 64 * 1024;
// Most a repair tool mends in one go.
constexpr uint32_t max_repair_value = 2;
// The longest reload a hand-held weapon asks for, in ticks.
constexpr uint32_t max_reload_ticks = 120;
// Minutes of a day the creative menu offers.
constexpr uint32_t min_day_length = 1;
// Both ends are allowed: a day length of 1 or 120 passes, 0 and 121 are refused.
constexpr uint32_t max_day_length = 120;
// Animal kinds: shark, whale, two retired kinds and the kraken.
constexpr uint32_t animal_kind_count = 5;
// Bulk resources: coal, the ores and the ingots.
constexpr uint32_t max_resource_kind = 11;

bool finite_item(const c_inventory_item& item)
{
    // Oxygen is the one value of an item tested here; the slot and the item type are left to
    // host_request_check_items.
    return physics_finite(item.oxygen);
}

bool in_unit_range(float value)
{
    // Comparisons with NaN are false, so NaN is refused here without a separate finite test, and
    // the infinities fall outside the range.
    return value >= 0.0f && value <= 1.0f;
}


// True when every number of the request is acceptable.
bool numbers_hold(const c_client_to_server_request& request)
{
    // Each case must cast to the class whose request_kind labels it; a mismatch would read the
    // fields of another class. A new request with floating-point values or indices needs a case of
    // its own, since the default accepts it untested.
    switch (request.kind)
    {
    case c_client_to_server_request_set_input::request_kind:
    {
        const c_input_state& input = host_request_as<c_client_to_server_request_set_input>(request).input;
        // One bad axis refuses the whole input, so a handler never gets a state in which only some
        // axes are usable.
        for (float axis : input.axis_values)
            if (!physics_finite(axis))
                return false;
        return physics_all_finite(input.move, input.view_angles);
    }
    case c_client_to_server_request_pickup_movable_object::request_kind:
        // A NaN spreads through whatever is calculated from it and makes comparisons false, which
        // is why positions are tested before anything uses them.
        return physics_finite(host_request_as<c_client_to_server_request_pickup_movable_object>(request).hold_point);
    case c_client_to_server_request_repair_vehicle::request_kind:
    {
        const auto& repair = host_request_as<c_client_to_server_request_repair_vehicle>(request);
        // The limit is inclusive: a repair value of 2 passes and 3 is refused, whatever the
        // position.
        return physics_finite(repair.repair_position) && repair.value <= max_repair_value;
    }
    case c_client_to_server_request_use_vehicle_button::request_kind:
        return physics_finite(host_request_as<c_client_to_server_request_use_vehicle_button>(request).press_point);
    case c_client_to_server_request_set_vehicle_button_float_input::request_kind:
    {
        const auto& keypad = host_request_as<c_client_to_server_request_set_vehicle_button_float_input>(request);
        // The keypad value may be any finite number, while value_index has to be 0 or 1.
        return physics_finite(keypad.value) && keypad.value_index <= 1;
    }
    case c_client_to_server_request_detach_from_ladder::request_kind:
        return physics_finite(host_request_as<c_client_to_server_request_detach_from_ladder>(request).leave_velocity);
    case c_client_to_server_request_leave_wardrobe::request_kind:
        // Only the size is looked at, not the contents; exactly 65536 bytes still pass.
        return host_request_as<c_client_to_server_request_leave_wardrobe>(request).outfit.size <= max_appearance_bytes;
    case c_client_to_server_request_teleport::request_kind:
        return physics_finite(host_request_as<c_client_to_server_request_teleport>(request).destination);
    case c_client_to_server_request_fast_travel::request_kind:
        return physics_finite(host_request_as<c_client_to_server_request_fast_travel>(request).destination);
    case c_client_to_server_request_debug_spawn_vehicle::request_kind:
    {
        // The file is read from the host's user folder; a path may not lead out of it.
        const auto& spawn = host_request_as<c_client_to_server_request_debug_spawn_vehicle>(request);
        return physics_finite(spawn.transform) && path_is_confined(spawn.file_name);
    }
    case c_client_to_server_request_debug_spawn_character::request_kind:
    {
        const auto& spawn = host_request_as<c_client_to_server_request_debug_spawn_character>(request);
        return physics_all_finite(spawn.transform, spawn.orientation);
    }
    case c_client_to_server_request_debug_spawn_animal::request_kind:
    {
        const auto& spawn = host_request_as<c_client_to_server_request_debug_spawn_animal>(request);
        // The constant is a count, so kinds 0 to 4 pass and 5 is the first one refused.
        return physics_all_finite(spawn.transform, spawn.scale) && spawn.animal_kind < animal_kind_count;
    }
    case c_client_to_server_request_spawn_creature::request_kind:
    {
        const auto& spawn = host_request_as<c_client_to_server_request_spawn_creature>(request);
        // The limit follows the creature enumeration, so a type added before creature_type_count
        // is accepted without a change here.
        return physics_all_finite(spawn.transform, spawn.scale) && spawn.creature_kind < uint32_t(creature_type_count);
    }
    case c_client_to_server_request_spawn_fish::request_kind:
    {
        const auto& fish = host_request_as<c_client_to_server_request_spawn_fish>(request);
        // The three motion values and the type are tested together, and one bad value is enough to
        // refuse the fish.
        return physics_all_finite(fish.position, fish.vector, fish.value) && fish.fish_type < fish_type_count;
    }
    case c_client_to_server_request_set_weather_parameters::request_kind:
    {
        const auto& weather = host_request_as<c_client_to_server_request_set_weather_parameters>(request);
        // Each of the three must lie between 0 and 1 with both ends included, so 1.0 is accepted
        // for full strength.
        return in_unit_range(weather.rain) && in_unit_range(weather.fog) && in_unit_range(weather.wind);
    }
    case c_client_to_server_request_set_authoritative_transform::request_kind:
    {
        const auto& transform = host_request_as<c_client_to_server_request_set_authoritative_transform>(request);
        // Both the local and the world position are tested, as either could carry a NaN by itself.
        return physics_all_finite(transform.local_position, transform.world_position);
    }
    case c_client_to_server_request_set_time_of_day_percent::request_kind:
    {
        const float day = host_request_as<c_client_to_server_request_set_time_of_day_percent>(request).day_fraction;
        // The upper end is left out because a fraction of 1 is the same moment as 0 of the next
        // day: 0.999 passes and 1.0 does not. NaN fails both comparisons.
        return day >= 0.0f && day < 1.0f;
    }
    case c_client_to_server_request_use_vehicle_inventory::request_kind:
        return finite_item(host_request_as<c_client_to_server_request_use_vehicle_inventory>(request).item);
    case c_client_to_server_request_recover_character::request_kind:
    {
        const float amount = host_request_as<c_client_to_server_request_recover_character>(request).health_factor_amount;
        // The lower bound keeps a recovery from taking health away, and the upper one also stops
        // infinity.
        return amount >= 0.0f && amount <= 100.0f;
    }
    case c_client_to_server_request_sync_character_health::request_kind:
    {
        const auto& health = host_request_as<c_client_to_server_request_sync_character_health>(request);
        // One value that is not finite refuses the whole report, so health, oxygen and temperature
        // are accepted or turned down together.
        return physics_all_finite(health.health, health.oxygen, health.temperature);
    }
    case c_client_to_server_request_spawn_rogue_wave::request_kind:
    {
        const auto& wave = host_request_as<c_client_to_server_request_spawn_rogue_wave>(request);
        // Position and magnitude are tested in one call, as in the whirlpool and meteor cases
        // below.
        return physics_all_finite(wave.position, wave.magnitude);
    }
    case c_client_to_server_request_spawn_whirlpool::request_kind:
    {
        const auto& whirlpool = host_request_as<c_client_to_server_request_spawn_whirlpool>(request);
        return physics_all_finite(whirlpool.position, whirlpool.magnitude);
    }
    case c_client_to_server_request_spawn_tornado::request_kind:
        return physics_finite(host_request_as<c_client_to_server_request_spawn_tornado>(request).position);
    case c_client_to_server_request_spawn_meteor::request_kind:
    {
        const auto& meteor = host_request_as<c_client_to_server_request_spawn_meteor>(request);
        return physics_all_finite(meteor.target_position, meteor.magnitude);
    }
    case c_client_to_server_request_spawn_volcanic_eruption::request_kind:
        return physics_finite(host_request_as<c_client_to_server_request_spawn_volcanic_eruption>(request).position);
    case c_client_to_server_request_spawn_emp::request_kind:
    {
        const auto& emp = host_request_as<c_client_to_server_request_spawn_emp>(request);
        // Both radii are tested along with the position, since a NaN radius would make each
        // distance comparison against it false.
        return physics_all_finite(emp.position, emp.inner_radius, emp.outer_radius);
    }
    case c_client_to_server_request_set_wind_direction::request_kind:
    {
        const float direction = host_request_as<c_client_to_server_request_set_wind_direction>(request).direction;
        // Both ends are accepted, compared with pi as a float so that a client sending exactly
        // that float value is not refused by a rounding difference. NaN fails here as well.
        return direction >= -std::numbers::pi_v<float> && direction <= std::numbers::pi_v<float>;
    }
    case c_client_to_server_request_set_daylight_hours::request_kind:
    {
        const auto& hours = host_request_as<c_client_to_server_request_set_daylight_hours>(request);
        // Sunrise and sunset are fractions from 0 to 1, while the day length has its own limits in
        // minutes; all three have to hold.
        return in_unit_range(hours.sunrise) && in_unit_range(hours.sunset) && hours.day_length >= min_day_length &&
               hours.day_length <= max_day_length;
    }
    case c_client_to_server_request_sync_item_slot::request_kind:
        return finite_item(host_request_as<c_client_to_server_request_sync_item_slot>(request).item);
    case c_client_to_server_request_collect_dynamic_item::request_kind:
    {
        const auto& collect = host_request_as<c_client_to_server_request_collect_dynamic_item>(request);
        // The request carries two items, and each is tested, because either may hold a value that
        // is not finite.
        return finite_item(collect.slot_item) && finite_item(collect.selected_item);
    }
    case c_client_to_server_request_discard_inventory_item::request_kind:
    {
        const auto& discard = host_request_as<c_client_to_server_request_discard_inventory_item>(request);
        // Besides the item, the drop carries a transform and a motion for the object it makes in
        // the world, so these are tested too.
        return finite_item(discard.item) && physics_all_finite(discard.transform, discard.motion);
    }
    case c_client_to_server_request_on_use_inventory_equipment::request_kind:
    {
        const auto& use = host_request_as<c_client_to_server_request_on_use_inventory_equipment>(request);
        return finite_item(use.item) && physics_finite(use.use_value);
    }
    case c_client_to_server_request_play_equipment_sfx::request_kind:
    {
        const auto& sound = host_request_as<c_client_to_server_request_play_equipment_sfx>(request);
        // Only volume and pitch are numbers of concern here; the item type in the same request is
        // tested by the item rule.
        return physics_all_finite(sound.volume, sound.pitch);
    }
    case c_client_to_server_request_use_rope_hook::request_kind:
        return finite_item(host_request_as<c_client_to_server_request_use_rope_hook>(request).item);
    case c_client_to_server_request_reload_ammo_belt::request_kind:
        return finite_item(host_request_as<c_client_to_server_request_reload_ammo_belt>(request).item);
    case c_client_to_server_request_load_coal::request_kind:
        return finite_item(host_request_as<c_client_to_server_request_load_coal>(request).item);
    case c_client_to_server_request_launch_flare::request_kind:
    {
        const auto& flare = host_request_as<c_client_to_server_request_launch_flare>(request);
        return physics_all_finite(flare.position, flare.velocity, flare.strength);
    }
    case c_client_to_server_request_launch_glowstick::request_kind:
    {
        const auto& glowstick = host_request_as<c_client_to_server_request_launch_glowstick>(request);
        return physics_all_finite(glowstick.position, glowstick.velocity);
    }
    case c_client_to_server_request_damage_player::request_kind:
    {
        const float damage = host_request_as<c_client_to_server_request_damage_player>(request).damage;
        // The finite test is needed next to the comparison because positive infinity is also at
        // least 0. A damage of 0 passes, while a negative one, which would add health if
        // subtracted, is refused.
        return physics_finite(damage) && damage >= 0.0f;
    }
    case c_client_to_server_request_place_bomb::request_kind:
        return physics_finite(host_request_as<c_client_to_server_request_place_bomb>(request).transform);
    case c_client_to_server_request_spawn_projectile::request_kind:
    {
        const auto& projectile = host_request_as<c_client_to_server_request_spawn_projectile>(request);
        // The muzzle position and the velocity must both be finite, as a projectile's path is
        // worked out from the two together.
        return physics_all_finite(projectile.muzzle_position, projectile.velocity);
    }
    case c_client_to_server_request_spawn_grenade::request_kind:
    {
        const auto& grenade = host_request_as<c_client_to_server_request_spawn_grenade>(request);
        return physics_all_finite(grenade.position, grenade.velocity);
    }
    case c_client_to_server_request_spawn_coal::request_kind:
    {
        const auto& coal = host_request_as<c_client_to_server_request_spawn_coal>(request);
        // This constant is the highest kind allowed rather than a count, hence the inclusive
        // comparison: 11 passes and 12 is refused.
        return physics_all_finite(coal.position, coal.velocity) && coal.resource_kind <= max_resource_kind;
    }
    case c_client_to_server_request_reload_handheld_equipment::request_kind:
        // At most 120 ticks pass. The field is a whole number of ticks, so no finite test is
        // needed.
        return host_request_as<c_client_to_server_request_reload_handheld_equipment>(request).reload_ticks <= max_reload_ticks;
    case c_client_to_server_request_damage_raycast::request_kind:
    {
        const auto& ray = host_request_as<c_client_to_server_request_damage_raycast>(request);
        // Both ends of the ray are tested along with the damage, because one NaN coordinate would
        // spoil each intersection calculated from it.
        return physics_all_finite(ray.ray_start, ray.ray_end, ray.damage);
    }
    case c_client_to_server_request_set_input_axis::request_kind:
    {
        const auto& axis = host_request_as<c_client_to_server_request_set_input_axis>(request);
        // The index must name one of the axes of c_input_state; axis_count itself is already one
        // past the last. The value only has to be finite.
        return physics_finite(axis.axis_value) && axis.axis_index < c_input_state::axis_count;
    }
    case c_client_to_server_request_set_input_move::request_kind:
    {
        const auto& move = host_request_as<c_client_to_server_request_set_input_move>(request);
        return physics_all_finite(move.move, move.view_angles);
    }
    case c_client_to_server_request_weld_drill_rods::request_kind:
        return physics_finite(host_request_as<c_client_to_server_request_weld_drill_rods>(request).weld_transform);
    default:
        // Reached by kinds with nothing to test here. Passing means only that this rule has no
        // objection; the rules that follow still apply.
        return true;
    }
}

} // namespace

e_host_request_rule host_request_check_numbers(const c_client_to_server_request& request)
{
    // A single rule stands for all number failures, so the log tells the kind of the request but
    // not which field failed.
    return numbers_hold(request) ? host_request_rule_none : host_request_rule_number;
}

e_host_request_rule host_request_check_numbers(const c_network_message_client_to_server_request_spawn_vehicle& message)
{
    // The spawn message is not a c_client_to_server_request, so it cannot go through the switch
    // above and has its two values tested here. Its cost, reach and rights are checked by separate
    // rules afterwards.
    return physics_all_finite(message.transform, message.edit_grid_position) ? host_request_rule_none
                                                                              : host_request_rule_number;
}
