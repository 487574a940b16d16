/*
 * Keeps the world's trees in 500 m cells and runs their falling, fire, sound and sway. Trees enter
 * through the add functions, which find or create the cell and store positions relative to its
 * origin; the queries then go from a box to cells to single trees. The update settles the host or
 * client role first, then runs visibility, physics, fall notices and fire, and finally takes a
 * weather sample for sound and wind. The fire queries work in two steps, a coarse one by cell
 * bounds and a fine one by tree state.
 */
#include "game/world/trees/c_tree_manager.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/math/mm_random.h"
#include "game/vehicle/world/c_weather_sample.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

// Shared by all managers, and filled anew each time one is constructed.
mm_mat4 c_tree_manager::orientations[8];

namespace
{
float tree_random_angle(float width)
{
    // Centred on zero: a draw of 0 gives -width/2 and 32767 gives +width/2.
    return float(mm_rand()) / 32767.0f * width - width * 0.5f;
}

// Only the four rotating elements of each matrix are written, so this depends on mm_mat4 starting
// out as the identity. The order of the products matters, since rotations about different axes do
// not commute.
mm_mat4 tree_rotation_xyz(float a, float b, float c)
{
    mm_mat4 rx;
    rx.m[5] = std::cos(a);
    rx.m[6] = std::sin(a);
    rx.m[9] = -std::sin(a);
    rx.m[10] = std::cos(a);
    mm_mat4 ry;
    ry.m[0] = std::cos(b);
    ry.m[2] = -std::sin(b);
    ry.m[8] = std::sin(b);
    ry.m[10] = std::cos(b);
    mm_mat4 rz;
    rz.m[0] = std::cos(c);
    rz.m[1] = std::sin(c);
    rz.m[4] = -std::sin(c);
    rz.m[5] = std::cos(c);
    return math_mat4_mul(math_mat4_mul(rx, ry), rz);
}
} // namespace

c_tree_manager::c_tree_manager()
{
    for (mm_mat4& entry : orientations)
    {
        // The two tilts stay within 0.05 radians of upright, while the turn about the vertical
        // axis covers the full circle.
        float a = tree_random_angle(0.1f);
        float b = tree_random_angle(2.0f * std::numbers::pi_v<float>);
        float c = tree_random_angle(0.1f);
        entry = tree_rotation_xyz(a, b, c);
    }
}

c_tree_manager::~c_tree_manager()
{
    for (tree_cell* cell : cells)
    {
        for (burning_tree& entry : cell->burning)
        {
            entry.fire_effect.release();
        }
    }
    for (fallen_tree* tree : fallen_trees)
    {
        tree->fire_effect.release();
    }
    fallen_trees.clear();
    fire_voice.release();
    rustle_voice.release();
    fall_sound_handle.release();
    // The buffers are released through the cell pointers, so this has to run before the cell lists
    // below are cleared.
    for (tree_cell* cell : visible_cells)
        cell->release_instance_buffers();
    visible_cells.clear();
    cells.clear();
    burning_cells.clear();
    cell_index.clear();
}

mm_vec2_s32 c_tree_manager::cell_key(const mm_vec3_f64& position)
{
    // Far and non-finite positions clamp to a key outside the index instead of overflowing.
    auto key = [](double v) {
        // The added 0.5 centres each cell on a multiple of 500: x = 249 gives key 0, x = 260 gives
        // floor(1.02) = 1 and x = -260 gives floor(-0.02) = -1.
        double k = std::floor(v * 0.002 + 0.5);
        // Written as a negated comparison so that NaN, which fails every comparison, also takes
        // this branch and never reaches the cast.
        if (!(k > -1.0e6))
            return int32_t(-1000000);
        return int32_t(std::min(k, 1.0e6));
    };
    return {key(position.x), key(position.z)};
}

tree_cell* c_tree_manager::find_cell(int32_t key_x, int32_t key_z) const
{
    return cell_index.find({key_x, key_z});
}

// Returns false, and creates nothing, when the key lies outside the quadtree's root. It adds no
// entry to the cell's states, which is why the loops elsewhere check an index against that list as
// well.
bool c_tree_manager::add_tree(float scale, const mm_vec3_f64& position)
{
    mm_vec2_s32 key = cell_key(position);
    if (!mm_quadtree<tree_cell, 512>::is_inside_root(key))
        return false;
    tree_cell* cell = cell_index.find(key);
    if (cell == nullptr)
    {
        cell = new tree_cell();
        // The keys are set before origin() is asked where the cell lies. The key's y component
        // carries the world z.
        cell->key_x = key.x;
        cell->key_z = key.y;
        mm_vec3_f64 o = cell->origin();
        cell->transform.m[12] = o.x;
        cell->transform.m[14] = o.z;
        cell_index.insert(cell, key);
        cells.push_back(cell);
    }
    mm_vec3_f64 o = cell->origin();
    // Stored relative to the cell's origin because a float loses precision far from the world's
    // centre; the subtraction is done in double first.
    cell->trees.push_back({float(position.x - o.x), float(position.y - o.y), float(position.z - o.z), scale});
    // The bounds are in world coordinates, unlike the stored trees. The top gets 10 m above the
    // tree's base, whatever its scale.
    cell->bounds_min = {std::min(cell->bounds_min.x, position.x), std::min(cell->bounds_min.y, position.y),
                        std::min(cell->bounds_min.z, position.z)};
    cell->bounds_max = {std::max(cell->bounds_max.x, position.x), std::max(cell->bounds_max.y, position.y + 10.0),
                        std::max(cell->bounds_max.z, position.z)};
    return true;
}

