#pragma once

#include "engine/foundation/serialise/mm_stream.h"
#include "support/document_text.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/appliers/server_event_applier_context.h"

#include "support/host_flag.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cstdint>

// Applies a list of the host's events through the session logic's routing on the shared
// session world, either as the host applies the list it queued for its own player, or as
// a client applies it: read back from the bytes the host wrote. A client's list must read
// back whole.
class session_event_applier
{
public:
    explicit session_event_applier(test_session_world& world_in, int32_t label_level_in = 0)
        : world(world_in), label_level(label_level_in)
    {
    }

    server_event_applier_context context()
    {
        server_event_applier_context c;
        c.session = world.journey->session.get();
        c.logic_to_game = &logic_to_game;
        c.game_state_switch = &game_state_switch;
        c.resources = &world.journey->resources;
        c.application = &world.journey->application;
        c.label_level = label_level;
        return c;
    }

    void apply(c_game_state_logic& logic, c_server_to_client_event_list& list, bool as_host)
    {
        host_flag flag(as_host);
        const server_event_applier_context c = context();
        if (as_host)
        {
            for (const c_server_to_client_event* event : list.events)
                EXPECT_TRUE(logic.apply_routed_event(*event, c));
            return;
        }
        c_server_to_client_event_list received;
        stream_reading reading(stream_written([&](mm_stream& stream) { list.serialise(stream); }));
        received.serialise(reading.stream);
        ASSERT_FALSE(reading.stream.failed);
        ASSERT_EQ(received.events.size(), list.events.size());
        for (const c_server_to_client_event* event : received.events)
            EXPECT_TRUE(logic.apply_routed_event(*event, c));
    }

    test_session_world& world;
    // The detail of the labels the appliers send to the main thread.
    int32_t label_level = 0;
    c_event_logic_to_game_queue logic_to_game;
    c_game_state_switch game_state_switch;
};

// Drops what a test appended to a world list, so the shared world is as other tests left it.
template <typename T>
void session_list_truncate(mm_queue<T>& list, uint32_t size)
{
    while (list.size() > size)
        list.pop_back();
}
