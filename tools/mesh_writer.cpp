// Writes the engine's basic meshes, made procedurally, as mesh files.
//
//   mesh_writer rom_folder name...
//   mesh_writer --props rom_folder
//
// The second form writes every loose prop's mesh of the prop table (prop_mesh_table.h),
// each filling its prop's box, with per-face colours.
//   mesh_writer --fish rom_folder
// writes the small fish's meshes of fish_meshes.h into rom_folder/meshes/fish/.
//   mesh_writer --shared rom_folder
// writes the renderer's shared meshes of shared_resource_meshes.h (trees, seabed rocks,
// deposits, effects, held items). It fails when one of them has the name of a mesh that
// another table writes, so that one file has one writer.
//
// Each name becomes rom_folder/meshes/<name>.mesh, or rom_folder/<name>.mesh for a name
// under "graphics/": one vertex list, one sub-mesh at level of detail 0, white vertices. Triangles are counter-clockwise seen from the side their
// normals face: the renderer draws these shapes as volumes and markers with its own culling.
// The props, the fish and the shared meshes are drawn as solid objects with back faces
// culled, so they are wound the renderer's way (`mesh_tool::clockwise_builder`).
//
// Shapes: unit shapes fill the cube from -0.5 to 0.5 (the cubes, the sphere of radius 0.5,
// the cylinder and the cone along Y, the donut around Z); the sky sphere has radius 1 and
// faces inwards; the octagonal prism (radius 0.5) and the axis bar (0.1 wide) run along +Y
// from 0 to 1, since their users stretch them from one end.
//
// The vehicle editor's markers and guides fit the 0.25 m voxel: dashed outlines and solid
// wedge and pyramid of one cell centred on the origin, an arrow and a double cone in unit
// size, a one-sided square facing -z, and floor grids from the origin (editor_meshes.h).
//
// The editors' gizmo handles are solids drawn with back faces culled, wound the renderer's
// way: graphics/arrow (a shaft along +Y ending in a cone) and graphics/scale (a shaft ending
// in a cube), both 0.0125 long and 0.011 wide, which their users stretch by about 160;
// rotation_widget (a flat ring of radius 0.5 in XZ) and graphics/torus (a ring of radius 0.4
// around +Y).

#include "tools/editor_meshes.h"
#include "tools/fish_meshes.h"
#include "tools/mesh_builder.h"
#include "tools/prop_mesh_table.h"
#include "tools/shared_resource_meshes.h"
#include "tools/sky_meshes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace mesh_tool;

