#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

class c_script_operators_base;
class c_spawned_addon_component;
class c_vehicle_spawn_list;
class c_world_tile_layout;
class dynamic_object_store;
class mm_file_system;
struct c_playlist;
struct c_playlist_location_component;

// What one component is spawned into besides its record.
struct addon_spawn_targets
{
    mm_file_system* files = nullptr;
    dynamic_object_store* objects = nullptr;
    c_vehicle_spawn_list* vehicle_spawns = nullptr;
    c_world_tile_layout* tile_layout = nullptr;
    // The running scripts told of the spawn; none when null.
    c_script_operators_base* scripts = nullptr;
    // Whether the world has the arid region's content; the world's own spawns leave
    // creatures out without it.
    bool arid_content = false;
};

// Turns one addon component into a world object (a zone, object, character, vehicle, flare,
// fire, loot, animal or creature) and fills `record` from it. With `compose` the record's
// transform is `placement` × the component's own spawn transform, else `placement` alone.
// A vehicle whose file cannot be read leaves the record without a vehicle (its id 0) and
// tells nobody; the component's character type is mended to 2 when it is neither 1 nor 2.
void spawn_addon_component(c_spawned_addon_component& record, c_playlist_location_component& component,
                           const mm_mat4_f64& placement, bool compose, const addon_spawn_targets& targets,
                           uint32_t addon_index);

// Whether the component spawned at `placement` (composed with its own transform as
// spawn_addon_component does) gets a finite transform and parent transform. When not, a
// line naming the addon and the component is logged and nothing may be spawned for it.
bool addon_component_spawn_is_finite(const c_playlist_location_component& component, const mm_mat4_f64& placement,
                                     bool compose, const c_playlist& playlist);

// A vehicle component's file is the addon's "vehicle_<id>.xml", opened under the addon's
// store; the loaded addon keeps the name. Other kinds are left as they are.
void addon_component_name_vehicle_file(c_playlist_location_component& component, const c_playlist& playlist);
