/*
 * Keeps an edit area's size, preset and world bounds in step, and stores and names its vehicle
 * file. Moves, turns, resizes and reads all end in get_bounds(), which first lets a preset replace
 * the size and then rebuilds the box from the transform. Code that writes `size`, `grid_size` or
 * `transform` directly has to call get_bounds() itself, or `bounds` stays stale.
 */
#include "game/world/objects/zones/c_scene_object_edit_grid.h"

#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/system/mm_log_output.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <cmath>

const edit_grid_preset edit_grid_presets[8] = {
    {1, "small boat", {7.5f, 7.5f, 15.0f}},
    {2, "large boat", {22.5f, 20.5f, 57.25f}},
    {3, "small hangar", {16.5f, 6.0f, 18.5f}},
    {4, "large hangar", {36.5f, 10.0f, 35.0f}},
    {5, "bed", {0.75f, 0.25f, 1.75f}},
    {6, "player base", {36.5f, 20.5f, 36.5f}},
    {7, "train", {5.0f, 6.0f, 25.0f}},
    {0, "custom", {}},
};

namespace
{

// Rounds to the nearest quarter, with halves going up: 1.3 becomes floor(5.7) * 0.25 = 1.25, and
// 0.125 becomes 0.25.
float edit_grid_snap(float value)
{
    return std::floor(value * 4.0f + 0.5f) * 0.25f;
}

// Tile files (mm_xml_archive) and documents (mm_document) carry the same keys.
template <class archive_t>
void edit_grid_keys(c_scene_object_edit_grid& grid, archive_t& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_vec3(node, "size", grid.size, mm_vec3{});
    archive.serialise_enum(node, "grid_size", grid.grid_size, 0);
    archive.serialise_bool(node, "is_static", grid.is_static, false);
    archive.serialise_string(node, "default_vehicle", grid.default_vehicle, empty);
    archive.serialise_u32(node, "spawned_static_vehicle_id", grid.spawned_static_vehicle_id, 0);
    archive.serialise_bool(node, "is_invisible_vehicle", grid.is_invisible_vehicle, false);
}

} // namespace

c_scene_object_edit_grid::c_scene_object_edit_grid() = default;

c_scene_object_edit_grid::~c_scene_object_edit_grid() = default;

const mm_aabb_f64& c_scene_object_edit_grid::get_bounds()
{
    // A preset overwrites whatever size was set or read. Custom and unknown values match no entry
    // and keep `size`.
    for (const edit_grid_preset& preset : edit_grid_presets)
        if (preset.value != grid_size_custom && preset.value == grid_size)
            size = preset.size;
    const mm_vec3_f64 half = {double(size.x) * 0.5, double(size.y) * 0.5, double(size.z) * 0.5};
    // The result lies on the world's axes, so a turned area gets a box larger than itself: 10 m by
    // 10 m turned 45 degrees about y spans about 14.1 m in x and z.
    bounds = math_aabb_f64_transform(transform, mm_aabb_f64{{-half.x, -half.y, -half.z}, half});
    return bounds;
}

// `out` is written only on success. An empty name means no vehicle and fails without a log line.
bool c_scene_object_edit_grid::get_vehicle_path(mm_string& out) const
{
    if (default_vehicle.empty())
        return false;
    if (!path_is_confined(default_vehicle))
    {
        const mm_string line = mm_string("Edit area \"").concat(id).concat_c_string("\": vehicle name \"")
                                   .concat(default_vehicle).concat_c_string("\" is outside data/debris/; not loaded");
        log_output_write(log_level_file, line.c_str());
        return false;
    }
    // The name is stored without folder or extension: "boat" gives "data/debris/boat.xml".
    out = mm_string("data/debris/").concat(default_vehicle).concat_c_string(".xml");
    return true;
}

void c_scene_object_edit_grid::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    c_scene_object::set_position(physics, x, y, z);
    get_bounds();
}

void c_scene_object_edit_grid::set_rotation(mm_physics_scene* physics, const mm_mat3& rotation)
{
    c_scene_object::set_rotation(physics, rotation);
    get_bounds();
}

// With the "bed" preset selected, set_size(2, 2, 2) still ends at 0.75, 0.25, 1.75, because
// get_bounds() runs last.
void c_scene_object_edit_grid::set_size(float x, float y, float z)
{
    size = mm_vec3{edit_grid_snap(x), edit_grid_snap(y), edit_grid_snap(z)};
    get_bounds();
}

void c_scene_object_edit_grid::get_size(float& x, float& y, float& z)
{
    x = size.x;
    y = size.y;
    z = size.z;
}

void c_scene_object_edit_grid::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    edit_grid_keys(*this, document, node);
    // Has to follow the keys, since a read may have changed both the size and the preset.
    get_bounds();
}

void c_scene_object_edit_grid::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    edit_grid_keys(*this, archive, node);
    get_bounds();
}

c_scene_object_edit_grid* scene_object_create_edit_grid(mm_queue_owned<c_scene_object_edit_grid>& list,
                                                        const mm_vec3_f64& position, int32_t grid_size,
                                                        uint32_t numeric_id, const mm_string& id)
{
    auto* grid = new c_scene_object_edit_grid;
    grid->construct_with_params(position, numeric_id, id);
    // Set before get_bounds() so that a preset's size is in place at once. A custom area starts
    // with zero size until set_size() is called.
    grid->grid_size = grid_size;
    grid->get_bounds();
    list.push_back_owned(grid);
    return grid;
}
