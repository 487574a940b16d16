/*
 * Tells whether a body burns near a point or voxel, and puts its fires out under water or inside a
 * box. The water path walks a fire map's octree from the root, gathers the voxels of the drowned
 * cells in scratch, and then extinguishes them one by one. Gathering and removing are separate
 * passes because removal changes the tree being walked. Extinguishing takes fires off the shared
 * active list, drops their cells from the map and wakes sleeping fires next to them, so that these
 * can spread again.
 */
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/definitions/hull_geometry/water_surface_patch.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{

// The voxel moved by d on every axis, held inside the 32-bit range.
mm_vec3_s32 offset(const mm_vec3_s32& v, int32_t d)
{
    const auto move = [d](int32_t a) {
        // The sum is formed in 64 bits, so a voxel near the limit stops there instead of wrapping:
        // 2147483645 moved by 10 gives 2147483647.
        const int64_t r = int64_t(a) + d;
        return int32_t(r < INT32_MIN ? INT32_MIN : r > INT32_MAX ? INT32_MAX : r);
    };
    return {move(v.x), move(v.y), move(v.z)};
}

// Walk centre of child i of a node with walk centre `centre` and half size `half`.
mm_vec3_f64 child_centre(const mm_vec3_f64& centre, double half, uint32_t i)
{
    // Bit 0 of the child index picks the x side, bit 1 the y side and bit 2 the z side. With
    // centre 0 and half 8, child 5 sits at (4, -4, 4).
    const double q = half * 0.5;
    return {centre.x + ((i & 1) != 0 ? q : -q), centre.y + ((i & 2) != 0 ? q : -q),
            centre.z + ((i & 4) != 0 ? q : -q)};
}

// Children in ascending (x, y, z) order of their octants, x outermost.
constexpr uint32_t walk_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The walks below go no deeper than the octree.
constexpr int32_t walk_depth_limit = 16;

// What a walk decides for a node or cell from its world bottom and top.
enum class water_cover
{
    none,
    all,
    split
};

// The shared walk under a water line. `cover` tells for a node's world top and bottom and
// its centre in the world whether it is wholly covered, clear or cut by the water; at a
// cell, `level` gives the water height there.
template <typename Cover, typename Level>
void collect_below(c_vehicle_body_fires& fires, double half, const void* child, const mm_vec3_f64& centre,
                   const mm_mat4_f64& body_to_world, int32_t extent, int32_t depth, const Cover& cover,
                   const Level& level)
{
    const mm_vec3_f64 world = math_mat4_f64_transform_point(body_to_world, centre);
    const double top = world.y + half;
    const double bottom = world.y - half;
    // The child pointer is untyped: an extent of 1 means a cell, a larger one a node. The extent
    // must therefore match the real level in the tree, or the cast reads the wrong type.
    if (extent <= 1)
    {
        const auto* cell = static_cast<const c_vehicle_fire_cell*>(child);
        const water_cover c = cover(top, bottom, world, false);
        // A split cell counts as drowned once the water rises above its bottom: bottom 1.0, half
        // 0.125 and level 1.1 give a share of 0.4, which is above 0.
        if (c == water_cover::all || (c == water_cover::split && (level(world) - bottom) / (2.0 * half) > 0.0))
            fires.scratch.push_back({cell->x, cell->y, cell->z});
        return;
    }
    const auto& node = *static_cast<const mm_counted_octree_node*>(child);
    const water_cover c = cover(top, bottom, world, true);
    // A covered node hands its whole subtree to collect_cells, which takes the cells without
    // testing them again.
    if (c == water_cover::all)
    {
        fires.collect_cells(node, extent, depth);
        return;
    }
    if (c == water_cover::none || depth >= walk_depth_limit)
        return;
    for (uint32_t i : walk_order)
    {
        if (node.children[i] != nullptr)
            collect_below(fires, half * 0.5, node.children[i], child_centre(centre, half, i), body_to_world,
                          extent / 2, depth + 1, cover, level);
    }
}

} // namespace

// Adds to what the caller passes in: a cell found in the 10-voxel box raises the flag, and one
// within 5 voxels on all three axes also lowers the score by 0.1. Neither is reset here, so calls
// on several maps accumulate; three close cells take a score of 1.0 to about 0.7.
void c_vehicle_fire_map::query_near(const mm_vec3_s32& voxel, float& score, bool& flag) const
{
    mm_queue<c_vehicle_fire_cell*> near;
    cells_in_box(near, offset(voxel, -10), offset(voxel, 10));
    for (const c_vehicle_fire_cell* cell : near)
    {
        flag = true;
        if (std::abs(int64_t(cell->x) - voxel.x) <= 5 && std::abs(int64_t(cell->y) - voxel.y) <= 5 &&
            std::abs(int64_t(cell->z) - voxel.z) <= 5)
            score -= 0.1f;
    }
}

