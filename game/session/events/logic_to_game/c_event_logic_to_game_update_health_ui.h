#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The local player's status for the HUD: the debuff bits (one status icon each), then
// health, oxygen, the suit's air and warmth as fractions 0 to 1; the suit bar shows only
// while a diving outfit is worn.
class c_event_logic_to_game_update_health_ui : public event_logic_to_game_of_kind<21>
{
public:
    c_event_logic_to_game_update_health_ui(uint32_t debuffs_in, float health_in, float oxygen_in,
                                           bool wears_diving_outfit_in, float suit_air_in, float warmth_in)
        : debuffs(debuffs_in), health(health_in), oxygen(oxygen_in), wears_diving_outfit(wears_diving_outfit_in),
          suit_air(suit_air_in), warmth(warmth_in)
    {
    }

    uint32_t debuffs = 0;
    float health = 0.0f;
    float oxygen = 0.0f;
    bool wears_diving_outfit = false;
    float suit_air = 0.0f;
    float warmth = 0.0f;
};
