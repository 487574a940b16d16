#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_mesh_file.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

// The edges of generated tiles, for checking that the cells of one landmass meet exactly
// and that an edge with no neighbour sinks below the sea floor.

// Rounded (x, z) of a terrain vertex on the tile's edge -> its height.
using tile_seam_heights = std::map<std::pair<int, int>, float>;

// One cell of a landmass as read from its tile.
struct tile_seam_cell
{
    std::string name;
    float sea_floor = 0.0f;
    // A tile with railway tracks may keep its ground up where a bridge leaves it.
    bool rails = false;
    tile_seam_heights heights;
};

// The edge points of the tile's terrain meshes.
inline tile_seam_heights tile_seams_read_edges(mm_file_system& files, c_scene_tile_definition& tile)
{
    tile_seam_heights edges;
    for (c_scene_object_static_mesh* mesh : tile.meshes)
    {
        const std::string file = mesh->file_name.c_str();
        if (file.find("meshes/tiles/") != 0 || file.find("_terrain_") == std::string::npos)
            continue;
        mm_byte_buffer bytes;
        EXPECT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, mesh->file_name), bytes)) << file;
        mm_mesh_file read;
        read.read(bytes);
        for (const auto& v : read.vertex_lists.at(0).vertices)
            if (std::abs(v.x) >= 499.9f || std::abs(v.z) >= 499.9f)
                edges[{int(std::lround(v.x)), int(std::lround(v.z))}] = v.y;
    }
    return edges;
}

// Loads the named tile as the cell of a landmass; a tile that does not load fails the test.
inline tile_seam_cell tile_seams_read_cell(mm_file_system& files, const std::string& name)
{
    c_scene_tile_definition tile;
    EXPECT_TRUE(tile.load_file(files, mm_string(("data/tiles/" + name + ".xml").c_str()), false, 0)) << name;
    return {name, tile.sea_floor_height, !tile.train_tracks.empty(), tile_seams_read_edges(files, tile)};
}

// Every edge point of every cell: where a cell of the landmass lies past the edge, the
// neighbour has the same height at the same place; otherwise the point lies below the
// sea floor (a corner touching a neighbour across the diagonal only is left to it, and a
// tile with rails is let off). Returns how many points were matched with a neighbour.
inline int tile_seams_check(const std::map<std::pair<int, int>, tile_seam_cell>& cells)
{
    int shared = 0;
    for (const auto& [cell, edges] : cells)
        for (const auto& [at, y] : edges.heights)
        {
            const int step_x = at.first >= 500 ? 1 : at.first <= -500 ? -1 : 0;
            const int step_z = at.second >= 500 ? 1 : at.second <= -500 ? -1 : 0;
            // A corner point has two edges: it is shared when a neighbour lies past either.
            bool checked = false;
            for (const auto& [dx, dz] : {std::pair{step_x, 0}, std::pair{0, step_z}})
            {
                auto neighbour = (dx != 0 || dz != 0) ? cells.find({cell.first + dx, cell.second + dz}) : cells.end();
                if (neighbour == cells.end())
                    continue;
                const auto there = neighbour->second.heights.find({at.first - 1000 * dx, at.second - 1000 * dz});
                EXPECT_NE(there, neighbour->second.heights.end()) << edges.name << " " << at.first << " " << at.second;
                if (there == neighbour->second.heights.end())
                    continue;
                EXPECT_EQ(there->second, y) << edges.name << " " << at.first << " " << at.second;
                checked = true;
                ++shared;
            }
            const bool diagonal =
                step_x != 0 && step_z != 0 && cells.count({cell.first + step_x, cell.second + step_z}) != 0;
            if (!checked && !diagonal && !edges.rails)
            {
                EXPECT_LT(y, edges.sea_floor) << edges.name << " " << at.first << " " << at.second;
            }
        }
    return shared;
}
