#include "game/app/server/server_event_walk.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/platform/mm_platform_base.h"
#include "game/world/scene/c_scene.h"

#include <cstdio>

namespace
{
void log_refused(const char* what)
{
    char line[96];
    std::snprintf(line, sizeof line, "world state: the host's %s did not read whole, kept ours", what);
    log_output_write(log_level_file, line);
}

// One of the host's state blobs read into its world part, only when it reads whole into a
// fresh part first: a short or damaged blob leaves the world's part as it was.
template <class part_t, class read_t>
void read_blob(const mm_byte_buffer& bytes, const char* what, part_t& part, read_t&& read)
{
    {
        part_t scratch;
        mm_document trial(mm_document_binary, 0);
        trial.from_buffer(bytes);
        read(scratch, trial);
        if (trial.failed())
        {
            log_refused(what);
            return;
        }
    }
    mm_document document(mm_document_binary, 0);
    document.from_buffer(bytes);
    read(part, document);
}

// The world's state that the joining peer's tiles do not carry, in the host's order.
void load_env_state(server_event_walk& walk, const c_server_to_client_event_load_env_state& event)
{
    c_scene& scene = *walk.scene;
    read_blob(event.env_data, "environment", scene.sources,
              [](c_world_source_registry& part, mm_document& d) { part.serialise_env_data(d, nullptr); });
    read_blob(event.ropes, "ropes", scene.ropes, [](c_scene_ropes& part, mm_document& d) { part.serialise(d, nullptr); });
    read_blob(event.fish, "fish", scene.wildlife, [&](c_wildlife_manager& part, mm_document& d) {
        // The fish already swimming here go first, with their bodies.
        if (&part == &scene.wildlife)
            part.read_fish_snapshot(scene.physics, d, nullptr);
        else
            part.serialise(d, nullptr);
    });
    read_blob(event.volcanoes, "volcanoes", scene.volcanoes,
              [](volcano_manager& part, mm_document& d) { part.serialise(d, nullptr); });
    read_blob(event.minerals, "minerals", scene.minerals,
              [](c_mineral_manager& part, mm_document& d) { part.serialise(d, nullptr); });
    // Its reader keeps every index it takes within the map.
    mm_document oil(mm_document_binary, 0);
    oil.from_buffer(event.oil_spills);
    scene.oil_spill.serialise_state(oil, nullptr);
    // The volcanoes read may differ from those loaded: their images follow.
    scene.volcanoes.reload_resources(walk.platform.file_system, &walk.resources);
}

void load_oil_spill_states(server_event_walk& walk, const c_server_to_client_event_load_oil_spill_states& event)
{
    // The stream reads from the event's own bytes and moves nothing it cannot read whole.
    mm_byte_buffer bytes;
    bytes.assign(event.oil_spill_states);
    mm_stream stream(&bytes, false);
    walk.scene->oil_spill.serialise_cells(stream);
}
} // namespace

bool server_event_apply_world_state(server_event_walk& walk, const c_server_to_client_event& event)
{
    switch (event.kind)
    {
    case c_server_to_client_event_load_env_state::event_kind:
        load_env_state(walk, server_event_as<c_server_to_client_event_load_env_state>(event));
        return true;
    case c_server_to_client_event_load_oil_spill_states::event_kind:
        load_oil_spill_states(walk, server_event_as<c_server_to_client_event_load_oil_spill_states>(event));
        return true;
    default:
        return false;
    }
}
