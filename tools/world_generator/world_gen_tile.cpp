/*
 * Turns one table row into the files of one tile. The constructor copies the row into a terrain
 * shape, read_features completes that shape and then places objects on it, and write saves meshes,
 * collision, map, trees and the tile definition. Those calls must come in that order, because the
 * heights come from the finished shape. Objects gather in m_tile, while m_rails and m_deck collect
 * track geometry and m_clear collects the spots where no tree may stand. Failures are thrown as
 * world_gen_error.
 */
#include "tools/world_generator/world_gen_tile.h"

#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/world/tiles/map/tile_map_pictures.h"
#include "game/world/tiles/map/tile_map_trace.h"
#include "tools/world_generator/world_gen_rails.h"
#include "tools/world_generator/world_props.h"

#include "engine/foundation/serialise/mm_document.h"
#include "tools/tool_png.h"

namespace world_gen
{

namespace
{

constexpr double world_gen_degrees = 3.14159265358979323846 / 180.0;

// Yaw is in radians, so callers multiply the degrees of a feature line by world_gen_degrees first.
// The translation is written after the rotation, so that setting the rotation cannot disturb it.
mm_mat4_f64 world_gen_pose(double x, double y, double z, double yaw)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, yaw);
    math_mat4_f64_translation(m) = mm_vec3_f64{x, y, z};
    return m;
}

// Failure comes back as false and is not thrown here; write passes the result to check, which
// turns it into an error naming the tile.
bool world_gen_write_bytes(const std::string& path, const mm_byte_buffer& bytes)
{
    tool_output out;
    out.raw(bytes.data, bytes.size);
    return out.save(path);
}

bool world_gen_write_text(const std::string& path, const mm_string& text)
{
    tool_output out;
    out.raw(text.c_str(), text.length);
    return out.save(path);
}

// Props and whether they get a hull and a walkable floor.
const std::map<std::string, std::pair<bool, bool>>& world_gen_prop_collision()
{
    // In each pair the first flag asks for "<name>_hull.phys" and the second for
    // "<name>_floor.phys", so setting a flag requires that file to exist. The table is also the
    // list of names a "prop" line may use. Props placed directly by code, such as boat_hangar,
    // pass their own flags and need no entry.
    static const std::map<std::string, std::pair<bool, bool>> collision = {
        {"pier", {false, true}},         {"slipway", {false, false}},      {"lighthouse", {true, false}},
        {"house", {true, false}},        {"fuel_tanks", {true, false}},    {"helipad", {false, true}},
        {"mast", {true, false}},         {"rock", {true, false}},          {"wind_turbine", {true, false}},
        {"oil_rig", {true, true}},       {"runway", {false, true}},        {"control_tower", {true, false}},
        {"observatory", {true, false}},  {"sea_fort", {true, false}},      {"barracks", {true, false}},
        {"refinery", {true, true}},      {"station", {true, true}},        {"for_sale_barrier", {true, false}},
        {"mooring", {true, false}},      {"containers", {true, false}},    {"shipwreck", {true, false}},
        {"cave_arch", {true, false}},    {"coral", {true, false}}};
    return collision;
}

// These commands only shape the ground, so place skips them. "hangar", "station" and "rail" are
// left out on purpose: they shape the ground in the first pass and must still reach place in the
// second to get their objects.
bool world_gen_is_ground_command(const std::string& c)
{
    return c == "base" || c == "noise" || c == "warp" || c == "landform" || c == "pad" || c == "ramp" ||
           c == "crater";
}

} // namespace

world_gen_tile::world_gen_tile(const world_gen_row& row, uint32_t world_seed, const std::string& rom)
    : m_row(row), m_rom(rom)
{
    m_shape.kind = row.kind;
    // The seed comes from the group's name and not the tile's, so the cells of a group share one
    // shape seed. With a seed per tile the land would not meet at the borders between them.
    m_shape.seed = world_gen_hash(row.group, world_seed) % 1000u;
    m_shape.cell_x = row.cell_x;
    m_shape.cell_z = row.cell_z;
    std::copy(std::begin(row.group_cells), std::end(row.group_cells), std::begin(m_shape.group_cells));
    m_shape.sea_floor_height = row.sea_floor_height;
    // A default 12 m below the sea floor, which a "base" line replaces. For a sea floor of -24 it
    // gives -36.
    m_shape.base = double(row.sea_floor_height) - 12.0;
    m_rails.color = 0xff5a6066;
}

void world_gen_tile::check(bool written, const char* what) const
{
    if (!written)
        throw world_gen_error{m_row.name + ": the " + what + " file cannot be written"};
}

// Takes tile coordinates, although the landforms, pads and ramps in m_shape are kept in group
// coordinates. The answer is only final once the ground pass of read_features is over.
double world_gen_tile::ground(double x, double z) const
{
    return height(m_shape, x, z);
}

// A height word: "+1.5" above the ground at (x, z), otherwise absolute.
double world_gen_tile::height_word(const world_gen_line& l, size_t k, double x, double z) const
{
    // With the ground at 4.0, "+1.5" gives 5.5, while "1.5" gives 1.5 and "-2" is two metres below
    // sea level. The sign is stripped from a copy, because the caller's line is const and may be
    // read again for another object.
    if (k < l.words.size() && !l.words[k].empty() && l.words[k][0] == '+')
    {
        world_gen_line stripped = l;
        stripped.words[k].erase(0, 1);
        return ground(x, z) + world_gen_number(stripped, k);
    }
    return world_gen_number(l, k);
}

// Two passes over the same lines. The first only collects the shape, so that a pad near the end of
// the list already counts when the second pass asks for the ground under a prop near its
// beginning.
void world_gen_tile::read_features(const std::string& tables)
{
    std::vector<world_gen_line> file_lines;
    if (!m_row.features.empty() && m_row.features != "-")
        file_lines = world_gen_read_lines(tables + "/" + m_row.features);
    // The offset from tile to group coordinates. Only the tile's own lines need it, as the file's
    // and the group's lines are in group coordinates already. In cell (0, 0) it is zero.
    const double ox = m_row.cell_x * tile_size, oz = m_row.cell_z * tile_size;
    // The ground first: everything placed later stands on it.
    for (const auto* lines : {&file_lines, &m_row.group_lines})
        for (const world_gen_line& l : *lines)
            shape_ground(l, 0.0, 0.0);
    // The tile's own lines come last in both passes, so their "base", "noise", "warp" and "trees"
    // values override those of the file and the group.
    for (const world_gen_line& l : m_row.tile_lines)
        shape_ground(l, ox, oz);
    for (const auto* lines : {&file_lines, &m_row.group_lines})
        for (const world_gen_line& l : *lines)
            place(l, true);
    for (const world_gen_line& l : m_row.tile_lines)
        place(l, false);
}

