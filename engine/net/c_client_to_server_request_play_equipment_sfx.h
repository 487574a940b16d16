#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/net/c_client_to_server_request.h"

#include <cstdint>

// Asks the host to play a sound of an item type's definition on every peer, at the
// sender's character.
class c_client_to_server_request_play_equipment_sfx : public c_client_to_server_request
{
public:
    static constexpr uint32_t request_kind = 79;

    uint32_t item_type = 0;
    // The sound's name in the item type's definition, such as "primary" or "secondary".
    mm_string sound_name;
    // The start (true) or the end (false) of the sound: a looping sound starts or stops.
    bool is_start = false;
    // Factors on the sound's own volume and pitch.
    float volume = 0.0f;
    float pitch = 0.0f;

    c_client_to_server_request_play_equipment_sfx()
        : c_client_to_server_request(request_kind)
    {
    }
};
