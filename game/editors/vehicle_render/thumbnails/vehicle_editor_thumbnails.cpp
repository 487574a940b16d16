/*
 * Draws the vehicle off screen into a multisampled target, resolves it to a plain one and, on
 * request, reads it back and writes a PNG. Saving calls capturing, which calls rendering, and a
 * false from rendering travels back up so that no file is written. The targets, meshes and
 * materials belong to the editor and may not exist yet, so each is checked before use. Rendering
 * changes more than pixels: it refreshes the group's bounds, recomputes the bodies' centres of
 * mass and may rebuild their meshes.
 */
#include "game/editors/vehicle_render/thumbnails/vehicle_editor_thumbnails.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/render/mm_texture_read_back.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle_render/editor_scene_records.h"
#include "game/vehicle/body/assemblies/track_links.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/render/body_mesh_chunks.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr uint32_t white_word = 0xffffffffu;
constexpr mm_color8 white = {255, 255, 255, 255};
// 45° down, then turned -135° about the vertical: from above the +x, +z side.
constexpr float pitch = 0.7853982f;
constexpr float heading = -2.3561945f;
constexpr float margin = 1.3f;

// Borrowed pointers into the editor's resource objects; null stands for a target that has not been
// made.
struct thumbnail_targets
{
    mm_resource_target_multisample* drawn = nullptr;
    mm_resource_target* resolved = nullptr;
};

thumbnail_targets targets_of(const c_game_state_vehicle_editor& editor)
{
    // The casts are unchecked, so the two handles must hold exactly these kinds of object. A null
    // object stays null through the cast and leaves its field null.
    thumbnail_targets t;
    if (const auto* o = static_cast<const c_resource_object_target_multisample*>(editor.thumbnail_target_large.object))
        t.drawn = o->target;
    if (const auto* o = static_cast<const c_resource_object_target*>(editor.thumbnail_target_resolve.object))
        t.resolved = o->target;
    return t;
}

void flush_requests(c_game_state_vehicle_editor& editor, mm_platform& platform)
{
    if (editor.resource_manager == nullptr || editor.gpu_resources == nullptr)
        return;
    // The order matters: the queued requests are first run against gpu_resources, and what they
    // leave pending there is then created and flushed. Meshes rebuilt just before can be drawn
    // after this.
    editor.resource_manager->execute_all(*editor.gpu_resources);
    editor.gpu_resources->create_pending(platform.file_system);
    editor.gpu_resources->flush_and_release(platform.file_system);
}

bool grid_lines_on(const c_game_state_vehicle_editor& editor)
{
    // A missing setting counts as off.
    return editor.render_grid_lines != nullptr && *editor.render_grid_lines;
}

void end_on_window(const mm_platform& platform)
{
    // Framebuffer 0 is the window's. The viewport is not part of a framebuffer's state, so it has
    // to be set back from the thumbnail's size as well.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, platform.window_width, platform.window_height);
}

bool bind_with(const mm_material& material, const mm_program_slot* view_projection, const mm_mat4& matrix)
{
    // On false nothing has been bound, so the caller returns without unbinding.
    if (material.program == nullptr || !material.program->usable() || view_projection == nullptr)
        return false;
    // glUniformMatrix4fv writes to the program in use, so the bind has to come first.
    material.program->bind();
    glUniformMatrix4fv(view_projection->location, 1, GL_FALSE, matrix.m);
    return true;
}

void draw_background(c_game_state_vehicle_editor& editor)
{
    const auto* quad = editor_geometry(editor.quad_geometry);
    const auto* texture = static_cast<const c_resource_object_texture*>(editor.texture_thumbnail_advanced.object);
    if (quad == nullptr || quad->geometry == nullptr || texture == nullptr || texture->texture == nullptr)
        return;
    // A camera of its own, two units wide and high, makes the background independent of the
    // vehicle's size and view. It is moved to z = -1 so that it does not stand in the origin,
    // where the quad is placed by the identity matrix.
    mm_camera_orthographic screen;
    screen.transform.m[14] = -1.0;
    screen.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
    screen.update(1.0f);
    mm_material_basic_texture& material = editor.material_texture;
    if (!bind_with(material, material.mat_view_proj, screen.view_projection))
        return;
    // The sampler reads texture unit 0. The location is looked up through a slot that may be null,
    // in which case the uniform is left as it is.
    if (material.texture_diffuse != nullptr)
        glUniform1i(material.texture_diffuse->location, 0);
    material.draw_geometry(*quad->geometry, *texture->texture, math_mat4_make_identity(), 1.0f, white);
    material.unbind();
}

