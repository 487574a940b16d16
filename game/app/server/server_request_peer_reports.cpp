/*
 * Stores what a client reports about itself on its own peer record: where its character stands,
 * its animation values and its connection figures. Nothing is sent from here; the values stay on
 * the sender until they are read elsewhere. Each report overwrites the one before, so the newest
 * counts.
 */
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/server/server_request_sends.h"
#include "game/session/host/host_request_as.h"

namespace
{
// Where the player says its character stands: the server update places it from this and
// passes it on to the others.
void set_authoritative_transform(server_request_context& context,
                                 const c_client_to_server_request_set_authoritative_transform& request)
{
    c_network_peer& sender = context.sender;
    // A report that comes before the peer has joined, or while it has no character, is dropped,
    // and the values of an earlier report stay as they were.
    if (sender.state != network_peer_state_joined || sender.character == nullptr)
        return;
    // The local position, the world position and the two parent ids are stored together, so that a
    // reader finds them from one and the same report.
    sender.reported_relative_position = request.local_position;
    sender.reported_world_position = request.world_position;
    sender.reported_parent_vehicle_id = request.vehicle_id;
    sender.reported_parent_body_id = request.body_index;
    // Raised last, once the whole report is in place; nothing here lowers it again.
    sender.transform_valid = true;
}

void set_animation_state(server_request_context& context, const c_client_to_server_request_set_animation_state& request)
{
    // Stored whatever the sender's state: there is no test for a joined peer or a character, as
    // there is for the transform.
    network_animation_values& animation = context.sender.animation;
    animation.value_a = request.animation_a;
    animation.value_b = request.animation_b;
    animation.flags[0] = request.flag_a ? 1 : 0;
    animation.flags[1] = request.flag_b ? 1 : 0;
    animation.flags[2] = request.flag_c ? 1 : 0;
    animation.flags[3] = request.flag_d ? 1 : 0;
}

// The player's own figures, and how many ticks behind the host its last applied update is.
void set_net_stats(server_request_context& context, const c_client_to_server_request_set_net_stats& request)
{
    c_network_peer& sender = context.sender;
    sender.reported_tick_rate = request.update_rate;
    sender.reported_backlog = request.pending_updates;
    sender.reported_figure = request.spare_statistic;
    // With the host at tick 1000 and an update of tick 994 applied last, the latency is 6 ticks.
    sender.latency_ticks = context.session.network_tick - request.applied_tick.first;
}
} // namespace

// True says that the kind belongs here, even when the transform in it was dropped.
bool server_request_peer_report(server_request_context& context, const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_set_authoritative_transform::request_kind:
        set_authoritative_transform(context, host_request_as<c_client_to_server_request_set_authoritative_transform>(request));
        return true;
    case c_client_to_server_request_set_animation_state::request_kind:
        set_animation_state(context, host_request_as<c_client_to_server_request_set_animation_state>(request));
        return true;
    case c_client_to_server_request_set_net_stats::request_kind:
        set_net_stats(context, host_request_as<c_client_to_server_request_set_net_stats>(request));
        return true;
    default:
        return false;
    }
}
