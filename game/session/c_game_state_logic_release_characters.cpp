/*
 * Detaches the characters that hold on to one vehicle. It walks the live object records, compares
 * the seat, the ladder and both hand holds with the vehicle id, and hands the matching characters
 * to the shared detach function.
 */
#include "game/session/c_game_state_logic.h"

#include "game/world/characters/character_detach_all.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The flag is tested with the id, so an id left in an attachment that is no longer active does not
// count.
bool holds(const c_vehicle_attachment& attachment, uint32_t vehicle_id)
{
    return attachment.is_attached && attachment.vehicle_id == vehicle_id;
}

} // namespace

void c_game_state_logic::release_characters_from_vehicle(uint32_t vehicle_id)
{
    for (dynamic_object_data* record : scene->dynamic_objects.live_records)
    {
        const c_character_attachments& attached = record->attach_state;
        if (!holds(attached.vehicle_seat, vehicle_id) && !holds(attached.vehicle_ladder, vehicle_id) &&
            !holds(attached.vehicle_handle_left, vehicle_id) && !holds(attached.vehicle_handle_right, vehicle_id))
            continue;
        // A record can be live without an instance or a character; it is then passed over and its
        // attachments stay as they are.
        if (record->instance != nullptr && record->instance->character != nullptr)
            character_detach_all(scene->physics, *record->instance->character);
    }
}