// The voxel meshes body by body, then every block record of all bodies; mirrored records
// cull their front faces, as their winding is turned.
void draw_vehicle(c_game_state_vehicle_editor& editor, c_scene_vehicle_group& group, const mm_camera& camera)
{
    const c_material_editor& material = editor.material_editor;
    if (!bind_with(material, material.mat_view_proj, camera.view_projection))
        return;
    c_mesh_render_list records;
    mm_queue<track_link_instance> track_links;
    for (c_scene_vehicle_body* body : group.bodies)
    {
        // Multiplied in double and narrowed once afterwards; narrowing the group's transform first
        // would lose the small offsets of a body far from the origin.
        const mm_mat4_f64 world = math_mat4_f64_mul(group.transform, math_mat4_f64_from_mat4(body->local_transform));
        const mm_mat4 narrow = math_mat4_from_mat4_f64(world);
        for (const body_mesh_chunk* chunk : body->surface_chunks.chunks)
            for (const body_mesh_part* part : chunk->parts)
                if (const c_resource_object_geometry* main = editor_geometry(part->geometry[0]);
                    main != nullptr && main->geometry != nullptr)
                    material.draw(*main->geometry, 0, 0, narrow, white_word, white_word, white_word, 0);
        body->draw(records, track_links, world, world, editor_component_draw_args(false, white), nullptr, true);
    }
    // The records carry their own world matrices, so they can be drawn together after the loop
    // over the bodies, with the same program still bound.
    for (const mesh_draw_record& r : records.meshes)
    {
        const c_resource_object_geometry* mesh = editor_record_geometry(r);
        if (mesh == nullptr || mesh->geometry == nullptr)
            continue;
        const bool mirrored = r.flags[editor_record_flag::mirrored] != 0;
        if (mirrored)
            glCullFace(GL_FRONT);
        material.draw(*mesh->geometry, r.first_index, r.index_count, math_mat4_from_mat4_f64(r.world), r.colors[0],
                      r.colors[1], r.colors[2], 1);
        // Set back at once, so that the next record and the code after this function find back
        // faces culled again.
        if (mirrored)
            glCullFace(GL_BACK);
    }
    material.unbind();
}

} // namespace

mm_camera_orthographic vehicle_editor_thumbnail_camera(c_scene_vehicle_group& group, float& size)
{
    // The bounds must be refreshed before they are read, or the frame would be sized to blocks
    // that have since been added or removed.
    group.refresh_body_bounds();
    mm_aabb_f64 bounds{};
    group.get_bounds(bounds);
    // The 1 m floor keeps a tiny or empty vehicle from giving a frame of no size. Extents of 2 x 3
    // x 6 m give 6 and a picture 7.8 m wide; a single 0.25 m block gives 1 and 1.3 m.
    const float largest = std::max({1.0f, float(bounds.max.x - bounds.min.x), float(bounds.max.y - bounds.min.y),
                                    float(bounds.max.z - bounds.min.z)});
    size = margin * largest;

    // R = B × A: A turns about x by the pitch, B about y by the heading.
    const float ca = std::cos(pitch), sa = std::sin(pitch);
    const float cb = std::cos(heading), sb = std::sin(heading);
    // Both arrays are written column by column, so a[column][k] is row k of that column. Read as
    // rows they would turn the opposite way.
    const float a[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, ca, sa}, {0.0f, -sa, ca}};
    const float b[3][3] = {{cb, 0.0f, -sb}, {0.0f, 1.0f, 0.0f}, {sb, 0.0f, cb}};
    mm_camera_orthographic camera;
    // The matrix is stored by columns. The third one, the viewing axis, comes out near (-0.5,
    // -0.71, -0.5); stepping back along it therefore puts the camera above the +x, +z side.
    for (uint32_t column = 0; column < 3; ++column)
        for (uint32_t row = 0; row < 3; ++row)
        {
            float sum = 0.0f;
            for (uint32_t k = 0; k < 3; ++k)
                sum += b[k][row] * a[column][k];
            camera.transform.m[column * 4 + row] = double(sum);
        }
    // A body keeps the centre of mass its load gave it while the editor adds and removes
    // blocks; the picture is framed on the blocks as they are now.
    for (c_scene_vehicle_body* body : group.bodies)
    {
        // The result is stored in the body itself, so the vehicle keeps the new centre after the
        // picture is taken. The mass is needed only as an output argument.
        float mass = 0.0f;
        body->compute_center_of_mass(body->center_of_mass, mass);
    }
    mm_vec3_f64 centre{};
    // Read after the loop, so that it is combined from the centres just recomputed.
    group.get_center_of_mass(centre);
    // s metres back along the viewing axis (the third column).
    camera.transform.m[12] = centre.x - double(size) * camera.transform.m[8];
    camera.transform.m[13] = centre.y - double(size) * camera.transform.m[9];
    camera.transform.m[14] = centre.z - double(size) * camera.transform.m[10];
    camera.near_plane = 0.1f;
    camera.far_plane = 1024.0f;
    // Half the size to each side of the centre: 7.8 m gives -3.9 to 3.9. The aspect of 1 in the
    // update matches the square target.
    camera.set_extents(-0.5f * size, 0.5f * size, -0.5f * size, 0.5f * size);
    camera.update(1.0f);
    return camera;
}