// Takes what concerns the ground and passes over other commands in silence, since place sees the
// same lines later and reports an unknown one. Settings such as "base" overwrite, whereas
// landforms, pads, ramps and craters add up.
void world_gen_tile::shape_ground(const world_gen_line& l, double ox, double oz)
{
    const std::string& c = l.words[0];
    auto n = [&](size_t k) { return world_gen_number(l, k); };
    // The std::max calls keep sizes and edge widths above zero: a pad whose last word is 0 is
    // stored with 0.5, and a landform or crater whose third word is 0 with 1.0. Yaw words are
    // degrees and are stored as radians.
    if (c == "base")
        m_shape.base = n(1);
    else if (c == "noise")
        m_shape.noise_amplitude = n(1);
    else if (c == "warp")
        m_shape.coast_warp = n(1);
    else if (c == "landform")
        m_shape.landforms.push_back({n(1) + ox, n(2) + oz, std::max(1.0, n(3)), n(4)});
    else if (c == "pad")
        m_shape.pads.push_back({n(1) + ox, n(2) + oz, n(3), n(4), n(5) * world_gen_degrees, n(6), std::max(0.5, n(7))});
    else if (c == "ramp")
        m_shape.ramps.push_back({n(1) + ox, n(2) + oz, n(3) + ox, n(4) + oz, n(5), n(6), n(7), std::max(0.5, n(8))});
    else if (c == "crater")
        m_shape.craters.push_back({n(1) + ox, n(2) + oz, std::max(1.0, n(3)), n(4)});
    else if (c == "hangar")
        add_hangar_ground(n(1) + ox, n(2) + oz, n(3) * world_gen_degrees, n(4));
    else if (c == "station")
        m_shape.pads.push_back({n(1) + ox, n(2) + oz, 22.0, 70.0, n(3) * world_gen_degrees, rail_height - 0.9, 20.0});
    else if (c == "rail" && n(3) == 0.0)
    {
        // Plain track lies on a low embankment that runs on over the tile's edge.
        const std::vector<mesh_tool::vec3> path = rail_path(int(n(1)), int(n(2)), 50.0);
        // One ramp for each stretch between neighbouring path points. Writing the test as k + 1 <
        // size keeps an empty path from wrapping the unsigned size below zero.
        for (size_t k = 0; k + 1 < path.size(); ++k)
        {
            // Both ends have the same height, so the bank is level, 0.9 m under the rail height.
            // The path is in tile coordinates and is moved into the group's. Bridges never get
            // here, so the ground under them keeps its shape.
            ramp r{path[k].x + ox, path[k].z + oz, path[k + 1].x + ox, path[k + 1].z + oz,
                   10.0, rail_height - 0.9, rail_height - 0.9, 40.0};
            r.over_edge = true;
            m_shape.ramps.push_back(r);
        }
    }
}

void world_gen_tile::add_hangar_ground(double x, double z, double yaw, double floor)
{
    // Shapes the ground for the hangar that place_hangar builds later from the same four values.
    // The pad lies 0.3 m under the floor: for a floor of 3.0 it is at 2.7, which keeps the terrain
    // from poking through.
    const mm_mat4_f64 pose = world_gen_pose(x, 0.0, z, yaw);
    m_shape.pads.push_back({x, z, 9.0, 14.0, yaw, floor - 0.3, 6.0});
    // The 12 m here is also the distance at which place_hangar puts the slipway and the door. Move
    // one and the others have to follow, or the concrete leaves its ramp.
    const mm_vec3_f64 top = math_mat4_f64_transform_point(pose, mm_vec3_f64{0.0, 0.0, 12.0});
    const mm_vec3_f64 foot = math_mat4_f64_transform_point(pose, mm_vec3_f64{0.0, 0.0, 52.0});
    // The ramp runs 40 m from the door's sill at 12 m.
    m_shape.ramps.push_back({top.x, top.z, foot.x, foot.z, 4.5, floor - 0.3, floor - 0.3 - slipway_drop, 3.0});
}

c_scene_object_static_mesh* world_gen_tile::add_prop(const std::string& name, const mm_mat4_f64& pose, bool hull,
                                                     bool floor, uint32_t parent)
{
    // The mesh, the optional hull and the optional floor are separate objects at one pose. Adding
    // them takes only a position, so the full transform, with its yaw, is set afterwards on each.
    const mm_vec3_f64 at = math_mat4_f64_translation(pose);
    c_scene_object_static_mesh* mesh =
        m_tile.add_static_mesh(nullptr, nullptr, mm_string(("meshes/world_props/" + name + ".mesh").c_str()), at);
    mesh->set_transform(nullptr, pose);
    // A parent of 0 means none. When the parent is not found the prop is still placed, only
    // without an owner.
    c_scene_object* owner = parent != 0 ? m_tile.find_object_by_id(parent) : nullptr;
    if (owner != nullptr)
        mesh->parent_id = owner->id;
    if (hull)
    {
        c_scene_object_physics_static* body = m_tile.add_physics_object(
            nullptr, nullptr, mm_string(("meshes/world_props/" + name + "_hull.phys").c_str()), at);
        body->set_transform(nullptr, pose);
        if (owner != nullptr)
            body->parent_id = owner->id;
    }
    if (floor)
    {
        c_scene_object_physics_mesh_static* body = m_tile.add_physics_mesh(
            nullptr, nullptr, mm_string(("meshes/world_props/" + name + "_floor.phys").c_str()), at);
        body->set_transform(nullptr, pose);
    }
    // Keeps trees 16 m away from a prop's origin whatever its size, so a wider group of buildings
    // needs a "clearing" line as well.
    m_clear.push_back({at.x, at.z, 16.0});
    add_prop_perches(name, pose);
    return mesh;
}

// A warm lamp; a light's saved colour would otherwise be black.
void world_gen_tile::add_lamp(const mm_vec3_f64& at, float radius)
{
    c_scene_object_light_omni* light = m_tile.add_light_omni(at);
    light->radius = radius;
    light->color = mm_vec3{1.0f, 0.85f, 0.6f};
}

// Returns the marker so that the caller can fill in what its type needs, such as the label text or
// the fluid. The pointer belongs to m_tile.
c_scene_object_tile_marker* world_gen_tile::add_marker(int32_t type, const mm_mat4_f64& pose)
{
    c_scene_object_tile_marker* marker = m_tile.add_tile_marker(math_mat4_f64_translation(pose), type);
    marker->set_transform(nullptr, pose);
    return marker;
}

