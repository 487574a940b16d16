#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/session/mission_reward_record.h"

#include <cstdint>

// The world map screen as a game state holds it: the HUD above the session makes the map
// (through the HUD service) and the state owns it from then on. Missions' notifications
// reach the HUD's notification list through it.
class c_mission_map_base
{
public:
    c_mission_map_base() = default;
    c_mission_map_base(const c_mission_map_base&) = delete;
    c_mission_map_base& operator=(const c_mission_map_base&) = delete;
    virtual ~c_mission_map_base() = default;

    // A card with a title and a text in a style.
    virtual void notify(const mm_string& title, const mm_string& text, int32_t kind) = 0;
    // A card listing what a mission paid.
    virtual void notify_reward(const mm_queue<mission_reward_record>& rewards) = 0;
};
