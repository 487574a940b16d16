#pragma once

#include "game/world/addons/c_playlist_script_dispatch.h"

#include <cstdint>
#include <string>
#include <vector>

// The scripts as the session's tests see them: every callback the host raises,
// in order, with its values as numbers. Callbacks it does not record do
// nothing.
class test_recording_script_dispatch final : public c_playlist_script_dispatch
{
public:
    struct call
    {
        std::string name;
        std::vector<double> values;
    };

    void dispatch_on_destroy() override {}
    void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id) override
    {
        calls.push_back({"onVehicleDespawn", {double(vehicle_id), double(peer_id)}});
    }
    void dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position,
                                   int32_t cost) override
    {
        calls.push_back({"onVehicleSpawn",
                         {double(vehicle_id), double(peer_id), position.x, position.y, position.z, double(cost)}});
    }
    void dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position) override
    {
        calls.push_back(
            {"onVehicleTeleport", {double(vehicle_id), double(peer_id), position.x, position.y, position.z}});
    }

    // The recorded calls of that name, in order.
    std::vector<call> named(const std::string& name) const
    {
        std::vector<call> found;
        for (const call& recorded : calls)
            if (recorded.name == name)
                found.push_back(recorded);
        return found;
    }

    std::vector<call> calls;
};