// A workbench: the edit area's origin on the floor at the pose, the player's spawn point behind
// it facing the build space, and its terminal at eye height a little ahead of the spawn, so a
// player who has just appeared looks at it within reach.
void world_gen_tile::place_workbench(const mm_mat4_f64& pose)
{
    // Moves the origin within the pose's own frame and keeps its rotation, so the offsets below
    // turn with the workbench.
    auto local = [&](double lx, double ly, double lz) {
        mm_mat4_f64 m = pose;
        math_mat4_f64_translation(m) = math_mat4_f64_transform_point(pose, mm_vec3_f64{lx, ly, lz});
        return m;
    };
    // The area comes first because the terminal and the arrival zone both refer to its id. The
    // terminal stands at z = -6.8 and the player appears at z = -9, so 2.2 m lie between them.
    c_scene_object_edit_grid* area = m_tile.add_edit_area(math_mat4_f64_translation(pose));
    area->set_transform(nullptr, pose);
    c_scene_object_interactable* terminal = m_tile.add_interactable(local(0.0, 1.35, -6.8));
    terminal->interact_type = c_scene_object_interactable::interact_type_workbench;
    terminal->target_object_id = area->id;
    terminal->label = mm_string("workbench");
    terminal->set_size(0.6f, 0.6f, 0.6f);
    add_marker(c_scene_object_tile_marker::marker_type_vista_from, local(0.0, spawn_height, -9.0));
    add_workbench_arrival(*area, local(0.0, spawn_height, -9.0));
}

// Where a player arrives who sends a vehicle from the world back to this workbench: the
// zone named as the edit area, whose arrival point lies 1 m beyond its +x side, put so that
// the point is `arrival`. Without it the workbench refuses every vehicle sent back.
void world_gen_tile::add_workbench_arrival(const c_scene_object_edit_grid& area, const mm_mat4_f64& arrival)
{
    constexpr float width = 1.0f;
    mm_mat4_f64 pose = arrival;
    // The zone's centre is half its width plus 1 m to the -x side of the arrival. With a width of
    // 1 that is 1.5 m: the zone's +x side is then 1 m short of the point, and 1 m beyond that side
    // is the arrival itself. Changing width moves the centre but not the arrival.
    math_mat4_f64_translation(pose) = math_mat4_f64_transform_point(arrival, mm_vec3_f64{-(width * 0.5 + 1.0), 0.0, 0.0});
    c_scene_object_tile_zone* zone = m_tile.add_mission_zone(pose);
    zone->zone_type = c_scene_object_tile_zone::zone_type_vehicle_mission;
    zone->id = area.id;
    zone->set_transform(nullptr, pose);
    zone->set_size(width, 2.0f, width);
}

// The boat hangar: its floor and walls, a door that a button raises or lowers through a door
// mover, the workbench and the spawn point facing out.
void world_gen_tile::place_hangar(double x, double z, double yaw, double floor)
{
    // The hangar's frame starts 0.2 m under its floor, so local y = 0.2 is floor level, as used
    // for the edit area below. A floor of 3.0 puts the origin at 2.8.
    const mm_mat4_f64 pose = world_gen_pose(x, floor - 0.2, z, yaw);
    auto local = [&](double lx, double ly, double lz, double turn) {
        const mm_vec3_f64 p = math_mat4_f64_transform_point(pose, mm_vec3_f64{lx, ly, lz});
        return world_gen_pose(p.x, p.y, p.z, yaw + turn);
    };
    // The slipway that follows sits at local y = -0.02. For a floor of 3.0 that is 2.78, which is
    // 0.08 m above the ramp's top at 2.7 and stops the two surfaces from fighting. It gets no
    // collision of its own.
    add_prop("boat_hangar", pose, true, true, 0);
    // The slipway's concrete lies a little over the ground's ramp.
    add_prop("slipway", local(0.0, 0.08 - 0.1, 12.0, 0.0), false, false, 0);

    // Both poses differ only in height: the door rises 8.6 m straight up. It is built closed, and
    // the mover's two ends are perches at exactly these poses.
    const mm_mat4_f64 closed = local(0.0, 0.0, 12.0, 0.0);
    const mm_mat4_f64 open = local(0.0, 8.6, 12.0, 0.0);
    // The body is the part that moves, so it is kinematic and driven by the mover. The mesh names
    // it as its parent to travel with it, which is why the body has to be created first.
    c_scene_object_physics_static* door = m_tile.add_physics_object(
        nullptr, nullptr, mm_string("meshes/world_props/hangar_door_hull.phys"), math_mat4_f64_translation(closed));
    door->set_transform(nullptr, closed);
    door->is_kinematic = true;
    c_scene_object_static_mesh* door_mesh = m_tile.add_static_mesh(
        nullptr, nullptr, mm_string("meshes/world_props/hangar_door.mesh"), math_mat4_f64_translation(closed));
    door_mesh->set_transform(nullptr, closed);
    door_mesh->parent_id = door->id;
    c_scene_object_perch* at_closed = m_tile.add_perch(closed);
    c_scene_object_perch* at_open = m_tile.add_perch(open);
    // The chain of control runs from the button to the mover to the door, linked by ids. Each
    // target must therefore exist before the object that names it.
    c_scene_object_logic_two_pos* mover = m_tile.add_door_logic(local(6.0, 2.0, 11.0, 0.0));
    mover->target_a = at_closed->id;
    mover->target_b = at_open->id;
    mover->target_movable = door->id;
    mover->anim_duration = 360;
    // Each press moves the door to its other end and leaves it there; an oscillating mover
    // would keep opening and shutting on its own after one press.
    mover->behavior = c_scene_object_logic_two_pos::behavior_play_once;
    c_scene_object_interactable* button = m_tile.add_interactable(local(6.6, 1.4, 10.6, 0.0));
    button->target_object_id = mover->id;
    button->label = mm_string("hangar door");
    button->set_size(0.3f, 0.3f, 0.3f);

    // The edit area's origin sits on the floor, its build space over the middle of it; the
    // terminal and the spawn point stand at the back, facing the door and the slipway.
    c_scene_object_edit_grid* area = m_tile.add_edit_area(math_mat4_f64_translation(local(0.0, 0.2, 1.0, 0.0)));
    area->set_transform(nullptr, local(0.0, 0.2, 1.0, 0.0));
    c_scene_object_interactable* terminal = m_tile.add_interactable(local(-6.2, 1.2, -9.0, 0.0));
    terminal->interact_type = c_scene_object_interactable::interact_type_workbench;
    terminal->target_object_id = area->id;
    terminal->label = mm_string("workbench");
    terminal->set_size(0.6f, 0.6f, 0.6f);
    add_lamp(math_mat4_f64_translation(local(0.0, 8.0, 0.0, 0.0)), 18.0f);
    // The spawn marker and the arrival zone use the same local point, so a returning player stands
    // where a new one appears. Move both or neither.
    add_marker(c_scene_object_tile_marker::marker_type_vista_from, local(0.0, 0.2 + spawn_height, -8.0, 0.0));
    add_workbench_arrival(*area, local(0.0, 0.2 + spawn_height, -8.0, 0.0));
}