uint32_t c_tree_manager::add_tile_trees(int32_t tile_x, int32_t tile_z, const mm_queue<mm_vec4>& tile_trees)
{
    uint32_t refused = 0;
    for (const mm_vec4& tree : tile_trees)
    {
        // Tiles are 1000 m apart, so x = -30 on tile 2 becomes 1970. Height is not shifted, and w
        // carries the scale.
        mm_vec3_f64 position{tree.x + tile_x * 1000.0, double(tree.y), tree.z + tile_z * 1000.0};
        if (!add_tree(tree.w, position))
            ++refused;
    }
    // Refusals are counted first and logged once per tile, so a tile far outside does not write a
    // line for each tree.
    if (refused > 0)
    {
        std::string line = "trees: " + std::to_string(refused) + " trees of tile (" + std::to_string(tile_x) + ", " +
                           std::to_string(tile_z) + ") lie outside the tree cells and were left out";
        log_output_write(log_level_file, line.c_str());
    }
    return refused;
}

void c_tree_manager::collect_cells(mm_queue<tree_cell*>& out, const mm_vec3_f64& min, const mm_vec3_f64& max) const
{
    mm_vec2_s32 lo = cell_key(min);
    mm_vec2_s32 hi = cell_key(max);
    cell_index.query_rect(out, lo, hi);
}

// Returns the strongest single heat at the point, from 0 to just under or at 1, not a sum over
// fires. Standing trees are found through their cells, while fallen ones are all checked one by
// one.
float c_tree_manager::fire_heat_at(const mm_vec3_f64& position, float radius) const
{
    double r = radius;
    mm_vec3_f64 min{position.x - r, position.y - r, position.z - r};
    mm_vec3_f64 max{position.x + r, position.y + r, position.z + r};
    mm_queue<tree_cell*> nearby;
    collect_cells(nearby, min, max);
    float heat = 0.0f;
    for (const tree_cell* cell : nearby)
    {
        if (!cell->has_burning_trees() || !cell->bounds_overlap(min, max))
            continue;
        for (const burning_tree& entry : cell->burning)
        {
            if (entry.tree_index >= cell->states.size())
                continue;
            // A tree's reach shrinks with its fire. With radius 100 and fire 204 the reach is 80
            // m, so a point 20 m away gets 1 - 20/80 = 0.75.
            double rf = tree_state::fire(cell->states.get(entry.tree_index)) / 255.0 * r;
            double d2 = math_vec3_f64_distance_squared(position, cell->tree_base(entry.tree_index));
            // The strict comparison also keeps the division below from a zero reach: with fire 0
            // no squared distance is smaller than 0.
            if (d2 < rf * rf)
                heat = std::max(heat, float(1.0 - std::sqrt(d2 / (rf * rf))));
        }
    }
    for (const fallen_tree* tree : fallen_trees)
    {
        uint32_t fire = tree_state::fire(tree->state);
        if (fire == 0)
            continue;
        double rf = fire / 255.0 * r;
        double d2 = math_vec3_f64_distance_squared(position, tree->base());
        if (d2 < rf * rf)
            heat = std::max(heat, float(1.0 - std::sqrt(d2 / (rf * rf))));
    }
    return heat;
}

// The radius only selects cells: within a selected cell each burning tree counts at its full
// strength, however far it stands from the point. Fallen trees are not looked at. A strongest fire
// of 51 returns 0.2.
float c_tree_manager::get_fire_intensity(const mm_vec3_f64& position, float radius) const
{
    const double r = radius;
    const mm_vec3_f64 min{position.x - r, position.y - r, position.z - r};
    const mm_vec3_f64 max{position.x + r, position.y + r, position.z + r};
    mm_queue<tree_cell*> nearby;
    collect_cells(nearby, min, max);
    uint32_t strongest = 0;
    for (const tree_cell* cell : nearby)
    {
        if (!cell->has_burning_trees() || !cell->bounds_overlap(min, max))
            continue;
        for (const burning_tree& entry : cell->burning)
            if (entry.tree_index < cell->states.size())
                strongest = std::max(strongest, uint32_t(tree_state::fire(cell->states.get(entry.tree_index))));
    }
    return float(strongest) / 255.0f;
}

