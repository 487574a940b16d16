#include "game/app/menu/c_application_state_menu.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_privileged_accounts.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/net/workshop/workshop_item_update.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/product_info.h"
#include "engine/net/workshop/workshop_create_item.h"
#include "game/render/profiler/gpu_profiler_timing.h"
#include "game/render/submission/renderer_cull_draw_lists.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/submission/renderer_submit_menu_scene.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "game/ui/menu/c_ui_main_menu_views.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_language_tab.h"
#include "game/world/tiles/definition/tile_marker_lookup.h"

#include <GL/glew.h>

#include <memory>

namespace
{

mm_vec3_f64 widened(const float (&point)[3])
{
    return mm_vec3_f64{double(point[0]), double(point[1]), double(point[2])};
}

// The camera's near plane is a quarter of the default and it sees the whole ocean.
constexpr float camera_near_scale = 0.25f;
constexpr float camera_far_plane = 20100.0f;

} // namespace

c_application_state_menu::c_application_state_menu()
{
    camera.field_of_view = 1.0f;
}

c_application_state_menu::~c_application_state_menu() = default;

void c_application_state_menu::activate(mm_platform& platform, c_application_data&)
{
    profiler_sections_reset(platform.profiler, 0);
    platform.profiler.set_row_count(0);
    // The window's cursor belongs to the main thread: the normal cursor is set here rather
    // than in load.
    platform.set_cursor_mode(false);
}

void c_application_state_menu::load(mm_platform& platform, c_application_data& data)
{
    mm_file_system& files = platform.file_system;
    // Each load runs on a fresh worker, whose sequence would otherwise start the same.
    mm_srand(calendar_seconds());
    game_settings_get().reset(true);
    network_set_is_server(false);
    network_set_session_is_open(false);

    // The chosen translation replaces the texts, and its characters need glyphs.
    data.persistent.load_language_file(files);
    data.build_fonts(platform);
    input_get_bindings().refresh_display_texts();
    data.in_game = false;
    // A game left on a lost connection is over; the next one must not leave at once.
    data.leave_game = false;
    delete_legacy_backups(platform);

    ui.ctx.add_sprite(mm_string("slider_bar"), ui.ctx.add_atlas(mm_string("graphics/ui/slider/slider_bar_d.txtr"), 512, 512),
                      16, 496, 236, 260);
    ui.ctx.load_atlas(files, mm_string("graphics/ui/boxes/atlas_box_icon.xml"));
    build_ui_sprite_registry(files, ui.ctx);
    ui.init(resource_manager, &platform.audio, data.main_font, data.main_font_texture, data.fixed_width_font,
            data.fixed_width_font_texture);
    ui.ctx.audio_player = &scene.audio;

    interface = static_cast<c_ui_main_menu_interface*>(
        ui.add_leaf_child(ui.ctx, new c_ui_main_menu_interface(0.0f, 0.0f, -1.0f, -1.0f, 4, platform)));
    settings_view = interface->settings_view;
    settings_view->load_settings(platform, data, ui.ctx, platform.input.pads);
    settings_view->languages->refresh_list(files, ui.ctx, data);

    camera.near_plane *= camera_near_scale;
    camera.far_plane = camera_far_plane;
    scene.world_seed = int32_t(data.custom_game.world_seed);
    scene.init(platform, resource_events, data);
    scene.start(platform, resource_events);
    set_camera_points(scene.tile);

    // The menu draws only its main view.
    renderer.secondary_views = false;
    renderer_create_materials(renderer, platform, data, resource_manager, data.graphics);
    ui.set_sound_volume(data.persistent.volume_master * data.persistent.volume_sounds);
    // The settings view read the display modes with its settings.
    build_overlay(platform, data);
    const mm_string version = mm_string(product_version).concat_c_string(product_version_label_suffix);
    ui.add_leaf_child(ui.ctx, ui_make_version_label(ui.ctx, version));

    add_start_locations(platform);
    interface->new_game_view->select_start_location(ui.ctx, game_settings_get_game_mode_preset(0, false));
    data.network.disconnect();
    shared_resources.load(resource_events, files);

    float volumes[5];
    read_volume_sliders(volumes);
    apply_volumes(platform, data, volumes);
    start_from_command_line(data);
}

