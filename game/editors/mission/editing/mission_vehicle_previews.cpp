/*
 * Loads a vehicle file into the preview's physics world and, only after the load has succeeded,
 * writes the box and centre offset measured from it into a location component.
 */
#include "game/editors/mission/editing/mission_vehicle_previews.h"

#include "game/editors/mission/editing/mission_component_placement.h"
#include "game/editors/mission_ui/preview/c_mission_editor_preview_scene.h"
#include "game/vehicle/group/name_count_list.h"
#include "game/world/addons/c_playlist.h"

mm_aabb_f64 mission_vehicle_bounds(c_scene_vehicle_group& vehicle)
{
    // The bounds are refreshed before they are read, which is why the vehicle comes by non-const
    // reference.
    vehicle.refresh_body_bounds();
    mm_aabb_f64 bounds{};
    vehicle.get_bounds(bounds);
    return bounds;
}

std::unique_ptr<c_scene_vehicle_group> mission_load_vehicle_preview(mm_file_system& files,
                                                                    c_resource_manager_deferred& resources,
                                                                    c_mission_editor_preview_scene& preview,
                                                                    const mm_string& path, int32_t root_kind,
                                                                    c_playlist_location_component& component)
{
    // The range check has to precede the cast to uint8_t below, where 256 would otherwise turn
    // into root kind 0 and -1 into 255.
    if (preview.definitions == nullptr || root_kind < 0 || root_kind > 4)
        return nullptr;
    auto vehicle = std::make_unique<c_scene_vehicle_group>();
    // The warnings last only for this call; the caller learns of success or null.
    mm_queue<name_count> warnings;
    if (!vehicle->load_file(files, resources, path, &preview.physics, *preview.definitions, warnings,
                            uint8_t(root_kind)))
    {
        // A file that does not load would give the component an empty box.
        vehicle->clear(resources);
        return nullptr;
    }
    vehicle->rebuild_render_meshes(resources, 0);
    const mm_aabb_f64 bounds = mission_vehicle_bounds(*vehicle);
    component.spawn_bounds = bounds;
    component.spawn_local_offset = mission_centre_offset(bounds);
    return vehicle;
}
