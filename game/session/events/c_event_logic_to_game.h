#pragma once

#include <cstdint>

// One piece of news from the logic thread for the main thread's game states and UI. Each
// kind is a class of its own that owns its payload; the poster builds it on the heap and
// the receiver deletes it through this base once handled.
class c_event_logic_to_game
{
public:
    c_event_logic_to_game() = default;
    virtual ~c_event_logic_to_game() = default;
    c_event_logic_to_game(const c_event_logic_to_game&) = delete;
    c_event_logic_to_game& operator=(const c_event_logic_to_game&) = delete;

    // The kind number of the concrete class; 0 for the base.
    virtual int32_t get_type() const { return 0; }
};

// The base of the event class of one kind number.
template <int32_t kind_number>
class event_logic_to_game_of_kind : public c_event_logic_to_game
{
public:
    static constexpr int32_t event_kind = kind_number;

    int32_t get_type() const override { return kind_number; }
};
