/*
 * Decides whether a seat can lend headgear, and applies a hat override to a character's look
 * before sending that look to the host.
 */
#include "game/session/characters/seat_headgear.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "game/data/character_appearance.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/character_mesh_tables.h"

bool seat_lends_hat_mesh(const c_scene_vehicle_component_seat& seat)
{
    switch (seat.hat_mesh)
    {
    case hat_mesh_headset:
    case hat_mesh_pilot_mask:
    case hat_mesh_heli_helmet:
        // A listed hat whose table entry has an empty file name is not lent.
        return hat_mesh_file(int32_t(seat.hat_mesh)).length != 0;
    default:
        return false;
    }
}

void seat_headgear_send_look(c_scene_object_character& character, int32_t hat_mesh_override,
                             c_client_to_server_request_queue* requests)
{
    if (character.appearance == nullptr)
        return;
    // Set before the queue check, so the local look changes even when nothing is sent, and before
    // serialising, so the document carries the new override.
    character.appearance->hat_mesh_override = hat_mesh_override;
    if (requests == nullptr)
        return;
    mm_document document(mm_document_binary, 1);
    character.appearance->serialise(document, nullptr);
    auto* request = new c_client_to_server_request_leave_wardrobe;
    document.to_buffer(request->outfit);
    requests->push(request);
}
