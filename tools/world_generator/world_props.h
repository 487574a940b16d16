#pragma once

// The world generator's structures: a small procedural prop set, each a render mesh in vertex
// colours with its collision, made from boxes. Solid parts (walls, towers, tanks) become
// convex physics objects ("_hull.phys", one part per box); walkable floors become a static
// triangle mesh ("_floor.phys"). Local coordinates: y up from the ground, the front along +z.

#include "tools/mesh_builder.h"
#include "tools/physics_mesh_file.h"

#include <array>
#include <string>
#include <vector>

namespace world_gen
{

struct box
{
    mesh_tool::vec3 lo, hi;
};

struct prop
{
    std::string name;
    mesh_tool::builder mesh = mesh_tool::clockwise_builder();
    std::vector<box> solids;
    std::vector<box> floors;
};

namespace prop_paint
{
constexpr uint32_t white_wall = 0xffdde4e6;
constexpr uint32_t red_roof = 0xff2a3aa0;
constexpr uint32_t grey_roof = 0xff6e6a66;
constexpr uint32_t concrete = 0xff9aa0a2;
constexpr uint32_t timber = 0xff3c5a7a;
constexpr uint32_t dark_timber = 0xff22384e;
constexpr uint32_t steel_door = 0xff8a7a5a;
constexpr uint32_t tank_white = 0xffe8ecec;
constexpr uint32_t pump_red = 0xff2020c0;
constexpr uint32_t lamp_glass = 0xffa0f0ff;
constexpr uint32_t stripe_red = 0xff2828d0;
} // namespace prop_paint

// The corners of a box's 12 triangles, clockwise seen from outside.
inline void box_corners(const box& b, std::vector<std::array<float, 3>>& out)
{
    using mesh_tool::vec3;
    const vec3 c[8] = {{b.lo.x, b.lo.y, b.lo.z}, {b.hi.x, b.lo.y, b.lo.z}, {b.hi.x, b.lo.y, b.hi.z},
                       {b.lo.x, b.lo.y, b.hi.z}, {b.lo.x, b.hi.y, b.lo.z}, {b.hi.x, b.hi.y, b.lo.z},
                       {b.hi.x, b.hi.y, b.hi.z}, {b.lo.x, b.hi.y, b.hi.z}};
    // Faces counter-clockwise from outside, then turned round.
    const int faces[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}};
    for (const auto& f : faces)
        for (const std::array<int, 3>& tri : {std::array<int, 3>{f[0], f[2], f[1]}, std::array<int, 3>{f[0], f[3], f[2]}})
            for (int k = 0; k < 3; ++k)
                out.push_back({float(c[tri[k]].x), float(c[tri[k]].y), float(c[tri[k]].z)});
}

inline void add_box(prop& p, const box& b, uint32_t colour, bool solid, bool floor)
{
    p.mesh.color = colour;
    p.mesh.box(b.lo, b.hi);
    if (solid)
        p.solids.push_back(b);
    if (floor)
        p.floors.push_back(b);
}

// A gabled roof along z over [x0, x1] from eave height y0 to ridge y1.
inline void add_gable(prop& p, double x0, double x1, double z0, double z1, double y0, double y1, uint32_t colour)
{
    using mesh_tool::vec3;
    mesh_tool::builder& m = p.mesh;
    m.color = colour;
    const double xm = (x0 + x1) * 0.5;
    const vec3 nl = mesh_tool::normalise({-(y1 - y0), xm - x0, 0.0});
    const vec3 nr = mesh_tool::normalise({(y1 - y0), x1 - xm, 0.0});
    m.quad(m.vertex({x0, y0, z0}, nl), m.vertex({x0, y0, z1}, nl), m.vertex({xm, y1, z1}, nl), m.vertex({xm, y1, z0}, nl));
    m.quad(m.vertex({x1, y0, z0}, nr), m.vertex({xm, y1, z0}, nr), m.vertex({xm, y1, z1}, nr), m.vertex({x1, y0, z1}, nr));
    for (double z : {z0, z1})
    {
        const vec3 n = {0.0, 0.0, z == z0 ? -1.0 : 1.0};
        m.triangle(m.vertex({x0, y0, z}, n), m.vertex({x1, y0, z}, n), m.vertex({xm, y1, z}, n));
    }
    // The underside at the eaves: seen from inside a hall, under its overhang or under a
    // platform's canopy, the panels face away and would show the sky through the roof.
    const vec3 down = {0.0, -1.0, 0.0};
    m.quad(m.vertex({x0, y0, z0}, down), m.vertex({x1, y0, z0}, down), m.vertex({x1, y0, z1}, down),
           m.vertex({x0, y0, z1}, down));
}

