/*
 * Runs a host layout and a client layout against each other in one process. Player positions on
 * the host decide which cells are active, the changes go to the remote peer as events, and the
 * client asks for the state of tiles it has loaded. A full exchange is stream, deliver,
 * client_tick, forward_requests, settle_host, and stream again for the answers. host_flag decides
 * which side the code runs as, so it has to be set around layout calls. A window covers 5 by 5
 * cells, hence the many counts of 25.
 */
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/templates/mm_task_worker.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/objects/logic/c_scene_object_logic_two_pos.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/host_flag.h"
#include "support/tile_cell_folders.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Only its address is used, to give a peer a character pointer that is not null; the value is
// never read.
int streaming_test_character = 0;

// A host layout and a client layout on the real task worker, a door tile at cell (1, 0),
// the host's own peer and one remote peer whose events reach the client as bytes.
class world_tile_streaming : public test_tile_cell_folders
{
protected:
    // Declared before both layouts and so destroyed after them, which keeps the worker alive as
    // long as a tile may still have a task on it.
    mm_task_worker worker;
    c_client_to_server_request_queue client_requests;
    tile_cell_world host_world;
    tile_cell_world client_world;
    c_world_tile_layout host;
    c_world_tile_layout client;
    mm_queue_owned<c_network_peer> peers;
    c_network_peer* own = nullptr;
    c_network_peer* remote = nullptr;
    tile_world_services services;

    world_tile_streaming()
    {
        put_tile("door.xml",
                 "<definition><door_logic_nodes><logic id=\"door\"><transform/></logic></door_logic_nodes></definition>");
        host_world.worker = &worker;
        host_world.files = &files;
        client_world.worker = &worker;
        client_world.files = &files;
        client_world.requests = &client_requests;
        for (c_world_tile_layout* layout : {&host, &client})
        {
            // Both sides need the entry. A layout whose library lacks the file loads the cell as
            // open ocean, without the door. Each gets its own object, because the definitions are
            // not shared.
            auto* entry = new tile_library_entry;
            entry->file_name = mm_string("data/tiles/door.xml");
            layout->library.push_back(entry);
        }
        // Placed on the host only; the client has to learn of the tile from the host.
        host.place_tile_by_name(services, 1, 0, mm_string("data/tiles/door.xml"), true);
        own = add_peer(1, true);
        // The client only watches: no character, its window far from everything.
        remote = add_peer(2, false);
        remote->character = nullptr;
        remote->stream_cell_x = 100;
        remote->stream_cell_z = 100;
    }

    c_network_peer* add_peer(uint16_t id, bool local)
    {
        auto* peer = new c_network_peer;
        peer->peer_id = id;
        peer->is_local = local;
        peer->state = network_peer_state_joined;
        peer->character = &streaming_test_character;
        peer->current_update = new c_network_message_server_to_client_update;
        peers.push_back(peer);
        return peer;
    }

    ~world_tile_streaming() override
    {
        // The queue does not free the update messages, so they are deleted here, while the peers
        // that point to them still exist.
        for (c_network_peer* peer : peers)
            delete peer->current_update;
    }

    // One streaming pass as the host. With park_unused false, cells outside all windows stay
    // active.
    void stream(bool park_unused = true)
    {
        host_flag flag(true);
        world_tiles_update_streaming(host, peers, host_world, nullptr, park_unused);
    }

    // Only waits. The cells change state in the layout's next update, so a caller follows this
    // with one.
    static void finish_tasks(c_world_tile_layout& layout)
    {
        for (c_pseudo_data_tile* record : layout.all_cells)
        {
            if (record->load_task)
                record->load_task->wait();
            if (record->save_task)
                record->save_task->wait();
        }
    }

    // Host ticks until every requested state is reached.
    void settle_host()
    {
        host_flag flag(true);
        // The limit turns a tile that never gets there into a test failure instead of an endless
        // loop.
        for (int tick = 0; tick < 2000; ++tick)
        {
            bool settled = true;
            for (const c_pseudo_data_tile* record : host.all_cells)
                settled = settled && record->state == record->requested_state;
            if (settled)
                return;
            finish_tasks(host);
            host.update(host_world);
        }
        FAIL() << "the host did not settle";
    }