void c_application_state_menu::unload(mm_platform& platform, c_application_data&)
{
    scene.release(platform.file_system, resource_events);
    shared_resources.release(resource_events);
    ui.release_resources();
    interface = nullptr;
    settings_view = nullptr;
    fade_overlay = nullptr;
    logo = nullptr;
    tile_editor_button = nullptr;
    component_editor_button = nullptr;
    island_picture = nullptr;
    // The releases queued above reach the manager here, whose GL work the main thread does.
    resource_events.execute_all(resource_manager);
}

void c_application_state_menu::after_unload()
{
    resource_events.execute_all(resource_manager);
    // The timer queries are the renderer's only GL objects outside the resource manager, and
    // unload runs on a worker without a GL context.
    profiler_sections_release_queries(renderer);
}

void c_application_state_menu::update(mm_platform& platform, c_application_data&)
{
    if (pacing.take_heap_release())
        release_free_heap();
    resource_events.execute_all(resource_manager);
    if (platform.window != nullptr &&
        (island_picture == nullptr || island_picture->width != platform.framebuffer_width ||
         island_picture->height != platform.framebuffer_height))
    {
        if (island_picture != nullptr)
            resource_manager.targets.release(island_picture);
        island_picture = resource_manager.create_target(platform.framebuffer_width, platform.framebuffer_height, 4, 0,
                                                        "menu_island_picture");
        pacing.forget_picture();
    }
    // The menu makes textures while it runs (the load view's save pictures, and their
    // placeholder): the frame's flush makes none, so without this they stayed blank. Run
    // without a GL context (the menu's logic alone) there is nothing to make them with.
    if (glGenFramebuffers != nullptr)
    {
        if (resource_manager.count_pending() != 0)
            pacing.note_change();
        resource_manager.create_pending(platform.file_system);
    }
}

bool c_application_state_menu::wants_frame(mm_platform&, c_application_data&)
{
    draw_island = pacing.world_due();
    return draw_island || pacing.frame_due();
}

