/*
 * Packs the scene's state into three events, each filled completely before it is pushed. Trees and
 * oil cells go as plain streams into buffers sized beforehand, while each part of the environment
 * becomes a binary document of its own.
 */
#include "game/app/server/welcome_world_blobs.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "game/world/scene/c_scene.h"

namespace
{

// One part of the world as a binary document, read back by the receiver in the same way.
template <class write_t>
void write_blob(mm_byte_buffer& out, write_t&& write)
{
    mm_document document(mm_document_binary, 1);
    write(document);
    // Copied out only after the callback has written everything, so a blob is one whole document.
    document.to_buffer(out);
}

} // namespace

void welcome_push_world_blobs(c_scene& world, c_server_to_client_event_list& events)
{
    auto* trees = new c_server_to_client_event_load_tree_states();
    // The trees state the size themselves, so this figure must match what write_tree_states puts
    // into the stream.
    trees->tree_states.resize(world.trees.tree_state_stream_size());
    {
        // The inner scope ends the stream before the event is handed over, so no stream still
        // refers to the buffer by then.
        mm_stream stream(&trees->tree_states, true);
        world.trees.write_tree_states(stream);
    }
    events.push(trees);

    auto* oil = new c_server_to_client_event_load_oil_spill_states();
    // A fixed size, whatever the amount of oil in the scene.
    oil->oil_spill_states.resize(2 * c_oil_spill_chunk::buffer_bytes);
    {
        mm_stream stream(&oil->oil_spill_states, true);
        world.oil_spill.serialise_cells(stream);
    }
    events.push(oil);

    auto* env = new c_server_to_client_event_load_env_state();
    // As each part has a separate document, equal keys in two parts cannot clash.
    write_blob(env->env_data, [&](mm_document& d) { world.sources.serialise_env_data(d, nullptr); });
    write_blob(env->ropes, [&](mm_document& d) { world.ropes.serialise(d, nullptr); });
    write_blob(env->fish, [&](mm_document& d) { world.wildlife.serialise(d, nullptr); });
    write_blob(env->volcanoes, [&](mm_document& d) { world.volcanoes.serialise(d, nullptr); });
    write_blob(env->minerals, [&](mm_document& d) { world.minerals.serialise(d, nullptr); });
    write_blob(env->oil_spills, [&](mm_document& d) { world.oil_spill.serialise_state(d, nullptr); });
    events.push(env);
}
