#pragma once

// The 1,000-block vehicle that the logic step and world tick benchmarks run in fleets: one
// body, a closed hollow hull of plain blocks (16 wide, 6 high, 20 long) with engines, wheels,
// propellers and a microcontroller on its deck and plain blocks on the deck up to the block
// count, written as the vehicle file the host reads.
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <cstdint>
#include <memory>

namespace fleet_vehicle
{

constexpr uint32_t blocks = 1000;

// The working blocks, set on the deck.
inline const char* const working_blocks[] = {"engine",         "engine",          "engine",          "engine",
                                             "wheel_medium",   "wheel_medium",    "wheel_medium",    "wheel_medium",
                                             "wheel_small",    "wheel_small",     "wheel_small",     "wheel_small",
                                             "propeller",      "propeller",       "propeller_marine", "propeller_marine",
                                             "microprocessor"};
inline const char* const hull_block = "01_block";

inline const component_definition* find(component_definition_library& library, const char* name)
{
    return component_definition_library::find_variant(&library, mm_string(name), 0);
}

// The block as the editor places it; false where its cells are taken.
inline bool add(c_scene_vehicle_body& body, const component_definition& definition, const mm_vec3_s32& voxel)
{
    vehicle_voxel_address address;
    address.voxel_position = voxel;
    std::unique_ptr<c_scene_vehicle_component_base> block = create_vehicle_component(definition, address,
                                                                                     body.unique_id);
    if (block == nullptr)
        return false;
    if (c_scene_vehicle_component_microprocessor* micro = block->as_microprocessor())
    {
        micro->refresh_from_definition();
        micro->register_slots();
        micro->resize_surface_colors();
    }
    if (!body.add_component(block.get()))
        return false;
    block.release();
    return true;
}

// The vehicle's XML from `library`, which holds the working and hull blocks; empty where a
// block is missing or the count is not reached. `working` counts the working blocks placed.
inline mm_string xml(component_definition_library& library, uint32_t* working = nullptr)
{
    for (const char* name : working_blocks)
        if (find(library, name) == nullptr)
            return mm_string();
    const component_definition* hull = find(library, hull_block);
    if (hull == nullptr)
        return mm_string();
    c_scene_vehicle_group group;
    c_scene_vehicle_body& body = *group.add_body(1);
    group.bodies_id = 1;
    uint32_t placed = 0;
    for (int32_t x = -8; x < 8; ++x)
        for (int32_t y = -3; y < 3; ++y)
            for (int32_t z = -10; z < 10; ++z)
                if ((x == -8 || x == 7 || y == -3 || y == 2 || z == -10 || z == 9) && add(body, *hull, {x, y, z}))
                    ++placed;
    int32_t slot = 0;
    uint32_t working_placed = 0;
    for (const char* name : working_blocks)
    {
        const mm_vec3_s32 voxel{(slot % 3) * 5 - 6, 3, (slot / 3) * 3 - 9};
        ++slot;
        if (add(body, *find(library, name), voxel))
            ++placed, ++working_placed;
    }
    for (int32_t cell = 0; placed < blocks && cell < 16 * 20 * 4; ++cell)
        if (add(body, *hull, {cell % 16 - 8, 3 + cell / 320, cell / 16 % 20 - 10}))
            ++placed;
    if (placed != blocks)
        return mm_string();
    if (working != nullptr)
        *working = working_placed;
    vehicle_serialise_context context;
    context.definition_library = &library;
    return group.write_xml(context);
}

} // namespace fleet_vehicle
