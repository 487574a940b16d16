#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/session/ui/mission_reward_record.h"

#include <cstdint>

class c_application_data;
class c_event_game_to_logic_queue;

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

    // --- What the running game's frame asks of the map; a map that answers nothing counts as
    // closed, without panels or requests.
    virtual bool is_open() const { return false; }
    // Opens or closes the map, telling the host and the logic.
    virtual void toggle(c_application_data& data, c_event_game_to_logic_queue& game_to_logic)
    {
        (void)data, (void)game_to_logic;
    }
    // Closes the map when it is open.
    virtual void close(c_application_data& data, c_event_game_to_logic_queue& game_to_logic)
    {
        (void)data, (void)game_to_logic;
    }
    // The map's screen lays itself out again.
    virtual void refresh_interface() {}
    // A picture must be drawn on the main thread before the logic runs on: the render-request
    // flag with request index -1, or requests pending.
    virtual bool wants_synchronous_render() const { return false; }
    // One of its two panels or its two text entries is active: the world gets no input.
    virtual bool blocks_input() const { return false; }
    // A text entry of the map has the keyboard: hotkeys stay as they are.
    virtual bool text_entry_focused() const { return false; }
};
