/*
 * Draws microprocessor pictures off screen: one icon per catalogue node, one per library design,
 * and a larger image of a single design that can be read back into memory. Each picture is layered
 * in a multisample staging target, copied into a plain target, and then the window's framebuffer
 * is bound again. Handles resolve to null until their queued create request has run, so the
 * drawing methods flush the queue first and skip whatever is still absent. The icon passes guard
 * themselves with done flags, while the single image is redrawn on each call.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/foundation/image/mm_image.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/render/mm_texture_read_back.h"
#include "game/editors/microcontroller/drawing/microprocessor_drawing_resources.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/logic/microprocessor_library.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

namespace
{

constexpr uint32_t white_word = 0xffffffffu;
constexpr mm_color8 white{255, 255, 255, 255};
// Alpha is 0, so icon pixels that no layer covers stay transparent.
constexpr mm_color8 icon_ground{16, 16, 16, 0};
// Half the width of the view in model units: icons show 0.275 units across, the larger image
// 0.375.
constexpr float icon_extent = 0.1375f;
constexpr float image_extent = 0.1875f;
// At this scale one unit of preview geometry spans 0.175 / 0.275, about 64% of an icon's width,
// but 0.175 / 0.375, about 47%, of the larger image.
constexpr float preview_scale = 0.175f;
constexpr uint32_t design_icon_side = 128;
constexpr uint32_t target_color_rgba8 = 4;
constexpr uint32_t target_depth = 2;

mm_camera_orthographic square_camera(float extent)
{
    mm_camera_orthographic camera;
    camera.set_extents(-extent, extent, -extent, extent);
    // Element 14 is the z translation in this column-major layout. It and the extents are set
    // before the update, after which callers read view_projection.
    camera.transform.m[14] = -1.0;
    camera.update(1.0f);
    return camera;
}

void end_on_window(const mm_platform& platform)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The GL viewport is not stored per framebuffer, so binding the window alone would leave
    // drawing confined to the size of the last target.
    glViewport(0, 0, platform.window_width, platform.window_height);
}

} // namespace

void c_microprocessor_editor::flush_resources(mm_platform& platform)
{
    // Either manager may be absent, in which case the call does nothing and handles keep what they
    // had.
    if (deferred_resources == nullptr || resources == nullptr)
        return;
    // Queued requests go to the resource manager first, so that the pending work handled next
    // includes them.
    deferred_resources->execute_all(*resources);
    resources->create_pending(platform.file_system);
    resources->flush_and_release(platform.file_system);
}

// Opens an icon and leaves the node material bound with the panel as the bottom layer, so the
// caller can draw more on top. Each call is paired with end_icon, which unbinds the material and
// restores the depth test.
void c_microprocessor_editor::begin_icon(mm_platform&)
{
    mm_resource_target_multisample* staging = handle_target_multisample(icon_targets[0]);
    if (staging == nullptr)
        return;
    staging->bind_and_clear(icon_ground, true);
    // With no depth test, layers cover each other purely in draw order: panel first, then whatever
    // the caller adds.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const mm_camera_orthographic camera = square_camera(icon_extent);
    if (!bind_material(material, material.mat_view_proj, camera.view_projection))
        return;
    const mm_resource_geometry* panel = handle_geometry(node_panels[0]);
    const mm_resource_texture* panel_texture = handle_texture(textures[0]);
    if (panel != nullptr && panel_texture != nullptr)
        material.draw_buffers(*panel, *panel_texture, microprocessor_draw_matrix(-0.125f, -0.125f, 1.0f, 1.0f), white,
                              1.0f);
}

// Closes what begin_icon opened. The copy comes after the last draw, since the destination
// receives only what staging holds at that moment.
void c_microprocessor_editor::end_icon(mm_platform& platform, mm_resource_target& destination)
{
    material.unbind();
    glEnable(GL_DEPTH_TEST);
    if (mm_resource_target_multisample* staging = handle_target_multisample(icon_targets[0]))
        staging->blit_to(&destination, true, false, false);
    end_on_window(platform);
}

void c_microprocessor_editor::render_node_icons(mm_platform& platform)
{
    if (node_icons_done != 0)
        return;
    flush_resources(platform);
    // Leaving here keeps the done flag at 0, so a later call tries again once the target and
    // program are ready.
    if (handle_target_multisample(icon_targets[0]) == nullptr || material.program == nullptr || !material.program->usable())
        return;
    microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
    const mm_resource_geometry* backdrop = handle_geometry(plain_quad);
    const mm_resource_texture* link_texture = handle_texture(textures[4]);
    const mm_resource_texture* atlas_texture = handle_atlas_texture(icon_atlas_texture);
    // Bounded by the catalogue's count and by the number of node types, whichever is smaller,
    // because i also indexes node_icon_quads.
    for (uint32_t i = 0; i < catalogue.count && i < microprocessor_node_type_count; ++i)
    {
        if (catalogue.data[i].icon == nullptr)
            continue;
        begin_icon(platform);
        if (backdrop != nullptr && link_texture != nullptr)
            material.draw_buffers(*backdrop, *link_texture, microprocessor_draw_matrix(0.0f, 0.0f, 0.175f, 0.175f),
                                  mm_color8{128, 128, 128, 255}, 1.0f);
        const mm_resource_geometry* icon = handle_geometry(node_icon_quads[i]);
        // Scaled to 0.1575 against the backdrop's 0.175, a ratio of 0.9, which leaves a grey
        // border when both quads have the same size.
        if (icon != nullptr && atlas_texture != nullptr)
            material.draw_buffers(*icon, *atlas_texture, microprocessor_draw_matrix(0.0f, 0.0f, 0.1575f, 0.1575f),
                                  mm_color8{220, 220, 220, 255}, 1.0f);
        end_icon(platform, *catalogue.data[i].icon);
    }
    node_icons_done = 1;
}

void c_microprocessor_editor::render_library_icons(mm_platform& platform, microprocessor_library& library)
{
    // Both flags must be set to skip the work: clearing either the editor's or the library's own
    // flag redraws the icons of all entries.
    if (library_icons_done != 0 && library.icons_drawn)
        return;
    flush_resources(platform);
    if (handle_target_multisample(icon_targets[0]) == nullptr || material.program == nullptr || !material.program->usable())
        return;
    // The icon target each design keeps; made here on first use and drawn next frame.
    bool waiting = false;
    // First pass only queues targets for entries that have none; entries that already own one keep
    // it and are redrawn into it.
    for (mm_queue_owned<microprocessor_library_entry>* list : {&library.local_entries, &library.workshop_entries})
        for (microprocessor_library_entry* entry : *list)
            if (entry->preview_texture.empty())
            {
                deferred_resources->create_object_target(design_icon_side, design_icon_side, target_color_rgba8,
                                                         target_depth, entry->preview_texture);
                waiting = true;
            }
    // One flush serves all the targets queued above, so the drawing loop can look them up in this
    // same call.
    if (waiting)
        flush_resources(platform);
    // Same extent as the camera inside begin_icon, so the preview lines up with the panel already
    // drawn.
    const mm_camera_orthographic camera = square_camera(icon_extent);
    for (mm_queue_owned<microprocessor_library_entry>* list : {&library.local_entries, &library.workshop_entries})
        for (microprocessor_library_entry* entry : *list)
        {
            mm_resource_target* destination = handle_target(entry->preview_texture);
            // Skipped before begin_icon, so no icon is opened without being closed.
            if (destination == nullptr)
                continue;
            begin_icon(platform);
            const mm_resource_geometry* preview = handle_geometry(entry->symbol_preview);
            if (preview != nullptr && vehicle_editor != nullptr)
            {
                const c_material_editor& editor_material = vehicle_editor->material_editor;
                // The preview uses the vehicle editor's material, whose program replaces the one
                // begin_icon bound and therefore needs the camera matrix set again.
                if (bind_material(editor_material, editor_material.mat_view_proj, camera.view_projection))
                    editor_material.draw(*preview, 0, preview->index_count,
                                         microprocessor_draw_matrix(0.0f, 0.0f, preview_scale, preview_scale),
                                         white_word, white_word, white_word, 0);
                editor_material.unbind();
            }
            end_icon(platform, *destination);
        }
    library_icons_done = 1;
    library.icons_drawn = true;
}

void c_microprocessor_editor::draw_image(mm_platform& platform, microprocessor_definition& design,
                                         mm_color8 background)
{
    // The targets are made on the GPU by the first frame drawn; before it (no window yet)
    // there is nothing to draw into and nothing may touch the GL.
    mm_resource_target_multisample* staging = handle_target_multisample(icon_targets[1]);
    mm_resource_target* picture = handle_target(icon_targets[2]);
    if (staging == nullptr || picture == nullptr || picture->gl_framebuffer == 0)
        return;
    // Queues the design's preview geometry; the flush must follow before symbol_preview is looked
    // up below, or a fresh design would have nothing to draw.
    design.prepare_symbol_preview(*deferred_resources);
    flush_resources(platform);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    staging->bind_and_clear(background, true);

    // The backdrop has its own camera, spanning -1 to 1, independent of the zoom used for the
    // panel and symbol.
    const mm_camera_orthographic full = square_camera(1.0f);
    const mm_resource_geometry* screen = handle_geometry(screen_quad);
    const mm_resource_texture* backdrop = handle_texture(thumbnail_background);
    if (screen != nullptr && backdrop != nullptr &&
        bind_material(background_material, background_material.mat_view_proj, full.view_projection))
    {
        background_material.draw_geometry(*screen, *backdrop, mm_mat4{}, 1.0f, white);
        background_material.unbind();
    }

    // Wider than the icon view, so the same panel and preview come out smaller with more backdrop
    // around them.
    const mm_camera_orthographic camera = square_camera(image_extent);
    if (bind_material(material, material.mat_view_proj, camera.view_projection))
    {
        const mm_resource_geometry* panel = handle_geometry(node_panels[0]);
        const mm_resource_texture* panel_texture = handle_texture(textures[0]);
        if (panel != nullptr && panel_texture != nullptr)
            material.draw_buffers(*panel, *panel_texture, microprocessor_draw_matrix(-0.125f, -0.125f, 1.0f, 1.0f),
                                  white, 1.0f);
        material.unbind();
    }
    const mm_resource_geometry* preview = handle_geometry(design.symbol_preview);
    if (preview != nullptr && vehicle_editor != nullptr)
    {
        const c_material_editor& editor_material = vehicle_editor->material_editor;
        if (bind_material(editor_material, editor_material.mat_view_proj, camera.view_projection))
            editor_material.draw(*preview, 0, preview->index_count,
                                 microprocessor_draw_matrix(0.0f, 0.0f, preview_scale, preview_scale), white_word,
                                 white_word, white_word, 0);
        editor_material.unbind();
    }

    // Depth testing and depth writes are switched back on here because both were turned off for
    // the layered drawing; blending stays enabled.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    // Multisampled pixels cannot be read back directly, so they are resolved into the plain target
    // that capture_image reads.
    staging->blit_to(picture, true, false, false);
    end_on_window(platform);
}

// Draws the design and copies the result to main memory. As draw_image returns nothing, the
// picture target is looked up again here, and false is returned when it has no framebuffer.
bool c_microprocessor_editor::capture_image(mm_platform& platform, microprocessor_definition& design, mm_image& image,
                                            mm_color8 background)
{
    draw_image(platform, design, background);
    const mm_resource_target* picture = handle_target(icon_targets[2]);
    if (picture == nullptr || picture->gl_framebuffer == 0)
        return false;
    // The background colour is used twice: draw_image clears with it, and the read back receives
    // it too.
    return texture_read_back(picture->color.gl_name, picture->width, picture->height, image, background);
}
