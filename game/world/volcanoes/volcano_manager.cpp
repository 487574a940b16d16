/*
 * Keeps the world's volcanoes in one list keyed by tile and starts their eruptions. States enter
 * from tile markers or from a read document; after a read, reload_resources has to run, because
 * textures and heightmap bytes are not among the saved values. A triggered eruption is queued for
 * the remote peers and then applied locally through the same function that serves their side of
 * the event. That function only sets flags and progress on the state.
 */
#include "game/world/volcanoes/volcano_manager.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "game/world/objects/markers/c_scene_object_markers.h"

volcano_manager::~volcano_manager()
{
    destroy();
}

volcano_state& volcano_manager::add_from_marker(mm_file_system& files, c_resource_manager_deferred* resources,
                                                int32_t tile_x, int32_t tile_z,
                                                const c_scene_object_volcano_marker& marker)
{
    if (volcano_state* existing = find(tile_x, tile_z))
        return *existing;
    volcano_state& state = *states.emplace_back();
    state.tile_pos = {tile_x, tile_z};
    const mm_vec3_f64& local = math_mat4_f64_translation(marker.transform);
    // Tiles are 1000 m apart and only x and z are shifted: tile (2, -1) with local (100, 20, -50)
    // gives (2100, 20, -1050).
    state.position = {double(tile_x) * 1000.0 + local.x, local.y, double(tile_z) * 1000.0 + local.z};
    state.radius = marker.radius;
    state.heightmap_filename = marker.heightmap_filename;
    state.heightmap_size = marker.heightmap_size;
    state.eruption_radius = marker.eruption_radius;
    // This is the same limit of 1 that volcano_state::serialise applies to a state it reads.
    state.is_eruption_capable = marker.eruption_radius >= 1.0f;
    state.particle_effect = marker.particle_effect;
    state.particle_offset = marker.particle_offset;
    state.particle_radius = marker.particle_radius;
    state.load_resources(files, resources);
    return state;
}

volcano_state* volcano_manager::find(int32_t tile_x, int32_t tile_z)
{
    for (volcano_state& state : states)
        if (state.tile_pos.x == tile_x && state.tile_pos.y == tile_z)
            return &state;
    return nullptr;
}

void volcano_manager::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "volcanos", "volcano", states);
}

void volcano_manager::reload_resources(mm_file_system& files, c_resource_manager_deferred* resources)
{
    for (volcano_state& state : states)
        state.load_resources(files, resources);
}

void volcano_manager::destroy()
{
    ambience_sound.remove_and_release();
    ambience_level = 0.0f;
    // Each state's destructor lets go of its own sounds, heat volume and texture.
    states.clear();
}

volcano_state* volcano_manager::find_nearest(const mm_vec3_f64& near)
{
    volcano_state* nearest = nullptr;
    double best = 0.0;
    for (volcano_state& state : states)
    {
        const double dx = state.position.x - near.x;
        const double dy = state.position.y - near.y;
        const double dz = state.position.z - near.z;
        // Height counts here, and the square root is not needed just to compare distances.
        const double squared = dx * dx + dy * dy + dz * dz;
        // The null test accepts the first state, so the starting 0 in best is never compared with
        // a distance.
        if (nearest == nullptr || squared < best)
        {
            nearest = &state;
            best = squared;
        }
    }
    return nearest;
}

volcano_state* volcano_manager::trigger_eruption(const mm_vec3_f64& near, const volcano_tile_loaded& tile_loaded,
                                                 c_network_message_sink* peers)
{
    volcano_state* volcano = find_nearest(near);
    // An empty callback is refused before it is called, since calling an empty std::function
    // throws. When the nearest volcano's tile is not loaded, no farther one is tried.
    if (volcano == nullptr || !tile_loaded || !tile_loaded(volcano->tile_pos.x, volcano->tile_pos.y))
        return nullptr;
    const int32_t tile_x = volcano->tile_pos.x;
    const int32_t tile_z = volcano->tile_pos.y;
    if (peers != nullptr)
    {
        for (const c_network_message_sink::peer& peer : peers->peers)
        {
            // The local peer is left out because apply_eruption below already covers this machine.
            if (peer.update == nullptr || peer.skip_events != 0 || peer.is_local)
                continue;
            // Negative tile coordinates wrap in the cast, -1 becoming 4294967295, and converting
            // back to int32_t restores them.
            peer.update->push_spawn_volcanic_eruption(uint32_t(tile_x), uint32_t(tile_z));
        }
    }
    apply_eruption(tile_x, tile_z);
    // The volcano is returned even if it was already rumbling or erupting, in which case
    // apply_eruption changed nothing.
    return volcano;
}

void volcano_manager::apply_eruption(int32_t tile_x, int32_t tile_z)
{
    for (volcano_state& state : states)
    {
        // Skipping triggered and erupting states keeps a repeated event from resetting the
        // progress of an eruption under way.
        if (state.tile_pos.x != tile_x || state.tile_pos.y != tile_z || state.is_eruption_triggered ||
            state.is_erupting)
            continue;
        state.is_eruption_triggered = true;
        state.eruption_anim_prev = 0.0f;
        state.eruption_anim_next = 0.0f;
        state.emitters_dirty = true;
    }
}