    // Each tick waits first, so every update finds its tasks finished. Two ticks take a newly
    // added cell through its load to tile_awaiting_state.
    void client_tick(int count = 1)
    {
        host_flag flag(false);
        for (int i = 0; i < count; ++i)
        {
            finish_tasks(client);
            client.update(client_world);
        }
    }

    // The remote peer's events through their bytes, applied as the client's dispatcher does.
    void deliver()
    {
        mm_byte_buffer bytes;
        {
            mm_stream out(&bytes, true, true);
            remote->current_update->events.serialise(out);
            // Cuts the buffer to the bytes written, so the reader gets the events and nothing
            // behind them.
            bytes.resize_keeping_contents(out.used());
        }
        // Both peers start a new message, so a later count_events sees only what was sent after
        // this delivery. The host's own events are dropped, since its peer is local.
        delete remote->current_update;
        remote->current_update = new c_network_message_server_to_client_update;
        delete own->current_update;
        own->current_update = new c_network_message_server_to_client_update;

        c_server_to_client_event_list received;
        mm_stream in(&bytes, false);
        received.serialise(in);
        host_flag flag(false);
        // Events are applied in the order they were sent, because a cell has to be added before a
        // path or state for it can be of use. Other kinds are passed over.
        for (c_server_to_client_event* event : received.events)
        {
            if (auto* add = dynamic_cast<c_server_to_client_event_add_tile*>(event))
                client.apply_add_tile(add->cell_x, add->cell_z, add->flag);
            else if (auto* init = dynamic_cast<c_server_to_client_event_init_tile*>(event))
                client.apply_init_tile(init->cell_x, init->cell_z, init->path, init->flag, 0);
            else if (auto* remove = dynamic_cast<c_server_to_client_event_remove_tile*>(event))
                client.queue_remove_tile(remove->cell_x, remove->cell_z);
            else if (auto* state = dynamic_cast<c_server_to_client_event_update_tile_state*>(event))
                client.apply_tile_state(state->cell_x, state->cell_z, state->state_delta, client_world);
        }
    }

    // The client's kind-38 requests handed to the host.
    void forward_requests()
    {
        // Other requests are skipped. The requests carry no sender, so the remote peer's id is
        // supplied here, as the host has to know whom to answer.
        for (c_client_to_server_request* request : client_requests.requests)
            if (auto* ask = dynamic_cast<c_client_to_server_request_update_tile_state*>(request))
                host.queue_state_request(remote->peer_id, ask->cell_x, ask->cell_z);
        // Cleared once handed over, or the next call would ask for the same cells again.
        client_requests.requests.clear();
    }

    uint32_t count_events(c_network_peer* peer, uint32_t kind)
    {
        uint32_t n = 0;
        for (c_server_to_client_event* event : peer->current_update->events.events)
            n += event->kind == kind ? 1 : 0;
        return n;
    }

    // Null as long as the record or its tile is missing, and also when the tile was loaded without
    // a door, so tests assert on it before they use the door.
    c_scene_object_logic_two_pos* door_of(c_world_tile_layout& layout)
    {
        c_pseudo_data_tile* record = layout.find_tile_at_cell(1, 0);
        if (record == nullptr || !record->tile || record->tile->definition.door_logic_nodes.empty())
            return nullptr;
        return record->tile->definition.door_logic_nodes.get(0);
    }
};

} // namespace

