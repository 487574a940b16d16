#pragma once

#include "game/session/events/c_event_logic_to_game.h"
#include "game/session/map/c_map_render_data.h"

#include <cstdint>

// The base of the events that hand a map render record to the main thread: the event owns
// the record until a handler takes it.
template <int32_t kind_number>
class event_logic_to_game_map_render_data : public event_logic_to_game_of_kind<kind_number>
{
public:
    // Takes the record; the caller's pointer becomes null.
    explicit event_logic_to_game_map_render_data(c_map_render_data*& data_in) : data(data_in) { data_in = nullptr; }
    // A record still held (the event was never handled, or the handler left it) goes with the
    // event.
    ~event_logic_to_game_map_render_data() override { delete data; }

    // Owned; a handler that keeps the record takes it and leaves null.
    c_map_render_data* data = nullptr;
};
