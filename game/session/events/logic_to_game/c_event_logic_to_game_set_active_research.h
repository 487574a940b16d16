#pragma once

#include "game/data/research_progress.h"
#include "game/session/events/c_event_logic_to_game.h"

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