TEST_F(world_tile_streaming, a_window_moves_only_past_the_hysteresis_and_stays_on_the_grid)
{
    own->position = {1000.0, 0.0, 0.0};
    // Forces the window to be set up on the next pass even if the player has not moved; the pass
    // clears it again.
    own->restream_pending = 1;
    stream();
    EXPECT_EQ(own->restream_pending, 0);
    // The window is centred on cell 1 and spans x from -1 to 3 and z from -2 to 2.
    EXPECT_EQ(host.active_cells.size(), 25u);
    EXPECT_EQ(count_events(remote, 66), 25u);
    EXPECT_EQ(count_events(own, 66), 0u);
    EXPECT_EQ(count_events(own, 70), 25u);

    // The border to cell 2 is at 1500. Being 40 m past it does not move the window, being 51 m
    // past it does, so a player walking along a border does not reload tiles all the time.
    own->position.x = 1540.0;
    stream();
    EXPECT_EQ(own->stream_cell_x, 1);
    EXPECT_EQ(host.active_cells.size(), 25u);
    own->position.x = 1551.0;
    stream();
    EXPECT_EQ(own->stream_cell_x, 2);
    // Parking comes before the windows move: the column x = -1 parks on the next pass.
    EXPECT_EQ(host.active_cells.size(), 30u);
    stream();
    EXPECT_EQ(host.active_cells.size(), 25u);
    EXPECT_EQ(host.find_tile_at_cell(-1, 0)->requested_state, tile_parked);
    EXPECT_EQ(host.find_tile_at_cell(4, 0)->requested_state, tile_live);
    // One column of five cells has left the window, and the remote peer is told once for each.
    EXPECT_EQ(count_events(remote, 67), 5u);

    // At the edge of the world nothing off the grid is created, revealed or announced.
    c_world_tile_layout edge;
    remote->current_update->events.events.clear();
    // Cell (127, -128) is a corner of the grid. Of its 5 by 5 window only x 125 to 127 and z -128
    // to -126 exist, which gives 9 cells.
    own->position = {127000.0, 0.0, -128000.0};
    own->restream_pending = 1;
    world_tiles_update_streaming(edge, peers, host_world, nullptr, true);
    EXPECT_EQ(edge.active_cells.size(), 9u);
    EXPECT_EQ(count_events(remote, 66), 9u);
    mm_queue<mm_vec2_s32> discovered;
    edge.discovered_cells.query_cells(discovered, {-256, -256}, {256, 256});
    EXPECT_EQ(discovered.size(), 9u);
}

TEST_F(world_tile_streaming, overlapping_windows_keep_shared_cells_and_unparked_worlds_keep_all)
{
    c_network_peer* other = add_peer(3, false);
    own->position = {0.0, 0.0, 0.0};
    own->restream_pending = 1;
    other->position = {3000.0, 0.0, 0.0};
    other->restream_pending = 1;
    stream();
    // The windows span the columns -2 to 2 and 1 to 5. They share columns 1 and 2, so 8 columns of
    // 5 cells are active, not 50 cells.
    EXPECT_EQ(host.active_cells.size(), 40u);

    // The other player leaves: its own columns park, the shared ones stay.
    peers.erase(peers.size() - 1);
    // A peer taken out of the queue with erase is no longer freed by it, so the test deletes its
    // message and then the peer.
    delete other->current_update;
    delete other;
    stream();
    EXPECT_EQ(host.active_cells.size(), 25u);
    EXPECT_EQ(host.find_tile_at_cell(1, 0)->requested_state, tile_live);
    // Column 3 was in the other player's window only, while column 1 above lies in both.
    EXPECT_EQ(host.find_tile_at_cell(3, 0)->requested_state, tile_parked);

    // Without parking nothing leaves, and new windows still come in.
    own->position = {10000.0, 0.0, 0.0};
    stream(false);
    // The new window covers the columns 8 to 12, none of them active before, so its 25 cells come
    // on top of the 25 that were kept.
    EXPECT_EQ(host.active_cells.size(), 50u);
}

