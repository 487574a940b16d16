#pragma once

#include "engine/foundation/mm_string.h"

#include <cstdint>

// The world's way to the running addon scripts: the scripting layer implements it and the
// world calls it at the moments the scripts are told about.
class c_playlist_script_dispatch
{
public:
    virtual ~c_playlist_script_dispatch() = default;
    // "onDestroy" on every running script.
    virtual void dispatch_on_destroy() = 0;
    // An addon component was spawned: "onSpawnAddonComponent" (and "onVehicleSpawn" for a
    // vehicle) on every running script. `id` is the vehicle's or the object's, 0 for kinds
    // that make neither.
    virtual void on_spawn_addon_component(uint32_t id, const mm_string& display_name, uint32_t component_type,
                                          uint32_t addon_index)
    {
        (void)id;
        (void)display_name;
        (void)component_type;
        (void)addon_index;
    }
};