bool c_tree_manager::find_nearest_standing_tree(const mm_vec3_f64& position, double& out_distance) const
{
    const mm_vec3_f64 min{position.x - 50.0, position.y - 50.0, position.z - 50.0};
    const mm_vec3_f64 max{position.x + 50.0, position.y + 50.0, position.z + 50.0};
    mm_queue<tree_cell*> nearby;
    collect_cells(nearby, min, max);
    // The square of the 50 m search range. Distances are compared squared, and a root is taken
    // only for the result.
    double best = 2500.0;
    bool found = false;
    for (const tree_cell* cell : nearby)
    {
        if (!cell->bounds_overlap(min, max))
            continue;
        // A tree without a state entry is passed over, because whether it is burnt cannot be read.
        for (uint32_t i = 0; i < cell->trees.size() && i < cell->states.size(); ++i)
        {
            if ((cell->states.get(i) & tree_state::burnt) != 0)
                continue;
            double d2 = math_vec3_f64_distance_squared(position, cell->tree_base(i));
            if (d2 < best)
            {
                best = d2;
                found = true;
                // Any tree within 5 m ends the search, so the distance returned may not be the
                // smallest. The rustle volume does not change inside that range.
                if (best <= 25.0)
                {
                    out_distance = std::sqrt(best);
                    return true;
                }
            }
        }
    }
    out_distance = found ? std::sqrt(best) : 50.0;
    return found;
}

void c_tree_manager::update_forest_volumes(const mm_vec3_f64& listener, float wind_factor)
{
    float heat = fire_heat_at(listener, 100.0f);
    // Squaring makes the sound fall off faster than the heat: heat 0.5 gives volume 0.25.
    fire_volume = std::clamp(heat * heat, 0.0f, 1.0f);
    double d = 50.0;
    if (!find_nearest_standing_tree(listener, d))
    {
        rustle_volume = 0.0f;
        return;
    }
    // Within 5 m the rustle is as loud as it gets.
    double near_factor = 1.0 - std::max(d - 5.0, 0.0) / 45.0;
    rustle_volume = std::clamp(float(near_factor * near_factor) * wind_factor, 0.0f, 1.0f);
}

void c_tree_manager::update(const tree_update_args& args)
{
    // Set before anything else, as the notices and the fire step below choose their branch by it.
    is_client = args.hosting ? 0 : 1;
    update_visible_cells(args.resources);
    update_physics(args.physics);
    if (is_client == 0)
    {
        for (const pending_fall& fall : pending_falls)
            send_fall_notice(*fall.cell, fall.tree_index, fall.fallen_id, args.peers);
    }
    // Emptied on clients too, though only the host sends the notices, so entries do not pile up
    // from one update to the next.
    pending_falls.clear();
    // The fire simulation runs on one update in every fire_step_updates, while flames and pruning
    // run on each one.
    if (fire_tick == 0)
    {
        if (is_client != 0)
            simulate_fire_client(args);
        else
        {
            simulate_fire_host(args);
            group_forest_fires();
        }
    }
    fire_tick = (fire_tick + 1) % fire_step_updates;
    emit_flames();
    prune_burning_cells();

    const mm_vec3_f64 listener = forest_listener(args);
    // Without a weather source the default sample is used, so the code below needs no separate
    // case.
    c_weather_sample sample;
    if (args.weather != nullptr)
        args.weather->sample_at_position(sample, listener, true);
    effects_gain = args.effects_muted ? 0.0f : args.effects_volume;
    update_forest_volumes(listener, sample.wind_factor);
    update_forest_sounds();
    double vx = sample.wind_velocity.x;
    double vz = sample.wind_velocity.z;
    double length = std::sqrt(vx * vx + vz * vz);
    // In still air the direction falls back to +x, which avoids dividing by a zero length.
    double dx = 1.0;
    double dz = 0.0;
    if (length > 0.0)
    {
        dx = vx / length;
        dz = vz / length;
    }
    // The dot product of two unit directions drops below 0.99 at about 8 degrees. A new turn
    // starts only once the last blend is complete, so the sway does not jump when the wind keeps
    // shifting.
    if (sway_direction_target.x * dx + sway_direction_target.z * dz < 0.99 && sway_blend >= 1.0f)
    {
        sway_direction_previous = sway_direction_target;
        sway_direction_target = {dx, 0.0, dz};
        sway_blend = 0.0f;
    }
    sway_blend = std::clamp(sway_blend + 0.01f, 0.0f, 1.0f);
    // A hundred float steps of 0.01 fall just short of 1; the blend is through after them.
    if (sway_blend > 0.999f)
        sway_blend = 1.0f;
    double w = sample.wind_factor;
    // The strength comes from the wind factor and only the direction from the velocity, so the
    // speed itself does not enter here.
    wind = {w * dx, 0.0, w * dz};
}
