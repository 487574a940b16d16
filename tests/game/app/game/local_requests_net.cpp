/*
 * Checks what a client's `queue_local_requests` sends while no simulation is shown. Chat and voice
 * are queued on the state, one more chat line on the session, and the first call must gather them
 * all into one queue and empty the sources. Further calls on the same state then show the periodic
 * reports, whose timing depends on how many calls came before.
 */
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/game/c_application_state_game.h"

#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<uint32_t> request_kinds(const c_client_to_server_request_queue& queue)
{
    std::vector<uint32_t> kinds;
    for (const c_client_to_server_request* request : queue.requests)
        kinds.push_back(request->kind);
    return kinds;
}
}

// With no simulation shown (an editor, or no world), the held controls and the character's
// place are not sent, but chat, voice and the periodic reports are.
TEST(local_requests_net, chat_voice_and_the_periodic_reports_go_out_of_the_simulation_too)
{
    host_flag host(false);
    c_application_data data;
    mm_network_api& session = data.network;
    c_application_state_game state;
    state.voice_recording = true;
    // Comes back as `update_rate` in the statistics report, as the session's tick 700 does in
    // `applied_tick`.
    state.client_tick_rate = 58;
    session.network_tick = 700;

    state.queue_chat_line(mm_string("ahoy"));
    mm_byte_buffer voice;
    voice.resize(3);
    state.queue_voice_packet(voice, 24000);
    // Queued on the session by other code: it follows, in order.
    session.outgoing_requests.push_send_chat_message(mm_string("queued"));
    c_client_to_server_request_queue first;
    state.queue_local_requests(session, first);
    // Kind 2 is a chat line and 3 a voice packet: the state's own chat and voice go first, then
    // the line queued on the session.
    EXPECT_EQ(request_kinds(first), (std::vector<uint32_t>{2, 3, 2}));
    EXPECT_TRUE(session.outgoing_requests.requests.empty());
    EXPECT_EQ(static_cast<c_client_to_server_request_send_voice_message*>(first.requests.get(1))->sample_rate, 24000u);
    EXPECT_TRUE(state.pending_chat.empty());
    EXPECT_TRUE(state.voice_packets.empty());

    uint32_t voice_states = 0;
    uint32_t statistics = 0;
    // Starts at 2 because the call above was the first; a report's period is counted from that
    // one.
    for (uint32_t call = 2; call <= 60; ++call)
    {
        c_client_to_server_request_queue queue;
        state.queue_local_requests(session, queue);
        for (c_client_to_server_request* request : queue.requests)
        {
            if (request->kind == c_client_to_server_request_update_voice_state::request_kind)
            {
                ++voice_states;
                EXPECT_EQ(call % 15, 0u) << call;
                EXPECT_TRUE(static_cast<c_client_to_server_request_update_voice_state*>(request)->is_transmitting);
            }
            if (request->kind == c_client_to_server_request_set_net_stats::request_kind)
            {
                ++statistics;
                EXPECT_EQ(call, 60u);
                auto* stats = static_cast<c_client_to_server_request_set_net_stats*>(request);
                EXPECT_EQ(stats->applied_tick.first, 700u);
                EXPECT_EQ(stats->update_rate, 58u);
                EXPECT_EQ(stats->spare_statistic, 0u);
            }
        }
    }
    // Calls 15, 30, 45 and 60 each report the voice state; call 60 also brings the single
    // statistics report.
    EXPECT_EQ(voice_states, 4u);
    EXPECT_EQ(statistics, 1u);
}
