/*
 * Turns a block's explosion flag into at most one ignition request.
 */
#include "game/vehicle/framework/tick/component_pending_explosion.h"

#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/group/container/fire_ignition_request.h"

void component_hand_on_explosion(bool& pending, c_scene_vehicle_component_base& component,
                                 const vehicle_component_post_update_args& args)
{
    if (!pending)
        return;
    // Cleared before the checks: a flag met while vehicle damage is off, or without a request list
    // or a body, is dropped and not kept for a later tick.
    pending = false;
    if (game_settings_get_difficulty_settings().vehicle_damage && args.entry_byte == 0 &&
        args.ignition_requests != nullptr && component.body != nullptr)
        fire_ignition_request_append(*args.ignition_requests, &component, *component.body);
}
