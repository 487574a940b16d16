// Writes the world's tile files from the world table and the hand-made feature files.
//
//   world_generator <table folder> <rom folder>
//
// The table folder holds "islands.txt" (the world seed and one row per tile) and the feature
// file each row names. Every tile gets, under "rom/": "data/tiles/<name>.xml" (its
// definition), "<name>_map_geometry.bin", "<name>_instances.xml" (its trees) and its terrain
// in "meshes/tiles/" (render chunks and one triangle collision mesh); the structures' meshes
// go to "meshes/world_props/". Everything is written through the game's own serialisers, and
// the same inputs give the same bytes. Tiles are made in parallel, one thread each.

#include "game/world/c_ladder_registry.h"
#include "game/world/tiles/c_scene_tile_definition.h"
#include "game/world/tiles/c_tile_map_geometry.h"
#include "tools/world_map_bake.h"
#include "tools/world_props.h"

#include "engine/foundation/mm_document.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <sstream>

namespace
{

using namespace world_gen;

// Multiplies degrees into radians: 90 becomes about 1.5708. Angles in the feature files are in
// degrees, while the poses take radians.
constexpr double world_gen_degrees = 3.14159265358979323846 / 180.0;

// What one tile is made from. A 'tile' line fills a row directly; a 'cell' line copies its group's
// row and then sets its own name, cell, type and cost.
struct world_gen_row
{
    std::string name;
    // The group's name (the tile's own for a single tile), the tile's cell in it and the
    // group's extent in cells.
    std::string group;
    int32_t cell_x = 0, cell_z = 0;
    // Inclusive bounds, known only after the whole table has been read; main fills them in a
    // second pass over the rows.
    int32_t min_x = 0, max_x = 0, min_z = 0, max_z = 0;
    biome kind = biome::temperate;
    float sea_floor_height = -6.0f;
    uint32_t tile_type = 0;
    bool purchasable = false;
    uint32_t cost = 0;
    double spacing = 8.0;
    std::string features;
};

// A feature line: the command and its words.
struct world_gen_line
{
    // The file and line number as "path:number", put in front of messages about this line.
    std::string where;
    std::vector<std::string> words;
};

// Thrown for bad input and failed writes. Each tile's job turns it into a message, since the jobs
// run on other threads; main catches those thrown on its own thread.
struct world_gen_error
{
    std::string message;
};

// Reads word k, where word 0 is the command. The whole word must be a number: "12m" fails because
// parsing stops at the m. Infinities, NaN and sizes over a million are refused too, which keeps
// later conversions to integers from meeting huge values.
double world_gen_number(const world_gen_line& line, size_t k)
{
    if (k >= line.words.size())
        throw world_gen_error{line.where + ": '" + line.words[0] + "' needs more values"};
    const std::string& w = line.words[k];
    double value = 0.0;
    auto result = std::from_chars(w.data(), w.data() + w.size(), value);
    if (result.ec != std::errc() || result.ptr != w.data() + w.size() || !std::isfinite(value) ||
        std::abs(value) > 1.0e6)
        throw world_gen_error{line.where + ": '" + w + "' is not a number"};
    return value;
}

std::vector<world_gen_line> world_gen_read_lines(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw world_gen_error{path + ": cannot be read"};
    std::vector<world_gen_line> lines;
    std::string text;
    for (int number = 1; std::getline(in, text) && number < 100000; ++number)
    {
        const size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        world_gen_line line{path + ":" + std::to_string(number), {}};
        for (std::string w; words >> w;)
            line.words.push_back(w);
        // Blank and comment-only lines are dropped, so users of a line can read words[0] without a
        // check. They still count towards the line number in messages.
        if (!line.words.empty())
            lines.push_back(line);
    }
    return lines;
}

biome world_gen_biome(const world_gen_line& line, const std::string& word)
{
    static const std::map<std::string, biome> names = {
        {"temperate", biome::temperate}, {"arid", biome::arid}, {"arctic", biome::arctic}, {"volcanic", biome::volcanic}};
    auto found = names.find(word);
    if (found == names.end())
        throw world_gen_error{line.where + ": unknown biome '" + word + "'"};
    return found->second;
}

// A small generator of our own, so trees fall alike on every machine.
struct world_gen_random
{
    uint64_t state;
    double next()
    {
        // Unsigned arithmetic wraps modulo 2^64, which the step relies on.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift keeps the top 53 bits, as many as a double holds exactly, and the factor is 1
        // / 2^53, so the result is at least 0 and below 1.
        return double(state >> 11) * (1.0 / 9007199254740992.0);
    }
};

// The FNV-1a hash with the seed mixed into its starting value. std::hash may differ between
// standard libraries, which would change the tiles from one build to another.
uint32_t world_gen_hash(const std::string& text, uint32_t seed)
{
    uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

mm_mat4_f64 world_gen_pose(double x, double y, double z, double yaw)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, yaw);
    math_mat4_f64_translation(m) = mm_vec3_f64{x, y, z};
    return m;
}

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

