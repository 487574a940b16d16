/*
 * Gives a flat screen object its render target and the quad that shows it, and handles its size,
 * picking, saving and creation. The resolution has to be set or loaded before the object is
 * attached to its tile, because attaching with a resource manager at hand sizes the target from
 * it. Both archive kinds go through one key list, so tiles and documents stay alike. The
 * destructor hands the two render objects back to the managers they name.
 */
#include "game/world/objects/zones/c_scene_object_edit_grid.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/world/objects/scene_object_pick.h"

#include <algorithm>
#include <cstring>

namespace
{

// A colour target and no depth.
constexpr uint32_t scene_screen_target_color_format = 4;
constexpr uint32_t scene_screen_target_depth_format = 0;

// Copied as raw bytes into the geometry buffer, so field order is the vertex layout: 12 + 4 + 8 +
// 12 = 36 bytes with no padding. The assert below ties it to the size the buffer is made with.
struct scene_screen_quad_vertex
{
    float position[3];
    uint32_t color;
    float uv[2];
    float normal[3];
};
static_assert(sizeof(scene_screen_quad_vertex) == c_scene_object_screen::quad_vertex_size);

// The unit quad facing -z; the renderer scales it to the screen.
constexpr scene_screen_quad_vertex scene_screen_quad_vertices[4] = {
    {{-1.0f, -1.0f, 0.0f}, 0xffffffffu, {0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {{-1.0f, 1.0f, 0.0f}, 0xffffffffu, {0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
    {{1.0f, 1.0f, 0.0f}, 0xffffffffu, {1.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
    {{1.0f, -1.0f, 0.0f}, 0xffffffffu, {1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
};
// Two triangles, 1-0-3 and 3-2-1, that share the diagonal from corner 1 to corner 3 and wind the
// same way.
constexpr uint16_t scene_screen_quad_indices[6] = {1, 0, 3, 3, 2, 1};

// Tile files (mm_xml_archive) and documents (mm_document) carry the same keys.
template <class archive_t>
void scene_screen_keys(c_scene_object_screen& screen, archive_t& archive, mm_xml_node* node)
{
    archive.serialise_enum(node, "type", screen.type, 0);
    archive.serialise_float(node, "width", screen.width, 0.0f);
    archive.serialise_float(node, "height", screen.height, 0.0f);
    archive.serialise_u32(node, "resolution_x", screen.resolution_x, 0);
    archive.serialise_u32(node, "resolution_y", screen.resolution_y, 0);
    archive.serialise_vec4(node, "background_color", screen.background_color, mm_vec4{0, 0, 0, 1});
}

} // namespace

c_scene_object_screen::~c_scene_object_screen()
{
    // A null manager means there is nobody to give the handle back to, as for a screen that was
    // never attached with resources.
    if (render_target.manager != nullptr)
        render_target.manager->destroy_object(render_target);
    if (quad.manager != nullptr)
        quad.manager->destroy_object(quad);
}

void c_scene_object_screen::set_size(float x, float y, float z)
{
    (void)z;
    // These are half extents where picking is concerned: a width of 2 is hit from -2 to 2. A
    // screen is flat, so z has no place to go.
    width = x;
    height = y;
}

void c_scene_object_screen::attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                                             c_scene_object_container* tile)
{
    c_scene_object::attach_to_parent(files, resources, tile);
    if (resources != nullptr)
        create_render_resources(*resources);
}

void c_scene_object_screen::create_render_resources(c_resource_manager_deferred& resources)
{
    // The cap applies to the target alone; resolution_x and resolution_y keep their values, so a
    // save writes back what was loaded.
    resources.create_object_target(std::min(resolution_x, max_target_edge), std::min(resolution_y, max_target_edge),
                                   scene_screen_target_color_format, scene_screen_target_depth_format, render_target);
    // A filled quad keeps its geometry: asking again would only queue a second upload.
    if (!quad.empty())
        return;
    resources.create_object_geometry(quad);
    // Room for exactly the four corners and six indices that the copies below fill.
    mm_geometry_data<quad_vertex_size> data(4, 6);
    std::memcpy(data.vertices.data, scene_screen_quad_vertices, sizeof(scene_screen_quad_vertices));
    std::memcpy(data.indices.data, scene_screen_quad_indices, sizeof(scene_screen_quad_indices));
    resources.update_object_geometry(quad, data);
}

bool c_scene_object_screen::pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    const mm_aabb_f64 slab = {{-double(width), -double(height), -pick_depth},
                              {double(width), double(height), pick_depth}};
    return scene_object_pick_box(this, hits, ray, slab);
}

void c_scene_object_screen::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    scene_screen_keys(*this, document, node);
}

void c_scene_object_screen::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    scene_screen_keys(*this, archive, node);
}

c_scene_object_screen* scene_object_create_screen(mm_queue_owned<c_scene_object_screen>& list,
                                                  const mm_vec3_f64& position, uint32_t numeric_id,
                                                  const mm_string& id, int32_t type, float width, float height,
                                                  uint32_t resolution_x, uint32_t resolution_y)
{
    auto* screen = new c_scene_object_screen;
    screen->construct_with_params(position, numeric_id, id);
    // White here, whereas the key list falls back to opaque black for a screen read without a
    // colour.
    screen->background_color = mm_vec4{1, 1, 1, 1};
    screen->type = type;
    screen->width = width;
    screen->height = height;
    screen->resolution_x = resolution_x;
    screen->resolution_y = resolution_y;
    // The list owns the screen from here on and the returned pointer is only borrowed. Render
    // resources wait for attach_to_parent.
    list.push_back_owned(screen);
    return screen;
}