namespace
{

constexpr double handle_length = 0.0125;
constexpr double handle_half_width = 0.0055;
constexpr double shaft_radius = 0.0015;
constexpr double shaft_end = 0.0095;

void gizmo_arrow(builder& b)
{
    b.clockwise = true;
    b.lathe(0.0, shaft_end, shaft_radius, shaft_radius, 16);
    b.lathe(shaft_end, handle_length, handle_half_width, 0.0, 16);
}

void gizmo_scale_knob(builder& b)
{
    b.clockwise = true;
    b.lathe(0.0, shaft_end, shaft_radius, shaft_radius, 16);
    b.box({-handle_half_width, shaft_end, -handle_half_width}, {handle_half_width, handle_length, handle_half_width});
}

// The builder's ring lies around Z; turned by -pi/2 about X it lies around +Y, its winding
// kept since a turn keeps the sides the normals face.
void ring_around_y(builder& b, double major, double minor)
{
    b.clockwise = true;
    const size_t first = b.vertices.size();
    b.torus(major, minor, 48, 8);
    for (size_t i = first; i < b.vertices.size(); ++i)
    {
        mm_vf_pos_clr_normal& v = b.vertices[i];
        const float y = v.y;
        const float ny = v.ny;
        v.y = v.z;
        v.z = -y;
        v.ny = v.nz;
        v.nz = -ny;
    }
}

const std::map<std::string, std::function<void(builder&)>>& shapes()
{
    static const std::map<std::string, std::function<void(builder&)>> table = {
        {"unit_cube", [](builder& b) { b.box({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}); }},
        {"unit_cube_centred", [](builder& b) { b.box({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}); }},
        {"unit_sphere", [](builder& b) { b.sphere(0.5, 16, 32, false); }},
        {"sky_sphere", [](builder& b) { b.sphere(1.0, 24, 48, true); }},
        {"unit_cylinder", [](builder& b) { b.lathe(-0.5, 0.5, 0.5, 0.5, 32); }},
        {"unit_cone", [](builder& b) { b.lathe(-0.5, 0.5, 0.5, 0.0, 32); }},
        {"unit_octagonal_prism", [](builder& b) { b.prism(0.0, 1.0, 0.5, 8); }},
        {"donut_mesh", [](builder& b) { b.torus(0.35, 0.15, 32, 16); }},
        {"axis_bar", [](builder& b) { b.box({-0.05, 0.0, -0.05}, {0.05, 1.0, 0.05}); }},
        {"graphics/arrow", gizmo_arrow},
        {"graphics/scale", gizmo_scale_knob},
        {"rotation_widget", [](builder& b) { ring_around_y(b, 0.48, 0.02); }},
        {"graphics/torus", [](builder& b) { ring_around_y(b, 0.4, 0.03); }},
        // The lightning's three bolts and the seven cloud shapes (see sky_meshes.h).
        {"lightning_state_01", [](builder& b) { sky_bolt(b, 101); }},
        {"lightning_state_02", [](builder& b) { sky_bolt(b, 202); }},
        {"lightning_state_03", [](builder& b) { sky_bolt(b, 303); }},
        {"cloud_02", [](builder& b) { sky_cloud(b, 0); }},
        {"cloud_03", [](builder& b) { sky_cloud(b, 1); }},
        {"cloud_04", [](builder& b) { sky_cloud(b, 2); }},
        {"cloud_05", [](builder& b) { sky_cloud(b, 3); }},
        {"cloud_06", [](builder& b) { sky_cloud(b, 4); }},
        {"cloud_07", [](builder& b) { sky_cloud(b, 5); }},
        {"cloud_08", [](builder& b) { sky_cloud(b, 6); }},
        // The vehicle editor's markers and guides (see editor_meshes.h).
        {"editor_arrow", editor_meshes::arrow},
        {"unit_input_output", editor_meshes::input_output},
        {"tutorial_dotted_block", [](builder& b) { editor_meshes::dashed_edges(b, editor_meshes::block_edges()); }},
        {"tutorial_dotted_wedge", [](builder& b) { editor_meshes::dashed_edges(b, editor_meshes::wedge_edges()); }},
        {"tutorial_dotted_pyramid",
         [](builder& b) { editor_meshes::dashed_edges(b, editor_meshes::pyramid_edges()); }},
        {"tut_wedge", editor_meshes::solid_wedge},
        {"tut_pyramid", editor_meshes::solid_pyramid},
        {"definition_volume", editor_meshes::definition_volume},
        {"grid_voxel_ten_by_ten_hollow", [](builder& b) { editor_meshes::floor_grid(b, 10); }},
        {"grid_square_voxel", [](builder& b) { editor_meshes::floor_grid(b, 1); }},
    };
    return table;
}

int write_prop_meshes(const std::string& rom_folder)
{
    for (const prop_mesh_row& row : prop_mesh_rows())
    {
        builder b = clockwise_builder();
        build_prop_mesh(b, row);
        const std::string path = rom_folder + "/meshes/" + row.stem + ".mesh";
        if (b.overflow || !write_mesh(b, path))
        {
            std::fprintf(stderr, "mesh_writer: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

int write_fish_meshes(const std::string& rom_folder)
{
    for (const fish_mesh_row& row : fish_mesh_rows())
    {
        builder b = clockwise_builder();
        build_fish_mesh(b, row);
        const std::string path = rom_folder + "/meshes/fish/animal_fish_" + row.stem + ".mesh";
        if (b.overflow || !write_mesh(b, path))
        {
            std::fprintf(stderr, "mesh_writer: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

// The stems the other tables of this tool write.
std::vector<std::string> other_tables_stems()
{
    std::vector<std::string> stems;
    for (const auto& shape : shapes())
        stems.push_back(shape.first);
    for (const prop_mesh_row& row : prop_mesh_rows())
        stems.push_back(row.stem);
    for (const fish_mesh_row& row : fish_mesh_rows())
        stems.push_back(std::string("fish/animal_fish_") + row.stem);
    return stems;
}

int write_shared_meshes(const std::string& rom_folder)
{
    const std::vector<std::string> others = other_tables_stems();
    std::vector<std::string> written;
    for (const shared_mesh_row& row : shared_mesh_rows())
    {
        if (std::find(others.begin(), others.end(), row.stem) != others.end() ||
            std::find(written.begin(), written.end(), row.stem) != written.end())
        {
            std::fprintf(stderr, "mesh_writer: meshes/%s.mesh has another writer\n", row.stem.c_str());
            return 1;
        }
        written.push_back(row.stem);
        builder b = clockwise_builder();
        row.build(b);
        const std::string path = rom_folder + "/meshes/" + row.stem + ".mesh";
        if (b.overflow || !write_mesh(b, path))
        {
            std::fprintf(stderr, "mesh_writer: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--props") == 0)
        return write_prop_meshes(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--fish") == 0)
        return write_fish_meshes(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--shared") == 0)
        return write_shared_meshes(argv[2]);
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: mesh_writer rom_folder name...\n");
        return 1;
    }
    for (int i = 2; i < argc; ++i)
    {
        auto shape = shapes().find(argv[i]);
        if (shape == shapes().end())
        {
            std::fprintf(stderr, "mesh_writer: no shape named \"%s\"\n", argv[i]);
            return 1;
        }
        builder b;
        shape->second(b);
        const bool graphics = std::strncmp(argv[i], "graphics/", 9) == 0;
        std::string path = std::string(argv[1]) + (graphics ? "/" : "/meshes/") + argv[i] + ".mesh";
        if (b.overflow || !write_mesh(b, path))
        {
            std::fprintf(stderr, "mesh_writer: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
