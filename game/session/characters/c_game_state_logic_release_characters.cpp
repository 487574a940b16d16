/*
 * Takes characters off a vehicle by its id. The replicated attachment state in each record picks
 * who is affected, and the live character behind that record is then detached.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/attachments/character_let_go_of_rope.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

namespace
{

bool holds(const c_vehicle_attachment& attachment, uint32_t vehicle_id)
{
    // The id counts only while is_attached is set; an id left in a detached record is no match.
    return attachment.is_attached && attachment.vehicle_id == vehicle_id;
}

// The push a climber gets off a vehicle that goes away: up, clear of where it was.
constexpr mm_vec3 release_exit_push{0.0f, 10.0f, 0.0f};

} // namespace

void c_game_state_logic::release_characters_from_vehicle(uint32_t vehicle_id)
{
    for (dynamic_object_data* record : scene->dynamic_objects.live_records)
    {
        if (record->type != dynamic_object_type_character)
            continue;
        const c_character_attachments& attached = record->attach_state;
        if (!holds(attached.vehicle_seat, vehicle_id) && !holds(attached.vehicle_ladder, vehicle_id) &&
            !holds(attached.vehicle_handle_left, vehicle_id) && !holds(attached.vehicle_handle_right, vehicle_id))
            continue;
        // A record can stand without a live character; its attachment state is then left as it is.
        if (record->instance == nullptr || record->instance->character == nullptr)
            continue;
        c_scene_object_character& character = *record->instance->character;
        if (character.seat != nullptr)
            character_leave_seat(scene->physics, character);
        if (character.ladder != nullptr)
            session_leave_ladder(character, release_exit_push);
        // One match on the vehicle releases everything: the grips and the rope go too, with no
        // test of which vehicle they belong to.
        character_release_grip_1(character);
        character_release_grip_2(character);
        character_let_go_of_rope(character);
    }
}
