#pragma once

class c_game_data;
class component_definition_library;
struct c_reward;

// Pays one reward into a peer's game data: money, research points, or the block type of a
// known definition name unlocked (its lower-case name added once; one already unlocked is
// not paid for otherwise). Then the library takes the unlocked lists again.
void reward_apply(const c_reward& reward, c_game_data& game_data, component_definition_library& library);
