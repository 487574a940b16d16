#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// What the HUD shows of the target the local player looks at. The logic thread fills one
// each tick; the simulation game state keeps a copy of the last it received.
struct interactable_tooltip_data
{
    // The local character is busy with an interaction.
    uint8_t busy = 0;
    mm_string text;
    // The target can be used now (the tooltip's colour).
    uint8_t interactable = 1;
    uint8_t hide_text = 0;
    // The target has a health record.
    uint8_t has_health = 0;
    // A scene object without a health record, or a vehicle block, is the target.
    uint8_t is_object = 0;
    uint8_t is_component = 0;
    // The health bar, and the warmth bar (shown with the health bar while warmth is below 5).
    uint8_t show_health = 0;
    uint8_t show_warmth = 0;
    float health = 0.0f;
    float health_max = 100.0f;
    // The target's "pseudo_temp", shown as a fraction of 5.
    float warmth = 0.0f;
};
