#pragma once

#include <cstdint>

class component_definition_library;
class mm_physics_scene;

// Handed unchanged to every serialise routine of a vehicle, its bodies, its components and
// its ports; the flags choose what a pass moves.
struct vehicle_serialise_context
{
    // The header, the structure and the settings.
    static constexpr uint32_t flag_structure = 1;
    // Body transforms and velocities.
    static constexpr uint32_t flag_physics_state = 2;
    // What changes while the vehicle runs: network values, fires, port and component states.
    static constexpr uint32_t flag_runtime_state = 4;

    component_definition_library* definition_library = nullptr;
    mm_physics_scene* physics_scene = nullptr;
    uint32_t flags = 0;

    bool has(uint32_t flag) const { return (flags & flag) != 0; }
    // Bit `bit` (0 to 31) of the flags; false for any other index.
    bool has_flag(uint32_t bit) const { return bit < 32 && ((flags >> bit) & 1u) != 0; }
};