TEST_F(world_tile_streaming, a_client_follows_the_host_and_gets_the_opened_door)
{
    // The host's welcome names the placed tiles.
    {
        host_flag flag(false);
        client.apply_init_tile(1, 0, mm_string("data/tiles/door.xml"), false, 0);
        client.apply_init_tile(-1, 0, mm_string("data/tiles/door.xml"), false, 0);
    }
    host.place_tile_by_name(services, -1, 0, mm_string("data/tiles/door.xml"), true);
    own->position = {0.0, 0.0, 0.0};
    own->restream_pending = 1;
    stream();
    // The client asks before the host's tiles are live.
    deliver();
    client_tick(2);
    ASSERT_EQ(client.find_tile_at_cell(1, 0)->state, tile_awaiting_state);
    forward_requests();
    // One request for each cell of the window: cells without a tile file wait for a state as well.
    EXPECT_EQ(host.pending_state_requests.size(), 25u);
    // No host tile is live yet, so this pass must send no state and has to keep the requests for
    // later.
    stream();
    EXPECT_EQ(count_events(remote, 68), 0u);

    settle_host();
    ASSERT_NE(door_of(host), nullptr);
    // The door is moved only after the host's tile is live. The client's copy comes from the same
    // file with the door in its starting position, so the new position can reach it only through
    // the state sent.
    door_of(host)->pos_index = 1;
    door_of(host)->pos_factor = 1.0f;
    // The first pass after the tiles are live answers every request.
    stream();
    EXPECT_EQ(count_events(remote, 68), 25u);
    EXPECT_TRUE(host.pending_state_requests.empty());
    // The untouched door tile costs a few bytes against states both sides computed.
    const uint32_t untouched_state_size = host.find_tile_at_cell(-1, 0)->tile->definition.initial_state.size;
    for (c_server_to_client_event* event : remote->current_update->events.events)
    {
        auto* state = dynamic_cast<c_server_to_client_event_update_tile_state*>(event);
        if (state != nullptr && state->cell_x == -1 && state->cell_z == 0)
        {
            EXPECT_LT(state->state_delta.size, 8u);
            EXPECT_LT(state->state_delta.size, untouched_state_size);
        }
    }
    deliver();
    client_tick();
    ASSERT_EQ(client.find_tile_at_cell(1, 0)->state, tile_live);
    ASSERT_NE(door_of(client), nullptr);
    EXPECT_EQ(door_of(client)->pos_index, 1);
    EXPECT_EQ(door_of(client)->pos_factor, 1.0f);
    EXPECT_EQ(client.active_cells.size(), 25u);

    // The player moves away: the open-ocean cells are destroyed on the client, the door
    // tile's record stays parked.
    own->position = {20000.0, 0.0, 0.0};
    // Two passes are needed: the first moves the window away, and only the second parks the cells
    // it left, because parking comes first within a pass.
    stream();
    stream();
    deliver();
    client_tick(2);
    EXPECT_EQ(client.find_tile_at_cell(0, 0), nullptr);
    ASSERT_NE(client.find_tile_at_cell(1, 0), nullptr);
    EXPECT_EQ(client.find_tile_at_cell(1, 0)->state, tile_parked);
    EXPECT_TRUE(client.active_cells.empty());
}

TEST_F(world_tile_streaming, requests_of_departed_players_and_repeats_are_dropped)
{
    // Of the four requests the repeat and the one for column 500, which is off the grid, are
    // refused at once. One for peer 2 and one for peer 9 remain.
    host.queue_state_request(2, 1, 0);
    host.queue_state_request(2, 1, 0);
    host.queue_state_request(2, 500, 0);
    host.queue_state_request(9, 1, 0);
    EXPECT_EQ(host.pending_state_requests.size(), 2u);
    stream();
    // Peer 9 is not in the session; peer 2's tile is not live yet.
    ASSERT_EQ(host.pending_state_requests.size(), 1u);
    EXPECT_EQ(host.pending_state_requests.get(0).peer_id, 2);
}

TEST_F(world_tile_streaming, hostile_events_touch_nothing_off_the_grid_or_outside_the_tiles)
{
    host_flag flag(false);
    client.apply_add_tile(4000, 0, false);
    client.queue_remove_tile(-129, 0);
    EXPECT_EQ(client.apply_init_tile(0, 1000, mm_string("data/tiles/door.xml"), false, 0), nullptr);
    EXPECT_TRUE(client.all_cells.empty());
    EXPECT_TRUE(client.removal_queue.empty());

    // Names the library lacks are kept but load the cell as open ocean.
    put_tile("../escape.xml", "<definition/>");
    // The same cell is named three times. Each call must give back a record and mark its file as
    // unlisted, whatever the name looks like.
    for (const char* name : {"data/tiles/../escape.xml", "/etc/passwd", "data/tiles/none.xml"})
    {
        c_pseudo_data_tile* record = client.apply_init_tile(2, 2, mm_string(name), false, 0);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->tile_file_unlisted) << name;
    }
    client.apply_add_tile(2, 2, false);
    // The first tick starts the load and the second finds it finished, so the cell now waits for
    // the host's state.
    client_tick(2);
    c_pseudo_data_tile* record = client.find_tile_at_cell(2, 2);
    ASSERT_EQ(record->state, tile_awaiting_state);
    EXPECT_TRUE(record->tile->definition.door_logic_nodes.empty());

    // A delta that runs past its base leaves the tile's own initial state.
    mm_byte_buffer delta;
    delta.resize(8);
    for (uint32_t i = 0; i < delta.size; ++i)
        delta.data[i] = 0xFF;
    client.apply_tile_state(2, 2, delta, client_world);
    // Even a delta that cannot be applied requests tile_live; otherwise the cell would stay in
    // tile_awaiting_state.
    EXPECT_EQ(record->requested_state, tile_live);
    client_tick();
    EXPECT_EQ(record->state, tile_live);
    // These two calls only have to return: one names a cell that is already live, the other a cell
    // off the grid.
    client.apply_tile_state(2, 2, delta, client_world);
    client.apply_tile_state(300, 2, delta, client_world);
}