// How far the slipway falls over its 40 m, from the hangar's apron into the sea.
constexpr double slipway_drop = 6.7;

// The themed islands' structures.
inline void add_themed_props(std::vector<prop>& props)
{
    using namespace prop_paint;
    {
        // Wind turbine: a 60 m tower, the nacelle and three blades facing +z.
        prop& p = props.emplace_back();
        p.name = "wind_turbine";
        p.mesh.color = tank_white;
        p.mesh.lathe(0.0, 60.0, 2.2, 1.2, 12);
        add_box(p, {{-1.6, 58.5, -3.0}, {1.6, 62.0, 4.0}}, tank_white, false, false);
        for (int k = 0; k < 3; ++k)
        {
            const double a = k * 2.0 * mesh_tool::pi / 3.0;
            const double c = std::cos(a), sn = std::sin(a);
            mesh_tool::builder& m = p.mesh;
            m.color = white_wall;
            const mesh_tool::vec3 n = {0.0, 0.0, 1.0};
            const mesh_tool::vec3 root = {0.0, 60.2, 4.2};
            const mesh_tool::vec3 side = {-sn * 1.0, c * 1.0, 0.0};
            const mesh_tool::vec3 tip = root + mesh_tool::vec3{c * 28.0, sn * 28.0, 0.0};
            m.quad(m.vertex(root - side, n), m.vertex(root + side, n), m.vertex(tip + side * 0.3, n),
                   m.vertex(tip - side * 0.3, n));
        }
        p.solids.push_back({{-2.2, 0.0, -2.2}, {2.2, 60.0, 2.2}});
    }
    {
        // Oil rig: a 40 m deck 22 m above the sea on four legs standing 40 m deep, with a
        // derrick and a crane house.
        prop& p = props.emplace_back();
        p.name = "oil_rig";
        add_box(p, {{-20.0, 20.0, -20.0}, {20.0, 22.0, 20.0}}, concrete, false, true);
        for (double x : {-16.0, 16.0})
            for (double z : {-16.0, 16.0})
                add_box(p, {{x - 1.5, -40.0, z - 1.5}, {x + 1.5, 20.0, z + 1.5}}, pump_red, true, false);
        for (int k = 0; k < 4; ++k)
            add_box(p, {{-4.0 + k * 0.4, 22.0 + k * 8.0, -4.0 + k * 0.4}, {4.0 - k * 0.4, 22.5 + k * 8.0, 4.0 - k * 0.4}},
                    stripe_red, false, false);
        for (double x : {-4.0, 3.4})
            for (double z : {-4.0, 3.4})
                add_box(p, {{x, 22.0, z}, {x + 0.6, 54.0, z + 0.6}}, stripe_red, true, false);
        add_box(p, {{8.0, 22.0, 8.0}, {18.0, 28.0, 18.0}}, white_wall, true, false);
        // Stairs from the boat landing up to the deck.
        add_box(p, {{-22.0, 0.0, -6.0}, {-20.0, 1.0, 6.0}}, steel_door, false, true);
    }
    {
        // Runway: 30 m wide and 600 m long along z, with a centre line.
        prop& p = props.emplace_back();
        p.name = "runway";
        add_box(p, {{-15.0, -0.6, -300.0}, {15.0, 0.1, 300.0}}, 0xff4a4a4a, false, true);
        for (int k = -14; k <= 14; ++k)
            add_box(p, {{-0.4, 0.1, k * 20.0 - 6.0}, {0.4, 0.12, k * 20.0 + 6.0}}, white_wall, false, false);
    }
    {
        prop& p = props.emplace_back();
        p.name = "control_tower";
        add_box(p, {{-2.5, 0.0, -2.5}, {2.5, 18.0, 2.5}}, white_wall, true, false);
        add_box(p, {{-4.0, 18.0, -4.0}, {4.0, 22.0, 4.0}}, lamp_glass, true, false);
        add_box(p, {{-4.4, 22.0, -4.4}, {4.4, 22.6, 4.4}}, grey_roof, false, false);
    }
    {
        prop& p = props.emplace_back();
        p.name = "observatory";
        add_box(p, {{-7.0, 0.0, -7.0}, {7.0, 8.0, 7.0}}, white_wall, true, false);
        p.mesh.color = tank_white;
        p.mesh.lathe(8.0, 14.0, 6.5, 0.0, 16);
    }
    {
        // Sea fort: a ring of walls round a keep, open to +z.
        prop& p = props.emplace_back();
        p.name = "sea_fort";
        const uint32_t stone = 0xff70787e;
        add_box(p, {{-30.0, 0.0, -30.0}, {30.0, 10.0, -27.0}}, stone, true, false);
        add_box(p, {{-30.0, 0.0, -27.0}, {-27.0, 10.0, 30.0}}, stone, true, false);
        add_box(p, {{27.0, 0.0, -27.0}, {30.0, 10.0, 30.0}}, stone, true, false);
        add_box(p, {{-27.0, 0.0, 27.0}, {-6.0, 10.0, 30.0}}, stone, true, false);
        add_box(p, {{6.0, 0.0, 27.0}, {27.0, 10.0, 30.0}}, stone, true, false);
        add_box(p, {{-8.0, 0.0, -8.0}, {8.0, 16.0, 8.0}}, stone, true, false);
        for (double x : {-30.0, 27.0})
            for (double z : {-30.0, 27.0})
                add_box(p, {{x - 1.0, 0.0, z - 1.0}, {x + 4.0, 13.0, z + 4.0}}, stone, true, false);
    }
    {
        prop& p = props.emplace_back();
        p.name = "barracks";
        add_box(p, {{-5.0, 0.0, -14.0}, {5.0, 4.0, 14.0}}, 0xff3f5a4a, true, false);
        add_gable(p, -5.5, 5.5, -14.5, 14.5, 4.0, 6.0, 0xff2f3f33);
    }
    {
        // Refinery: cracking columns and pipe racks.
        prop& p = props.emplace_back();
        p.name = "refinery";
        for (int k = 0; k < 3; ++k)
        {
            const size_t first = p.mesh.vertices.size();
            p.mesh.color = tank_white;
            p.mesh.lathe(0.0, 30.0 + 6.0 * k, 2.0, 1.6, 12);
            for (size_t v = first; v < p.mesh.vertices.size(); ++v)
                p.mesh.vertices[v].x += float(-8.0 + 8.0 * k);
            p.solids.push_back({{-10.0 + 8.0 * k, 0.0, -2.0}, {-6.0 + 8.0 * k, 30.0 + 6.0 * k, 2.0}});
        }
        add_box(p, {{-12.0, 8.0, 3.0}, {12.0, 9.0, 4.0}}, pump_red, false, false);
        add_box(p, {{-14.0, 0.0, -10.0}, {14.0, 0.4, 10.0}}, concrete, false, true);
    }
    {
        // Railway station: a platform beside the track (the track runs along z at x = 0) and
        // its hall.
        prop& p = props.emplace_back();
        p.name = "station";
        add_box(p, {{3.0, -2.0, -60.0}, {9.0, 1.0, 60.0}}, concrete, false, true);
        add_box(p, {{9.0, 1.0, -20.0}, {19.0, 7.0, 20.0}}, white_wall, true, false);
        add_gable(p, 3.0, 19.5, -21.0, 21.0, 7.0, 9.0, red_roof);
    }
    {
        // The barrier round a base for sale: striped boards on posts.
        prop& p = props.emplace_back();
        p.name = "for_sale_barrier";
        add_box(p, {{-6.0, 0.0, -0.1}, {6.0, 1.2, 0.1}}, stripe_red, true, false);
        add_box(p, {{-6.0, 0.3, 0.1}, {6.0, 0.7, 0.14}}, white_wall, false, false);
        for (double x : {-6.0, 6.0})
            add_box(p, {{x - 0.15, 0.0, -0.15}, {x + 0.15, 1.4, 0.15}}, dark_timber, false, false);
    }
    {
        prop& p = props.emplace_back();
        p.name = "mooring";
        p.mesh.color = 0xff1080f0;
        p.mesh.sphere(0.7, 4, 8, false);
        p.solids.push_back({{-0.6, -0.6, -0.6}, {0.6, 0.6, 0.6}});
    }
    {
        prop& p = props.emplace_back();
        p.name = "containers";
        const uint32_t colours[4] = {0xff2040b0, 0xff306020, 0xff80502a, 0xff1a70c0};
        for (int k = 0; k < 8; ++k)
            add_box(p, {{-12.0 + 3.0 * (k % 8), 2.6 * (k % 2), -6.0}, {-9.6 + 3.0 * (k % 8), 2.6 * (k % 2) + 2.6, 6.0}},
                    colours[k % 4], true, false);
    }
    {
        // A wreck lying on its side on the sea floor.
        prop& p = props.emplace_back();
        p.name = "shipwreck";
        const uint32_t rust = 0xff1a3a6a;
        add_box(p, {{-5.0, 0.0, -30.0}, {5.0, 7.0, 26.0}}, rust, true, false);
        p.mesh.color = rust;
        add_box(p, {{-3.0, 7.0, -20.0}, {3.0, 12.0, -8.0}}, 0xff28405a, true, false);
        add_box(p, {{-0.5, 7.0, 6.0}, {0.5, 20.0, 7.0}}, rust, true, false);
    }
    {
        // A rock arch: the mouth of an underwater cave.
        prop& p = props.emplace_back();
        p.name = "cave_arch";
        const uint32_t stone = 0xff4a5258;
        add_box(p, {{-14.0, 0.0, -20.0}, {-8.0, 14.0, 20.0}}, stone, true, false);
        add_box(p, {{8.0, 0.0, -20.0}, {14.0, 14.0, 20.0}}, stone, true, false);
        add_box(p, {{-14.0, 14.0, -20.0}, {14.0, 20.0, 20.0}}, stone, true, false);
    }
    {
        prop& p = props.emplace_back();
        p.name = "coral";
        p.mesh.color = 0xff5a70f0;
        p.mesh.sphere(2.0, 4, 7, false);
        p.solids.push_back({{-1.6, -1.6, -1.6}, {1.6, 1.6, 1.6}});
    }
}

