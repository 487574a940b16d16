/*
 * Bakes a tile's map from two top-down pictures. bake_map_geometry collects the static meshes into
 * one draw list, draws it with the height program and then with the land program, and hands each
 * picture to the tracer. Both passes run between begin_pass and end_pass and share one target and
 * one image, so each picture has to be used before the next read-back replaces it. The land mask
 * taken from the height picture is carried over to the ground trace. With map_render set, the last
 * traced loops are drawn into the same target and saved as a PNG.
 */
#include "game/editors/tile/c_tile_editor_renderer.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_debug_draw.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_texture_read_back.h"
#include "game/world/tiles/map/tile_map_pictures.h"
#include "game/world/tiles/map/tile_map_trace.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <string>

namespace
{

constexpr int32_t map_side = map_outline_picture_size;
constexpr float map_camera_height = 750.0f;
constexpr float height_pass_limit = 750.0f;
constexpr float debug_far_plane = 1000.0f;
constexpr uint32_t vertex_stride = 28;
// The colour follows the three position floats directly: 3 x 4 bytes = 12. Its four bytes end at
// 16, and neither pass reads the rest of the 28-byte vertex.
constexpr uint32_t color_offset = 12;
// In the player's own folder: the game's folder may be read-only, and the working folder is
// whatever the game was started from.
constexpr const char* debug_picture_name = "tile_color.png";

constexpr mm_color8 black{0, 0, 0, 255};
constexpr mm_color8 palette[8] = {{255, 0, 0, 255},   {255, 128, 0, 255}, {255, 255, 0, 255}, {128, 255, 0, 255},
                                  {0, 255, 0, 255},   {0, 255, 128, 255}, {0, 128, 255, 255}, {0, 0, 255, 255}};

// Null both for an instance without a mesh and for a mesh without geometry, so the draw loops skip
// either case with one test.
const mm_resource_geometry* geometry_of(const c_render_mesh_instance& r)
{
    return r.mesh != nullptr ? r.mesh->geometry : nullptr;
}

// Both faces of every triangle, the topmost surface over each pixel: the world generator's
// pictures of the build's maps are drawn so (tile_map_pictures.h).
void begin_pass(mm_resource_target& target)
{
    target.bind_and_clear(black, true);
    glViewport(0, 0, map_side, map_side);
    glEnable(GL_DEPTH_TEST);
    // With GL_LESS a fragment of equal depth loses, so of two surfaces at the same depth the one
    // drawn first stays.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// The window's drawing state as the bake found it.
struct kept_draw_state
{
    // The members read the state while the object is built, so it has to exist before the first
    // begin_pass, which turns culling and blending off. The destructor then runs on both ways out
    // of the bake, the early return included.
    GLboolean cull = glIsEnabled(GL_CULL_FACE);
    GLboolean blend = glIsEnabled(GL_BLEND);
    GLint depth_func = GL_LESS;

    kept_draw_state() { glGetIntegerv(GL_DEPTH_FUNC, &depth_func); }
    ~kept_draw_state()
    {
        // Only a state that was on needs action, because the passes leave both off. The depth test
        // and depth mask are not kept; the bake leaves them on.
        if (cull)
            glEnable(GL_CULL_FACE);
        if (blend)
            glEnable(GL_BLEND);
        glDepthFunc(GLenum(depth_func));
    }
};

// Back to the window, and the target's colour into the image.
void end_pass(mm_platform_api& platform, mm_resource_target& target, mm_image& image)
{
    // The target is unbound before its texture is read, and the viewport goes back from the
    // picture's size to the window's.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(platform.framebuffer_width), GLsizei(platform.framebuffer_height));
    glActiveTexture(GL_TEXTURE0);
    texture_read_back(target.color.gl_name, target.width, target.height, image, black);
}

// A loop point placed at its pixel offsets from the centre, taken as metres.
mm_vec3_f64 debug_point(const map_outline_edge& e)
{
    // The picture's y runs against z: pixel (612, 412) becomes (100, 0, 100).
    return {double(e.x0 - 512), 0.0, -double(e.y0 - 512)};
}

void draw_debug_picture(mm_platform_api& platform, mm_camera_orthographic& camera, mm_resource_target& target,
                        const map_outline_loop_list& loops, const c_tile_map_geometry& map)
{
    // Clears obey the write masks, so both are opened first; with one closed, the land picture or
    // its depth would survive the clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    target.bind_and_clear_buffers(true, true, false);
    // Without a depth test the drawing order decides what shows: filled triangles, then the loop
    // edges over them, then the ribbon on top.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // The land pass left the far plane at 750, level with height 0 where the loops lie; 1000 puts
    // them well inside the view. The update has to follow for the new plane to take effect.
    camera.far_plane = debug_far_plane;
    camera.update(1.0f);
    for (const auto& loop : loops)
    {
        const uint32_t n = loop->edges.size();
        for (uint32_t t = 0; t + 2 < loop->indices.size(); t += 3)
        {
            const int32_t i0 = *loop->indices.at(t), i1 = *loop->indices.at(t + 1), i2 = *loop->indices.at(t + 2);
            // The casts turn a negative index into a huge one, so one comparison rejects both ends
            // of the range.
            if (uint32_t(i0) >= n || uint32_t(i1) >= n || uint32_t(i2) >= n)
                continue;
            // Since t grows by 3, the colour index runs 0, 3, 6, 1, 4, 7, 2, 5, and triangles next
            // to each other in the list differ.
            debug_draw_triangle(camera, debug_point(*loop->edges.at(uint32_t(i1))),
                                debug_point(*loop->edges.at(uint32_t(i0))), debug_point(*loop->edges.at(uint32_t(i2))),
                                palette[t % 8]);
        }
        for (uint32_t e = 0; e < n; ++e)
        {
            const map_outline_edge& edge = *loop->edges.at(e);
            platform.draw_line(camera, debug_point(edge), {double(edge.x1 - 512), 0.0, -double(edge.y1 - 512)},
                               palette[e % 8]);
        }
    }
    const mm_queue<map_geometry_vertex>& ribbon = map.contours[0].vertices;
    for (uint32_t i = 0; i < ribbon.size(); ++i)
    {
        const mm_vec3 a = ribbon.at(i)->pos, b = ribbon.at((i + 1) % ribbon.size())->pos;
        platform.draw_line(camera, {a.x, a.y, a.z}, {b.x, b.y, b.z}, {255, 255, 255, 255});
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace

// Sets what stays the same over a pass. draw does not bind the program itself, so this has to come
// first.
void c_material_tile_heightmap_pass::bind(const mm_mat4& view_projection) const
{
    if (!can_draw())
        return;
    program->bind();
    set_matrix(mat_view_proj, view_projection);
}

void c_material_tile_heightmap_pass::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                          const mm_mat4& world, float height_limit) const
{
    if (!can_draw())
        return;
    set_matrix(mat_world, world);
    set_float(max_height, height_limit);
    if (!bind_buffers(geometry.gl_vertex_buffer, geometry.gl_index_buffer))
        return;
    // An attribute refers to the vertex buffer bound at the time of this call, hence its place
    // after bind_buffers.
    attribute_floats(vertex_position_in, 3, vertex_stride, 0);
    draw_triangles(geometry.index_count, first, count);
}

void c_material_tile_land_pass::bind(const mm_mat4& view_projection) const
{
    if (!can_draw())
        return;
    program->bind();
    set_matrix(mat_view_proj, view_projection);
}

void c_material_tile_land_pass::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                     const mm_mat4& world) const
{
    if (!can_draw())
        return;
    set_matrix(mat_world, world);
    if (!bind_buffers(geometry.gl_vertex_buffer, geometry.gl_index_buffer))
        return;
    attribute_floats(vertex_position_in, 3, vertex_stride, 0);
    attribute_color(vertex_color_in, vertex_stride, color_offset);
    draw_triangles(geometry.index_count, first, count);
}

void c_tile_editor_renderer::bake_map_geometry(mm_platform_api& platform, mm_resource_manager&,
                                               const c_scene_tile_definition& definition, const mm_string& name,
                                               mm_resource_target& target, mm_image& image, c_tile_map_geometry& map)
{
    mm_camera_orthographic camera;
    tile_map_camera(camera, camera.far_plane);

    // Every static mesh, whatever the season: the map shows the tile as built.
    c_render_draw_lists lists;
    lists.set_origin({0.0, 0.0, 0.0});
    for (uint32_t i = 0; i < definition.meshes.size(); ++i)
    {
        const c_scene_object_static_mesh* mesh = definition.meshes.get(i);
        // The one transform serves as both the current and the previous one, so the meshes count
        // as standing still.
        submit_mesh(mesh->mesh, mesh->transform, mesh->transform, 1.0f, lists, 0xffffffffu, 0, 0);
    }

    const kept_draw_state kept;
    begin_pass(target);
    height_pass_material.bind(camera.view_projection);
    for (const c_render_mesh_instance& r : lists.opaque_meshes)
        if (const mm_resource_geometry* g = geometry_of(r))
            height_pass_material.draw(*g, r.first_index, r.index_count, r.transform, height_pass_limit);
    height_pass_material.unbind();
    end_pass(platform, target, image);
    // Both uses of the height picture belong here: the land pass ends by reading its own picture
    // into the same image.
    tile_map_trace_heights(image, map);
    const map_outline_mask land = tile_map_land(image);

    // Only what stands above the sea: the far plane at the camera's height.
    begin_pass(target);
    tile_map_camera(camera, map_camera_height);
    land_pass_material.bind(camera.view_projection);
    for (const c_render_mesh_instance& r : lists.opaque_meshes)
        if (const mm_resource_geometry* g = geometry_of(r))
            land_pass_material.draw(*g, r.first_index, r.index_count, r.transform);
    land_pass_material.unbind();
    end_pass(platform, target, image);
    map_outline_loop_list last;
    tile_map_trace_ground(image, land, name, map, last);

    if (!map_render)
        return;
    draw_debug_picture(platform, camera, target, last, map);
    // Replaces the land picture in the image, so the PNG and the caller's image both hold the
    // debug drawing.
    end_pass(platform, target, image);
    mm_byte_buffer png;
    image_encode_png(image, png);
    const std::string where = std::string(file_get_user_data_path_text().c_str()) + debug_picture_name;
    // The write takes the bare file name; the full path is only for the log line, which is written
    // on success and on failure.
    const std::string line = user_file_write_raw(platform.file_system, mm_string(debug_picture_name), png)
                                 ? "tile map: the traced regions are drawn in " + where
                                 : "tile map: " + where + " could not be written";
    log_output_write(log_level_file, line.c_str());
}
