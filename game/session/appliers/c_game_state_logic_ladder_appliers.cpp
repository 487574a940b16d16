/*
 * Puts characters on ladders and takes them off, keeping two things in step: the attachment saved
 * in the character's record and the live link from the character to a ladder. Attaching saves the
 * reference first and links only if the ladder is found and the character is on none. Detaching
 * leaves the live ladder first and then clears the saved references. Without a live character
 * neither does anything.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/session/characters/tile_ladder_lookup.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{

// The record's live character, or null.
c_scene_object_character* ladder_applier_character(dynamic_object_data* record)
{
    return record != nullptr && record->instance != nullptr ? record->instance->character : nullptr;
}

} // namespace

void c_game_state_logic::apply_attach_character_to_ladder(uint32_t character_id, uint32_t vehicle_id,
                                                          uint32_t body_index, const mm_vec3_s32& voxel_position,
                                                          int32_t ladder_object_id)
{
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    c_scene_object_character* character = ladder_applier_character(record);
    if (character == nullptr)
        return;
    c_character_attachments& saved = record->attach_state;
    // An id of -1 means a ladder block on a vehicle, addressed by vehicle, body and voxel; other
    // values name a ladder object in a tile.
    if (ladder_object_id == -1)
    {
        // Saved before the lookup, so the reference is kept even when the block is not found or
        // the character is already on a ladder.
        saved.vehicle_ladder = c_vehicle_attachment{vehicle_id, body_index, voxel_position, true};
        c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
        c_scene_vehicle_component_ladder* ladder = block != nullptr ? block->as_ladder() : nullptr;
        if (ladder != nullptr && character->ladder == nullptr)
            session_attach_to_ladder(*character, ladder, nullptr, vehicle_attachment_of(*ladder).vehicle_id);
        return;
    }
    saved.scene_ladder = c_scene_object_attachment{uint32_t(ladder_object_id), true};
    c_scene_object_ladder* ladder = find_tile_ladder(*scene, math_mat4_f64_translation(character->transform),
                                                     character->tile_x, character->tile_z, uint32_t(ladder_object_id));
    if (ladder != nullptr && character->ladder == nullptr)
        session_attach_to_ladder(*character, nullptr, ladder, vehicle_id);
}

void c_game_state_logic::apply_detach_character_from_ladder(uint32_t character_id, const mm_vec3& exit_push)
{
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    c_scene_object_character* character = ladder_applier_character(record);
    if (character == nullptr)
        return;
    // One NaN or infinite component drops the whole push: (1, NaN, 0) becomes (0, 0, 0), and the
    // character still leaves the ladder.
    const bool finite = std::isfinite(exit_push.x) && std::isfinite(exit_push.y) && std::isfinite(exit_push.z);
    if (character->ladder != nullptr)
        session_leave_ladder(*character, finite ? exit_push : mm_vec3{0.0f, 0.0f, 0.0f});
    c_character_attachments& saved = record->attach_state;
    // Both kinds are cleared, even if no live ladder was held, because a saved reference can exist
    // without a link.
    saved.vehicle_ladder = c_vehicle_attachment{};
    saved.scene_ladder = c_scene_object_attachment{};
}