void c_vehicle_body_fires::query_point(const mm_vec3_f64& point, const mm_physics_scene_object* physics_object,
                                       const mm_vec3& center_of_mass, float& score, bool& flag) const
{
    // Body physics coordinates are relative to the centre of mass, so that offset is added back
    // before dividing by the 0.25 m voxel size: local x 1.0 with offset 0.3 gives 5.2, voxel 5.
    // Without a physics object the point is taken as local already.
    const mm_vec3_f64 local = physics_object != nullptr
                                  ? math_mat4_f64_inverse_transform_point(physics_object->get_transform(), point)
                                  : point;
    const double p[3] = {(local.x + center_of_mass.x) / 0.25, (local.y + center_of_mass.y) / 0.25,
                         (local.z + center_of_mass.z) / 0.25};
    int32_t v[3];
    for (int k = 0; k < 3; ++k)
    {
        // Points far outside every map (or not finite) are near no fire.
        if (!(std::fabs(p[k]) < 1.0e6))
            return;
        v[k] = int32_t(std::lround(p[k]));
    }
    const mm_vec3_s32 voxel{v[0], v[1], v[2]};
    for (uint32_t i = 0; i < compartments.count; ++i)
        compartments.at(i)->query_near(voxel, score, flag);
    outer.query_near(voxel, score, flag);
}

void c_vehicle_body_fires::collect_cells(const mm_counted_octree_node& node, int32_t extent, int32_t depth)
{
    if (depth >= walk_depth_limit)
        return;
    for (uint32_t i : walk_order)
    {
        const void* child = node.children[i];
        if (child == nullptr)
            continue;
        // Here extent is that of the node, so at 2 its children are the cells; collect_below tests
        // the child's own extent and therefore switches at 1.
        if (extent <= 2)
        {
            const auto* cell = static_cast<const c_vehicle_fire_cell*>(child);
            scratch.push_back({cell->x, cell->y, cell->z});
        }
        else
        {
            collect_cells(*static_cast<const mm_counted_octree_node*>(child), extent / 2, depth + 1);
        }
    }
}

void c_vehicle_body_fires::collect_below_sea(double half, const mm_counted_octree_node& node,
                                             const mm_vec3_f64& centre, const water_surface_patch& water,
                                             const mm_mat4_f64& body_to_world, int32_t extent, int32_t depth)
{
    const auto height = [&water](const mm_vec3_f64& world) {
        float h = 0.0f;
        // Beyond the sampled patch the lowest surface stands in.
        return water.get_height(world.x, world.z, h) ? double(h) : double(water.height_min);
    };
    // The lowest and highest surface of the patch settle the clear cases without sampling. Other
    // inner nodes are judged by the height at their centre, and one that the surface cuts is
    // descended into.
    const auto cover = [&](double top, double bottom, const mm_vec3_f64& world, bool inner) {
        if (top < double(water.height_min) - 10.0)
            return water_cover::all;
        if (bottom > double(water.height_max))
            return water_cover::none;
        // A cell is left to the level test in collect_below, which compares the water with the
        // cell's bottom.
        if (!inner)
            return water_cover::split;
        const double h = height(world);
        return h > top ? water_cover::all : h < bottom ? water_cover::none : water_cover::split;
    };
    collect_below(*this, half, &node, centre, body_to_world, extent, depth, cover, height);
}

void c_vehicle_body_fires::collect_below_compartment_water(double half, const mm_counted_octree_node& node,
                                                           const mm_vec3_f64& centre,
                                                           const c_vehicle_compartment& compartment,
                                                           const mm_mat4_f64& body_to_world, int32_t extent,
                                                           int32_t depth)
{
    const mm_vec3 c = compartment.surfaces.centre;
    const double centroid = math_mat4_f64_transform_point(body_to_world, {c.x, c.y, c.z}).y;
    const double height = double(compartment.top) - double(compartment.bottom);
    // The line lies the filled share of the compartment's height above a point half a height below
    // its surface centre. Centre 3, top 5, bottom 1 and fill 0.25 give 3 - 2 + 1 = 2.
    const double line = centroid - height * 0.5 + double(compartment.fill) * height;
    const auto level = [line](const mm_vec3_f64&) { return line; };
    const auto cover = [&](double top, double bottom, const mm_vec3_f64&, bool inner) {
        if (top < double(compartment.bottom))
            return water_cover::all;
        if (bottom > double(compartment.top))
            return water_cover::none;
        if (!inner)
            return water_cover::split;
        return line > top ? water_cover::all : line < bottom ? water_cover::none : water_cover::split;
    };
    collect_below(*this, half, &node, centre, body_to_world, extent, depth, cover, level);
}

