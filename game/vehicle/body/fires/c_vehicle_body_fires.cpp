/*
 * Stores, loads and lights the fires of a body. An octree map for the outside and one per
 * compartment hold the cells, and a cell holds its fires, at most one of a kind when lit through
 * ignite. The active list merely points into those maps, so whatever clears or replaces a map must
 * also rebuild or empty the list. Loading does this through collect_active, which also restores
 * the link from a fire to its cell.
 */
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"

#include "engine/foundation/text/mm_c_locale.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"

#include <memory>

void c_vehicle_fire::serialise(mm_document& document, mm_xml_node* node)
{
    // The cell pointer is not stored; collect_active sets it again after loading.
    document.serialise_enum(node, "type", type, 0u);
    document.serialise_u32(node, "timer", timer, 0);
    document.serialise_bool(node, "active", active, false);
}

uint32_t c_vehicle_fire::table_kind() const
{
    // A type outside the face kinds, as loaded data may hold, falls back to 0 so that it can index
    // the kind table.
    return type < voxel_face_kind_count ? type : 0;
}

void c_vehicle_fire_cell::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_s32 origin;
    document.serialise_queue(node, "nodes", "f", fires);
    // A copy carries the position both ways: writing takes it from the fields, reading brings it
    // back into them.
    mm_vec3_s32 position{x, y, z};
    document.serialise_vec3_s32(node, "pos", position, origin);
    x = position.x;
    y = position.y;
    z = position.z;
}

c_vehicle_fire_cell* c_vehicle_fire_map::find_or_add_cell(const mm_vec3_s32& voxel)
{
    if (c_vehicle_fire_cell* cell = cells.find(voxel))
        return cell;
    // Together with the failed lookup this leaves a voxel that is free and inside the tree, so the
    // insertion below has a place for it. Callers must handle the null returned for a voxel
    // outside.
    if (!cell_octree::is_inside_root(voxel))
        return nullptr;
    auto* cell = new c_vehicle_fire_cell();
    cell->x = voxel.x;
    cell->y = voxel.y;
    cell->z = voxel.z;
    cells.insert(cell, voxel);
    return cell;
}

void c_vehicle_fire_map::cells_in_box(mm_queue<c_vehicle_fire_cell*>& out, const mm_vec3_s32& min,
                                      const mm_vec3_s32& max) const
{
    cells.query_box(out, min, max);
}

void c_vehicle_fire_map::clear()
{
    cells.clear();
}

void c_vehicle_fire_map::serialise(mm_document& document, mm_xml_node* node)
{
    if (document.writing)
    {
        mm_queue<c_vehicle_fire_cell*> list;
        // The upper corner is the last voxel inside the root, hence the - 1: an extent of 16 ends
        // at 7.
        cells_in_box(list, cell_octree::root_corner(),
                     {cell_octree::extent / 2 - 1, cell_octree::extent / 2 - 1, cell_octree::extent / 2 - 1});
        uint32_t count = list.size();
        document.serialise_u32(node, "count", count, 0);
        for (uint32_t i = 0; i < count; ++i)
        {
            char key[32];
            mm_c_snprintf(key, sizeof key, "active_fire%u", i);
            document.serialise_child(node, key, *list.get(i));
        }
        return;
    }

    // Pointers to the old fires are stale from here on, until the owner rebuilds its active list.
    cells.clear();
    uint32_t count = 0;
    document.serialise_u32(node, "count", count, 0);
    uint32_t readable = 0;
    // The size check multiplies in 64 bits, as a count near the 32-bit limit would otherwise wrap
    // to a small product and pass.
    if (document.format == mm_document_binary)
    {
        // Checked against the bytes left before any cell is made.
        if (uint64_t(count) * c_vehicle_fire_cell::min_binary_size > document.stream->remaining)
        {
            document.stream->fail_to_end();
            return;
        }
        readable = count;
    }
    else if (node != nullptr)
    {
        // Only as many cells as the element has children can be present.
        for (mm_xml_node* child = node->first_node(); child != nullptr && readable < count;
             child = child->next_sibling())
            readable += child->type() == rapidxml::node_element ? 1 : 0;
    }
    for (uint32_t i = 0; i < readable; ++i)
    {
        char key[32];
        mm_c_snprintf(key, sizeof key, "active_fire%u", i);
        // A missing index is skipped without ending the loop, so later cells are still read.
        if (document.format == mm_document_xml && document.archive->child_element(node, key) == nullptr)
            continue;
        // The unique_ptr keeps the cell until the map accepts it; a refused one is freed at the
        // end of the pass.
        auto cell = std::make_unique<c_vehicle_fire_cell>();
        document.serialise_child(node, key, *cell);
        // A cell beyond the octree or on a voxel already read goes with its fires.
        if (cells.insert(cell.get(), {cell->x, cell->y, cell->z}))
            cell.release();
    }
}

// Appends without clearing, so that one list can gather several maps; the caller empties it first.
// Sleeping fires get their cell link back too, though they are not listed.
void c_vehicle_fire_map::collect_active(mm_queue<c_vehicle_fire*>& list)
{
    mm_queue<c_vehicle_fire_cell*> all;
    cells_in_box(all, cell_octree::root_corner(),
                 {cell_octree::extent / 2 - 1, cell_octree::extent / 2 - 1, cell_octree::extent / 2 - 1});
    for (c_vehicle_fire_cell* cell : all)
    {
        for (c_vehicle_fire* fire : cell->fires)
        {
            fire->cell = cell;
            if (fire->active)
                list.push_back(fire);
        }
    }
}

