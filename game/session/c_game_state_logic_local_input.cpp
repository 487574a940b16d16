/*
 * Turns one input action of the local player into inventory requests, item use, a camera switch or
 * a map event. The focus character, its object record, the session and the logic-to-game queue
 * must all be present, or the action is dropped whole. Drop and slot cycling finish early, while
 * the other actions run down a chain of tests on the action id. Drops are held back by a cooldown
 * kept between calls.
 */
#include "engine/net/mm_network_api.h"
#include "game/app/services/game_settings.h"
#include "game/session/c_event_logic_to_game_queue.h"
#include "game/session/c_event_logic_to_game_toggle_map.h"
#include "game/session/c_game_state_logic.h"
#include "game/session/character_discard_inventory_item.h"
#include "game/session/character_select_inventory_slot.h"
#include "game/session/server_event_applier_context.h"
#include "game/session/use_handheld_equipment.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{

// Input actions acted on here, by their binding ids.
constexpr int32_t action_interact_left = 19;
constexpr int32_t action_interact_right = 20;
constexpr int32_t action_equipment_use = 21;
constexpr int32_t action_equipment_secondary = 22;
constexpr int32_t action_equipment_drop = 23;
constexpr int32_t action_equipment_cycle_next = 24;
constexpr int32_t action_equipment_cycle_prev = 25;
constexpr int32_t action_camera_mode = 96;
constexpr int32_t action_map = 111;
constexpr int32_t state_pressed = 1;
// Ticks before the next drop or block use once one went out.
constexpr int32_t interaction_cooldown = 20;

// Takes the third column of the rotation as forward and scales it to length 1: (0, 3, 4) has
// length 5 and becomes (0, 0.6, 0.8). A column without a usable length gives the x axis, so
// callers get a finite direction.
mm_vec3 normalised_forward(const mm_mat3& rotation)
{
    const mm_vec3& forward = math_mat3_column(rotation, 2);
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
    // Written as a negated test so that a NaN length, for which every comparison is false, is
    // caught along with zero.
    if (!(length > 0.0f) || !std::isfinite(length))
        return {1.0f, 0.0f, 0.0f};
    return {forward.x / length, forward.y / length, forward.z / length};
}

} // namespace

void c_game_state_logic::local_input_to_requests(const server_event_applier_context& context, int32_t action,
                                                 int32_t state)
{
    // The scene is used before any check, so the world must be set by the time input arrives.
    c_scene_object_character* character = scene->get_focus_character();
    dynamic_object_data* record = scene->focus_object;
    if (character == nullptr || record == nullptr || context.session == nullptr || context.logic_to_game == nullptr)
        return;
    mm_network_api& session = *context.session;
    c_event_logic_to_game_queue& events = *context.logic_to_game;
    const bool pressed = state == state_pressed;
    c_character_inventory& inventory = record->inventory_data;
    const uint32_t selected = inventory.get_held_slot_index(false);

    // Item slots and item use.
    if (action == action_equipment_drop)
    {
        // Item 0 marks an empty slot. Dropping from one sends nothing and leaves the cooldown
        // alone.
        if (equipment_use_cooldown <= 0 && inventory.slots[selected].item != 0)
        {
            equipment_use_cooldown = interaction_cooldown;
            character_discard_inventory_item(session, *record, selected, inventory.slots[selected]);
        }
        return;
    }
    if (action == action_equipment_cycle_next || action == action_equipment_cycle_prev)
    {
        const uint32_t count = c_character_inventory::slot_count;
        // Both directions wrap round. The count is added before 1 is taken away because the index
        // is unsigned: with five slots, going back from 0 gives (0 + 5 - 1) % 5 = 4.
        const uint32_t next = action == action_equipment_cycle_next ? (selected + 1) % count : (selected + count - 1) % count;
        character_select_inventory_slot(*this, session, events, record, next);
        return;
    }
    // Press and release are both passed on, so the item can tell when the button is let go.
    if (action == action_equipment_use || action == action_equipment_secondary)
        use_handheld_equipment(*this, session, events, record, selected, inventory.slots[selected], pressed,
                               action == action_equipment_use, normalised_forward(camera_rotation));

    // Camera mode: first or third person where the world's rules allow it.
    if (action == action_camera_mode && pressed && photo_mode == 0)
    {
        const game_settings::difficulty& rules = game_settings_get_difficulty_settings();
        // Seated characters follow the vehicle rule, others the general one.
        const bool seated = character->attachment_state == character_attachment_seated;
        const bool allowed = (seated ? rules.third_person_vehicle : rules.third_person) && binoculars_zoom == 0 &&
                             night_vision == 0;
        if (allowed)
        {
            // Where third person is not allowed, the same press forces first person instead of
            // toggling.
            character->third_person_view = !character->third_person_view;
            if (in_bed != 0)
                player_view.cinematic_camera = character->third_person_view ? 1 : 0;
        }
        else
            character->third_person_view = false;
    }

    // The map.
    if (action == action_map && pressed && in_bed == 0 && photo_mode == 0)
        events.push(new c_event_logic_to_game_toggle_map);
    (void)action_interact_left;
    (void)action_interact_right;
}