// One tile in the making.
class world_gen_tile
{
public:
    // Only copies the row into the terrain shape; no file is read or written until read_features
    // and write are called, in that order.
    world_gen_tile(const world_gen_row& row, uint32_t world_seed, const std::string& rom)
        : m_row(row), m_rom(rom)
    {
        m_shape.kind = row.kind;
        // Hashes the group's name, not the tile's, so all cells of a group share one seed, from 0
        // to 999.
        m_shape.seed = world_gen_hash(row.group, world_seed) % 1000u;
        m_shape.cell_x = row.cell_x;
        m_shape.cell_z = row.cell_z;
        m_shape.cell_min_x = row.min_x;
        m_shape.cell_max_x = row.max_x;
        m_shape.cell_min_z = row.min_z;
        m_shape.cell_max_z = row.max_z;
        m_shape.sea_floor_height = row.sea_floor_height;
        // The default when no 'base' line replaces it: a sea floor of -6 gives -18.
        m_shape.base = double(row.sea_floor_height) - 12.0;
    }

    // Goes through the lines twice. The first pass gathers what shapes the ground, in group
    // coordinates and without regard to which tile it falls on; the second places objects. A
    // 'hangar' line counts in both: its pad and ramp here, its building in place.
    void read_features(const std::string& path)
    {
        std::vector<world_gen_line> lines = world_gen_read_lines(path);
        // The ground first: everything placed later stands on it.
        for (const world_gen_line& l : lines)
        {
            const std::string& c = l.words[0];
            auto n = [&](size_t k) { return world_gen_number(l, k); };
            if (c == "base")
                m_shape.base = n(1);
            else if (c == "noise")
                m_shape.noise_amplitude = n(1);
            else if (c == "warp")
                m_shape.coast_warp = n(1);
            else if (c == "landform")
                m_shape.landforms.push_back({n(1), n(2), std::max(1.0, n(3)), n(4)});
            else if (c == "pad")
                m_shape.pads.push_back({n(1), n(2), n(3), n(4), n(5) * world_gen_degrees, n(6), std::max(0.5, n(7))});
            else if (c == "ramp")
                m_shape.ramps.push_back({n(1), n(2), n(3), n(4), n(5), n(6), n(7), std::max(0.5, n(8))});
            else if (c == "hangar")
                add_hangar_ground(n(1), n(2), n(3) * world_gen_degrees, n(4));
        }
        // Heights written as "+1.5", and props without a height, ask the terrain for its level, so
        // the shape must be complete by now whatever the order of lines in the file.
        for (const world_gen_line& l : lines)
            place(l);
    }

    // Writes the terrain, map and trees before the definition, because write_terrain adds its
    // meshes to m_tile and the definition has to list them. Features must have been read before
    // this, as the trees avoid the clearings they add.
    void write()
    {
        write_terrain();
        c_tile_map_geometry map;
        // Rounded the same way as in write_terrain, so the map and the mesh use the same number of
        // cells.
        const int cells = int(std::lround(tile_size / m_row.spacing));
        if (!bake_map(m_shape, cells, map))
            throw world_gen_error{m_row.name + ": the map does not fit its lists"};
        mm_document map_document(mm_document_binary, 1);
        map_document.serialise_child(nullptr, "", map);
        mm_byte_buffer map_bytes;
        map_document.to_buffer(map_bytes);
        check(world_gen_write_bytes(m_rom + "/data/tiles/" + m_row.name + "_map_geometry.bin", map_bytes), "map");

        mm_queue<mm_vec4> trees;
        plant_trees(trees);
        mm_document tree_document(mm_document_xml, 1);
        serialise_tile_trees(tree_document, tree_document.archive, trees);
        mm_string tree_text;
        tree_document.to_string(tree_text, true);
        check(world_gen_write_text(m_rom + "/data/tiles/" + m_row.name + "_instances.xml", tree_text), "trees");

        m_tile.set_is_island(true);
        m_tile.set_is_volcanic(m_row.kind == biome::volcanic);
        m_tile.set_sea_floor_height(m_row.sea_floor_height);
        m_tile.set_tile_type(m_row.tile_type);
        m_tile.set_is_purchasable(m_row.purchasable);
        m_tile.set_purchase_cost(m_row.cost);
        // Done after the last object has been added and before the definition is serialised.
        m_tile.renumber_objects();
        mm_xml_archive archive(true);
        archive.serialise_child(&archive, "definition", m_tile, false);
        mm_string text;
        archive.print(text, true);
        check(world_gen_write_text(m_rom + "/data/tiles/" + m_row.name + ".xml", text), "definition");
    }

private:
    world_gen_row m_row;
    std::string m_rom;
    terrain_shape m_shape;
    c_scene_tile_definition m_tile;
    c_ladder_registry m_ladders;
    // Circles (x, z, radius) where no tree grows.
    std::vector<std::array<double, 3>> m_clear;
    // Used as they stand when the feature file has no 'trees' line or there is no feature file.
    double m_tree_spacing = 14.0;
    double m_tree_slope = 0.45;

