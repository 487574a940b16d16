#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// One of an animal's seven named animation states; the index means the same for every
// kind: 0 cruising, 1 underwater attack, 2 aggressive swimming, 3 out of the water, 4 and
// 5 turning one way and the other, 6 dead.
struct animal_animation_state
{
    static constexpr uint32_t count = 7;

    // -1 until bound; then the rig clip of the same name, or clip 0.
    int32_t clip_index = -1;
    float speed = 15.0f;
    mm_string name;
    // Wraps at 65536.
    uint16_t phase = 0;
};

// The clip name an animal of `animal_type` plays for state `index` (0 to 6); empty for
// anything else.
const char* animal_animation_state_name(int32_t animal_type, uint32_t index);
