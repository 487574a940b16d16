#include "game/world/scene/c_scene.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_platform_base.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/world/scene/scene_file.h"

#include <algorithm>
#include <limits>

namespace
{

// The whole file of "working" into `bytes`; false when it cannot be read (or is empty).
bool read_working_file(mm_platform_base& platform, const char* name, mm_byte_buffer& bytes)
{
    return user_file_read(platform.file_system, mm_string("working/").concat_c_string(name), bytes);
}

} // namespace

bool c_scene::load_saved_world(mm_platform_base& platform, c_resource_manager_deferred& resources)
{
    mm_string text;
    if (!user_file_read_text(platform.file_system, mm_string("working/scene.xml"), text))
        return false;
    mm_string error;
    if (!scene_read_xml(text, *this, error))
    {
        log_output_write(log_level_file, error.c_str());
        return false;
    }

    world_content_flags_set(active_content & (world_content_weapons | world_content_arid));
    // The addons the world was started with, by their folders: its scripts and zones read them.
    if (network_is_server())
        addon_library.load_from_paths(platform.file_system, career.active_playlists);
    load_oil_spill_state(platform);
    for (const c_vehicle_spawn_record* record : vehicle_spawns.records)
        restore_vehicle_transponders(*record);
    // In a multiplayer session the saved player characters wait for their owners.
    dynamic_objects.register_all();
    rebuild_clock_from_career();
    // The loaded settings may move sunrise and sunset.
    weather_blend.build_sky_keys();
    rail_network.merge_close_nodes();
    rail_network.update_edges();
    volcanoes.reload_resources(platform.file_system, &resources);
    return true;
}

bool c_scene::load_tree_states(mm_platform_base& platform)
{
    mm_byte_buffer bytes;
    if (!read_working_file(platform, "tree_state.bin", bytes))
        return false;
    mm_stream stream(&bytes, false);
    trees.read_tree_states(stream, &particles.forest_fire_lists);
    return true;
}

bool c_scene::load_oil_spill_state(mm_platform_base& platform)
{
    mm_byte_buffer bytes;
    if (!read_working_file(platform, "oil_spill_state.bin", bytes))
        return false;
    // A layer the file does not hold whole keeps what the map had.
    mm_stream stream(&bytes, false);
    oil_spill.serialise_cells(stream);
    return true;
}

void c_scene::rebuild_clock_from_career()
{
    clock.update_day_length();
    const int32_t year = int32_t(std::min<uint32_t>(career.year, uint32_t(std::numeric_limits<int32_t>::max())));
    clock.set_date(career.day, career.month, year);
    clock.set_time_of_day(career.minute, career.hour);
}

void c_scene::restore_vehicle_transponders(const c_vehicle_spawn_record& record)
{
    for (const active_transponder& saved : record.active_transponders)
    {
        mm_shared_data<vehicle_world_transponder> entry =
            sources.add_transponder(saved.vehicle_global_id, saved.body_id, saved.voxel_position);
        if (entry.get() != nullptr)
            entry.get()->position = saved.position;
    }
}

void c_scene::relink_spawned_components()
{
    for (c_spawned_addon_component* component : spawned_addon_components)
        component->relink_after_load(dynamic_objects, vehicle_spawns);
}
