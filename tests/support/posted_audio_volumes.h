#pragma once

#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_audio_volumes.h"

#include <vector>

// The volumes posted to the logic since the last drain, as {master, sounds, environment,
// music, voice} per post; the queue's other events are dropped.
inline std::vector<std::vector<float>> drain_posted_audio_volumes(c_event_game_to_logic_queue& queue)
{
    std::vector<std::vector<float>> posts;
    c_event_game_to_logic* event = nullptr;
    while (queue.try_pop(event))
    {
        if (event->get_type() != c_event_game_to_logic_set_audio_volumes::event_kind)
            continue;
        const auto& volumes = *static_cast<c_event_game_to_logic_set_audio_volumes*>(event);
        posts.push_back({volumes.master, volumes.effects, volumes.ambience, volumes.music, volumes.voice});
    }
    delete event;
    return posts;
}
