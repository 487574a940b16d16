/*
 * Builds one discard request and fills it in steps: first the record's own values, then better
 * ones from the live character if there is one. The slot's kind decides where the item starts, and
 * the inventory itself is not changed here.
 */
#include "game/session/equipment/character_discard_inventory_item.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/items/c_item_data.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <cmath>

namespace
{

// How far in front of the feet an outfit lands, and how far ahead of the hand a held item
// starts its fall.
constexpr double outfit_drop_distance = 0.05;
constexpr double held_drop_distance = 0.1;

} // namespace

void character_discard_inventory_item(mm_network_api& session, dynamic_object_data& record, uint32_t slot_index,
                                      const c_inventory_item& slot)
{
    // Nothing returns between this allocation and the push at the end, so the request is handed
    // over on each path.
    auto* request = new c_client_to_server_request_discard_inventory_item;
    request->slot_index = slot_index;
    request->item = slot;
    request->character_id = record.id;
    request->transform = record.transform;
    request->motion = {0.0f, 0.0f, 0.0f};

    const c_scene_object_character* character = applier_live_character(&record);
    if (character != nullptr)
    {
        request->motion = character->velocity;
        // The outfit test comes first, so an outfit in the held slot is still laid at the feet and
        // does not fall from the hand.
        if (c_item_data::get(slot.item).item_class == item_class_outfit)
        {
            // The call gives both angles, but only the yaw turns the outfit, so looking up or down
            // does not tilt it.
            float yaw = 0.0f;
            float pitch = 0.0f;
            character->get_look_angles(yaw, pitch);
            mm_mat3 turn;
            math_mat3_rotation_y(turn, yaw);
            mm_mat4_f64 placed;
            math_mat4_f64_set_rotation(placed, turn);
            const mm_vec3_f64 feet = math_mat4_f64_translation(character->transform);
            math_mat4_f64_translation(placed) = {feet.x - outfit_drop_distance * std::sin(double(yaw)), feet.y,
                                                 feet.z - outfit_drop_distance * std::cos(double(yaw))};
            request->transform = placed;
        }
        else if (slot_index == record.inventory_data.get_held_slot_index(false))
        {
            // Yaw times pitch is the full look rotation, and its third column is where the z axis
            // points, so the drop follows the look up and down too.
            mm_mat3 yaw;
            mm_mat3 pitch;
            math_mat3_rotation_y(yaw, character->look_yaw);
            math_mat3_rotation_x(pitch, character->look_pitch);
            const mm_vec3 ahead = math_mat3_column(math_mat3_mul(yaw, pitch), 2);
            // This is a copy of the hand's transform: the item keeps the rotation it had there,
            // and the additions through `at` move the copy only.
            mm_mat4_f64 placed = character->held_item_transform;
            mm_vec3_f64& at = math_mat4_f64_translation(placed);
            at.x += held_drop_distance * ahead.x;
            at.y += held_drop_distance * ahead.y;
            at.z += held_drop_distance * ahead.z;
            request->transform = placed;
        }
    }
    session.outgoing_requests.push(request);
}