void c_vehicle_body_fires::extinguish_under_water(c_vehicle_hull_model& hull, const water_surface_patch& water,
                                                  const mm_mat4_f64& body_to_world)
{
    // Half the root's width in metres, at 0.25 m a voxel: an extent of 1024 would give 128.
    const double root_half = 0.125 * double(c_vehicle_fire_map::cell_octree::extent);
    scratch.clear();
    collect_below_sea(root_half, outer.cells.root(), {0.0, 0.0, 0.0}, water, body_to_world,
                      c_vehicle_fire_map::cell_octree::extent, 0);
    // A neighbour woken here may itself be further down the list; its own turn then takes it off
    // the active list again.
    for (uint32_t i = 0; i < scratch.size(); ++i)
        extinguish_cell(outer, scratch.get(i));
    // These voxels belong to one map; left in place they would also be put out in the next.
    scratch.clear();

    // Hull compartments and fire maps are paired by index, and both counts bound the loop because
    // they may differ.
    for (uint32_t i = 0; i < hull.get_compartment_count() && i < compartments.count; ++i)
    {
        c_vehicle_fire_map& map = *compartments.at(i);
        collect_below_compartment_water(root_half, map.cells.root(), {0.0, 0.0, 0.0}, *hull.get_compartment(i),
                                        body_to_world, c_vehicle_fire_map::cell_octree::extent, 0);
        for (uint32_t k = 0; k < scratch.size(); ++k)
            extinguish_cell(map, scratch.get(k));
        scratch.clear();
    }
}

namespace
{

// Puts the cell's sleeping fires back on the active list with a fresh timer.
void wake(mm_queue<c_vehicle_fire*>& active, c_vehicle_fire_cell& cell)
{
    for (c_vehicle_fire* fire : cell.fires)
    {
        // An active fire is already on the list; a second entry would age it twice a tick.
        if (fire->active)
            continue;
        fire->cell = &cell;
        fire->active = true;
        fire->timer = 0;
        active.push_back(fire);
    }
}

// Takes the fires of the listed cells off the active list, then the cells out of the map.
void put_out(c_vehicle_fire_map& map, mm_queue<c_vehicle_fire*>& active, const mm_queue<c_vehicle_fire_cell*>& out)
{
    if (out.empty())
        return;
    for (c_vehicle_fire_cell* cell : out)
    {
        for (c_vehicle_fire* fire : cell->fires)
        {
            fire->active = false;
            fire->cell = nullptr;
        }
    }
    // A fire on the list always points at its cell, so the cleared ones are those going.
    mm_queue<c_vehicle_fire*> kept;
    for (c_vehicle_fire* fire : active)
    {
        if (fire->cell != nullptr)
            kept.push_back(fire);
    }
    active = std::move(kept);
    // The cells go last, because the loops above still read them and their fires.
    for (c_vehicle_fire_cell* cell : out)
        map.cells.remove({cell->x, cell->y, cell->z});
}

} // namespace

void c_vehicle_body_fires::extinguish_cell(c_vehicle_fire_map& map, const mm_vec3_s32& voxel)
{
    mm_queue<c_vehicle_fire_cell*> near;
    // The box takes in the voxel and its neighbours, diagonals included. The exact cell goes out,
    // while the others are woken and may spread back into the gap.
    map.cells_in_box(near, offset(voxel, -1), offset(voxel, 1));
    mm_queue<c_vehicle_fire_cell*> out;
    for (c_vehicle_fire_cell* cell : near)
    {
        if (cell->x == voxel.x && cell->y == voxel.y && cell->z == voxel.z)
            out.push_back(cell);
        else
            wake(active, *cell);
    }
    put_out(map, active, out);
}

void c_vehicle_body_fires::extinguish_box(const mm_vec3_s32& voxel)
{
    const auto in_map = [&](c_vehicle_fire_map& map) {
        mm_queue<c_vehicle_fire_cell*> near;
        // One voxel wider than the block that goes out: cells up to 8 away on all axes are
        // removed, those 9 away are woken. The removed block is 17 voxels, or 4.25 m, on a side.
        map.cells_in_box(near, offset(voxel, -9), offset(voxel, 9));
        mm_queue<c_vehicle_fire_cell*> out;
        for (c_vehicle_fire_cell* cell : near)
        {
            if (std::abs(int64_t(cell->x) - voxel.x) <= 8 && std::abs(int64_t(cell->y) - voxel.y) <= 8 &&
                std::abs(int64_t(cell->z) - voxel.z) <= 8)
                out.push_back(cell);
            else
                wake(active, *cell);
        }
        put_out(map, active, out);
    };
    for (uint32_t i = 0; i < compartments.count; ++i)
        in_map(*compartments.at(i));
    in_map(outer);
}

bool c_vehicle_body_fires::has_fire_near(const mm_vec3_s32& voxel) const
{
    // One list serves all the maps: a hit returns at once, so the list is still empty when the
    // next map is asked.
    mm_queue<c_vehicle_fire_cell*> near;
    for (uint32_t i = 0; i < compartments.count; ++i)
    {
        compartments.at(i)->cells_in_box(near, offset(voxel, -1), offset(voxel, 1));
        if (!near.empty())
            return true;
    }
    outer.cells_in_box(near, offset(voxel, -1), offset(voxel, 1));
    return !near.empty();
}
