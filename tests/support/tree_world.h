#pragma once

#include "engine/foundation/math/mm_random.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/effects/c_particle_system.h"

#include <cstdint>

// A tree manager with a seeded generator, the particle system its flames emit into and the
// host's peers: two loopback peers and the host's own player, which must hear nothing.
struct tree_world
{
    c_particle_system effects;
    c_particle_effect_forest_fire_list& particles = effects.forest_fire_lists;
    c_server_to_client_event_list peer_events[2];
    c_server_to_client_event_list local_events;
    c_network_message_sink peers;
    c_tree_manager trees;

    explicit tree_world(bool hosting = true)
    {
        mm_srand(7);
        for (c_server_to_client_event_list& list : peer_events)
            peers.peers.push_back({&list, 0, false});
        peers.peers.push_back({&local_events, 0, true});
        trees.is_client = hosting ? 0 : 1;
    }

    // Adds trees of scale 1 and sizes the states, as the world does once the tiles are in.
    void plant(std::initializer_list<mm_vec3_f64> positions)
    {
        for (const mm_vec3_f64& p : positions)
            trees.add_tree(1.0f, p);
        trees.clear_tree_states();
    }

    // Flames objects still emitting into a list of the system.
    uint32_t held_flames() const
    {
        uint32_t n = 0;
        for (const c_particle_effect_forest_fire* list : particles)
            n += list->users.size();
        return n;
    }

    tree_cell& cell_at(const mm_vec3_f64& p)
    {
        mm_vec2_s32 key = c_tree_manager::cell_key(p);
        return *trees.find_cell(key.x, key.y);
    }

    uint16_t state_at(const mm_vec3_f64& p, uint32_t i) { return cell_at(p).states.get(i); }

    // Tree update events with `code` in one peer's list.
    static uint32_t count_code(const c_server_to_client_event_list& list, uint32_t code)
    {
        uint32_t n = 0;
        for (const c_server_to_client_event* event : list.events)
        {
            auto* update = dynamic_cast<const c_server_to_client_event_update_tree*>(event);
            n += update != nullptr && update->action == code ? 1u : 0u;
        }
        return n;
    }

    tree_update_args args(bool hosting = true)
    {
        tree_update_args a;
        a.hosting = hosting;
        a.peers = &peers;
        a.particles = &particles;
        return a;
    }
};