    void check(bool written, const char* what) const
    {
        if (!written)
            throw world_gen_error{m_row.name + ": the " + what + " file cannot be written"};
    }

    // Takes tile coordinates, running from -half_tile to half_tile; the cell's place in the group
    // is already in m_shape.
    double ground(double x, double z) const { return height(m_shape, x, z); }

    // A height word: "+1.5" above the ground at (x, z), otherwise absolute.
    double height_word(const world_gen_line& l, size_t k, double x, double z) const
    {
        // The sign is stripped from a copy of the line, because from_chars does not accept a
        // leading '+'. With the ground at 4.0, "+1.5" gives 5.5. A lone "+" leaves an empty word
        // and is reported as not a number, and a missing word falls through to the error below.
        if (k < l.words.size() && !l.words[k].empty() && l.words[k][0] == '+')
        {
            world_gen_line stripped = l;
            stripped.words[k].erase(0, 1);
            return ground(x, z) + world_gen_number(stripped, k);
        }
        return world_gen_number(l, k);
    }

    // Takes group coordinates and runs on each tile that reads the file, so a pad or ramp that
    // crosses a border is known on both sides of it. The ground is put at floor - 0.3, which is
    // 0.1 under the pose that place_hangar uses.
    void add_hangar_ground(double x, double z, double yaw, double floor)
    {
        const mm_mat4_f64 pose = world_gen_pose(x, 0.0, z, yaw);
        m_shape.pads.push_back({x, z, 9.0, 14.0, yaw, floor - 0.3, 6.0});
        // Only x and z of these points are used, so the pose can sit at height 0. With a yaw of 0
        // at (100, 200), the ramp runs from (100, 212) to (100, 252).
        const mm_vec3_f64 top = math_mat4_f64_transform_point(pose, mm_vec3_f64{0.0, 0.0, 12.0});
        const mm_vec3_f64 foot = math_mat4_f64_transform_point(pose, mm_vec3_f64{0.0, 0.0, 52.0});
        // The ramp runs 40 m from the door's sill at 12 m.
        m_shape.ramps.push_back({top.x, top.z, foot.x, foot.z, 4.5, floor - 0.3, floor - 0.3 - slipway_drop, 3.0});
    }

    // Adds the drawn mesh and, as asked, the hull and floor collision, all at one pose. The file
    // names are built from the prop's name, so they must match the files written for it under
    // "meshes/world_props/".
    void add_prop(const std::string& name, const mm_mat4_f64& pose, bool hull, bool floor)
    {
        const mm_vec3_f64 at = math_mat4_f64_translation(pose);
        c_scene_object_static_mesh* mesh =
            m_tile.add_static_mesh(nullptr, nullptr, mm_string(("meshes/world_props/" + name + ".mesh").c_str()), at);
        // The add call was given a position alone; the full pose brings in the rotation.
        mesh->set_transform(nullptr, pose);
        if (hull)
        {
            c_scene_object_physics_static* body = m_tile.add_physics_object(
                nullptr, nullptr, mm_string(("meshes/world_props/" + name + "_hull.phys").c_str()), at);
            body->set_transform(nullptr, pose);
        }
        if (floor)
        {
            c_scene_object_physics_mesh_static* body = m_tile.add_physics_mesh(
                nullptr, nullptr, mm_string(("meshes/world_props/" + name + "_floor.phys").c_str()), at);
            body->set_transform(nullptr, pose);
        }
        // Keeps trees 16 m away from the prop's origin, whatever its size.
        m_clear.push_back({at.x, at.z, 16.0});
    }

    // A warm lamp; a light's saved colour would otherwise be black.
    void add_lamp(const mm_vec3_f64& at, float radius)
    {
        c_scene_object_light_omni* light = m_tile.add_light_omni(at);
        light->radius = radius;
        light->color = mm_vec3{1.0f, 0.85f, 0.6f};
    }