// The terminal that sells the base, and the barriers that close it off until it is bought:
// they hang from the terminal, which lowers them out of the way on purchase.
void world_gen_tile::place_purchase(double x, double z, double yaw, double y)
{
    const mm_mat4_f64 pose = world_gen_pose(x, y, z, yaw);
    c_scene_object_interactable* terminal = m_tile.add_interactable(pose);
    terminal->interact_type = c_scene_object_interactable::interact_type_purchase;
    terminal->label = mm_string("purchase base");
    terminal->set_size(0.6f, 0.6f, 0.6f);
    // Four barriers stand on a circle of 12 m, a quarter turn apart and each turned by its own
    // angle. With yaw 0, k = 1 gives (x + 12, z). Each takes the ground height at its own spot, so
    // they follow sloping land.
    for (int k = 0; k < 4; ++k)
    {
        const double a = yaw + k * 0.5 * 3.14159265358979323846;
        const double bx = x + std::sin(a) * 12.0, bz = z + std::cos(a) * 12.0;
        add_prop("for_sale_barrier", world_gen_pose(bx, ground(bx, bz), bz, a), true, false, terminal->numeric_id);
    }
    // The label is kept at sea level or above, even if the terminal were lower.
    c_scene_object_tile_marker* label = add_marker(c_scene_object_tile_marker::marker_type_map_label,
                                                   world_gen_pose(x, std::max(0.0, y), z, 0.0));
    label->string_data = mm_string("For Sale");
}

// Lays one line of track between two exits: first the nodes that trains follow, then the visible
// beams. The geometry only gathers in m_rails and m_deck, and write_rails saves it after the last
// line has been read.
void world_gen_tile::place_rail(int from, int to, bool bridge)
{
    const std::vector<mesh_tool::vec3> path = rail_path(from, to, 25.0);
    std::vector<c_scene_object_train_track*> nodes;
    for (size_t k = 0; k < path.size(); ++k)
    {
        const bool end = k == 0 || k + 1 == path.size();
        const int exit = k == 0 ? from : to;
        // Lines that meet at the same exit share one end node, kept in m_rail_ends by exit number.
        // Without this a junction would hold several unconnected nodes in one place.
        if (end && m_rail_ends.count(exit) != 0)
        {
            nodes.push_back(m_rail_ends[exit]);
            continue;
        }
        // A node's heading comes from the stretch leading up to it. The first node has none before
        // it and takes the stretch that follows, so a path needs at least two points.
        const mesh_tool::vec3 a = path[k == 0 ? 0 : k - 1], b = path[k == 0 ? 1 : k];
        c_scene_object_train_track* node =
            m_tile.add_train_track(world_gen_pose(path[k].x, path[k].y, path[k].z, std::atan2(b.x - a.x, b.z - a.z)));
        nodes.push_back(node);
        if (end)
            m_rail_ends[exit] = node;
    }
    // Each node links only to the one after it, in the direction from `from` to `to`. The links
    // wait until the nodes of this line exist, as they need the next node's id.
    for (size_t k = 0; k + 1 < nodes.size(); ++k)
    {
        train_track_link link;
        link.id = nodes[k + 1]->id;
        nodes[k]->links.push_back(link);
    }
    using mesh_tool::vec3;
    for (size_t k = 0; k + 1 < path.size(); ++k)
    {
        const vec3 a = path[k], b = path[k + 1];
        if (bridge)
        {
            // The colour is a state of the builder and applies to whatever is added next, so it
            // has to be set again before each part.
            m_rails.color = 0xff8a9096;
            rail_beam(m_rails, a, b, 3.2, 1.6, -0.25);
            m_rails.color = 0xff3a3f44;
            rail_beam(m_rails, a + vec3{0.0, 0.8, 0.0}, b + vec3{0.0, 0.8, 0.0}, 3.2, 0.0, 0.1);
            // A pier stands under the start of every second stretch, from 6 m below the sea floor
            // height up to 1.6 m under the path, so it leaves no gap at the bottom.
            if (k % 2 == 0)
            {
                m_rails.color = 0xff8a9096;
                m_rails.box({a.x - 1.0, double(m_row.sea_floor_height) - 6.0, a.z - 1.0},
                            {a.x + 1.0, a.y - 1.6, a.z + 1.0});
            }
            // The deck's walkable top, wound clockwise from above.
            const vec3 along = mesh_tool::normalise({b.x - a.x, 0.0, b.z - a.z});
            // The horizontal direction turned by a quarter: a stretch running along +z gives a
            // side vector of (3.2, 0, 0). The deck for walking thus spans 3.2 m to either side of
            // the path.
            const vec3 side = {along.z * 3.2, 0.0, -along.x * 3.2};
            const vec3 d = {0.0, -0.25, 0.0};
            auto corner = [](vec3 p) { return std::array<float, 3>{float(p.x), float(p.y), float(p.z)}; };
            m_deck.insert(m_deck.end(), {corner(a - side + d), corner(a + side + d), corner(b + side + d)});
            m_deck.insert(m_deck.end(), {corner(a - side + d), corner(b + side + d), corner(b - side + d)});
        }
        else
        {
            m_rails.color = 0xff5a6066;
            rail_beam(m_rails, a, b, 2.4, 2.4, -0.25);
        }
        m_rails.color = 0xff2a3038;
        // Two rails, 0.72 m to the left and to the right of the path. They are added for bridges
        // and embankments alike.
        for (double offset : {-0.72, 0.72})
        {
            const vec3 along = mesh_tool::normalise({b.x - a.x, 0.0, b.z - a.z});
            const vec3 side = {along.z * offset, 0.0, -along.x * offset};
            rail_beam(m_rails, a + side, b + side, 0.05, 0.25, 0.0);
        }
    }
}

// Whether the group point (x, z) lies on this tile; if so it becomes a tile point.
bool world_gen_tile::on_tile(double& x, double& z) const
{
    const double lx = x - m_row.cell_x * tile_size, lz = z - m_row.cell_z * tile_size;
    // The lower edge belongs to the tile and the upper one does not, so a point on the border
    // between two cells lands on exactly one of them. The arguments are changed only when the
    // answer is true.
    if (lx < -half_tile || lx >= half_tile || lz < -half_tile || lz >= half_tile)
        return false;
    x = lx;
    z = lz;
    return true;
}