TEST_F(world_tile_streaming, a_no_sleep_vehicle_keeps_its_own_window_live)
{
    mm_queue_owned<c_vehicle_local_container_entry> vehicles;
    auto* entry = new c_vehicle_local_container_entry;
    entry->state = c_vehicle_local_container_entry::state_spawned;
    entry->group = std::make_unique<c_scene_vehicle_group>();
    entry->group->bodies.push_back(new c_scene_vehicle_body);
    math_mat4_f64_translation(entry->group->transform) = {-20000.0, 0.0, 0.0};
    // Far from the vehicle's real place, so that the window has to move and the -20 below can only
    // come from the transform: -20000 / 1000.
    entry->stream_cell_x = 90;
    vehicles.push_back(entry);

    host_flag flag(true);
    world_tiles_update_streaming(host, peers, host_world, &vehicles, true);
    // Asleep, it streams nothing.
    EXPECT_TRUE(host.active_cells.empty());
    entry->group->no_sleep = true;
    world_tiles_update_streaming(host, peers, host_world, &vehicles, true);
    EXPECT_EQ(entry->stream_cell_x, -20);
    EXPECT_EQ(host.active_cells.size(), 25u);
    // Parking runs again here, now with the window in place. The unchanged count shows that a
    // vehicle's window protects its cells as a player's does.
    world_tiles_update_streaming(host, peers, host_world, &vehicles, true);
    EXPECT_EQ(host.active_cells.size(), 25u);
    entry->group->no_sleep = false;
    // One pass is enough this time, because no window has to move before the cells fall out of
    // use.
    world_tiles_update_streaming(host, peers, host_world, &vehicles, true);
    EXPECT_TRUE(host.active_cells.empty());
}

TEST_F(world_tile_streaming, visible_cells_come_within_the_radius_and_expire_only_with_decay)
{
    // Four cells along z = 2, next to the door tile at (1, 0) that the fixture has placed, make
    // five records in all.
    for (int32_t x = 0; x <= 3; ++x)
        host.create_cell(x, 2);
    host.mark_visible_around({0.0, 0.0, 0.0}, 2500.0f, false);
    // (1, 0), (0, 2) and (1, 2) lie within ceil(2500² / 1000²) = 7 squared cells; (2, 2)
    // at 8 does not, nor (3, 2) outside the square.
    EXPECT_EQ(host.visible_cells.size(), 3u);
    EXPECT_TRUE(host.find_tile_at_cell(1, 0)->wants_meshes);
    EXPECT_TRUE(host.find_tile_at_cell(1, 2)->wants_meshes);
    EXPECT_FALSE(host.find_tile_at_cell(2, 2)->wants_meshes);
    EXPECT_FALSE(host.find_tile_at_cell(3, 2)->wants_meshes);
    // A hundred calls without decay, with the cells far out of range, must neither drop them nor
    // shorten the time they have left.
    for (int tick = 0; tick < 100; ++tick)
        host.mark_visible_around({50000.0, 0.0, 0.0}, 1000.0f, false);
    EXPECT_EQ(host.visible_cells.size(), 3u);
    // Cells last 60 decaying calls after they were last in range: 59 keep them, and the sixtieth
    // drops them and takes back wants_meshes.
    for (int tick = 0; tick < 59; ++tick)
        host.mark_visible_around({50000.0, 0.0, 0.0}, 1000.0f, true);
    EXPECT_EQ(host.visible_cells.size(), 3u);
    host.mark_visible_around({50000.0, 0.0, 0.0}, 1000.0f, true);
    EXPECT_TRUE(host.visible_cells.empty());
    EXPECT_FALSE(host.find_tile_at_cell(1, 0)->wants_meshes);
    // Any radius ends.
    host.mark_visible_around({0.0, 0.0, 0.0}, 1.0e30f, false);
    // All five existing records become visible. Marking creates no records, so even an endless
    // radius cannot give more.
    EXPECT_EQ(host.visible_cells.size(), 5u);
}
