/*
 * Carries the forest fire: trees are lit, burn up to full strength, become burnt, die down and go
 * out. A standing tree keeps its strength in its cell's states and an entry in that cell's burning
 * list, with burning_cells naming the cells to visit, while a fallen tree carries its own state
 * and flame effect. The host pass decides spreading, felling and flooding by chance, wind, rain
 * and sea height and sends the results to the peers. The client pass makes no random choices and
 * just ages the fires it holds. Jets take strength away, and emit_flames turns what is left into
 * flames.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"
#include "game/vehicle/world/c_weather_sample.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/effects/c_jet_strip_list.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <algorithm>

namespace
{
// Chance 1 in n from the shared generator.
bool tree_fire_chance(int32_t n)
{
    // n must be at least 1, since a remainder by zero is undefined.
    return mm_rand() % n == 0;
}

// The strength a fire must exceed before it may spread, raised by rain at the position.
int32_t tree_spread_threshold(const c_vehicle_world_weather* weather, const mm_vec3_f64& at)
{
    c_weather_sample sample;
    // Without weather the sample keeps its default values.
    if (weather != nullptr)
        weather->sample_at_position(sample, at, true);
    // Rain 0 gives 100 and rain 0.5 gives 150. Rain 1.6 would give 260, above the 255 a fire can
    // reach, so nothing would spread.
    return int32_t(100.0f * sample.rain + 100.0f);
}

// Height of the water surface at x, z; a world without an ocean counts as flat water at 0.
double tree_ocean_height(const c_vehicle_world_ocean* ocean, double x, double z)
{
    return ocean == nullptr ? 0.0 : ocean->get_surface_height({x, 0.0, z});
}

// Lets go of the flame effect; callers do this just before they erase the entry from the burning
// list.
void tree_release_entry(burning_tree& entry)
{
    entry.fire_effect.release();
}
} // namespace

// Moves the strength by one per call, so a tree lit at 1 becomes burnt on the 254th step and is
// out 255 steps later. An unburnt state of 0 would start to rise, so pass only trees that are
// alight.
bool c_tree_manager::step_fire(uint16_t& state)
{
    uint32_t fire = tree_state::fire(state);
    if ((state & tree_state::burnt) != 0)
    {
        if (fire > 0)
            state = tree_state::with_fire(state, fire - 1);
        return false;
    }
    if (fire >= 255)
        return false;
    ++fire;
    state = tree_state::with_fire(state, fire);
    if (fire < 255)
        return false;
    state |= tree_state::burnt;
    return true;
}

// Tree i must not be burning yet, because each call adds another burning entry; the callers here
// pick trees with strength 0. An index past the end does nothing.
void c_tree_manager::ignite_tree(tree_cell& cell, uint32_t i, uint8_t intensity, c_network_message_sink* peers,
                                 c_particle_effect_forest_fire_list* particles)
{
    if (i >= cell.trees.size())
        return;
    // States are indexed like the trees, so a cell whose two lists differ in size is reset before
    // the state is touched.
    if (cell.states.size() != cell.trees.size())
        cell.clear_states();
    // This test has to come before the new entry is added. A cell that burnt out but was not
    // pruned is still listed, so relighting it lists it twice until prune_burning_cells runs.
    if (cell.burning.empty())
        burning_cells.push_back(&cell);
    uint16_t& state = cell.states.get(i);
    state = tree_state::with_fire(state, intensity);
    cell.burning.push_back({i, particle_effect_forest_fire_create(particles)});
    // The call passes no state of its own, so the new strength must already be stored in the cell.
    send_tree_update(1, cell, i, peers);
}

// Searches just the cell that holds the position, so a closer tree across the cell border is not
// considered. Burnt and burning trees are passed over, and a tree exactly at the radius is too
// far.
void c_tree_manager::ignite_nearest_tree(const mm_vec3_f64& position, c_network_message_sink* peers,
                                         c_particle_effect_forest_fire_list* particles, float radius)
{
    mm_vec2_s32 key = cell_key(position);
    tree_cell* cell = find_cell(key.x, key.y);
    if (cell == nullptr || cell->states.size() != cell->trees.size())
        return;
    // Squared distances are compared, which avoids roots: a radius of 8 becomes 64.
    double best = double(radius) * double(radius);
    int64_t found = -1;
    for (uint32_t i = 0; i < cell->trees.size(); ++i)
    {
        uint16_t state = cell->states.get(i);
        if ((state & tree_state::burnt) != 0 || tree_state::fire(state) != 0)
            continue;
        double d2 = math_vec3_f64_distance_squared(cell->tree_base(i), position);
        if (d2 < best)
        {
            best = d2;
            found = i;
        }
    }
    if (found >= 0)
        ignite_tree(*cell, uint32_t(found), 1, peers, particles);
}

// Clears the strength and drops the burning entry, if there is one; the peers are told either way.
// The cell stays in burning_cells even when its last fire goes out, so callers can go on walking
// that list.
void c_tree_manager::extinguish_tree(tree_cell& cell, uint32_t i, int32_t position, c_network_message_sink* peers)
{
    if (i >= cell.trees.size() || i >= cell.states.size())
        return;
    uint16_t& state = cell.states.get(i);
    state = tree_state::with_fire(state, 0);
    // The given position is only a hint, as earlier erasures may have shifted the list. It is used
    // when it still names tree i, otherwise the entry is looked up.
    if (position < 0 || uint32_t(position) >= cell.burning.size() ||
        cell.burning.get(uint32_t(position)).tree_index != i)
        position = cell.find_burning(i);
    if (position >= 0)
    {
        tree_release_entry(cell.burning.get(uint32_t(position)));
        cell.burning.erase(uint32_t(position));
    }
    send_tree_update(2, cell, i, peers);
}

void c_tree_manager::extinguish_all(c_network_message_sink* peers)
{
    for (tree_cell* cell : burning_cells)
    {
        // Walks from the end because each call erases the entry at p; the entries still to come
        // keep their positions.
        for (uint32_t p = cell->burning.size(); p-- > 0;)
            extinguish_tree(*cell, cell->burning.get(p).tree_index, int32_t(p), peers);
    }
    for (uint32_t f = 0; f < fallen_trees.size(); ++f)
        extinguish_fallen_tree(fallen_trees.get(f)->id, peers);
}

fallen_tree* c_tree_manager::find_fallen_tree(uint32_t fallen_id)
{
    for (fallen_tree* tree : fallen_trees)
    {
        if (tree->id == fallen_id)
            return tree;
    }
    return nullptr;
}

// Acts on the first tree with the id and does nothing for an unknown id. The search runs by index
// because the update is sent by position in the list, not by id.
void c_tree_manager::ignite_fallen_tree(uint32_t fallen_id, uint8_t intensity, c_network_message_sink* peers,
                                        c_particle_effect_forest_fire_list* particles)
{
    for (uint32_t f = 0; f < fallen_trees.size(); ++f)
    {
        fallen_tree* tree = fallen_trees.get(f);
        if (tree->id != fallen_id)
            continue;
        tree->state = tree_state::with_fire(tree->state, intensity);
        tree->fire_effect.release();
        tree->fire_effect = particle_effect_forest_fire_create(particles);
        send_fallen_tree_update(1, f, peers);
        return;
    }
}

// The flame effect is kept here: emit_flames skips a strength of 0, and the next lighting releases
// the old effect.
void c_tree_manager::extinguish_fallen_tree(uint32_t fallen_id, c_network_message_sink* peers)
{
    for (uint32_t f = 0; f < fallen_trees.size(); ++f)
    {
        fallen_tree* tree = fallen_trees.get(f);
        if (tree->id != fallen_id)
            continue;
        tree->state = tree_state::with_fire(tree->state, 0);
        send_fallen_tree_update(2, f, peers);
        return;
    }
}

// Tries to light one tree near a point downwind of the source, standing trees first and fallen
// ones only if no standing tree qualifies. Returns whether something was lit, which the host pass
// uses to decide if the source may try again.
bool c_tree_manager::spread_fire_from(c_network_message_sink* peers, c_particle_effect_forest_fire_list* particles,
                                      const mm_vec3_f64& source)
{
    // The wind carries the fire five times its vector: with wind (2, 0, 0) a source at x = 100
    // aims at x = 110 and reaches trees between x = 100 and 120.
    mm_vec3_f64 target{source.x + 5.0 * wind.x, source.y + 5.0 * wind.y, source.z + 5.0 * wind.z};
    mm_queue<tree_cell*> nearby;
    collect_cells(nearby, {target.x - 10.0, target.y, target.z - 10.0}, {target.x + 10.0, target.y, target.z + 10.0});
    // The square of the 10 m reach, matching the half size of the box above.
    double best = 100.0;
    tree_cell* candidate_cell = nullptr;
    uint32_t candidate = 0;
    for (tree_cell* cell : nearby)
    {
        // The distance below ignores height, so cells more than 10 m above or below the target are
        // ruled out here.
        if (!(cell->bounds_min.y - 10.0 < target.y && target.y < cell->bounds_max.y + 10.0))
            continue;
        if (cell->states.size() != cell->trees.size())
            continue;
        for (uint32_t i = 0; i < cell->trees.size(); ++i)
        {
            uint16_t state = cell->states.get(i);
            if ((state & (tree_state::burnt | tree_state::fallen)) != 0 || tree_state::fire(state) != 0)
                continue;
            mm_vec3_f64 base = cell->tree_base(i);
            double dx = base.x - target.x;
            double dz = base.z - target.z;
            double d2 = dx * dx + dz * dz;
            if (d2 < best)
            {
                best = d2;
                candidate_cell = cell;
                candidate = i;
                break;
            }
        }
    }
    if (candidate_cell != nullptr)
    {
        ignite_tree(*candidate_cell, candidate, 1, peers, particles);
        return true;
    }
    for (fallen_tree* tree : fallen_trees)
    {
        // The position comes from the physics body, so a fallen tree without one cannot catch fire
        // this way.
        if ((tree->state & tree_state::burnt) != 0 || tree_state::fire(tree->state) != 0 || tree->body == nullptr)
            continue;
        const mm_mat4_f64& pose = tree->body->get_transform();
        // Elements 12 to 14 of the pose are its translation. Unlike for standing trees, height
        // counts in this distance.
        if (math_vec3_f64_distance_squared({pose.m[12], pose.m[13], pose.m[14]}, target) < 100.0)
        {
            ignite_fallen_tree(tree->id, 1, peers, particles);
            return true;
        }
    }
    return false;
}

void c_tree_manager::simulate_fire_host(const tree_update_args& args)
{
    // Cells lit during the step are appended and stepped in the same pass, as the list grows.
    for (uint32_t c = 0; c < burning_cells.size(); ++c)
    {
        tree_cell& cell = *burning_cells.get(c);
        // Rain is sampled once at the cell's origin, so its standing trees share one threshold;
        // fallen trees sample at their own place.
        int32_t threshold = tree_spread_threshold(args.weather, cell.origin());
        if (!cell.has_burning_trees())
            continue;
        double highest = tree_ocean_height(args.ocean, cell.bounds_min.x, cell.bounds_min.z);
        highest = std::max(highest, tree_ocean_height(args.ocean, cell.bounds_min.x, cell.bounds_max.z));
        highest = std::max(highest, tree_ocean_height(args.ocean, cell.bounds_max.x, cell.bounds_min.z));
        highest = std::max(highest, tree_ocean_height(args.ocean, cell.bounds_max.x, cell.bounds_max.z));
        // The sea height at the four corners decides whether each tree needs its own ocean query.
        // With the lowest ground at 10, the highest corner must exceed 12.
        bool flood_prone = highest > cell.bounds_min.y + 2.0;
        uint32_t p = 0;
        // p advances only when the entry survives; each removal moves the next entry into its
        // place.
        while (p < cell.burning.size())
        {
            uint32_t i = cell.burning.get(p).tree_index;
            uint16_t& state = cell.states.get(i);
            // A burnt tree faces this chance on each step while it dies down. Over the 255 steps
            // from full strength to 0, about 29 in 100 such trees fall.
            if ((state & tree_state::burnt) != 0 && tree_fire_chance(750))
            {
                // Felling removes the entry; the next one moves up to p.
                fell_tree_and_notify(&cell, i, next_fallen_id, args.peers, args.physics, args.particles);
                continue;
            }
            if (flood_prone)
            {
                mm_vec3_f64 point = cell.tree_base(i);
                // A tree drowns once the water stands above a point 2 m times its scale over its
                // base, so a tree of scale 1.5 needs more than 3 m.
                point.y += 2.0 * cell.trees.get(i).scale;
                if (tree_ocean_height(args.ocean, point.x, point.z) > point.y)
                {
                    extinguish_tree(cell, i, int32_t(p), args.peers);
                    continue;
                }
            }
            // Ordinary changes of strength are not sent, since clients step their own copies; only
            // the moment of becoming burnt is.
            if (step_fire(state))
            {
                cell.mark_lists_dirty();
                send_tree_update(3, cell, i, args.peers);
            }
            if (tree_state::fire(state) == 0 || (state & tree_state::fallen) != 0)
            {
                extinguish_tree(cell, i, int32_t(p), args.peers);
                continue;
            }
            // In dry air a tree lit at 1 has a strength above 100 on 309 steps, each with a 1 in
            // 25 chance to spread. An attempt that lights nothing sets no_spread, which bars
            // further attempts from this tree while it stays set.
            if (int32_t(tree_state::fire(state)) > threshold && (state & tree_state::no_spread) == 0 &&
                tree_fire_chance(25))
            {
                // The spread may light a tree of this very cell: the state reference stays
                // valid (states do not move), the burning list only grows at its end.
                if (spread_fire_from(args.peers, args.particles, cell.tree_base(i)))
                    cell.states.get(i) &= uint16_t(~tree_state::no_spread);
                else
                    cell.states.get(i) |= tree_state::no_spread;
            }
            ++p;
        }
    }
    for (uint32_t f = 0; f < fallen_trees.size(); ++f)
    {
        fallen_tree& tree = *fallen_trees.get(f);
        if (tree_state::fire(tree.state) == 0)
            continue;
        mm_vec3_f64 point = tree.point(0.0, 2.0 * tree.scale, 0.0);
        if (tree_ocean_height(args.ocean, point.x, point.z) > point.y)
        {
            extinguish_fallen_tree(tree.id, args.peers);
            continue;
        }
        int32_t threshold = tree_spread_threshold(args.weather, point);
        // When the strength reaches 0 here no update is sent; clients count down on their own, and
        // the check at the top skips the tree from then on.
        if (step_fire(tree.state))
            send_fallen_tree_update(3, f, args.peers);
        if (int32_t(tree_state::fire(tree.state)) > threshold && (tree.state & tree_state::no_spread) == 0 &&
            tree_fire_chance(25))
        {
            if (spread_fire_from(args.peers, args.particles, tree.base()))
                tree.state &= uint16_t(~tree_state::no_spread);
            else
                tree.state |= tree_state::no_spread;
        }
    }
    if (args.sources == nullptr)
        return;
    // Fierce world fires (burning wrecks, buildings) can set the forest around them alight.
    for (const mm_shared_data<world_fire_source>& handle : args.sources->fires)
    {
        const world_fire_source* fire = handle.get();
        // Such a fire tries about once in 50 steps. It carries no no_spread flag, so a failed
        // attempt does not stop later ones.
        if (fire != nullptr && fire->magnitude > 0.8f && tree_fire_chance(50))
            spread_fire_from(args.peers, args.particles, fire->position);
    }
}

// Ages the fires between the host's messages, with no spreading, felling or flooding of its own.
// Nothing is added to burning_cells during the walk, and the burnt-out cells are pruned only after
// it.
void c_tree_manager::simulate_fire_client(const tree_update_args& args)
{
    for (tree_cell* cell : burning_cells)
    {
        uint32_t p = 0;
        while (p < cell->burning.size())
        {
            uint32_t i = cell->burning.get(p).tree_index;
            uint16_t& state = cell->states.get(i);
            if (step_fire(state))
                cell->mark_lists_dirty();
            if (tree_state::fire(state) == 0)
            {
                extinguish_tree(*cell, i, int32_t(p), args.peers);
                continue;
            }
            ++p;
        }
    }
    for (fallen_tree* tree : fallen_trees)
    {
        if (tree_state::fire(tree->state) != 0)
            step_fire(tree->state);
    }
    prune_burning_cells();
}

// Drops cells without burning trees, then repeats. A repeated cell would have its trees stepped
// twice in one pass and their flames emitted twice.
void c_tree_manager::prune_burning_cells()
{
    for (uint32_t c = burning_cells.size(); c-- > 0;)
    {
        if (burning_cells.get(c)->burning.empty())
            burning_cells.erase(c);
    }
    for (uint32_t c = 0; c < burning_cells.size(); ++c)
    {
        // Keeps the first occurrence and erases later ones from the end, so A, B, A becomes A, B.
        for (uint32_t later = burning_cells.size(); later-- > c + 1;)
        {
            if (burning_cells.get(later) == burning_cells.get(c))
                burning_cells.erase(later);
        }
    }
}

// Each jet point that hits takes 25 off a fire within 4 m of a tree's base, so a strength of 60
// goes to 35, 10 and then out. Standing trees are served first; a point marked as used is spent
// for later cells and for fallen trees.
void c_tree_manager::apply_jets(c_jet_strip_list& jets, c_network_message_sink* peers)
{
    mm_queue<tree_cell*> nearby;
    collect_cells(nearby, jets.bounds.min, jets.bounds.max);
    for (tree_cell* cell : nearby)
    {
        if (!cell->has_burning_trees() || !cell->bounds_overlap(jets.bounds.min, jets.bounds.max))
            continue;
        for (const mm_shared_data<c_jet_strip>& strip : jets.strips)
        {
            for (jet_point& point : strip.get()->points)
            {
                if (point.used != 0)
                    continue;
                uint32_t k = 0;
                while (k < cell->burning.size())
                {
                    uint32_t i = cell->burning.get(k).tree_index;
                    // 16 is the square of 4 m. The loop goes on after a hit, so one point can
                    // weaken several burning trees of the same cell.
                    if (math_vec3_f64_distance_squared(cell->tree_base(i), point.position) >= 16.0)
                    {
                        ++k;
                        continue;
                    }
                    point.used = 1;
                    uint16_t& state = cell->states.get(i);
                    uint32_t fire = tree_state::fire(state);
                    if (fire <= 25)
                    {
                        state = tree_state::with_fire(state, 0);
                        send_tree_update(2, *cell, i, peers);
                        tree_release_entry(cell->burning.get(k));
                        // The next entry moves up to k, so k is not advanced.
                        cell->burning.erase(k);
                        continue;
                    }
                    state = tree_state::with_fire(state, fire - 25);
                    send_tree_update(3, *cell, i, peers);
                    ++k;
                }
            }
        }
    }
    for (const mm_shared_data<c_jet_strip>& strip : jets.strips)
    {
        for (jet_point& point : strip.get()->points)
        {
            // Here the point is spent on the first burning tree it reaches, which ends the loop,
            // unlike for standing trees.
            for (uint32_t f = 0; f < fallen_trees.size() && point.used == 0; ++f)
            {
                fallen_tree& tree = *fallen_trees.get(f);
                uint32_t fire = tree_state::fire(tree.state);
                if (fire == 0 || math_vec3_f64_distance_squared(tree.base(), point.position) >= 16.0)
                    continue;
                point.used = 1;
                tree.state = tree_state::with_fire(tree.state, fire <= 25 ? 0 : fire - 25);
                send_fallen_tree_update(fire <= 25 ? 2 : 3, f, peers);
            }
        }
    }
}

void c_tree_manager::emit_flames()
{
    for (tree_cell* cell : burning_cells)
    {
        for (burning_tree& entry : cell->burning)
        {
            // An entry may have no effect, for instance when the world has no particles; its fire
            // still burns without flames.
            if (entry.fire_effect.get() == nullptr)
                continue;
            mm_vec3_f64 base = cell->tree_base(entry.tree_index);
            double scale = cell->trees.get(entry.tree_index).scale;
            // Flames start above the base and upwind of the tree: at scale 1.5 with wind x = 3
            // they begin 6 m up and 6 m towards negative x.
            mm_vec3_f64 at{base.x - 2.0 * wind.x, base.y + 4.0 * scale - 2.0 * wind.y, base.z - 2.0 * wind.z};
            float magnitude = tree_state::fire(cell->states.get(entry.tree_index)) / 255.0f;
            entry.fire_effect.get()->emit(at, mm_vec3{}, magnitude, 4.0f);
        }
    }
    for (fallen_tree* tree : fallen_trees)
    {
        if (tree_state::fire(tree->state) == 0 || tree->fire_effect.get() == nullptr)
            continue;
        // The height is taken along the tree through its own point function, because a lying
        // trunk's top is not above its base.
        mm_vec3_f64 top = tree->point(0.0, 4.0 * tree->scale, 0.1);
        mm_vec3_f64 at{top.x - 2.0 * wind.x, top.y - 2.0 * wind.y, top.z - 2.0 * wind.z};
        tree->fire_effect.get()->emit(at, mm_vec3{}, tree_state::fire(tree->state) / 255.0f, 4.0f);
    }
}