// Lines in group coordinates are moved onto the tile and left out when their point is on
// another tile of the group; a tile's own lines are already in its coordinates.
void world_gen_tile::place(const world_gen_line& group_line, bool group_coordinates)
{
    // Carries out one line in the second pass. A command that matches no branch ends in an error
    // here, which is what catches misspelt words from the feature files.
    const std::string& c = group_line.words[0];
    if (world_gen_is_ground_command(c))
        return;
    world_gen_line l = group_line;
    // "prop" and "marker" carry a name or a type before their coordinates, which shifts x and z by
    // one word.
    const size_t first = c == "prop" || c == "marker" ? 2 : 1;
    // "trees" and "rail" have no point and so apply to each tile that reads the line. For the rest
    // only the first x and z are moved, so a new command with a second absolute point would have
    // to move that one itself.
    if (c != "trees" && c != "rail")
    {
        double x = world_gen_number(l, first), z = world_gen_number(l, first + 1);
        // The tile's own point goes out to group coordinates and on_tile brings it back: (10, 20)
        // stays (10, 20). The detour lets both kinds of line share one test, and a point beyond
        // the tile's edge is dropped too.
        if (!group_coordinates)
        {
            x += m_row.cell_x * tile_size;
            z += m_row.cell_z * tile_size;
        }
        if (!on_tile(x, z))
            return;
        // The moved numbers go back into the copied line as text, so the branches below read tile
        // coordinates through n like any other word. std::to_string keeps six decimals, far finer
        // than matters for metres.
        l.words[first] = std::to_string(x);
        l.words[first + 1] = std::to_string(z);
    }
    auto n = [&](size_t k) { return world_gen_number(l, k); };
    if (c == "hangar")
        place_hangar(n(1), n(2), n(3) * world_gen_degrees, n(4));
    else if (c == "prop")
    {
        if (l.words.size() < 2)
            throw world_gen_error{l.where + ": 'prop' needs a name"};
        auto kind = world_gen_prop_collision().find(l.words[1]);
        if (kind == world_gen_prop_collision().end())
            throw world_gen_error{l.where + ": unknown prop '" + l.words[1] + "'"};
        const double x = n(2), z = n(3);
        // The sixth word, the height, is optional for a prop; without it the prop's origin lies on
        // the ground.
        const double y = l.words.size() > 5 ? height_word(l, 5, x, z) : ground(x, z);
        add_prop(l.words[1], world_gen_pose(x, y, z, n(4) * world_gen_degrees), kind->second.first,
                 kind->second.second, 0);
    }
    else if (c == "marker")
    {
        // The order is type, x, z, height, then a loot or fluid type, then the yaw. The fifth
        // value counts only for those two marker types, but it must be filled in to reach the yaw
        // behind it.
        const double x = n(2), z = n(3);
        const int32_t type = int32_t(n(1));
        c_scene_object_tile_marker* marker = add_marker(
            type, world_gen_pose(x, height_word(l, 4, x, z), z, l.words.size() > 6 ? n(6) * world_gen_degrees : 0.0));
        if (l.words.size() > 5 && type == c_scene_object_tile_marker::marker_type_loot)
            marker->loot_type = int32_t(n(5));
        if (l.words.size() > 5 && type == c_scene_object_tile_marker::marker_type_fluid)
            marker->fluid_type = int32_t(n(5));
        // A fuel point marker stands a hand over the deck or the quay it is placed on.
        if (type == c_scene_object_tile_marker::marker_type_fluid)
            place_fuel_depot(world_gen_pose(x, height_word(l, 4, x, z) - 0.1, z, 0.0));
    }
    else if (c == "fuel")
    {
        // fuel <x> <z> <height> <fluid type> <1: the point buys from vehicles>
        const double x = n(1), z = n(2);
        c_scene_object_tile_marker* marker =
            add_marker(c_scene_object_tile_marker::marker_type_fluid, world_gen_pose(x, height_word(l, 3, x, z), z, 0.0));
        marker->fluid_type = int32_t(n(4));
        marker->fluid_is_sell = n(5) != 0.0;
        // The point stands 1 m over the yard.
        place_fuel_depot(world_gen_pose(x, height_word(l, 3, x, z) - 1.0, z, 0.0));
    }
    else if (c == "label")
    {
        // Over open water the ground is the sea floor, so the label is raised to sea level there.
        const double x = n(1), z = n(2);
        c_scene_object_tile_marker* marker = add_marker(c_scene_object_tile_marker::marker_type_map_label,
                                                        world_gen_pose(x, std::max(0.0, ground(x, z)), z, 0.0));
        std::string text;
        // Lines from a file arrive split into words, and joining from the fourth word on restores
        // a name with spaces. A line made in code may hold the whole name in one word.
        for (size_t k = 3; k < l.words.size(); ++k)
            text += (k > 3 ? " " : "") + l.words[k];
        marker->string_data = mm_string(text.c_str());
    }
    else if (c == "light")
    {
        const double x = n(1), z = n(2);
        add_lamp(mm_vec3_f64{x, height_word(l, 3, x, z), z}, float(n(4)));
    }
    else if (c == "ladder")
    {
        const double x = n(1), z = n(2);
        m_tile.add_ladder(m_ladders, mm_vec3_f64{x, height_word(l, 3, x, z), z}, float(n(4)));
    }
    else if (c == "perch")
    {
        const double x = n(1), z = n(2);
        m_tile.add_perch(world_gen_pose(x, height_word(l, 3, x, z), z, 0.0));
    }
    else if (c == "workbench")
    {
        // The yaw comes before the height here, so the height is word 4 and not word 3 as it is
        // for fuel, lights and ladders.
        const double x = n(1), z = n(2);
        place_workbench(world_gen_pose(x, height_word(l, 4, x, z), z, n(3) * world_gen_degrees));
    }
    else if (c == "dock")
    {
        // dock <x> <z> <yaw> <terminal dx> <terminal dz> <terminal height>: a workbench that
        // launches boats, its area in the water, its terminal on the pier beside it.
        const double x = n(1), z = n(2);
        // The area lies at sea level. The terminal's offsets are added along the tile's axes and
        // do not turn with the dock's yaw, so they have to be changed by hand when the yaw is.
        place_dock(world_gen_pose(x, 0.0, z, n(3) * world_gen_degrees), mm_vec3_f64{x + n(4), n(6), z + n(5)},
                   l.where);
    }
    else if (c == "purchase")
    {
        const double x = n(1), z = n(2);
        place_purchase(x, z, n(3) * world_gen_degrees, l.words.size() > 4 ? height_word(l, 4, x, z) : ground(x, z) + 1.0);
    }
    else if (c == "volcano")
    {
        // volcano <x> <z> <radius> <height> <heightmap file> <extent> <height scale>
        const double x = n(1), z = n(2);
        c_scene_object_volcano_marker* volcano = m_tile.add_volcano_marker(mm_vec3_f64{x, ground(x, z), z});
        volcano->radius = float(n(3));
        volcano->height = float(n(4));
        // The file name is taken straight from the words and not through n, so its presence is
        // tested before the index is used.
        if (l.words.size() < 6)
            throw world_gen_error{l.where + ": 'volcano' needs its heightmap"};
        volcano->heightmap_filename = mm_string(l.words[5].c_str());
        volcano->heightmap_size = mm_vec3{float(n(6)), float(n(7)), float(n(6))};
        volcano->eruption_radius = 1500.0f;
    }
    else if (c == "station")
        add_prop("station", world_gen_pose(n(1), rail_height, n(2), n(3) * world_gen_degrees), true, true, 0);
    else if (c == "rail")
        place_rail(int(n(1)), int(n(2)), n(3) != 0.0);
    else if (c == "clearing")
        m_clear.push_back({n(1), n(2), n(3)});
    else if (c == "trees")
    {
        // Zero or less turns planting off, while anything else is raised to at least 4 m, which
        // bounds the number of trees: a spacing of 1 becomes 4. Each "trees" line replaces the one
        // before.
        m_tree_spacing = n(1) <= 0.0 ? 0.0 : std::max(4.0, n(1));
        m_tree_slope = n(2);
    }
    else
        throw world_gen_error{l.where + ": unknown command '" + c + "'"};
}