    // Returns the marker so that callers can fill in the fields that belong to its type, such as
    // the label text.
    c_scene_object_tile_marker* add_marker(int32_t type, const mm_mat4_f64& pose)
    {
        c_scene_object_tile_marker* marker = m_tile.add_tile_marker(math_mat4_f64_translation(pose), type);
        marker->set_transform(nullptr, pose);
        return marker;
    }

    // The boat hangar: its floor and walls, a door raised by a door mover that a button
    // starts, the workbench (an edit area and its terminal) and the spawn point facing out.
    void place_hangar(double x, double z, double yaw, double floor)
    {
        // Local height 0 is 0.2 below the given floor. With a floor of 3.0 the pose is at 2.8, and
        // the edit area, at local height 0.2, comes out at 3.0.
        const mm_mat4_f64 pose = world_gen_pose(x, floor - 0.2, z, yaw);
        // Turns a place in the hangar's own axes into a full pose, adding the turn to the hangar's
        // yaw, so the whole set moves and rotates together.
        auto local = [&](double lx, double ly, double lz, double turn) {
            const mm_vec3_f64 p = math_mat4_f64_transform_point(pose, mm_vec3_f64{lx, ly, lz});
            return world_gen_pose(p.x, p.y, p.z, yaw + turn);
        };
        add_prop("boat_hangar", pose, true, true);
        // The slipway's concrete lies a little over the ground's ramp.
        add_prop("slipway", local(0.0, 0.08 - 0.1, 12.0, 0.0), false, false);

        // The door's two ends differ only in height: it rises 8.6 m. The door itself starts at the
        // closed pose.
        const mm_mat4_f64 closed = local(0.0, 0.0, 12.0, 0.0);
        const mm_mat4_f64 open = local(0.0, 8.6, 12.0, 0.0);
        c_scene_object_physics_static* door = m_tile.add_physics_object(
            nullptr, nullptr, mm_string("meshes/world_props/hangar_door_hull.phys"), math_mat4_f64_translation(closed));
        door->set_transform(nullptr, closed);
        door->is_kinematic = true;
        c_scene_object_static_mesh* door_mesh = m_tile.add_static_mesh(
            nullptr, nullptr, mm_string("meshes/world_props/hangar_door.mesh"), math_mat4_f64_translation(closed));
        door_mesh->set_transform(nullptr, closed);
        // Ties the drawn door to the body that the mover moves.
        door_mesh->parent_id = door->id;
        c_scene_object_perch* at_closed = m_tile.add_perch(closed);
        c_scene_object_perch* at_open = m_tile.add_perch(open);
        c_scene_object_logic_two_pos* mover = m_tile.add_door_logic(local(6.0, 2.0, 11.0, 0.0));
        // The parts are linked by id: the button starts the mover, and the mover takes the door
        // between the two perches. Each target is therefore added before the object that refers to
        // it.
        mover->target_a = at_closed->id;
        mover->target_b = at_open->id;
        mover->target_movable = door->id;
        mover->anim_duration = 360;
        mover->behavior = c_scene_object_logic_two_pos::behavior_play_oscillate;
        c_scene_object_interactable* button = m_tile.add_interactable(local(6.6, 1.4, 10.6, 0.0));
        button->target_object_id = mover->id;
        button->label = mm_string("hangar door");
        button->set_size(0.3f, 0.3f, 0.3f);

        // The edit area's origin sits on the floor, its build space over the middle of it.
        c_scene_object_edit_grid* area = m_tile.add_edit_area(math_mat4_f64_translation(local(0.0, 0.2, 1.0, 0.0)));
        area->set_transform(nullptr, local(0.0, 0.2, 1.0, 0.0));
        c_scene_object_interactable* terminal = m_tile.add_interactable(local(-6.2, 1.2, -9.0, 0.0));
        terminal->interact_type = c_scene_object_interactable::interact_type_workbench;
        // Links the terminal to the edit area above in the same way as the button to the mover.
        terminal->target_object_id = area->id;
        terminal->label = mm_string("workbench");
        terminal->set_size(0.6f, 0.6f, 0.6f);
        add_lamp(math_mat4_f64_translation(local(0.0, 8.0, 0.0, 0.0)), 18.0f);

        // The player starts at the back of the hangar, facing the door and the slipway.
        add_marker(c_scene_object_tile_marker::marker_type_vista_from, local(0.0, 0.35, -8.0, 0.0));
    }

