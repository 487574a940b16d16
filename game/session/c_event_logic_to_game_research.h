#pragma once

#include "game/data/research_progress.h"
#include "game/session/c_event_logic_to_game.h"

#include <cstdint>
#include <optional>

// The research in progress that the HUD and the research view show, or none. It carries a
// copy of the entry: the logic thread deletes the entry itself as soon as the research
// ends, which may be before the main thread handles this event. The copy's node belongs to
// the world's definition library, which outlives the session's events.
class c_event_logic_to_game_set_active_research : public event_logic_to_game_of_kind<53>
{
public:
    explicit c_event_logic_to_game_set_active_research(const research_progress* entry)
    {
        if (entry != nullptr)
            research.emplace(*entry);
    }

    std::optional<research_progress> research;
};

// A technology was researched: the HUD shows its notification.
class c_event_logic_to_game_research_complete : public event_logic_to_game_of_kind<55>
{
public:
    explicit c_event_logic_to_game_research_complete(uint32_t id) : tech_id(id) {}

    uint32_t tech_id = 0;
};

// The node states changed: the research view lays itself out again.
class c_event_logic_to_game_refresh_research_ui : public event_logic_to_game_of_kind<56>
{
};