void c_vehicle_body_fires::serialise(const vehicle_serialise_context& context, mm_document& document,
                                     mm_xml_node* node)
{
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    document.serialise_child(node, "outer_compartment_fires", outer);
    document.serialise_array_with(node, "compartment_fires", "f", compartments,
                                  [](mm_document& doc, c_vehicle_fire_map& map, mm_xml_node* item) {
                                      doc.serialise_child(item, "f", map);
                                  });
    if (document.writing)
        return;
    compartment_effects.resize(compartments.count);
    // Reading has replaced the fires, so the old entries are dropped before the maps are gathered
    // afresh.
    active.clear();
    outer.collect_active(active);
    for (uint32_t i = 0; i < compartments.count; ++i)
        compartments.at(i)->collect_active(active);
}

void c_vehicle_body_fires::resize_compartments(uint32_t count)
{
    // Effects are checked on their own, ahead of the early return, because their number can differ
    // even when the maps already fit.
    if (count != compartment_effects.count)
        compartment_effects.resize(count);
    if (count == compartments.count)
        return;
    compartments.resize(count);
    // The compartment maps went with their fires: the outer map's active fires are the
    // only ones left.
    active.clear();
    outer.collect_active(active);
}

uint32_t c_vehicle_body_fires::count() const
{
    uint32_t n = outer.count();
    for (uint32_t i = 0; i < compartments.count; ++i)
        n += compartments.at(i)->count();
    return n;
}

namespace
{

// Sets the kind burning in the map's cell at the voxel. Returns 1 when a new fire became
// active, 0 when nothing new burns, -1 when the kind already burned there.
int ignite_in_map(c_vehicle_fire_map& map, mm_queue<c_vehicle_fire*>& active, const mm_vec3_s32& voxel,
                  uint32_t kind)
{
    c_vehicle_fire_cell* cell = map.find_or_add_cell(voxel);
    if (cell == nullptr)
        return 0;
    for (const c_vehicle_fire* fire : cell->fires)
    {
        // A sleeping fire of the kind also counts as burning and is not woken, so fire does not
        // run back over ground it has already covered.
        if (fire->type == kind)
            return -1;
    }
    auto* fire = new c_vehicle_fire();
    fire->type = kind;
    fire->cell = cell;
    // The cell takes ownership here; the active list only borrows the pointer.
    cell->fires.push_back_owned(fire);
    // Every fire of the active list burns in its cell, so a cell without this kind has
    // none of it on the list either.
    fire->active = true;
    active.push_back(fire);
    return 1;
}

} // namespace

// The same voxel can burn in several maps: in each paired compartment whose surfaces include it,
// and in the outer map in any case. The result is true if at least one of them gained a new fire.
bool c_vehicle_body_fires::ignite(const c_vehicle_hull_model& hull, const mm_vec3_s32& voxel, uint32_t kind)
{
    bool result = false;
    const uint32_t compartment_count = hull.compartments.size();
    for (uint32_t i = 0; i < compartment_count && i < compartments.count; ++i)
    {
        if (hull.compartments.get(i)->surfaces.voxels.find(voxel) == nullptr)
            continue;
        if (ignite_in_map(*compartments.at(i), active, voxel, kind) > 0)
            result = true;
    }
    if (ignite_in_map(outer, active, voxel, kind) > 0)
        result = true;
    return result;
}

// Lights both sides of each buoyancy surface of the component, so that the fire can spread from
// either one.
void c_vehicle_body_fires::ignite_component(const c_vehicle_hull_model& hull,
                                            const c_scene_vehicle_component_base& component)
{
    if (!component.is_rotation_valid())
        return;
    const auto* list = component_buoyancy_surface_list(component);
    if (list == nullptr)
        return;
    for (const component_surface_definition* surface : *list)
    {
        uint32_t kinds[2] = {};
        mm_vec3_s32 voxel;
        const uint32_t n = c_vehicle_hull_model::component_surface_kinds(component, *surface, voxel, kinds);
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint32_t k = kinds[i];
            ignite(hull, voxel, k);
            // For kinds below 30 the back side is the opposite kind one voxel along the normal:
            // voxel (4, 0, 0) with normal (1, 0, 0) gives (5, 0, 0). For the others it lies in the
            // same voxel.
            const mm_vec3_s32 n_int = voxel_face_kind_normal_int(k);
            const mm_vec3_s32 back =
                k < 30 ? mm_vec3_s32{voxel.x + n_int.x, voxel.y + n_int.y, voxel.z + n_int.z} : voxel;
            ignite(hull, back, voxel_face_kind_opposite(k));
        }
    }
}

void c_vehicle_body_fires::clear()
{
    outer.clear();
    for (uint32_t i = 0; i < compartments.count; ++i)
        compartments.at(i)->clear();
    // The entries point into the maps just cleared, so the list has to go with them.
    active = mm_queue<c_vehicle_fire*>();
}
