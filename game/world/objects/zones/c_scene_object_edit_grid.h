#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/c_scene_object.h"

#include <cstdint>
#include <memory>

class c_scene_vehicle_group;

// An area where players build or spawn vehicles: one of the preset sizes or a custom size
// on the 0.25 m voxel grid. Its world bounds follow every move, turn, resize and read.
class c_scene_object_edit_grid : public c_scene_object
{
public:
    static constexpr int32_t grid_size_custom = 0;

    c_scene_object_edit_grid* as_edit_grid() override { return this; }
    // Full edge lengths in metres.
    mm_vec3 size{};
    bool is_static = false;
    bool is_invisible_vehicle = false;
    // The vehicle file that belongs to the area (a name under "data/debris/").
    mm_string default_vehicle;
    // 0 for none.
    uint32_t spawned_static_vehicle_id = 0;
    // The tile editor loads the default vehicle into it; the area owns it.
    std::unique_ptr<c_scene_vehicle_group> preview_vehicle;
    // The `default_vehicle` the preview was loaded from.
    mm_string preview_name;
    // 0 custom, 1 to 7 the presets; other values keep the size like 0.
    int32_t grid_size = grid_size_custom;
    mm_aabb_f64 bounds{};

    c_scene_object_edit_grid();
    ~c_scene_object_edit_grid() override;

    // The preset's size (for 1 to 7), then the world box enclosing the area, kept and returned.
    const mm_aabb_f64& get_bounds();
    // The file of the area's vehicle (the editor's preview, the world's parked vehicle):
    // "data/debris/" + `default_vehicle` + ".xml". False, with a log line, for a name that
    // would leave that folder (absolute or "..").
    bool get_vehicle_path(mm_string& out) const;

    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation) override;
    // Each value snapped to 0.25 m; a preset other than custom then wins.
    void set_size(float x, float y, float z) override;
    void get_size(float& x, float& y, float& z) override;

    // "size", "grid_size", "is_static", "default_vehicle", "spawned_static_vehicle_id",
    // "is_invisible_vehicle"; the bounds follow.
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // "size" (custom values), "size" (the presets), "is static", "default vehicle",
    // "is invisible vehicle".
    void populate_properties(c_properties_element_container& container) override;
};

// The preset sizes in the order the panel offers them, custom last.
struct edit_grid_preset
{
    int32_t value = 0;
    const char* name = "";
    mm_vec3 size{};
};
extern const edit_grid_preset edit_grid_presets[8];

// A surface that shows a rendered image, such as a map.
class c_scene_object_screen : public c_scene_object
{
public:
    // Bytes of a quad vertex: position, colour word, texture coordinate, normal.
    static constexpr uint32_t quad_vertex_size = 36;
    // The largest target side asked for: the resolution comes from tile files.
    static constexpr uint32_t max_target_edge = 4096;
    // How far the pick slab reaches to either side of the quad.
    static constexpr double pick_depth = 0.1;

    c_scene_object_screen* as_screen() override { return this; }
    c_resource_handle render_target;
    c_resource_handle quad;
    mm_vec4 background_color{0, 0, 0, 1};
    uint32_t resolution_x = 0;
    uint32_t resolution_y = 0;
    // Half extents in metres on the local x and y axes.
    float width = 0.0f;
    float height = 0.0f;
    // 0: the map.
    int32_t type = 0;

    c_scene_object_screen() = default;
    // Gives the target and the quad back to the deferred manager that made them (which
    // must outlive the screen): a tile unloaded otherwise leaks them.
    ~c_scene_object_screen() override;

    // Width and height; z is not used and the resources stay as they are.
    void set_size(float x, float y, float z) override;
    // The base part, then the render resources.
    void attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                          c_scene_object_container* tile) override;
    // The target at the screen's resolution (each side at most `max_target_edge`) and the
    // unit quad it is shown on.
    void create_render_resources(c_resource_manager_deferred& resources);
    // Against the quad's rectangle, 0.1 m deep to either side.
    bool pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray);

    // "type", "width", "height", "resolution_x", "resolution_y", "background_color"
    // (default opaque black).
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // "Type", "Width", "Height", "X resolution", "Y resolution", "Background color".
    void populate_properties(c_properties_element_container& container) override;
};

// The editor's creation of each kind: made at `position` with no rotation, appended to
// `list` and returned.
c_scene_object_edit_grid* scene_object_create_edit_grid(mm_queue_owned<c_scene_object_edit_grid>& list,
                                                        const mm_vec3_f64& position, int32_t grid_size,
                                                        uint32_t numeric_id, const mm_string& id);
c_scene_object_screen* scene_object_create_screen(mm_queue_owned<c_scene_object_screen>& list,
                                                  const mm_vec3_f64& position, uint32_t numeric_id,
                                                  const mm_string& id, int32_t type, float width, float height,
                                                  uint32_t resolution_x, uint32_t resolution_y);