void c_application_state_menu::render(mm_platform& platform, c_application_data& data)
{
    if (platform.window == nullptr)
        return;
    glViewport(0, 0, GLsizei(platform.framebuffer_width), GLsizei(platform.framebuffer_height));
    const float aspect = platform.framebuffer_height > 0
                             ? float(platform.framebuffer_width) / float(platform.framebuffer_height)
                             : 1.0f;
    camera.update(aspect);
    const bool kept = island_picture != nullptr && island_picture->gl_framebuffer != 0 &&
                      island_picture->width == platform.framebuffer_width &&
                      island_picture->height == platform.framebuffer_height;
    if (!draw_island && kept)
    {
        island_picture->blit_to(nullptr, true, false, false);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    else
    {
        pacing.world_drawn(kept);
        const uint32_t frames_before = renderer.frame_count;
        auto lists = std::make_unique<c_render_draw_lists>();
        // The sea's detail follows the view distance as in the game.
        lists->view_distance = float(data.graphics.view_distance);
        renderer_submit_menu_scene(scene, camera.field_of_view, camera.transform, *lists, shared_resources);
        // Records count as visible until culled: without it every ocean patch around the
        // island and every tree behind the camera would go through the pipeline each frame.
        renderer_cull_draw_lists(platform, *lists, camera);
        renderer_render_frame(renderer, platform, *lists, &shared_resources, renderer.main_targets, camera, camera,
                              camera);
        // A picture is kept only of a whole frame of a stepped scene: before the first step the
        // sky has no colours yet, and a frame the renderer left out (its targets not made yet)
        // drew nothing. Either, kept, would stand for up to the island's interval.
        if (renderer.frame_count == frames_before || scene.tick == 0)
            pacing.forget_picture();
        else if (kept)
        {
            island_picture->copy_window_color();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    draw_island = true;
    pacing.frame_drawn();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    ui.render(platform);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void c_application_state_menu::on_char(mm_platform&, c_application_data&, uint32_t code_point)
{
    pacing.note_input();
    if (ui.ctx.captured != nullptr)
        ui.ctx.captured->on_char(ui.ctx, ui.commands, code_point);
}

void c_application_state_menu::on_key(mm_platform& platform, c_application_data&, e_key_code key, uint32_t pressed)
{
    pacing.note_input();
    if (ui.ctx.captured != nullptr)
        ui.ctx.captured->on_key(platform, ui.ctx, ui.commands, key, pressed);
}

void c_application_state_menu::on_key_repeat(mm_platform&, c_application_data&, e_key_code key)
{
    pacing.note_input();
    if (ui.ctx.captured != nullptr)
        ui.ctx.captured->on_key_repeat(ui.ctx, ui.commands, key);
}

void c_application_state_menu::on_mouse_move(mm_platform& platform, c_application_data&,
                                             const mm_platform_cursor& cursor, float dx, float dy, int32_t wheel)
{
    pacing.note_input();
    ui.on_cursor_move(platform, cursor, dx, dy, wheel);
}

void c_application_state_menu::on_mouse_button(mm_platform& platform, c_application_data&,
                                               const mm_platform_cursor& cursor, uint32_t button, uint32_t pressed)
{
    pacing.note_input();
    ui.on_mouse_button(platform, cursor, button, pressed);
}

void c_application_state_menu::set_camera_points(const c_scene_tile_definition& tile)
{
    camera_position = widened(default_camera_position);
    camera_target = widened(default_camera_target);
    const mm_vec3_f64 origin{0.0, 0.0, 0.0};
    c_scene_object_tile_marker* from =
        find_nearest_tile_marker(tile.tile_markers, c_scene_object_tile_marker::marker_type_vista_from, origin);
    c_scene_object_tile_marker* to =
        find_nearest_tile_marker(tile.tile_markers, c_scene_object_tile_marker::marker_type_vista_to, origin);
    if (from != nullptr && to != nullptr)
    {
        camera_position = from->get_world_position();
        camera_target = to->get_world_position();
    }
    math_mat4_f64_set_identity(camera.transform);
    math_mat4_f64_translation(camera.transform) = camera_position;
}

void c_application_state_menu::build_overlay(mm_platform& platform, c_application_data& data)
{
    const mm_string& resume = data.persistent.resume_save_name;
    const bool can_continue =
        !resume.empty() &&
        user_file_exists(platform.file_system, mm_string("saves/").concat(resume).concat_c_string("/scene.xml"));
    interface->default_view->set_continue_enabled(ui.ctx, can_continue);

    // In the title screen's layout: they fade and hide with it.
    if (is_privileged_account(steam_get_local_id()))
    {
        interface->default_view->add_editor_buttons(ui.ctx);
        tile_editor_button = interface->default_view->tile_editor_button;
        component_editor_button = interface->default_view->component_editor_button;
    }

    fade_overlay = static_cast<mm_ui_element_graphic*>(
        ui.add_leaf_child(ui.ctx, new mm_ui_element_graphic(0.0f, 0.0f, 15.0f, 5.0f, 4, mm_color8{0, 0, 0, 255})));
    fade_overlay->set_opacity(1.0f);

    mm_resource_texture* logo_texture = nullptr;
    if (const mm_ui_sprite* sprite = ui.ctx.find_sprite(mm_string("main_ui_logo")))
        logo_texture = ui.ctx.sprite_texture(*sprite);
    logo = static_cast<c_ui_element_image*>(ui.add_leaf_child(
        ui.ctx, c_ui_element_image::make_with_texture(0.0f, 0.0f, 1.6f, 1.6f, logo_texture,
                                                      mm_color8{255, 255, 255, 255})));

    interface->addon_selector->refresh_list(platform, ui.ctx);

    fade_length = fade_steps;
    fade_phase = fade_in;
    fade_step = 0;
    fade_overlay->set_visible(true);
}

void c_application_state_menu::delete_legacy_backups(mm_platform& platform)
{
    // Older versions kept copies of every saved vehicle and microcontroller here.
    user_directory_delete(platform.file_system, mm_string("data/vehicle_backups"));
    user_directory_delete(platform.file_system, mm_string("data/microprocessor_backups"));
}
