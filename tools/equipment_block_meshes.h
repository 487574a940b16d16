#pragma once

// The parts that storage boxes, tool blocks and the simple moving blocks draw themselves:
// the open box shown in the editor, each tool's working end reaching out along +y, and the
// moving flap and pointer, each about its pivot at the voxel centre.

#include "tools/mesh_builder.h"

#include <cstdint>
#include <string>

namespace equipment_block_meshes
{

constexpr uint32_t paint_1 = 0xFF007DFFu;
constexpr uint32_t paint_2 = 0xFF007D9Bu;
constexpr uint32_t paint_3 = 0xFF007D37u;
constexpr uint32_t steel = 0xFF808080u;
constexpr uint32_t tip_glow = 0xFF40E0FFu;

// False for any other file.
inline bool build(const std::string& file, mesh_tool::builder& b)
{
    if (file == "meshes/component_inventory_open_box.mesh")
    {
        // A tray with four low walls, open at the top.
        b.color = paint_1;
        b.box({-0.12, -0.125, -0.12}, {0.12, -0.105, 0.12});
        b.color = paint_2;
        b.box({-0.12, -0.105, -0.12}, {-0.1, 0.0, 0.12});
        b.box({0.1, -0.105, -0.12}, {0.12, 0.0, 0.12});
        b.box({-0.1, -0.105, -0.12}, {0.1, 0.0, -0.1});
        b.box({-0.1, -0.105, 0.1}, {0.1, 0.0, 0.12});
        return true;
    }
    if (file == "meshes/component_vehicle_tool_interact_end.mesh" ||
        file == "meshes/component_vehicle_tool_welder_end.mesh")
    {
        const bool welder = file.find("welder") != std::string::npos;
        b.color = paint_3;
        b.box({-0.06, 0.0, -0.06}, {0.06, 0.125, 0.06});
        b.color = steel;
        b.lathe(0.125, 0.25, welder ? 0.03 : 0.045, welder ? 0.012 : 0.045, 12);
        b.begin_part(2);
        b.color = tip_glow;
        b.box({-0.01, 0.25, -0.01}, {0.01, 0.27, 0.01});
        return true;
    }
    if (file == "meshes/component_basic_dynamic_flap.mesh")
    {
        // Hinged along x at the pivot, reaching along +y.
        b.color = paint_1;
        b.box({-0.11, 0.0, -0.012}, {0.11, 0.22, 0.012});
        b.color = paint_2;
        b.box({-0.11, 0.17, -0.014}, {0.11, 0.2, 0.014});
        return true;
    }
    if (file == "meshes/component_basic_dynamic_indicator.mesh")
    {
        // A pointer on the front face turning about z, pointing along +y at rest.
        b.color = steel;
        b.box({-0.02, -0.02, 0.125}, {0.02, 0.02, 0.14});
        b.color = paint_1;
        b.box({-0.012, -0.02, 0.126}, {0.012, 0.1, 0.136});
        return true;
    }
    return false;
}

} // namespace equipment_block_meshes
