/*
 * Dispatches a server event to its applier by its kind number. Each case casts the event to the
 * class that owns the kind, unpacks the fields or passes the event whole, and adds what the
 * applier needs from the context. The result tells the caller who owns the event, not whether the
 * world changed. True therefore also covers events that an applier dropped, and false leaves the
 * event to the caller.
 */
#include "game/session/c_game_state_logic.h"

#include "engine/net/server_to_client_events_creature.h"
#include "engine/net/server_to_client_events_environment.h"
#include "engine/net/server_to_client_events_inventory.h"
#include "engine/net/server_to_client_events_map.h"
#include "engine/net/server_to_client_events_session.h"
#include "engine/net/server_to_client_events_vehicle_component.h"
#include "game/session/server_event_applier_context.h"
#include "game/session/server_event_routes.h"

bool c_game_state_logic::apply_routed_event(const c_server_to_client_event& event,
                                            const server_event_applier_context& context)
{
    // A kind number belongs to exactly one event class.
    switch (event.kind)
    {
    // The cast is unchecked, here and in the other cases: the kind number is the sole proof of the
    // event's class, so a case label and its cast must name the same class.
    case c_server_to_client_event_set_vehicle_battery_level::event_kind:
    {
        const auto& battery = static_cast<const c_server_to_client_event_set_vehicle_battery_level&>(event);
        apply_set_vehicle_battery_level(battery.vehicle_id, battery.body_index, battery.voxel_position,
                                        battery.charge);
        // True even when the applier ignores the charge, for instance because it is not a number.
        // Returning false would send the caller to apply the event a second way.
        return true;
    }
    case c_server_to_client_event_purchase_island::event_kind:
    {
        const auto& purchase = static_cast<const c_server_to_client_event_purchase_island&>(event);
        apply_purchase_island(purchase.cell_x, purchase.cell_z);
        return true;
    }
    case c_server_to_client_event_set_currency::event_kind:
    {
        const auto& currency = static_cast<const c_server_to_client_event_set_currency&>(event);
        apply_set_currency(currency.money, currency.research_points);
        return true;
    }
    case c_server_to_client_event_spawn_fish::event_kind:
        apply_spawn_fish(static_cast<const c_server_to_client_event_spawn_fish&>(event));
        return true;
    case c_server_to_client_event_despawn_fish::event_kind:
        apply_despawn_fish(static_cast<const c_server_to_client_event_despawn_fish&>(event));
        return true;
    case c_server_to_client_event_sync_fish::event_kind:
        apply_sync_fish(static_cast<const c_server_to_client_event_sync_fish&>(event));
        return true;
    case c_server_to_client_event_damage_fish::event_kind:
        // The application pointer is passed on unchecked, since the applier accepts null and then
        // shows full blood.
        apply_damage_fish(static_cast<const c_server_to_client_event_damage_fish&>(event), context.application);
        return true;
    case c_server_to_client_event_spawn_rogue_wave::event_kind:
        apply_spawn_rogue_wave(static_cast<const c_server_to_client_event_spawn_rogue_wave&>(event));
        return true;
    case c_server_to_client_event_spawn_tornado::event_kind:
        // The applier takes the resources by reference, so a null pointer must be stopped here.
        // The event still counts as handled, and no tornado appears.
        if (context.resources != nullptr)
            apply_spawn_tornado(static_cast<const c_server_to_client_event_spawn_tornado&>(event).position,
                                *context.resources);
        return true;
    case c_server_to_client_event_despawn_tornado::event_kind:
        apply_despawn_tornado();
        return true;
    case c_server_to_client_event_spawn_meteor::event_kind:
    {
        const auto& meteor = static_cast<const c_server_to_client_event_spawn_meteor&>(event);
        // The event's size becomes the applier's magnitude.
        apply_spawn_meteor(meteor.position, meteor.velocity, meteor.size, meteor.raises_tsunami);
        return true;
    }
    case c_server_to_client_event_meteor_impact::event_kind:
    {
        const auto& impact = static_cast<const c_server_to_client_event_meteor_impact&>(event);
        // The event's plain flag is the applier's tsunami switch, which adds the shake, the splash
        // and the wave to the blast.
        apply_meteor_impact(impact.position, impact.magnitude, impact.flag);
        return true;
    }
    case c_server_to_client_event_spawn_volcanic_eruption::event_kind:
    {
        const auto& eruption = static_cast<const c_server_to_client_event_spawn_volcanic_eruption&>(event);
        // The pair holds the tile's x first and z second; both are converted to the signed
        // integers the applier takes.
        apply_spawn_volcanic_eruption(int32_t(eruption.volcano[0]), int32_t(eruption.volcano[1]));
        return true;
    }
    case c_server_to_client_event_spawn_emp::event_kind:
    {
        const auto& emp = static_cast<const c_server_to_client_event_spawn_emp&>(event);
        // The event's strength field arrives as the applier's duration. The inner radius must come
        // before the outer one: both are floats, so the compiler would not notice a swap.
        apply_spawn_emp(emp.position, emp.strength, emp.inner_radius, emp.outer_radius);
        return true;
    }
    case c_server_to_client_event_spawn_explosion::event_kind:
    {
        const auto& explosion = static_cast<const c_server_to_client_event_spawn_explosion&>(event);
        apply_spawn_explosion(explosion.position, explosion.magnitude, explosion.value);
        return true;
    }
    case c_server_to_client_event_set_master_data::event_kind:
    {
        // The first half of the pair is cut to 16 bits, so 65541 (65536 + 5) names peer 5. The
        // second half goes on in full, and the applier ignores values above 3.
        const auto& master = static_cast<const c_server_to_client_event_set_master_data&>(event);
        // Receivers read the peer id from the low 16 bits.
        apply_set_master_data(context.session, uint16_t(master.peer_and_mode.first), master.peer_and_mode.second);
        return true;
    }
    case c_server_to_client_event_strike_lightning::event_kind:
        // The session goes along because the thunder is heard from this peer's own player.
        apply_strike_lightning(static_cast<const c_server_to_client_event_strike_lightning&>(event).position,
                               context.session);
        return true;
    case c_server_to_client_event_launch_flare::event_kind:
    {
        const auto& flare = static_cast<const c_server_to_client_event_launch_flare&>(event);
        // The event's strength is used as the launch speed.
        apply_launch_flare(flare.position, flare.velocity, flare.strength);
        return true;
    }
    case c_server_to_client_event_play_sfx::event_kind:
        apply_play_sfx(static_cast<const c_server_to_client_event_play_sfx&>(event));
        return true;
    // The routes list and this switch have to be kept in step: a kind added to the list alone is
    // reported as handled and has no effect, while a kind in neither returns false and goes back
    // to the caller.
    default:
        // A routed kind without its applier in this build changes nothing here, as an event
        // whose target this peer lacks; the caller must not apply it another way.
        return is_routed_server_event_kind(event.kind);
    }
}