    // Whether the group point (x, z) lies on this tile; if so it becomes a tile point.
    bool on_tile(double& x, double& z) const
    {
        // The lower edges belong to the tile and the upper ones do not, so a point on the border
        // between two cells is placed once. For cell_x = 1, an x of tile_size becomes 0. When the
        // answer is false, x and z are left unchanged.
        const double lx = x - m_row.cell_x * tile_size, lz = z - m_row.cell_z * tile_size;
        if (lx < -half_tile || lx >= half_tile || lz < -half_tile || lz >= half_tile)
            return false;
        x = lx;
        z = lz;
        return true;
    }

    // Feature lines give group points: the point's words are read as numbers, moved onto
    // the tile, and the line is left out when the point is on another tile of the group.
    void place(const world_gen_line& group_line)
    {
        const std::string& c = group_line.words[0];
        world_gen_line l = group_line;
        // The index of the x word. 'prop' has a name and 'marker' a type before the point, as in
        // "prop house 10 20 90", where x is word 2.
        const size_t first = c == "prop" || c == "marker" ? 2 : 1;
        // The ground commands were handled in the first pass and 'trees' has no point, so these
        // lines are not moved onto the tile. A 'trees' line therefore applies to each tile that
        // reads the file.
        if (c != "trees" && c != "base" && c != "noise" && c != "warp" && c != "landform" && c != "pad" &&
            c != "ramp")
        {
            double x = world_gen_number(l, first), z = world_gen_number(l, first + 1);
            if (!on_tile(x, z))
                return;
            // Put back as text so that the branches below and height_word read tile coordinates
            // through the same functions; std::to_string keeps six decimals.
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
            // The pair says whether the prop has a hull and whether it has a floor, in the order
            // add_prop takes them: a pier gets a floor alone, a house a hull alone.
            static const std::map<std::string, std::pair<bool, bool>> collision = {
                {"pier", {false, true}},     {"slipway", {false, false}}, {"lighthouse", {true, false}},
                {"house", {true, false}},    {"fuel_tanks", {true, false}}, {"helipad", {false, true}},
                {"mast", {true, false}},     {"rock", {true, false}}};
            auto kind = collision.find(l.words[1]);
            if (kind == collision.end())
                throw world_gen_error{l.where + ": unknown prop '" + l.words[1] + "'"};
            const double x = n(2), z = n(3);
            // The height is an optional sixth word: "prop house 10 20 90 +1.5" stands 1.5 above
            // the ground, and without it the house stands on the ground.
            const double y = l.words.size() > 5 ? height_word(l, 5, x, z) : ground(x, z);
            add_prop(l.words[1], world_gen_pose(x, y, z, n(4) * world_gen_degrees), kind->second.first,
                     kind->second.second);
        }
        else if (c == "marker")
        {
            const double x = n(2), z = n(3);
            // The words are type, x, z, height, then optionally a value and a yaw in degrees. The
            // value is used for loot and fluid markers; other types still need a word there if a
            // yaw follows.
            const int32_t type = int32_t(n(1));
            c_scene_object_tile_marker* marker =
                add_marker(type, world_gen_pose(x, height_word(l, 4, x, z), z, l.words.size() > 6 ? n(6) * world_gen_degrees : 0.0));
            if (l.words.size() > 5 && type == c_scene_object_tile_marker::marker_type_loot)
                marker->loot_type = int32_t(n(5));
            if (l.words.size() > 5 && type == c_scene_object_tile_marker::marker_type_fluid)
                marker->fluid_type = int32_t(n(5));
        }
        else if (c == "label")
        {
            // The label's height is held at 0 or above, so one placed over the sea floor does not
            // sink with it.
            const double x = n(1), z = n(2);
            c_scene_object_tile_marker* marker = add_marker(c_scene_object_tile_marker::marker_type_map_label,
                                                            world_gen_pose(x, std::max(0.0, ground(x, z)), z, 0.0));
            std::string text;
            // The label's words were split at blanks, so they are joined again with single spaces,
            // whatever the spacing in the file.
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
        else if (c == "clearing")
            m_clear.push_back({n(1), n(2), n(3)});
        else if (c == "trees")
        {
            // The lower limit of 4 bounds the number of candidates plant_trees goes through, which
            // grows with the inverse square of the spacing.
            m_tree_spacing = std::max(4.0, n(1));
            m_tree_slope = n(2);
        }
        else if (c != "base" && c != "noise" && c != "warp" && c != "landform" && c != "pad" && c != "ramp")
            throw world_gen_error{l.where + ": unknown command '" + c + "'"};
    }

    // Samples the ground once into a grid, then builds both the render chunks and the collision
    // mesh from it, so what is seen and what is stood on have the same heights at the grid points.
    void write_terrain()
    {
        const int cells = int(std::lround(tile_size / m_row.spacing));
        // Recomputed from the rounded cell count, so the grid spans the tile exactly even when the
        // asked spacing does not divide it.
        const double step = tile_size / cells;
        // Vertex indices have 16 bits. 125 cells make one chunk of 126 * 126 = 15876 vertices;
        // more are split in two each way, so 251 cells become chunks of 126 and 125.
        const int chunk = cells > 125 ? (cells + 1) / 2 : cells;
        // One more sample than cells each way, as the corners on both edges are needed. x runs
        // fastest, then z.
        std::vector<double> h(size_t(cells + 1) * size_t(cells + 1));
        auto at = [&](int i, int j) -> double& { return h[size_t(j) * size_t(cells + 1) + size_t(i)]; };
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i)
                at(i, j) = ground(-half_tile + step * i, -half_tile + step * j);

        // Counts on across the chunk rows and not per row, so each chunk gets its own file name.
        int chunk_number = 0;
        for (int j0 = 0; j0 < cells; j0 += chunk)
            for (int i0 = 0; i0 < cells; i0 += chunk, ++chunk_number)
            {
                mesh_tool::builder mesh;
                const int ni = std::min(chunk, cells - i0), nj = std::min(chunk, cells - j0);
                // Both ends are included, so neighbouring chunks each hold their own copy of the
                // shared edge and meet without a gap.
                for (int j = j0; j <= j0 + nj; ++j)
                    for (int i = i0; i <= i0 + ni; ++i)
                    {
                        const double x = -half_tile + step * i, z = -half_tile + step * j;
                        // Neighbours are taken from the whole tile's grid, not the chunk's, so
                        // normals and colours agree along chunk seams. On the tile's border a
                        // missing neighbour is replaced by the point itself, and the span shrinks
                        // with it: with a step of 8 it is 16 inside and 8 on the border.
                        const double dx = at(std::min(i + 1, cells), j) - at(std::max(i - 1, 0), j);
                        const double dz = at(i, std::min(j + 1, cells)) - at(i, std::max(j - 1, 0));
                        const double span_x = step * (std::min(i + 1, cells) - std::max(i - 1, 0));
                        const double span_z = step * (std::min(j + 1, cells) - std::max(j - 1, 0));
                        const mesh_tool::vec3 normal = mesh_tool::normalise({-dx / span_x, 1.0, -dz / span_z});
                        // Rise over run along the steepest direction: 1.0 is a slope of 45
                        // degrees.
                        const double steep = std::hypot(dx / span_x, dz / span_z);
                        const rgb c = ground_colour(m_shape, ground_at(m_shape, at(i, j), steep), at(i, j), x, z);
                        // Red goes in the lowest byte and a full alpha in the highest: (10, 20,
                        // 30) becomes 0xff1e140a.
                        mesh.color = 0xff000000u | uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | uint32_t(c.r);
                        mesh.vertex({x, at(i, j), z}, normal);
                    }
                const int row = ni + 1;
                for (int j = 0; j < nj; ++j)
                    for (int i = 0; i < ni; ++i)
                    {
                        const uint16_t a = uint16_t(j * row + i);
                        // Goes round the cell by way of z first, the opposite direction to the
                        // collision triangles below.
                        mesh.quad(a, uint16_t(a + row), uint16_t(a + row + 1), uint16_t(a + 1));
                    }
                // Checked before the chunk is written, so a mesh whose indices no longer fit in 16
                // bits stops the tile with a message.
                if (mesh.overflow)
                    throw world_gen_error{m_row.name + ": a terrain chunk passes 65535 vertices"};
                // The path relative to the rom folder: the definition stores it like this, and the
                // file is written under the rom folder itself.
                const std::string name = "meshes/tiles/" + m_row.name + "_terrain_" + std::to_string(chunk_number) + ".mesh";
                check(mesh_tool::write_mesh(mesh, m_rom + "/" + name), "terrain mesh");
                m_tile.add_static_mesh(nullptr, nullptr, mm_string(name.c_str()), mm_vec3_f64{});
            }

        // Collision: triangles wound clockwise seen from above, in parts of whole rows.
        std::vector<physics_mesh_file::part> parts;
        // Each row of cells makes 2 * cells triangles. Rounding down means a part ends at a whole
        // row and stays within the limit.
        const int rows_per_part = int(physics_mesh_file::max_part_triangles / size_t(2 * cells));
        for (int j = 0; j < cells; ++j)
        {
            if (j % rows_per_part == 0)
                parts.emplace_back();
            // Taken after the emplace_back, which may move the parts and leave an older reference
            // dangling.
            auto& corners = parts.back().corners;
            for (int i = 0; i < cells; ++i)
            {
                auto p = [&](int ii, int jj) {
                    return std::array<float, 3>{float(-half_tile + step * ii), float(at(ii, jj)),
                                                float(-half_tile + step * jj)};
                };
                // Two triangles, six corners for each cell, sharing the diagonal from (i, j) to (i
                // + 1, j + 1).
                corners.insert(corners.end(), {p(i, j), p(i + 1, j), p(i + 1, j + 1)});
                corners.insert(corners.end(), {p(i, j), p(i + 1, j + 1), p(i, j + 1)});
            }
        }
        const std::string phys = "meshes/tiles/" + m_row.name + "_terrain.phys";
        check(physics_mesh_file::write(parts, m_rom + "/" + phys), "terrain collision");
        m_tile.add_physics_mesh(nullptr, nullptr, mm_string(phys.c_str()), mm_vec3_f64{});
    }

