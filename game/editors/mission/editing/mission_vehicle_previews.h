#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <cstdint>
#include <memory>

class c_mission_editor_preview_scene;
class c_resource_manager_deferred;
class mm_file_system;
struct c_playlist_location_component;

// A vehicle file loaded into the preview's world with its render geometry, standing at the
// origin, for the component: its box and its offset (minus the box's centre) come from the
// vehicle. Null, with the component unchanged, when the file does not load.
std::unique_ptr<c_scene_vehicle_group> mission_load_vehicle_preview(mm_file_system& files,
                                                                    c_resource_manager_deferred& resources,
                                                                    c_mission_editor_preview_scene& preview,
                                                                    const mm_string& path, int32_t root_kind,
                                                                    c_playlist_location_component& component);
// The vehicle's box in its own frame, as an addon component keeps it.
mm_aabb_f64 mission_vehicle_bounds(c_scene_vehicle_group& vehicle);
