#pragma once

#include "engine/templates/mm_queue.h"
#include "game/session/events/c_event_logic_to_game.h"
#include "game/session/ui/mission_reward_record.h"

// What a completed mission or a loot box paid out, for the HUD's reward card.
class c_event_logic_to_game_add_reward_notification : public event_logic_to_game_of_kind<12>
{
public:
    explicit c_event_logic_to_game_add_reward_notification(const mm_queue<mission_reward_record>& rewards_in)
        : rewards(rewards_in)
    {
    }

    mm_queue<mission_reward_record> rewards;
};