    bool is_clear(double x, double z) const
    {
        for (const auto& c : m_clear)
            if (std::hypot(x - c[0], z - c[1]) < c[2])
                return false;
        // Pads are kept in group coordinates, so the cell's offset is added back to the tile
        // point. A weight above 0 counts, so trees also stay off a pad's blended edge.
        for (const pad& p : m_shape.pads)
            if (pad_weight(p, x + m_row.cell_x * tile_size, z + m_row.cell_z * tile_size) > 0.0)
                return false;
        return true;
    }

    // Tries one tree in each square of a grid, at a random place inside it, and keeps those that
    // pass the tests. This spreads trees without visible rows and without comparing them with each
    // other.
    void plant_trees(mm_queue<mm_vec4>& trees) const
    {
        // The tile's own name goes into the hash, so the cells of a group get different trees
        // although they share the shape's seed.
        world_gen_random random{world_gen_hash(m_row.name, m_shape.seed) | 1ull};
        const int count = int(tile_size / m_tree_spacing);
        for (int j = 0; j < count; ++j)
            for (int i = 0; i < count; ++i)
            {
                // The offset stays between 0.15 and 0.85 of a square, so trees in squares next to
                // each other along x are at least 0.3 of the spacing apart: 4.2 m at 14.
                const double x = -half_tile + m_tree_spacing * (i + 0.15 + 0.7 * random.next());
                const double z = -half_tile + m_tree_spacing * (j + 0.15 + 0.7 * random.next());
                const double w = 0.7 + 0.7 * random.next();
                // All four numbers are drawn before the first test, so a rejected candidate uses
                // as many as a kept one. Adding a clearing then removes the trees inside it and
                // leaves the others where they were.
                const double keep = random.next();
                const double y = ground(x, z);
                // Drops trees on low ground, on cleared ground and, by chance, 35 in 100 of the
                // rest. The slope is worked out below for the ones still left.
                if (y < 2.5 || !is_clear(x, z) || keep < 0.35)
                    continue;
                const double steep = slope(m_shape, x, z, 2.0);
                if (steep > m_tree_slope || ground_at(m_shape, y, steep) != ground::grass)
                    continue;
                trees.push_back(mm_vec4{float(x), float(y), float(z), float(w)});
            }
    }
};