// Saves the tile's files and finishes m_tile along the way. It adds meshes and models to the tile
// as it goes, so it is meant to run once, after read_features.
void world_gen_tile::write()
{
    if (m_row.has_land)
        write_terrain();
    write_rails();
    // The map as the tile editor bakes it, from the same two pictures of the tile's meshes
    // traced alike: saved unchanged in the editor, the tile keeps it.
    tile_map_pictures pictures;
    // The pictures are made from the mesh files in the rom folder, so the terrain and the track
    // must be saved before this point.
    if (!pictures.add_tile(m_tile, mm_string(m_rom.c_str())))
        throw world_gen_error{m_row.name + ": a mesh of its map cannot be read"};
    mm_image picture;
    pictures.height_picture(picture);
    c_tile_map_geometry map;
    tile_map_trace_heights(picture, map);
    // The land mask is taken from the height picture, so it must be made before the next call
    // reuses `picture` for the land picture.
    const map_outline_mask land = tile_map_land(picture);
    pictures.land_picture(picture);
    map_outline_loop_list last;
    tile_map_trace_ground(picture, land, mm_string(m_row.name.c_str()), map, last);
    mm_document map_document(mm_document_binary, 1);
    map_document.serialise_child(nullptr, "", map);
    mm_byte_buffer map_bytes;
    map_document.to_buffer(map_bytes);
    check(world_gen_write_bytes(m_rom + "/data/tiles/" + m_row.name + "_map_geometry.bin", map_bytes), "map");

    // A tile without land still gets its tree file, with an empty list in it.
    mm_queue<mm_vec4> trees;
    if (m_row.has_land)
        plant_trees(trees);
    mm_document tree_document(mm_document_xml, 1);
    serialise_tile_trees(tree_document, tree_document.archive, trees);
    mm_string tree_text;
    tree_document.to_string(tree_text, true);
    check(world_gen_write_text(m_rom + "/data/tiles/" + m_row.name + "_instances.xml", tree_text), "trees");

    // The terminals and buttons come after the map and the trees, so they neither show in the
    // traced pictures nor clear any trees around them. They have to be in before the objects are
    // renumbered and the definition is written.
    add_interactable_models();
    m_tile.set_is_island(m_row.has_land && m_row.is_island);
    m_tile.set_is_volcanic(m_row.kind == biome::volcanic);
    m_tile.set_sea_floor_height(m_row.sea_floor_height);
    m_tile.set_tile_type(m_row.tile_type);
    m_tile.set_is_purchasable(m_row.purchasable);
    m_tile.set_purchase_cost(m_row.cost);
    // Renumbering and then serialising come last, when no more objects will be added. Anything
    // added to m_tile after this would miss the definition.
    m_tile.renumber_objects();
    mm_xml_archive archive(true);
    archive.serialise_child(&archive, "definition", m_tile, false);
    mm_string text;
    archive.print(text, true);
    check(world_gen_write_text(m_rom + "/data/tiles/" + m_row.name + ".xml", text), "definition");
}

bool world_gen_tile::write_height_picture(const std::string& path, int size, double extent, double scale) const
{
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            // Samples lie at texel centres, and the first row is the far +z side. With size 4 and
            // extent 400, the columns are at x = -150, -50, 50 and 150, and row 0 is at z = 150.
            const double x = -0.5 * extent + extent * (column + 0.5) / size;
            const double z = 0.5 * extent - extent * (row + 0.5) / size;
            // Ground below sea level becomes black and anything above `scale` white. With a scale
            // of 200, a height of 50 gives 0.25 and a grey of 64. The scale must not be zero.
            const double v = std::clamp(ground(x, z) / scale, 0.0, 1.0);
            const uint8_t grey = uint8_t(std::lround(v * 255.0));
            uint8_t* texel = &rgba[(size_t(row) * size_t(size) + size_t(column)) * 4];
            texel[0] = texel[1] = texel[2] = grey;
            texel[3] = 255;
        }
    return tool_write_png("world_generator", path, rgba, uint32_t(size), uint32_t(size));
}

void world_gen_tile::write_rails()
{
    // A tile without track gets no track files at all, and one with only embankments gets the mesh
    // but no deck collision, since just bridges fill m_deck.
    if (m_rails.indices.empty())
        return;
    if (m_rails.overflow)
        throw world_gen_error{m_row.name + ": the track mesh passes 65535 vertices"};
    // The name is relative, as the tile refers to it; the rom folder is put in front only for
    // writing. The vertices are already in tile coordinates, so the mesh is added at the origin.
    const std::string name = "meshes/tiles/" + m_row.name + "_rails.mesh";
    check(mesh_tool::write_mesh(m_rails, m_rom + "/" + name), "track mesh");
    m_tile.add_static_mesh(nullptr, nullptr, mm_string(name.c_str()), mm_vec3_f64{});
    if (m_deck.empty())
        return;
    std::vector<physics_mesh_file::part> parts(1);
    parts[0].corners = m_deck;
    const std::string phys = "meshes/tiles/" + m_row.name + "_deck.phys";
    check(physics_mesh_file::write(parts, m_rom + "/" + phys), "deck collision");
    m_tile.add_physics_mesh(nullptr, nullptr, mm_string(phys.c_str()), mm_vec3_f64{});
}

