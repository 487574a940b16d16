/*
 * Sets up the mission editor, gives its resources back and places its camera. create runs once and
 * builds the preview world, meshes, camera, gizmos and UI in that order; enter resets only the
 * held input and the workbench hand-over, so the addon and the view last from one visit to the
 * next. Meshes are requested and released through the same deferred manager. destroy_ui also
 * clears the pointers into the UI tree, which is how the destructor knows that the tree is already
 * gone.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_gl.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/movable_kind.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

// 2, 4, 3, 5, then 9 to 11, 13 to 23, 25 to 56, 69 and 70.
const int32_t c_game_state_mission_editor::meshed_object_types[meshed_object_type_count] = {
    2,  4,  3,  5,  9,  10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32,
    33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 69, 70,
};

namespace
{

// The key hints, in the order the update addresses them.
constexpr uint32_t help_popup_texts[c_game_state_mission_editor::help_popup_count] = {150, 151, 152, 153,
                                                                                      154, 155, 2349};

} // namespace

// The three objects are kept by address and have to outlive the editor; the destructor still uses
// the deferred manager.
c_game_state_mission_editor::c_game_state_mission_editor(c_resource_manager_deferred& deferred,
                                                         mm_resource_manager& resources, c_scene& game_world)
    : resource_manager_deferred(&deferred), resource_manager(&resources), world(&game_world)
{
    upload_request.title = mm_string("Mission Playlist");
    location_catalogue.set_capacity(location_catalogue_capacity);
}

c_game_state_mission_editor::~c_game_state_mission_editor()
{
    // clear needs the deferred manager, which reset has no way to pass on, so the group is cleared
    // before it is destroyed.
    if (pending_vehicle != nullptr)
        pending_vehicle->clear(*resource_manager_deferred);
    pending_vehicle.reset();
    // Only when the game never unloaded; the tree first, as its location cards point into
    // the catalogue.
    if (ui_root != nullptr)
        ui.release_resources();
    ui_root = nullptr;
}

void c_game_state_mission_editor::create(mm_platform& platform, mm_resource_manager& resources,
                                         c_application_data& data, c_audio_environment_manager& audio_environment,
                                         c_scene&, c_event_logic_to_game_queue&)
{
    mm_file_system& files = platform.file_system;

    // The preview's physics, ocean and sky; its vehicles are built from the world's library.
    preview_world.setup(platform, *resource_manager_deferred, world->components);

    // The empty addon.
    playlist.locations.clear();
    playlist.name = mm_string("Unnamed Addon");

    // The meshes the render step draws, requested once for the whole session.
    resource_manager_deferred->load_mesh(files, mm_string("meshes/sky_sphere.mesh"), sky_mesh);
    resource_manager_deferred->load_mesh(files, mm_string("meshes/unit_cube_centred.mesh"), unit_cube_mesh);
    for (int32_t type : meshed_object_types)
        load_object_type_mesh(files, type);

    // Only the address is kept, so the audio manager must live as long as the editor uses it.
    audio = &audio_environment;

    // The camera at the orbit centre until the first update places it.
    math_mat4_f64_set_identity(camera.transform);
    // Written after the identity, which would otherwise reset the translation to zero.
    math_mat4_f64_translation(camera.transform) = camera_target.get();
    // The near plane is scaled from the camera's own starting value, to a quarter of it, while the
    // far plane and field of view are replaced. Running this line twice would shrink it again.
    camera.near_plane *= camera_near_scale;
    camera.far_plane = camera_far_plane;
    camera.field_of_view = camera_field_of_view;

    move_gizmo.init(files, *resource_manager_deferred, resources);
    rotate_gizmo.init(files, *resource_manager_deferred, resources);
    scale_gizmo.init(files, *resource_manager_deferred, resources);

    build_ui_sprite_registry(files, ui.ctx);
    ui.init(resources, &platform.audio, data.main_font, data.main_font_texture, data.fixed_width_font,
            data.fixed_width_font_texture);
    // The drawer and the interface are both added to the UI, so they come after its init.
    property_panel.create_drawer(ui);

    // The interface, its vehicle list and the key hints.
    ui_root = static_cast<c_ui_mission_editor_interface*>(
        ui.add_leaf_child(ui.ctx, new c_ui_mission_editor_interface(this, &platform)));
    if (ui_root->load_vehicle_view != nullptr)
        ui_root->load_vehicle_view->refresh(ui.ctx);
    // Without a popup container the slots stay null. Otherwise slot i takes text i, so reordering
    // the text table changes which hint each slot holds.
    if (ui_root->help_popups != nullptr)
        for (uint32_t i = 0; i < help_popup_count; ++i)
            help_popups[i] = ui_root->help_popups->add_popup(ui.ctx, localisation_get_text(help_popup_texts[i]), false);

    // The playlist is still empty, so there are no location cards to make and the catalogue can be
    // filled afterwards.
    rebuild_playlist_view(platform);
    fill_location_catalogue(platform);
}

void c_game_state_mission_editor::load_object_type_mesh(mm_file_system& files, int32_t type)
{
    // The table has 74 entries, so 73 is the last type accepted; a negative type or 74 requests
    // nothing. The mesh is found by movable kind but stored under the object type.
    if (type < 0 || uint32_t(type) >= object_type_count)
        return;
    const e_movable_kind kind = dynamic_object_type_to_movable_kind(type);
    resource_manager_deferred->load_mesh(files, movable_kind_mesh(kind), object_type_meshes[type]);
}

void c_game_state_mission_editor::destroy_ui(mm_platform&, c_application_data&)
{
    // An empty reference releases nothing, so every slot can be walked.
    c_resource_manager_deferred& deferred = *resource_manager_deferred;
    preview_world.clear_tile(deferred);
    deferred.release_mesh(preview_world.sky_mesh);
    deferred.release_mesh(sky_mesh);
    deferred.release_mesh(unit_cube_mesh);
    deferred.release_mesh(move_gizmo.mesh);
    deferred.release_mesh(rotate_gizmo.mesh);
    deferred.release_mesh(scale_gizmo.mesh);
    for (mm_shared_data<c_resource_mesh>& mesh : object_type_meshes)
        deferred.release_mesh(mesh);

    // The tree's buffers come from the game's resource pools, which go with the unload: the
    // tree goes now, not with the editor.
    if (ui_root != nullptr)
        ui.release_resources();
    ui_root = nullptr;
    // The drawer and the hints were part of the tree just released, so their pointers would
    // dangle.
    property_panel.drawer = nullptr;
    for (c_ui_help_popup*& popup : help_popups)
        popup = nullptr;
}

void c_game_state_mission_editor::clear_held_keys()
{
    left_button_held = false;
    orbit_held = false;
    pan_held = false;
    shift_held = false;
    ctrl_held = false;
}

void c_game_state_mission_editor::enter(mm_platform&, c_application_data&, c_game_state_switch& game_state_switch)
{
    // A workbench hand-over does not outlive a visit here.
    game_state_switch.workbench_data.free();
    clear_held_keys();
}

// The transform is rebuilt from the smoothed angles, distance and target on each call, so rounding
// errors do not build up from frame to frame.
void c_game_state_mission_editor::update_after_logic(mm_platform&, c_application_data&, c_game_state_switch&)
{
    const double pitch = double(camera_pitch.get());
    const double yaw = double(camera_yaw.get());
    const double distance = double(camera_distance.get());

    // Column-major: element [column * 4 + row].
    mm_mat4_f64 pitch_rotation;
    pitch_rotation.m[5] = std::cos(pitch);
    pitch_rotation.m[6] = std::sin(pitch);
    pitch_rotation.m[9] = -std::sin(pitch);
    pitch_rotation.m[10] = std::cos(pitch);
    mm_mat4_f64 yaw_rotation;
    yaw_rotation.m[0] = std::cos(yaw);
    yaw_rotation.m[2] = -std::sin(yaw);
    yaw_rotation.m[8] = std::sin(yaw);
    yaw_rotation.m[10] = std::cos(yaw);
    mm_mat4_f64 step_back;
    step_back.m[14] = -distance;

    // The product applies from right to left: back along the camera's own Z, then pitch, then yaw.
    // Another order would swing the camera off its orbit. At distance 200 with both angles at pi/4
    // the offset is x = -200 * 0.5 = -100, y = 200 * 0.707 = 141.4 and z = -100.
    camera.transform = math_mat4_f64_mul(math_mat4_f64_mul(yaw_rotation, pitch_rotation), step_back);
    // A reference into the transform, so the additions below move the camera itself. The centre is
    // added after the rotations; added before them, it would be turned as well and the orbit would
    // no longer run round the target.
    mm_vec3_f64& position = math_mat4_f64_translation(camera.transform);
    const mm_vec3_f64& centre = camera_target.get();
    position.x += centre.x;
    position.y += centre.y;
    position.z += centre.z;
}
