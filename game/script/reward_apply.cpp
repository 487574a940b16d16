/*
 * Adds one reward to a peer's game data according to its kind, then has the library apply the
 * unlocks.
 */
#include "game/script/reward_apply.h"

#include "engine/net/records/event_item_records.h"
#include "game/services/c_game_data.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

void reward_apply(const c_reward& reward, c_game_data& game_data, component_definition_library& library)
{
    switch (reward.kind)
    {
    case c_reward::kind_money:
        game_data.currency += int32_t(reward.amount);
        break;
    case c_reward::kind_research_points:
        game_data.research_points += int32_t(reward.amount);
        break;
    case c_reward::kind_component:
        // A name the library cannot find unlocks nothing.
        if (library.find_by_name(reward.name) != nullptr)
            game_data.unlock_component(reward.name);
        break;
    default:
        break;
    }
    // Runs after every kind, money and unrecognised kinds included.
    library.apply_unlocks(game_data);
}
