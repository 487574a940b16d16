#pragma once

#include "engine/foundation/image/mm_image.h"
#include "game/session/events/c_event_game_to_logic.h"

#include <memory>

// The main thread's latest square picture of the world view, which the next save keeps as
// its thumbnail. The picture is shared, never changed, with the saves that take it.
class c_event_game_to_logic_set_save_picture : public event_game_to_logic_of_kind<65>
{
public:
    std::shared_ptr<const mm_image> picture;
};
