// The workbench that launches boats: a dock beside a pier.

#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "tools/world_generator/world_gen_tile.h"

#include <cmath>
#include <string>

namespace world_gen
{

namespace
{

// The edit area's floor lies here, where the keel of a boat built on it floats: the boat it
// spawns settles in the water without a drop.
constexpr double dock_floor_height = -0.45;
// The sea floor lies at least this deep under every corner of the area.
constexpr double dock_least_depth = 2.0;
constexpr const char* dock_label = "Boat Workbench";
// As long and high as the small boat's area, but narrow: the boat built on it lies alongside
// the pier, a step down from the deck.
constexpr float dock_width = 3.5f;
constexpr float dock_height = 7.5f;
constexpr float dock_length = 15.0f;

} // namespace

// The edit area in the water at the pose, a boat's bow along its +z; the terminal and the
// arrival point of vehicles sent back on the pier at `terminal`; a map label at the terminal.
void world_gen_tile::place_dock(const mm_mat4_f64& pose, const mm_vec3_f64& terminal, const std::string& where)
{
    mm_mat4_f64 floor = pose;
    math_mat4_f64_translation(floor).y = dock_floor_height;
    c_scene_object_edit_grid* area = m_tile.add_edit_area(math_mat4_f64_translation(floor));
    area->set_transform(nullptr, floor);
    area->grid_size = c_scene_object_edit_grid::grid_size_custom;
    area->set_size(dock_width, dock_height, dock_length);
    for (const double sx : {-0.5, 0.5})
        for (const double sz : {-0.5, 0.5})
        {
            const mm_vec3_f64 corner = math_mat4_f64_transform_point(
                floor, mm_vec3_f64{sx * double(area->size.x), 0.0, sz * double(area->size.z)});
            if (ground(corner.x, corner.z) > -dock_least_depth)
                throw world_gen_error{where + ": the dock's corner at " + std::to_string(corner.x) + " " +
                                      std::to_string(corner.z) + " lies in water too shallow for a boat"};
        }

    mm_mat4_f64 at = pose;
    math_mat4_f64_translation(at) = terminal;
    c_scene_object_interactable* console = m_tile.add_interactable(at);
    console->interact_type = c_scene_object_interactable::interact_type_workbench;
    console->target_object_id = area->id;
    console->label = mm_string("workbench");
    console->set_size(0.6f, 0.6f, 0.6f);
    // The terminal stands at a hand's height over the deck.
    mm_mat4_f64 arrival = at;
    math_mat4_f64_translation(arrival).y += spawn_height - 1.2;
    add_workbench_arrival(*area, arrival);
    c_scene_object_tile_marker* label = add_marker(c_scene_object_tile_marker::marker_type_map_label, arrival);
    label->string_data = mm_string(dock_label);
}

} // namespace world_gen
