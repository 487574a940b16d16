#pragma once

#include "engine/net/transport/c_network_player.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include "support/session_world.h"
#include "support/world_content_flag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

// The appliers' targets in the session's world, made once per process: this peer's own
// player (the host's loopback player), another player on a peer of its own, a survivor, a
// shark in the sea by the boat and a creature, all made live by ticking the world.
struct session_applier_targets
{
    static constexpr uint16_t other_peer_id = 41;
    static constexpr uint64_t other_peer_steam = 0x0110000100000941ull;

    test_session_world& session = test_session_world::shared();

    // Looked up each time: a test that ticks the world may let it purge a record.
    dynamic_object_data* own() const { return session.world().focus_object; }
    dynamic_object_data* other() const { return find(other_id); }
    dynamic_object_data* npc() const { return find(npc_id); }
    dynamic_object_data* animal() const { return find(animal_id); }
    dynamic_object_data* creature() const { return find(creature_id); }

    // Whether every target is there with its live object.
    bool live() const
    {
        for (dynamic_object_data* record : {own(), other(), npc(), animal(), creature()})
            if (record == nullptr || record->instance == nullptr)
                return false;
        return own()->instance->character != nullptr && other()->instance->character != nullptr &&
               npc()->instance->character != nullptr && animal()->instance->animal != nullptr &&
               creature()->instance->creature != nullptr;
    }

    static session_applier_targets& shared()
    {
        static session_applier_targets targets;
        return targets;
    }

    mm_vec3_f64 near_player(double x, double y) const
    {
        const mm_vec3_f64 at = math_mat4_f64_translation(own()->transform);
        return {at.x + x, at.y + y, at.z};
    }

private:
    dynamic_object_data* find(uint32_t id) const { return session.world().dynamic_objects.find(id); }

    uint32_t other_id = 0;
    uint32_t npc_id = 0;
    uint32_t animal_id = 0;
    uint32_t creature_id = 0;

    session_applier_targets()
    {
        if (!session.awake)
            return;
        c_scene& world = session.world();
        mm_network_api& api = *session.journey->session;
        auto transform_at = [](const mm_vec3_f64& at) {
            mm_mat4_f64 transform;
            math_mat4_f64_translation(transform) = at;
            return transform;
        };

        // The announced players, as a hosted game lists them: this peer's own first.
        if (api.find_player(api.own_peer_id) == nullptr)
        {
            auto* self = new c_network_player;
            self->peer_id = api.own_peer_id;
            self->character = own();
            self->is_local = true;
            api.players.push_back(self);
        }
        c_network_peer* peer = api.add_peer(other_peer_id, other_peer_steam);
        peer->state = network_peer_state_joined;
        api.joined_peers.push_back(peer);
        dynamic_object_data* other_record =
            world.dynamic_objects.add_character(transform_at(near_player(2.0, 0.5)), 0, 0, 0, 0.0f, 0.0f);
        other_record->char_network_peer_id = other_peer_id;
        peer->character = other_record;
        auto* player = new c_network_player;
        player->peer_id = other_peer_id;
        player->character = other_record;
        api.players.push_back(player);
        other_id = other_record->id;

        npc_id = world.dynamic_objects.add_character(transform_at(near_player(-2.0, 0.5)), 1, 0, 0, 0.0f, 0.0f)->id;
        mm_vec3_f64 sea = session.boat_point({0, 0, 0});
        sea.x += 12.0;
        sea.y = -3.0;
        animal_id = world.dynamic_objects.add_animal(1.0f, transform_at(sea), 0)->id;
        // The creature's kind lives on the arid mainland: the content stays on while it wakes.
        world_content_flag arid(world_content_arid);
        dynamic_object_data* creature_record =
            world.dynamic_objects.add_creature(1.0f, transform_at(near_player(0.0, 0.5)), 1);
        creature_id = creature_record != nullptr ? creature_record->id : 0;
        session.journey->tick_until([&] { return live(); }, 600);
        world.wait_physics_step();
    }
};

// What one test applies with: a logic over the shared world, the context every applier
// takes, and what the appliers post to the main thread and send to the host.
class session_applier_rig
{
public:
    session_applier_rig()
    {
        context.session = targets.session.journey->session.get();
        context.logic_to_game = &logic_to_game;
        context.game_state_switch = &game_state_switch;
        context.resources = &targets.session.journey->resources;
        context.files = &targets.session.platform.file_system;
        context.application = &targets.session.journey->application;
        // The appliers move bodies: no physics step may run meanwhile.
        world().wait_physics_step();
        sent().clear();
    }
    ~session_applier_rig()
    {
        c_event_logic_to_game* event = nullptr;
        while (logic_to_game.try_pop(event))
        {
        }
        delete event;
        sent().clear();
    }

    c_scene& world() const { return targets.session.world(); }
    mm_queue_owned<c_client_to_server_request>& sent() const
    {
        return targets.session.journey->session->outgoing_requests.requests;
    }

    // The kinds of the events posted to the main thread since the last call, in order.
    std::vector<int32_t> posted()
    {
        std::vector<int32_t> kinds;
        c_event_logic_to_game* event = nullptr;
        while (logic_to_game.try_pop(event))
        {
            kinds.push_back(event->get_type());
            on_posted(*event);
        }
        delete event;
        return kinds;
    }

    // The kinds of the requests sent since the last call, in order; they stay queued.
    std::vector<uint32_t> sent_kinds() const
    {
        std::vector<uint32_t> kinds;
        for (const c_client_to_server_request* request : sent())
            kinds.push_back(request->kind);
        return kinds;
    }

    // Called by `posted` for each event before it goes.
    std::function<void(const c_event_logic_to_game&)> on_posted = [](const c_event_logic_to_game&) {};

    session_applier_targets& targets = session_applier_targets::shared();
    c_event_logic_to_game_queue logic_to_game;
    c_game_state_switch game_state_switch;
    c_game_state_logic logic{&targets.session.world()};
    server_event_applier_context context;
};
