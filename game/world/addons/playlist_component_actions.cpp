/*
 * Holds script actions on vehicle components in a queue and carries them out through the script
 * operators. Queueing puts an action at the back with age 0; processing applies the entries of age
 * 0, then raises the age of each held entry by one per pass. Since new entries join at the back,
 * those still waiting sit together at the end, and the search for a replaced entry relies on that.
 */
#include "game/world/addons/c_playlist_script_manager.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "game/world/addons/c_script_operators_base.h"

namespace
{

// The tick an action is applied in is age 0; it is held through age 5 and leaves at 6.
constexpr int32_t last_held_age = 5;

void apply_component_action(const c_script_component_action& action, mm_network_api* session,
                            c_script_operators_base& operators)
{
    const mm_vec3_s32 voxel{action.voxel_x, action.voxel_y, action.voxel_z};
    const uint32_t id = action.vehicle_id;
    switch (action.action_kind)
    {
    case c_script_component_action::kind_button_press:
        operators.apply_vehicle_button_at_voxel(session, id, voxel, true);
        break;
    case c_script_component_action::kind_keypad:
        // The keypad takes both values; the tank and hopper cases below take one value together
        // with type_value.
        operators.apply_vehicle_keypad_at_voxel(session, id, voxel, double(action.value), double(action.value2));
        break;
    case c_script_component_action::kind_tank:
        operators.apply_vehicle_tank_at_voxel(session, id, voxel, action.value, uint32_t(action.type_value));
        break;
    case c_script_component_action::kind_battery:
        operators.apply_vehicle_battery_at_voxel(session, id, voxel, action.value);
        break;
    case c_script_component_action::kind_hopper:
        operators.apply_vehicle_hopper_at_voxel(session, id, voxel, math_trunc_to_u32_count(action.value),
                                                uint32_t(action.type_value));
        break;
    case c_script_component_action::kind_gun:
        operators.apply_vehicle_weapon_at_voxel(session, id, voxel, math_trunc_to_u32_count(action.value));
        break;
    default:
        break;
    }
}

} // namespace

// A newer action replaces a waiting one of the same kind, vehicle and voxel, so the last call
// before a pass wins. Button presses are exempt: each keeps its own entry, because each also needs
// its own release.
bool c_playlist_script_manager::queue_component_action(const c_script_component_action& action)
{
    // The actions not yet applied are the last ones queued.
    if (action.action_kind != c_script_component_action::kind_button_press)
        for (uint32_t i = component_actions.size(); i-- > 0 && component_actions.at(i)->age == 0;)
        {
            const c_script_component_action& queued = *component_actions.at(i);
            if (queued.action_kind == action.action_kind && queued.vehicle_id == action.vehicle_id &&
                queued.voxel_x == action.voxel_x && queued.voxel_y == action.voxel_y &&
                queued.voxel_z == action.voxel_z)
            {
                // Stopping at one match is enough, as each earlier call already removed its own
                // duplicate. The removal comes before the limit check, so it can free the place
                // the new action needs.
                component_actions.erase(i);
                break;
            }
        }
    if (component_actions.size() >= component_action_limit)
        return false;
    c_script_component_action queued = action;
    // Whatever age the caller passed in is ignored; only age 0 gets applied.
    queued.age = 0;
    component_actions.push_back(queued);
    return true;
}

void c_playlist_script_manager::process_component_actions(mm_network_api* session,
                                                          c_script_operators_base& operators)
{
    for (uint32_t i = 0; i < component_actions.size();)
    {
        c_script_component_action& action = *component_actions.at(i);
        if (action.age == 0)
            apply_component_action(action, session, operators);
        if (action.age <= last_held_age)
        {
            // An action applied in pass 1 leaves that pass with age 1 and reaches age 6 in pass 6,
            // so pass 7 is the one that removes it.
            ++action.age;
            ++i;
            continue;
        }
        if (action.action_kind == c_script_component_action::kind_button_press)
            operators.apply_vehicle_button_at_voxel(session, action.vehicle_id,
                                                    {action.voxel_x, action.voxel_y, action.voxel_z}, false);
        // The index stays put, because another entry now sits at i and must be looked at in this
        // same pass.
        component_actions.erase(i);
    }
}
