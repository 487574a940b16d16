/*
 * Attaches one of a player's hands to a vehicle handle or lets it go. The attachment is written to
 * the player's record before the handle is looked up, so the reference is kept even if the block
 * cannot be found; the physical grip follows only when it is. grip_selector picks the hand
 * throughout: true means the right handle and grip 1, false the left handle and grip 2.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::apply_attach_to_handle(mm_network_api* session, uint16_t peer_id, uint32_t vehicle_id,
                                                uint32_t body_index, const mm_vec3_s32& voxel_position,
                                                bool grip_selector, bool attach, bool grip_mode)
{
    if (session == nullptr)
        return;
    dynamic_object_data* record = scene->find_joining_player_record(*session, peer_id);
    c_scene_object_character* character =
        record != nullptr && record->instance != nullptr ? record->instance->character : nullptr;
    if (character == nullptr)
        return;
    // A reference into the record, so the assignments below change the stored attachment of the
    // chosen hand.
    c_vehicle_attachment& reference =
        grip_selector ? record->attach_state.vehicle_handle_right : record->attach_state.vehicle_handle_left;
    if (!attach)
    {
        // Letting go needs no handle lookup, so it works even when the vehicle or block no longer
        // exists.
        reference = c_vehicle_attachment{};
        if (grip_selector)
            character_release_grip_1(*character);
        else
            character_release_grip_2(*character);
        return;
    }
    reference = c_vehicle_attachment{vehicle_id, body_index, voxel_position, true};
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_handle* handle = block != nullptr ? block->as_handle() : nullptr;
    if (handle == nullptr)
        return;
    if (grip_selector)
    {
        // Set before the grab, so the mode is already in place when the grip is made.
        character->right_handle_active = grip_mode;
        character_grab_handle_grip_1(scene->physics, *character, *handle);
    }
    else
    {
        character->left_handle_active = grip_mode;
        character_grab_handle_grip_2(scene->physics, *character, *handle);
    }
    // Pulling on an automatic coupler keeps it from catching again at once.
    c_scene_vehicle_component_connector* connector = handle->as_connector();
    // A hold without grip_mode leaves the countdown alone, as does a connector whose definition
    // lacks the flag.
    if (connector != nullptr && connector->definition != nullptr &&
        (connector->definition->flags & c_scene_vehicle_component_connector::flag_no_attraction) != 0 && grip_mode)
        connector->release_countdown = c_scene_vehicle_component_connector::release_ticks;
}
