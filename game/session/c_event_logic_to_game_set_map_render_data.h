#pragma once

#include "game/session/c_event_logic_to_game.h"
#include "game/session/c_map_render_data.h"

// The map's whole picture anew: the main thread's map takes the record and the old one goes.
class c_event_logic_to_game_set_map_render_data : public event_logic_to_game_of_kind<50>
{
public:
    // Takes the record; the caller's pointer becomes null.
    explicit c_event_logic_to_game_set_map_render_data(c_map_render_data*& data_in) : data(data_in) { data_in = nullptr; }
    // A record still held (the event was never handled, or the handler left it) goes with the
    // event.
    ~c_event_logic_to_game_set_map_render_data() override { delete data; }

    // Owned; a handler that keeps the record takes it and leaves null.
    c_map_render_data* data = nullptr;
};
