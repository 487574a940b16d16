/*
 * Tells the scripts that a character sat down or got up. A player raises two callbacks, first the
 * player's by peer id and then the character's by object id, while any other character raises just
 * the second. Both carry the same vehicle id and seat name, and a scene without scripts raises
 * nothing.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/session/characters/seat_display_name.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The id the scripts know a character by: its record's, or its own without a record.
uint32_t sit_callback_object_id(const c_scene_object_character& character)
{
    return character.owner_record != nullptr ? character.owner_record->id : character.numeric_id;
}

bool sit_callback_is_player(const c_scene_object_character& character)
{
    // The same test by which character_tick tells players from NPCs.
    return character.ai_kind == 0;
}

} // namespace

void c_game_state_logic::raise_character_sit(const c_scene_object_character& character, uint32_t vehicle_id,
                                             const mm_string& seat_name)
{
    c_script_operators_base* scripts = scene->scripts;
    if (scripts == nullptr)
        return;
    if (sit_callback_is_player(character))
        scripts->dispatch_on_player_sit(uint16_t(character.peer_id), vehicle_id, seat_name);
    scripts->dispatch_on_character_sit(sit_callback_object_id(character), vehicle_id, seat_name);
}

void c_game_state_logic::raise_character_unsit(const c_scene_object_character& character, uint32_t vehicle_id,
                                               const mm_string& seat_name)
{
    c_script_operators_base* scripts = scene->scripts;
    if (scripts == nullptr)
        return;
    if (sit_callback_is_player(character))
        scripts->dispatch_on_player_unsit(uint16_t(character.peer_id), vehicle_id, seat_name);
    scripts->dispatch_on_character_unsit(sit_callback_object_id(character), vehicle_id, seat_name);
}

// The vehicle id and the seat name are read from the seat itself, so this has to run while the
// character still has it: the death handling calls it ahead of character_detach_all.
void c_game_state_logic::raise_character_unsit_if_seated(const c_scene_object_character& character)
{
    if (character.seat != nullptr)
        raise_character_unsit(character, vehicle_attachment_of(*character.seat).vehicle_id,
                              seat_display_name(*character.seat));
}