bool vehicle_editor_render_thumbnail(c_game_state_vehicle_editor& editor, mm_platform& platform,
                                     c_scene_vehicle_group& group, mm_color8 clear)
{
    const thumbnail_targets targets = targets_of(editor);
    // A resolve target without a framebuffer has the name 0, which is the window's, so resolving
    // into it would draw over the window.
    if (targets.drawn == nullptr || targets.resolved == nullptr || targets.resolved->gl_framebuffer == 0)
        return false;
    // Rebuilding the meshes takes the resource manager; without one the picture is drawn from the
    // meshes as they are.
    const bool grid_lines = grid_lines_on(editor) && editor.resource_manager != nullptr;
    if (grid_lines)
    {
        // The rebuild only queues its work, so the flush has to follow before the draw; otherwise
        // the meshes without lines would not be ready for the picture.
        group.rebuild_render_meshes(*editor.resource_manager, 0);
        flush_requests(editor, platform);
    }

    float size = 0.0f;
    const mm_camera_orthographic camera = vehicle_editor_thumbnail_camera(group, size);

    // Binding sets the viewport to the target's 512 x 512.
    targets.drawn->bind_and_clear(clear, true);
    // With depth off the background leaves nothing in the depth buffer that could hide the vehicle
    // drawn over it.
    gl_set_depth_state(false, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw_background(editor);

    gl_set_depth_state(true, true);
    glEnable(GL_BLEND);
    // Culling decides which side of a mirrored record shows, so it must be on.
    gl_set_cull_enabled(true);
    glCullFace(GL_BACK);
    draw_vehicle(editor, group, camera);

    // A multisampled image cannot be read back directly, so the samples are resolved into the
    // plain target first.
    targets.drawn->blit_to(targets.resolved, true, false, false);
    end_on_window(platform);

    // Queued without a flush: the lined meshes become ready when the editor next works off its
    // requests.
    if (grid_lines)
        group.rebuild_render_meshes(*editor.resource_manager, 1);
    return true;
}

bool vehicle_editor_capture_thumbnail(c_game_state_vehicle_editor& editor, mm_platform& platform,
                                      c_scene_vehicle_group& group, mm_image& image, mm_color8 clear)
{
    if (!vehicle_editor_render_thumbnail(editor, platform, group, clear))
        return false;
    // Safe to dereference only because rendering returned true, which it does after checking that
    // this target exists.
    const mm_resource_target& resolved = *targets_of(editor).resolved;
    glActiveTexture(gl_texture_unit(0));
    return texture_read_back(resolved.color.gl_name, resolved.width, resolved.height, image, clear);
}

void vehicle_editor_save_thumbnail(c_game_state_vehicle_editor& editor, mm_platform& platform,
                                   c_scene_vehicle_group& group, const mm_string& path, bool to_game_data,
                                   mm_color8 clear)
{
    // Meshes from recent edits may still be waiting. Rendering flushes by itself only when grid
    // lines are on, so without this the picture could miss them.
    flush_requests(editor, platform);
    mm_image image;
    const bool drawn = vehicle_editor_capture_thumbnail(editor, platform, group, image, clear);
    // Done before the result is looked at, so the window is bound again whether or not the picture
    // was drawn.
    end_on_window(platform);
    if (!drawn)
        return;
    if (!to_game_data)
    {
        user_file_write_png(platform.file_system, image, path);
        return;
    }
    // Beside the default vehicle it pictures, in the game data.
    mm_byte_buffer png;
    image_encode_png(image, png);
    const mm_file_path target(mm_file_root_rom, path);
    // The folders are made before the write, as the path may name one that does not exist yet.
    platform.file_system.create_parent_directories(target);
    platform.file_system.write_file(target, png);
}