void world_gen_tile::write_terrain()
{
    // The spacing is rounded to a whole number of cells and the step worked out again from that,
    // so the grid ends exactly on the tile's edges.
    const int cells = int(std::lround(tile_size / m_row.spacing));
    const double step = tile_size / cells;
    // Above 125 cells a side, the tile is split into two by two chunks to stay within 16-bit
    // indices. 250 cells give chunks of 125, each with 126 x 126 = 15876 vertices; 201 cells give
    // 101 and 100.
    const int chunk = cells > 125 ? (cells + 1) / 2 : cells;
    // Heights are sampled once, on cells + 1 points a side, and shared by the meshes, the normals
    // and the collision. What is seen and what is stood on therefore use the same heights.
    std::vector<double> h(size_t(cells + 1) * size_t(cells + 1));
    auto at = [&](int i, int j) -> double& { return h[size_t(j) * size_t(cells + 1) + size_t(i)]; };
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            at(i, j) = ground(-half_tile + step * i, -half_tile + step * j);

    int chunk_number = 0;
    for (int j0 = 0; j0 < cells; j0 += chunk)
        for (int i0 = 0; i0 < cells; i0 += chunk, ++chunk_number)
        {
            mesh_tool::builder mesh = mesh_tool::clockwise_builder();
            // The last chunk in each direction takes what is left. The vertex loops include both
            // end rows, so neighbouring chunks repeat their common border and leave no crack.
            const int ni = std::min(chunk, cells - i0), nj = std::min(chunk, cells - j0);
            for (int j = j0; j <= j0 + nj; ++j)
                for (int i = i0; i <= i0 + ni; ++i)
                {
                    const double x = -half_tile + step * i, z = -half_tile + step * j;
                    // Slopes are measured between the neighbours on either side, in the grid of
                    // the whole tile, so the shading does not break where chunks meet. At the
                    // tile's edge one neighbour is missing, and the span shrinks from two steps to
                    // one to match.
                    const double dx = at(std::min(i + 1, cells), j) - at(std::max(i - 1, 0), j);
                    const double dz = at(i, std::min(j + 1, cells)) - at(i, std::max(j - 1, 0));
                    const double span_x = step * (std::min(i + 1, cells) - std::max(i - 1, 0));
                    const double span_z = step * (std::min(j + 1, cells) - std::max(j - 1, 0));
                    const mesh_tool::vec3 normal = mesh_tool::normalise({-dx / span_x, 1.0, -dz / span_z});
                    // Rise over run: 1.0 is a slope of 45 degrees. The ground kind, and through it
                    // the colour, depends on it.
                    const double steep = std::hypot(dx / span_x, dz / span_z);
                    const rgb c = ground_colour(m_shape, ground_at(m_shape, at(i, j), steep), at(i, j), x, z);
                    // Packed with red in the lowest byte and full alpha in the highest.
                    mesh.color = 0xff000000u | uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | uint32_t(c.r);
                    mesh.vertex({x, at(i, j), z}, normal);
                }
            const int row = ni + 1;
            for (int j = 0; j < nj; ++j)
                for (int i = 0; i < ni; ++i)
                {
                    // Vertices were added row by row, so the one above in the next row is `row`
                    // further on. With 125 cells a row has 126 vertices, and cell (3, 2) starts at
                    // 2 * 126 + 3 = 255.
                    const uint16_t a = uint16_t(j * row + i);
                    mesh.quad(a, uint16_t(a + row), uint16_t(a + row + 1), uint16_t(a + 1));
                }
            // Tested before the file is written, because indices past 65535 would have wrapped and
            // joined the wrong vertices.
            if (mesh.overflow)
                throw world_gen_error{m_row.name + ": a terrain chunk passes 65535 vertices"};
            const std::string name =
                "meshes/tiles/" + m_row.name + "_terrain_" + std::to_string(chunk_number) + ".mesh";
            check(mesh_tool::write_mesh(mesh, m_rom + "/" + name), "terrain mesh");
            m_tile.add_static_mesh(nullptr, nullptr, mm_string(name.c_str()), mm_vec3_f64{});
        }

    // Collision: triangles wound clockwise seen from above, in parts of whole rows.
    std::vector<physics_mesh_file::part> parts;
    // One row of cells makes 2 * cells triangles. A row must fit into a part, or this would be
    // zero and the remainder below could not be taken.
    const int rows_per_part = int(physics_mesh_file::max_part_triangles / size_t(2 * cells));
    for (int j = 0; j < cells; ++j)
    {
        // Row 0 always opens a part, so parts.back() is valid from the first cell on.
        if (j % rows_per_part == 0)
            parts.emplace_back();
        auto& corners = parts.back().corners;
        for (int i = 0; i < cells; ++i)
        {
            auto p = [&](int ii, int jj) {
                return std::array<float, 3>{float(-half_tile + step * ii), float(at(ii, jj)),
                                            float(-half_tile + step * jj)};
            };
            corners.insert(corners.end(), {p(i, j), p(i + 1, j), p(i + 1, j + 1)});
            corners.insert(corners.end(), {p(i, j), p(i + 1, j + 1), p(i, j + 1)});
        }
    }
    const std::string phys = "meshes/tiles/" + m_row.name + "_terrain.phys";
    check(physics_mesh_file::write(parts, m_rom + "/" + phys), "terrain collision");
    m_tile.add_physics_mesh(nullptr, nullptr, mm_string(phys.c_str()), mm_vec3_f64{});
}

bool world_gen_tile::is_clear(double x, double z) const
{
    // The clearings are in tile coordinates like the point, but the pads are in group coordinates,
    // so the cell's offset is added for them only.
    for (const auto& c : m_clear)
        if (std::hypot(x - c[0], z - c[1]) < c[2])
            return false;
    for (const pad& p : m_shape.pads)
        if (pad_weight(p, x + m_row.cell_x * tile_size, z + m_row.cell_z * tile_size) > 0.0)
            return false;
    return true;
}

