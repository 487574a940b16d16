#pragma once

#include "engine/net/events/c_server_to_client_event.h"
#include "engine/net/requests/c_client_to_server_request.h"

#include "support/wire_layout_table.h"

#include <vector>

// The layout tables of the two message catalogues, one row per kind, each row the kind's
// field table written out. The event table comes in two halves: the players' events
// (session, characters, inventories) and the world's (vehicles, components, map, world
// objects, weather, creatures, motion).
std::vector<wire_layout_row<c_client_to_server_request>> request_wire_layout_rows();
std::vector<wire_layout_row<c_server_to_client_event>> player_event_wire_layout_rows();
std::vector<wire_layout_row<c_server_to_client_event>> world_event_wire_layout_rows();

template <class request_t, class fill_t>
wire_layout_row<c_client_to_server_request> request_row(uint32_t kind, fill_t fill)
{
    return make_wire_layout_row<request_t, c_client_to_server_request>(kind, request_t::request_kind, fill);
}

template <class event_t, class fill_t>
wire_layout_row<c_server_to_client_event> event_row(uint32_t kind, fill_t fill)
{
    return make_wire_layout_row<event_t, c_server_to_client_event>(kind, event_t::event_kind, fill);
}

// Vehicle id, body index, voxel position: how a message names one vehicle component.
template <class record_t>
wire_layout& vehicle_component(record_t& r, wire_layout& w)
{
    return w.u32(r.vehicle_id).u32(r.body_index).voxel(r.voxel_position);
}

// A kind without payload.
inline constexpr auto no_payload = [](auto&, wire_layout&) {};
