#pragma once

// One tile in the making: its ground from the row's landforms, everything its feature lines
// place, and its files under "rom/" written through the game's own serialisers.

#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "tools/mesh_builder.h"
#include "tools/world_generator/world_gen_table.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace world_gen
{

// A spawn or arrival point is where the character's body is put, over the floor: standing, it
// rests 0.78 m up on its foot, so it settles from here. Put lower, the body started inside the
// floor and the physics threw it out, metres into the air.
constexpr double spawn_height = 1.0;

class world_gen_tile
{
public:
    world_gen_tile(const world_gen_row& row, uint32_t world_seed, const std::string& rom);

    // The hand-made file (when the row names one), the group's lines, then the tile's own.
    void read_features(const std::string& tables);
    void write();
    // The ground's heights over a square of `extent` metres about the tile's middle as a
    // grey picture, 0 to `scale` metres (rows from the far +z edge down), for a lava surface.
    bool write_height_picture(const std::string& path, int size, double extent, double scale) const;

private:
    world_gen_row m_row;
    std::string m_rom;
    terrain_shape m_shape;
    c_scene_tile_definition m_tile;
    c_ladder_registry m_ladders;
    // Circles (x, z, radius) where no tree grows.
    std::vector<std::array<double, 3>> m_clear;
    double m_tree_spacing = 14.0;
    double m_tree_slope = 0.45;
    // The railway's meshes and, on bridges, the deck's collision.
    mesh_tool::builder m_rails = mesh_tool::clockwise_builder();
    std::vector<std::array<float, 3>> m_deck;
    // The track node at each exit (and the middle), shared by the routes that meet there.
    std::map<int, c_scene_object_train_track*> m_rail_ends;

    void check(bool written, const char* what) const;
    double ground(double x, double z) const;
    double height_word(const world_gen_line& l, size_t k, double x, double z) const;
    // Ground commands; `offset` moves a tile's own lines into the group's coordinates.
    void shape_ground(const world_gen_line& l, double offset_x, double offset_z);
    void add_hangar_ground(double x, double z, double yaw, double floor);
    c_scene_object_static_mesh* add_prop(const std::string& name, const mm_mat4_f64& pose, bool hull, bool floor,
                                         uint32_t parent);
    void add_lamp(const mm_vec3_f64& at, float radius);
    c_scene_object_tile_marker* add_marker(int32_t type, const mm_mat4_f64& pose);
    void place_workbench(const mm_mat4_f64& pose);
    void add_workbench_arrival(const c_scene_object_edit_grid& area, const mm_mat4_f64& arrival);
    void place_hangar(double x, double z, double yaw, double floor);
    void place_dock(const mm_mat4_f64& pose, const mm_vec3_f64& terminal, const std::string& where);
    void place_purchase(double x, double z, double yaw, double y);
    // Where birds sit on a prop: its roof ridges, posts and tank tops.
    void add_prop_perches(const std::string& name, const mm_mat4_f64& pose);
    // Every workbench and purchase terminal gets a console, every door's button a plate on
    // a post, each turned to the spawn point nearest it.
    void add_interactable_models();
    // The fuel station's depot at `pose` on the surface: a static edit area whose vehicle's
    // tank the station fills.
    void place_fuel_depot(const mm_mat4_f64& pose);
    void place_rail(int from, int to, bool bridge);
    bool on_tile(double& x, double& z) const;
    void place(const world_gen_line& line, bool group_coordinates);
    void write_terrain();
    void write_rails();
    bool is_clear(double x, double z) const;
    void plant_trees(mm_queue<mm_vec4>& trees) const;
};

} // namespace world_gen
