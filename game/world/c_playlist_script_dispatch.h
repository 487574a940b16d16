#pragma once

#include <cstdint>

// The world's way to the running addon scripts: the scripting layer implements it and the
// world calls it at the moments the scripts are told about.
class c_playlist_script_dispatch
{
public:
    virtual ~c_playlist_script_dispatch() = default;
    // "onDestroy" on every running script.
    virtual void dispatch_on_destroy() = 0;
    // "onVehicleDespawn" on every running script at once; peer 0xFFFF when no peer caused it.
    virtual void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint32_t peer_id)
    {
        (void)vehicle_id, (void)peer_id;
    }
};