void world_gen_tile::plant_trees(mm_queue<mm_vec4>& trees) const
{
    if (m_tree_spacing <= 0.0)
        return;
    // Seeded by the tile's own name, so the cells of a group are planted differently while a tile
    // comes out the same on each run. The lowest bit is set so that the state never starts at
    // zero.
    world_gen_random random{world_gen_hash(m_row.name, m_shape.seed) | 1ull};
    const int count = int(tile_size / m_tree_spacing);
    for (int j = 0; j < count; ++j)
        for (int i = 0; i < count; ++i)
        {
            // Each tree stays between 0.15 and 0.85 of its grid cell. At a spacing of 12 that
            // leaves at least 3.6 m between trees of neighbouring columns, without visible rows.
            const double x = -half_tile + m_tree_spacing * (i + 0.15 + 0.7 * random.next());
            const double z = -half_tile + m_tree_spacing * (j + 0.15 + 0.7 * random.next());
            const double w = 0.7 + 0.7 * random.next();
            // The four random numbers are drawn before any test can skip the tree. A new prop or
            // pad then removes only the trees it covers, and the others stay where they were.
            const double keep = random.next();
            const double y = ground(x, z);
            // About a third of the spots are left empty by `keep`, and nothing grows lower than
            // 2.5 m above the sea. The slope is worked out only for the spots that pass.
            if (y < 2.5 || !is_clear(x, z) || keep < 0.35)
                continue;
            const double steep = slope(m_shape, x, z, 2.0);
            // The type has to be written with its namespace, because inside this class plain
            // `ground` finds the member function.
            const world_gen::ground under = ground_at(m_shape, y, steep);
            // Arid land carries a few trees on its level sand and gravel.
            const bool grows = under == ground::grass ||
                               (m_shape.kind == biome::arid && keep > 0.9 && (under == ground::sand || under == ground::gravel));
            if (steep > m_tree_slope || !grows)
                continue;
            trees.push_back(mm_vec4{float(x), float(y), float(z), float(w)});
        }
}

// The perches of each prop, in its own frame.
void world_gen_tile::add_prop_perches(const std::string& name, const mm_mat4_f64& pose)
{
    using mesh_tool::vec3;
    // Only points are listed, with no direction: the prop's yaw moves them round with it, but each
    // perch itself is placed with yaw 0. A prop without an entry simply gets none.
    static const std::map<std::string, std::vector<vec3>> perches = {
        {"boat_hangar", {{0.0, 12.0, -8.0}, {0.0, 12.0, 0.0}, {0.0, 12.0, 8.0}, {0.0, 9.6, 11.8}}},
        {"house", {{0.0, 7.5, -4.5}, {0.0, 7.5, -1.5}, {0.0, 7.5, 1.5}, {0.0, 7.5, 4.5}}},
        {"pier",
         {{1.8, 0.6, 5.0}, {-1.8, 0.6, 10.0}, {1.8, 0.6, 20.0}, {-1.8, 0.6, 25.0}, {1.8, 0.6, 35.0}, {-1.8, 0.6, 40.0}}},
        {"fuel_tanks", {{-3.0, 5.0, 0.0}, {3.0, 5.0, 0.0}}},
        {"lighthouse", {{0.0, 20.5, 0.0}}},
        {"mast", {{0.0, 24.0, 0.0}}},
        {"barracks", {{0.0, 6.0, -8.0}, {0.0, 6.0, 8.0}}},
        {"station", {{11.25, 9.0, -10.0}, {11.25, 9.0, 10.0}}},
        {"control_tower", {{0.0, 22.6, 0.0}}}};
    const auto found = perches.find(name);
    if (found == perches.end())
        return;
    for (const vec3& p : found->second)
    {
        const mm_vec3_f64 at = math_mat4_f64_transform_point(pose, mm_vec3_f64{p.x, p.y, p.z});
        m_tile.add_perch(world_gen_pose(at.x, at.y, at.z, 0.0));
    }
}

void world_gen_tile::add_interactable_models()
{
    // Where players appear on the tile: a terminal's screen and a button's face turn to the
    // nearest, so the player who has just appeared sees them face on.
    std::vector<mm_vec3_f64> spawns;
    for (const c_scene_object_tile_marker* marker : m_tile.tile_markers)
        if (marker->marker_type == c_scene_object_tile_marker::marker_type_vista_from)
            spawns.push_back(math_mat4_f64_translation(marker->transform));
    // The models are gathered first and added after the loop, so m_tile is not extended while its
    // interactables are being walked.
    std::vector<std::pair<const char*, mm_mat4_f64>> models;
    for (const c_scene_object_interactable* use : m_tile.interactables)
    {
        const bool terminal = use->interact_type == c_scene_object_interactable::interact_type_workbench ||
                              use->interact_type == c_scene_object_interactable::interact_type_purchase;
        const bool button = use->interact_type == c_scene_object_interactable::interact_type_mechanical;
        if (!terminal && !button)
            continue;
        const mm_vec3_f64 at = math_mat4_f64_translation(use->transform);
        // Without a spawn point the model faces the way its interactable is turned.
        const mm_mat4_f64& turn = use->transform;
        double yaw = std::atan2(turn.m[8], turn.m[10]);
        double nearest = 1.0e30;
        for (const mm_vec3_f64& spawn : spawns)
        {
            const double dx = spawn.x - at.x, dz = spawn.z - at.z;
            const double d = dx * dx + dz * dz;
            // A spawn within a millimetre of the terminal gives no usable direction and is
            // skipped. Height plays no part in which spawn is nearest.
            if (d < nearest && d > 1.0e-6)
            {
                // At a workbench with yaw 0 the spawn is 2.2 m towards -z from the terminal, so dx
                // is 0, dz is -2.2 and the yaw comes out as 0, with the face towards the player.
                nearest = d;
                // The model's face looks along its -z.
                yaw = std::atan2(-dx, -dz);
            }
        }
        models.push_back({terminal ? "workbench_terminal" : "button_plate", world_gen_pose(at.x, at.y, at.z, yaw)});
    }
    // Terminals get a hull to bump into, while buttons are only drawn.
    for (const auto& [name, pose] : models)
        add_prop(name, pose, std::string(name) == "workbench_terminal", false, 0);
}

void world_gen_tile::place_fuel_depot(const mm_mat4_f64& pose)
{
    // A depot is a static edit area of 1 x 1 x 1 that names "fuel_depot" as its default vehicle.
    // The pose is that of the yard or deck, so callers take off the marker's own height above it
    // first.
    c_scene_object_edit_grid* area = m_tile.add_edit_area(math_mat4_f64_translation(pose));
    area->set_transform(nullptr, pose);
    area->set_size(1.0f, 1.0f, 1.0f);
    area->is_static = true;
    area->default_vehicle = mm_string("fuel_depot");
}

} // namespace world_gen
