#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The mission editor's test of an addon location: the addon's folder name, its store
// and the location's id.
class c_event_game_to_logic_spawn_test_location : public event_game_to_logic_of_kind<59>
{
public:
    mm_string name;
    int32_t store = 0;
    int32_t location_id = 0;
};
