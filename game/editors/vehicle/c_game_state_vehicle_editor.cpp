/*
 * Sets up, draws without a scene, and tears down the vehicle editor's long-lived resources. The
 * constructor only stores pointers, so create has to run before there is a vehicle, a UI or any
 * mesh. create resets the session state, builds the vehicle and an empty clipboard, then requests
 * GPU objects through the resource manager and builds the UI tree over them. destroy_ui gives back
 * the UI and GPU side but keeps both vehicles, which the destructor clears. ui_created is the
 * shared flag that tells rendering and both teardown paths whether the UI exists.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/popups/vehicle_editor_help_popup_texts.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/c_application_data.h"
#include "game/services/settings/c_persistent_data.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

// Indexed by e_mesh: create loads entry i into meshes[i], so the order here must match the enum.
// For example mesh_donut is 5, and entry 5 is the donut path. An entry added in only one of the
// two places would shift the later meshes or leave a null path.
const char* const c_game_state_vehicle_editor::mesh_paths[mesh_count] = {
    "meshes/unit_cone.mesh",
    "meshes/unit_cylinder.mesh",
    "meshes/unit_sphere.mesh",
    "meshes/unit_cube.mesh",
    "meshes/editor_arrow.mesh",
    "meshes/donut_mesh.mesh",
    "meshes/unit_input_output.mesh",
    "meshes/unit_octagonal_prism.mesh",
    "meshes/tutorial_dotted_block.mesh",
    "meshes/tutorial_dotted_wedge.mesh",
    "meshes/tutorial_dotted_pyramid.mesh",
    "meshes/tut_wedge.mesh",
    "meshes/tut_pyramid.mesh",
    "meshes/definition_volume.mesh",
    "meshes/grid_voxel_ten_by_ten_hollow.mesh",
    "meshes/grid_square_voxel.mesh",
    "meshes/component_microprocessor_corner.mesh",
    "meshes/component_microprocessor_edge.mesh",
    "meshes/component_microprocessor_top_edge.mesh",
    "meshes/component_microprocessor_top_corner.mesh",
    "meshes/component_microprocessor_top.mesh",
};

// Entry 0 must stay white, because create takes the starting paint colour from it. The number of
// rows is tied to palette_size, 26.
const mm_color8 c_game_state_vehicle_editor::built_in_palette[palette_size] = {
    {255, 255, 255, 255}, {194, 195, 199, 255}, {150, 150, 150, 255}, {110, 110, 110, 255}, {69, 69, 69, 255},
    {20, 20, 20, 255},    {143, 0, 0, 255},     {255, 0, 43, 255},    {255, 127, 39, 255},  {253, 165, 2, 255},
    {255, 231, 39, 255},  {0, 226, 50, 255},    {0, 158, 29, 255},    {0, 131, 49, 255},    {41, 173, 255, 255},
    {0, 89, 255, 255},    {32, 51, 123, 255},   {126, 37, 83, 255},   {255, 119, 168, 255}, {255, 204, 170, 255},
    {171, 82, 54, 255},   {61, 31, 31, 255},    {67, 52, 40, 255},    {69, 82, 51, 255},    {45, 73, 46, 255},
    {36, 60, 85, 255},
};

namespace
{
// The sprites of single textures the editor's panels use, each a 128 × 128 page.
struct single_sprite
{
    const char* path;
    const char* name;
};
// Each row becomes an atlas of its own holding one sprite. The sprite is registered under the
// second string, which can differ from the file name: rotate_right_d.txtr is found as
// "rotate_right".
constexpr single_sprite single_sprites[] = {
    {"graphics/ui/tooltip_arrow_down.txtr", "tooltip_arrow_down"},
    {"graphics/ui/tooltip_arrow_up.txtr", "tooltip_arrow_up"},
    {"graphics/ui/rotate_right_d.txtr", "rotate_right"},
    {"graphics/ui/rotate_left_d.txtr", "rotate_left"},
    {"graphics/ui/flip_d.txtr", "flip"},
    {"graphics/ui/checkbox_tick_d.txtr", "checkbox_tick"},
    {"graphics/ui/checkbox_cross_d.txtr", "checkbox_cross"},
    {"graphics/ui/slider/slider_bar_d.txtr", "slider_bar"},
};
// Serves as both the page size and the far edges of the sprite's rectangle, so a sprite spans 0 to
// 128 on both axes, its whole page.
constexpr uint32_t single_sprite_side = 128;
constexpr uint32_t target_color_format = 4;
constexpr uint32_t target_depth_format = 0;
constexpr uint32_t texture_filter_linear = 1;
// The colour the editor's view is cleared to before its scene.
constexpr float clear_grey = 100.0f / 255.0f;

}

// The managers, the scene and the preferences are kept by address, so they must outlive the
// editor; the destructor still uses the resource manager.
c_game_state_vehicle_editor::c_game_state_vehicle_editor(c_resource_manager_deferred& resource_manager_in,
                                                         mm_resource_manager& gpu_resources_in, c_scene& scene_in,
                                                         c_editor_preferences& preferences)
    : resource_manager(&resource_manager_in), gpu_resources(&gpu_resources_in), scene(&scene_in),
      microcontroller_definition(std::make_unique<microprocessor_definition>())
{
    show_centre_of_mass = &preferences.show_centre_of_mass;
    show_rotation_ui = &preferences.show_rotation_ui;
    show_editor_only_mesh = &preferences.show_editor_only_mesh;
    render_grid_lines = &preferences.render_grid_lines;
    show_measurements = &preferences.show_measurements;
    render_editor_errors = &preferences.render_editor_errors;
    camera_mode = &preferences.camera_mode;
    paint_mode = &preferences.paint_mode;
    custom_colors = &preferences.custom_colors;
    hotbar_slots = preferences.hotbar_slots;
}

// Works whether or not destroy_ui ran before: the flag skips a UI already released, and the null
// test skips meshes that were never requested. The vehicles are cleared by hand because clear
// needs the resource manager, which their own destructors are not given.
c_game_state_vehicle_editor::~c_game_state_vehicle_editor()
{
    if (ui_created != 0)
        ui.release_resources();
    for (mm_shared_data<c_resource_mesh>& mesh : meshes)
        if (mesh.get() != nullptr)
            resource_manager->release_mesh(mesh);
    release_scene_pieces();
    if (vehicle != nullptr)
        vehicle->clear(*resource_manager);
    if (clipboard_vehicle != nullptr)
        clipboard_vehicle->clear(*resource_manager);
}

// The scene parameter is unnamed and ignored; the one given to the constructor is used throughout.
// The order matters: the UI is initialised before overlays and root are built on its context, and
// the help popups come last because they go into a container of the root.
void c_game_state_vehicle_editor::create(mm_platform& platform, mm_resource_manager& resources,
                                         c_application_data& data, c_audio_environment_manager&, c_scene&,
                                         c_event_logic_to_game_queue&)
{
    mm_file_system& files = platform.file_system;
    // The transient state of a new session.
    sound_bank = &scene->audio.bank;
    ui_sound_volume = 1.0f;
    // A key or button still held when an earlier session ended must not count as held in this one.
    left_button_down = right_button_down = control_down = alt_down = shift_down = 0;
    // Dropped before the old vehicle is cleared below, since these point at components that the
    // vehicle owns.
    hovered_component = highlighted_component = nullptr;
    workbench_default_vehicle = mm_string();
    workbench_size = {};
    section_plane_axis = 0;
    section_plane_voxel = {};
    symmetry_plane_chosen = symmetry_plane_active = 0;
    for (uint8_t& flag : symmetry_axis_flags)
        flag = 0;
    // With both corners at 0 the selection holds no voxel, because a selected voxel v must satisfy
    // A <= v < B.
    for (mm_vec3_s32& corner : selection_corners)
        corner = {};
    paint_slider_flag = pick_in_progress = 0;
    autosave_frames = 0;
    first_enter = 1;
    paint_color_previous = {255, 255, 255, 255};
    cursor_voxel = cursor_front_voxel = {};
    cursor_normal = cursor_front_normal = {0, 1, 0};

    // The new one-block vehicle, the microprocessor block and an empty clipboard.
    if (vehicle != nullptr)
        vehicle->clear(*resource_manager);
    // Assigning the new group destroys the old one, so the old one has to be cleared first, while
    // the resource manager can still be passed to it.
    vehicle = std::make_unique<c_scene_vehicle_group>();
    vehicle->load_for_editing(*resource_manager, scene->components, &scene->physics, mm_byte_buffer());
    microprocessor_definition_ref = scene->components.find_by_name(mm_string("microprocessor"));
    if (clipboard_vehicle != nullptr)
        clipboard_vehicle->clear(*resource_manager);
    // Nothing is loaded into this group, unlike the vehicle: an empty clipboard has no starting
    // block.
    clipboard_vehicle = std::make_unique<c_scene_vehicle_group>();

    // The camera.
    camera.far_plane = camera_far_plane;
    // In radians: 1.22 is about 70 degrees.
    camera.field_of_view = camera_field_of_view;
    // Current values and targets are set together, so the camera starts at rest instead of easing
    // in from an old position. The start angles are radians, 2.356 being 135 degrees of yaw and
    // 0.785 being 45 degrees of pitch.
    camera_yaw = camera_yaw_target = camera_start_yaw;
    camera_pitch = camera_pitch_target = camera_start_pitch;
    camera_focus = camera_focus_target = {};
    camera_distance = camera_distance_target = camera_start_distance;

    // The palette; white first.
    palette.clear();
    // The list is emptied first, so a second create gives 26 colours again and not 52.
    for (const mm_color8& color : built_in_palette)
        palette.push_back(color);
    paint_color = palette.get(0);

    // The materials, gizmos, rotation labels and the screen quad.
    create_scene_pieces(platform, resources);

    // The sprites, then the UI itself.
    if (ui.ctx.atlases.empty())
    {
        // Skipped when the context still holds atlases from an earlier create, which would
        // otherwise register the same pages and names twice.
        for (const single_sprite& sprite : single_sprites)
            ui.ctx.add_sprite(mm_string(sprite.name),
                              ui.ctx.add_atlas(mm_string(sprite.path), single_sprite_side, single_sprite_side), 0,
                              single_sprite_side, 0, single_sprite_side);
        ui.ctx.load_atlas(files, mm_string("graphics/ui/circles/atlas_circle_icon.xml"));
        build_ui_sprite_registry(files, ui.ctx);
    }
    ui.init(resources, &platform.audio, data.main_font, data.main_font_texture, data.fixed_width_font,
            data.fixed_width_font_texture);
    // From here on render_without_scene draws the UI, and destroy_ui or the destructor has to
    // release it.
    ui_created = 1;
    // Under the root: the drag label, the rotation labels, the logic tooltip and the
    // property drawer.
    create_overlays(ui.ctx);

    // The meshes; 15 and 19 the thumbnail texture and targets. All are requests on
    // the deferred queue.
    for (uint32_t i = 0; i < mesh_count; ++i)
        resource_manager->load_mesh(files, mm_string(mesh_paths[i]), meshes[i]);
    resource_manager->create_object_texture(mm_string("graphics/ui/vehicle_thumbnail_advanced_d.txtr"),
                                            texture_thumbnail_advanced, texture_filter_linear);

    // The root, then the microcontroller sub-editor.
    create_ui_root(platform, ui.ctx, hotbar_slots);
    // Only services set before this point are created here. They share the UI context, so they
    // come after the root.
    if (services != nullptr)
        services->create(platform, data, ui.ctx);

    resource_manager->create_object_target_multisample(thumbnail_small_side, thumbnail_small_side,
                                                       thumbnail_target_small);
    resource_manager->create_object_target_multisample(thumbnail_side, thumbnail_side, thumbnail_target_large);
    // A plain target with the same 512 side as the large multisample one: OpenGL resolves
    // multisampled pixels only between rectangles of equal size.
    resource_manager->create_object_target(thumbnail_side, thumbnail_side, target_color_format, target_depth_format,
                                           thumbnail_target_resolve);

    // The timelapse panel, hidden; 21. the settings box open.
    dev_panel.create(platform, resources);
    dev_panel.set_shown(false);
    if (ui_root->settings_box != nullptr)
        ui_root->settings_box->set_expanded(true);

    // The help popups.
    for (uint32_t i = 0; i < help_popup_count; ++i)
        help_popups[i] = ui_root->help_popup_container->add_popup(ui.ctx, vehicle_editor_help_popup_text(i), false);
}

// Leaves the vehicle, clipboard, camera and palette alone.
void c_game_state_vehicle_editor::destroy_ui(mm_platform& platform, c_application_data&)
{
    if (ui_created != 0)
        ui.release_resources();
    // Cleared so that neither a second call nor the destructor releases the UI again, and so that
    // render_without_scene stops drawing it.
    ui_created = 0;
    // This and the pointers below refer to elements inside the UI tree just released, so they are
    // nulled rather than deleted.
    ui_root = nullptr;
    properties_builder.drawer = nullptr;
    drag_label = nullptr;
    rotation_labels_ui = nullptr;
    logic_tooltip = nullptr;
    logic_tooltip_content = nullptr;
    release_scene_pieces();
    for (c_ui_help_popup*& popup : help_popups)
        popup = nullptr;
    dev_panel.release();
    for (mm_shared_data<c_resource_mesh>& mesh : meshes)
        if (mesh.get() != nullptr)
            resource_manager->release_mesh(mesh);
    // The handles are listed by address so that destroy_object works on the members themselves and
    // not on copies. Empty ones, never created or already destroyed, are passed over.
    for (c_resource_handle* handle :
         {&thumbnail_target_small, &thumbnail_target_large, &thumbnail_target_resolve, &texture_thumbnail_advanced})
        if (!handle->empty())
            resource_manager->destroy_object(*handle);
    if (services != nullptr)
        services->release(platform);
}

// With services present the whole frame is theirs, UI included, and nothing is drawn here
// afterwards. The renderer is only handed on.
void c_game_state_vehicle_editor::render(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                         c_game_state_renderer* renderer, c_event_game_to_logic_queue&)
{
    if (services != nullptr)
        services->render(platform, *this, renderer);
    else
        render_without_scene(platform);
}

void c_game_state_vehicle_editor::render_without_scene(mm_platform& platform)
{
    // An earlier pass may have left the viewport at the size of its own target, so it is set to
    // the window again.
    glViewport(0, 0, platform.window_width, platform.window_height);
    // glClear obeys the colour and depth write masks, so both are enabled first. A mask left off
    // by an earlier pass would keep old contents in that buffer.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_set_depth_state(true, true);
    glClearColor(clear_grey, clear_grey, clear_grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (ui_created != 0)
        ui.render(platform);
    // Drawn after the UI so that it lies on top, and tested separately because it has its own
    // overlay and does not depend on ui_created.
    if (dev_panel.shown != 0)
        dev_panel.overlay.render_to_window(platform);
}