// Returns the exit code, so main can print the message and leave in one statement.
int world_gen_fail(const std::string& message)
{
    std::fprintf(stderr, "world_generator: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return world_gen_fail("usage: world_generator <table folder> <rom folder>");
    const std::string tables = argv[1];
    const std::string rom = argv[2];
    try
    {
        // Used when the table has no 'seed' line. The tiles are made after the whole table is
        // read, so the line may stand anywhere; the last one counts.
        uint32_t seed = 1;
        std::vector<world_gen_row> rows;
        std::map<std::string, world_gen_row> groups;
        for (const world_gen_line& l : world_gen_read_lines(tables + "/islands.txt"))
        {
            if (l.words[0] == "seed")
                seed = uint32_t(world_gen_number(l, 1));
            else if (l.words[0] == "tile" && l.words.size() == 9)
            {
                world_gen_row row;
                // A single tile is a group of its own name with one cell at (0, 0), so the later
                // steps need no special case for it.
                row.name = row.group = l.words[1];
                row.kind = world_gen_biome(l, l.words[2]);
                row.sea_floor_height = float(world_gen_number(l, 3));
                // Clamped before the conversion, because converting a negative double to an
                // unsigned integer is undefined. Fractions are cut off: 2.7 becomes 2.
                row.tile_type = uint32_t(std::clamp(world_gen_number(l, 4), 0.0, double(e_tile_type_count - 1)));
                row.purchasable = world_gen_number(l, 5) != 0.0;
                row.cost = uint32_t(std::clamp(world_gen_number(l, 6), 0.0, 1.0e6));
                row.spacing = std::clamp(world_gen_number(l, 7), 2.0, 50.0);
                row.features = l.words[8];
                rows.push_back(row);
            }
            else if (l.words[0] == "group" && l.words.size() == 6)
            {
                world_gen_row group;
                group.group = l.words[1];
                group.kind = world_gen_biome(l, l.words[2]);
                group.sea_floor_height = float(world_gen_number(l, 3));
                group.spacing = std::clamp(world_gen_number(l, 4), 2.0, 50.0);
                group.features = l.words[5];
                groups[group.group] = group;
            }
            else if (l.words[0] == "cell" && l.words.size() == 8)
            {
                auto found = groups.find(l.words[2]);
                if (found == groups.end())
                    throw world_gen_error{l.where + ": the group '" + l.words[2] + "' is not declared above"};
                // A copy, so the cell's changes stay out of the group's row. A group must stand
                // above its cells, and one declared again affects just the cells after it.
                world_gen_row row = found->second;
                row.name = l.words[1];
                row.cell_x = int32_t(std::clamp(world_gen_number(l, 3), -16.0, 16.0));
                row.cell_z = int32_t(std::clamp(world_gen_number(l, 4), -16.0, 16.0));
                row.tile_type = uint32_t(std::clamp(world_gen_number(l, 5), 0.0, double(e_tile_type_count - 1)));
                row.purchasable = world_gen_number(l, 6) != 0.0;
                row.cost = uint32_t(std::clamp(world_gen_number(l, 7), 0.0, 1.0e6));
                rows.push_back(row);
            }
            else
                throw world_gen_error{l.where + ": expected 'seed', 'tile', 'group' or 'cell' with their values"};
        }
        // Each group's extent, and every name checked once.
        for (world_gen_row& row : rows)
        {
            // Starts from the row's own cell and widens over the others of its group: cells at x =
            // -1, 0 and 2 give each of them -1 to 2.
            row.min_x = row.max_x = row.cell_x;
            row.min_z = row.max_z = row.cell_z;
            // The name becomes part of file paths, so characters such as '/' and '.' are refused
            // here, before any file is written.
            if (row.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
                throw world_gen_error{"'" + row.name + "': a tile name is lower-case letters, digits and '_'"};
            for (const world_gen_row& other : rows)
                if (other.group == row.group)
                {
                    row.min_x = std::min(row.min_x, other.cell_x);
                    row.max_x = std::max(row.max_x, other.cell_x);
                    row.min_z = std::min(row.min_z, other.cell_z);
                    row.max_z = std::max(row.max_z, other.cell_z);
                }
        }

        // The "/x" stands for a file in the folder, because the call creates the parents of the
        // path it is given. This comes before the props and the threads, which write into these
        // folders.
        for (const char* folder : {"/data/tiles", "/meshes/tiles", "/meshes/world_props"})
            file_create_parent_directories(mm_string((rom + folder + "/x").c_str()));
        // Tiles share the props' files, so they are written once here, before any tile thread
        // starts.
        for (const prop& p : make_props())
            if (!write_prop(p, rom))
                throw world_gen_error{"the prop " + p.name + " cannot be written"};

        std::vector<std::future<std::string>> jobs;
        // The launch policy forces a thread; without it the library could put the work off until
        // get. The row is copied, while the seed and folders are captured by reference. That holds
        // even if this loop throws, since a future from std::async waits for its thread when
        // destroyed, and the jobs go before the seed.
        for (const world_gen_row& row : rows)
            jobs.push_back(std::async(std::launch::async, [&, row]() -> std::string {
                try
                {
                    world_gen_tile tile(row, seed, rom);
                    // A '-' in the table means no feature file; such a tile keeps the default
                    // shape and has no placed objects.
                    if (row.features != "-")
                        tile.read_features(tables + "/" + row.features);
                    tile.write();
                    return {};
                }
                catch (const world_gen_error& e)
                {
                    // Handed back as text, so one failing tile does not keep the others from being
                    // made or reported.
                    return e.message;
                }
            }));
        std::string errors;
        for (auto& job : jobs)
        {
            // Collected in table order, so the messages come out in the same order however the
            // threads finish.
            const std::string message = job.get();
            if (!message.empty())
                errors += (errors.empty() ? "" : "\n") + message;
        }
        // Files of tiles that succeeded stay on disk; the exit code still reports the failure.
        if (!errors.empty())
            return world_gen_fail(errors);
    }
    catch (const world_gen_error& e)
    {
        return world_gen_fail(e.message);
    }
    return 0;
}