// What a player uses by hand: each is centred on its interactable's box and faces -z, where
// the player stands; the stand under it reaches down 1.6 m, into any floor it stands on.
inline void add_fitting_props(std::vector<prop>& props)
{
    using namespace prop_paint;
    {
        // The workbench's terminal: a console with a lit screen and a keyboard ledge on a
        // post; only the post stops a player, so a look at the screen meets no hull.
        prop& p = props.emplace_back();
        p.name = "workbench_terminal";
        add_box(p, {{-0.12, -1.6, -0.08}, {0.12, -0.26, 0.12}}, grey_roof, true, false);
        add_box(p, {{-0.3, -0.25, -0.1}, {0.3, 0.25, 0.12}}, 0xff3a3634, false, false);
        add_box(p, {{-0.25, -0.19, -0.115}, {0.25, 0.2, -0.1}}, 0xffd8c048, false, false);
        add_box(p, {{-0.28, -0.3, -0.3}, {0.28, -0.25, -0.1}}, grey_roof, false, false);
        for (int k = 0; k < 3; ++k)
            add_box(p, {{-0.22, -0.25, -0.28 + 0.06 * k}, {0.22, -0.24, -0.25 + 0.06 * k}}, white_wall, false,
                    false);
    }
    {
        // A door's button: a yellow plate with a red push button on a post.
        prop& p = props.emplace_back();
        p.name = "button_plate";
        add_box(p, {{-0.03, -1.6, 0.0}, {0.03, -0.15, 0.06}}, grey_roof, false, false);
        add_box(p, {{-0.15, -0.15, -0.01}, {0.15, 0.15, 0.06}}, 0xff20c8e8, false, false);
        add_box(p, {{-0.11, -0.11, -0.02}, {0.11, 0.11, -0.01}}, 0xff1a1a1a, false, false);
        add_box(p, {{-0.06, -0.06, -0.07}, {0.06, 0.06, -0.02}}, pump_red, false, false);
    }
}

