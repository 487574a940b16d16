#pragma once

#include <cstdint>

// One request from the main thread's game states and UI for the logic thread. Each kind is
// a class of its own that owns its payload; the poster builds it on the heap and the logic
// thread deletes it through this base once handled.
class c_event_game_to_logic
{
public:
    c_event_game_to_logic() = default;
    virtual ~c_event_game_to_logic() = default;
    c_event_game_to_logic(const c_event_game_to_logic&) = delete;
    c_event_game_to_logic& operator=(const c_event_game_to_logic&) = delete;

    // The kind number of the concrete class; 0 for the base.
    virtual int32_t get_type() const { return 0; }
};

// The base of the event class of one kind number.
template <int32_t kind_number>
class event_game_to_logic_of_kind : public c_event_game_to_logic
{
public:
    static constexpr int32_t event_kind = kind_number;

    int32_t get_type() const override { return kind_number; }
};