inline std::vector<prop> make_props()
{
    using namespace prop_paint;
    std::vector<prop> props;
    {
        // Boat hangar: 14 m wide, 24 m deep, open to +z where its door closes.
        prop& p = props.emplace_back();
        p.name = "boat_hangar";
        add_box(p, {{-7.0, -0.5, -12.0}, {7.0, 0.2, 12.0}}, concrete, false, true);
        add_box(p, {{-7.4, 0.0, -12.0}, {-7.0, 9.0, 12.0}}, white_wall, true, false);
        add_box(p, {{7.0, 0.0, -12.0}, {7.4, 9.0, 12.0}}, white_wall, true, false);
        add_box(p, {{-7.4, 0.0, -12.4}, {7.4, 9.0, -12.0}}, white_wall, true, false);
        add_box(p, {{-7.4, 9.0, 11.6}, {7.4, 9.6, 12.0}}, white_wall, true, false);
        add_gable(p, -7.8, 7.8, -12.6, 12.4, 9.0, 12.0, grey_roof);
    }
    {
        prop& p = props.emplace_back();
        p.name = "hangar_door";
        add_box(p, {{-6.9, 0.2, -0.15}, {6.9, 9.0, 0.15}}, steel_door, true, false);
        for (int k = 0; k < 5; ++k)
            add_box(p, {{-6.9, 1.6 * k + 1.0, 0.15}, {6.9, 1.6 * k + 1.15, 0.2}}, stripe_red, false, false);
    }
    {
        // Pier: a 4 m deck 40 m long along +z on posts.
        prop& p = props.emplace_back();
        p.name = "pier";
        add_box(p, {{-2.0, -0.3, 0.0}, {2.0, 0.0, 40.0}}, timber, false, true);
        for (int k = 0; k <= 8; ++k)
            for (double x : {-1.8, 1.8})
                add_box(p, {{x - 0.2, -8.0, 5.0 * k - 0.2}, {x + 0.2, 0.6, 5.0 * k + 0.2}}, dark_timber, false, false);
    }
    {
        // Slipway: a concrete apron 8 m wide and 40 m long, falling slipway_drop towards +z;
        // the ground's ramp under it carries the collision.
        prop& p = props.emplace_back();
        p.name = "slipway";
        p.mesh.color = concrete;
        mesh_tool::builder& m = p.mesh;
        const mesh_tool::vec3 n = mesh_tool::normalise({0.0, 40.0, slipway_drop});
        m.quad(m.vertex({-4.0, 0.0, 0.0}, n), m.vertex({-4.0, -slipway_drop, 40.0}, n),
               m.vertex({4.0, -slipway_drop, 40.0}, n), m.vertex({4.0, 0.0, 0.0}, n));
    }
    {
        prop& p = props.emplace_back();
        p.name = "lighthouse";
        p.mesh.color = white_wall;
        p.mesh.prism(0.0, 16.0, 2.6, 12);
        p.mesh.color = stripe_red;
        p.mesh.prism(6.0, 9.0, 2.62, 12);
        p.mesh.color = lamp_glass;
        p.mesh.prism(16.0, 18.5, 1.8, 8);
        p.mesh.color = red_roof;
        p.mesh.lathe(18.5, 20.5, 2.2, 0.0, 12);
        p.solids.push_back({{-2.6, 0.0, -2.6}, {2.6, 18.5, 2.6}});
    }
    {
        prop& p = props.emplace_back();
        p.name = "house";
        add_box(p, {{-4.0, 0.0, -5.0}, {4.0, 4.5, 5.0}}, white_wall, true, false);
        add_gable(p, -4.5, 4.5, -5.5, 5.5, 4.5, 7.5, red_roof);
    }
    {
        prop& p = props.emplace_back();
        p.name = "fuel_tanks";
        for (double x : {-3.0, 3.0})
        {
            const size_t first = p.mesh.vertices.size();
            p.mesh.color = tank_white;
            p.mesh.lathe(0.0, 5.0, 2.4, 2.4, 16);
            for (size_t v = first; v < p.mesh.vertices.size(); ++v)
                p.mesh.vertices[v].x += float(x);
            p.solids.push_back({{x - 2.4, 0.0, -2.4}, {x + 2.4, 5.0, 2.4}});
        }
        add_box(p, {{-0.5, 0.0, 3.5}, {0.5, 1.8, 4.3}}, pump_red, true, false);
    }
    {
        prop& p = props.emplace_back();
        p.name = "helipad";
        add_box(p, {{-8.0, 0.0, -8.0}, {8.0, 0.4, 8.0}}, concrete, false, true);
        add_box(p, {{-0.5, 0.4, -4.0}, {0.5, 0.42, 4.0}}, white_wall, false, false);
    }
    {
        prop& p = props.emplace_back();
        p.name = "mast";
        p.mesh.color = stripe_red;
        p.mesh.prism(0.0, 24.0, 0.4, 6);
        p.solids.push_back({{-0.4, 0.0, -0.4}, {0.4, 24.0, 0.4}});
    }
    {
        prop& p = props.emplace_back();
        p.name = "rock";
        p.mesh.color = 0xff5e646a;
        p.mesh.sphere(3.0, 6, 9, false);
        for (auto& v : p.mesh.vertices)
            v.y *= 0.6f;
        p.solids.push_back({{-2.6, -1.8, -2.6}, {2.6, 1.6, 2.6}});
    }
    add_themed_props(props);
    add_fitting_props(props);
    return props;
}

// "meshes/world_props/<name>.mesh", "_hull.phys" when it has solids, "_floor.phys" when it
// has floors; paths under "rom/". False when a file cannot be written.
inline bool write_prop(const prop& p, const std::string& rom)
{
    const std::string stem = rom + "/meshes/world_props/" + p.name;
    if (!mesh_tool::write_mesh(p.mesh, stem + ".mesh"))
        return false;
    if (!p.solids.empty())
    {
        std::vector<physics_mesh_file::part> parts(p.solids.size());
        for (size_t k = 0; k < p.solids.size(); ++k)
            box_corners(p.solids[k], parts[k].corners);
        if (!physics_mesh_file::write(parts, stem + "_hull.phys"))
            return false;
    }
    if (!p.floors.empty())
    {
        std::vector<physics_mesh_file::part> parts(1);
        for (const box& b : p.floors)
            box_corners(b, parts[0].corners);
        if (!physics_mesh_file::write(parts, stem + "_floor.phys"))
            return false;
    }
    return true;
}

} // namespace world_gen
