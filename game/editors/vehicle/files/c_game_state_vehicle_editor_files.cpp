/*
 * Saves and loads the editor's vehicle and clipboard, and keeps the autosave. Saves into the
 * player's folder and autosaves first rotate the old files into the backup ring, then write the
 * XML and a thumbnail, then store the persistent data that holds the ring's counter. Loads read
 * the file, check or place the result, and rebuild the render meshes last, so that the meshes show
 * the final set of components. The load functions need `vehicle`, `clipboard_vehicle`, `scene` and
 * the resource manager to be set, as they use them unchecked.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/files/vehicle_file_context.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_platform.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/files/vehicle_backups.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <memory>

namespace
{
constexpr mm_color8 thumbnail_background{16, 16, 16, 255};

// Bounds are in metres and the bench in voxels of 0.25 m, hence the factor 4. On a bench 20 voxels
// wide, 5.0 m gives 20 and fits, while 5.25 m gives 21 and does not. One axis over the limit is
// enough.
bool exceeds_workbench(const mm_aabb_f64& bounds, const mm_vec3& workbench_size)
{
    return (bounds.max.x - bounds.min.x) * 4.0 > double(workbench_size.x) ||
           (bounds.max.y - bounds.min.y) * 4.0 > double(workbench_size.y) ||
           (bounds.max.z - bounds.min.z) * 4.0 > double(workbench_size.z);
}

// A loaded vehicle starts whole and at rest: no damage, no held inventory, no running state.
void reset_loaded_components(c_scene_vehicle_group& group)
{
    for (c_scene_vehicle_body* body : group.bodies)
    {
        for (c_scene_vehicle_component_dynamic_base* dynamic : body->dynamic_components)
        {
            // Dynamic components are reset through their own list, while damage is cleared through
            // the full component list, which the static ones are on too.
            dynamic->reset_slots();
            dynamic->reset_state();
        }
        for (c_scene_vehicle_component_base* component : body->components)
            component->set_damage(0);
    }
}

uint32_t count_components(const c_scene_vehicle_group& group)
{
    uint32_t count = 0;
    for (const c_scene_vehicle_body* body : group.bodies)
        count += body->components.size();
    return count;
}

bool save_group_files(c_game_state_vehicle_editor& editor, mm_platform& platform, c_application_data& data,
                      c_scene_vehicle_group& group, const mm_string& name, bool to_game_data)
{
    // Shared by the vehicle and the clipboard. The result reports the XML alone; a thumbnail that
    // fails does not change it.
    mm_file_system& files = platform.file_system;
    const mm_string folder(to_game_data ? vehicle_default_folder : vehicle_files_folder);
    const mm_string xml_path = folder.concat(name).concat_c_string(".xml");
    const mm_string png_path = folder.concat(name).concat_c_string(".png");
    const vehicle_serialise_context context = vehicle_file_context(*editor.scene);
    bool written = false;
    if (to_game_data)
    {
        // A developer's save of an area's default vehicle goes where the areas read it.
        const mm_file_path target(mm_file_root_rom, xml_path);
        // The folder may not exist yet under this root, so it is made before the write. No backup
        // is rotated on this path.
        files.create_parent_directories(target);
        written = files.write_text(target, group.write_xml(context));
    }
    else
    {
        // Must come before the save and the thumbnail: it copies the files now on disk, which
        // those two steps then overwrite.
        rotate_vehicle_backups(files, data.persistent, xml_path, png_path);
        written = group.save_file(files, xml_path, context, false);
    }
    if (editor.services != nullptr)
        editor.services->write_thumbnail(platform, editor, group, png_path, to_game_data, thumbnail_background);
    // The rotation may have moved the backup counter; if it were not stored, the next session
    // would start again at the old slot and overwrite the newest backup.
    data.persistent.save(files);
    return written;
}

} // namespace

vehicle_serialise_context vehicle_file_context(c_scene& scene)
{
    // The context holds pointers into the scene, so it must not be used after the scene is gone.
    vehicle_serialise_context context;
    context.definition_library = &scene.components;
    context.physics_scene = &scene.physics;
    context.flags = vehicle_serialise_context::flag_structure;
    return context;
}

bool c_game_state_vehicle_editor::save_vehicle_files(mm_platform& platform, c_application_data& data, mm_string name,
                                                     bool to_game_data)
{
    // The vehicle is dereferenced unchecked; callers must have one.
    return save_group_files(*this, platform, data, *vehicle, name, to_game_data);
}

bool c_game_state_vehicle_editor::save_clipboard_files(mm_platform& platform, c_application_data& data,
                                                       mm_string name, bool to_game_data)
{
    return save_group_files(*this, platform, data, *clipboard_vehicle, name, to_game_data);
}

uint8_t c_game_state_vehicle_editor::load_vehicle_file(mm_platform& platform, uint8_t root_kind, mm_string path)
{
    // Read aside: a file that fails or does not fit must not cost the player the vehicle
    // being edited.
    auto loaded = std::make_unique<c_scene_vehicle_group>();
    mm_queue<name_count> dropped;
    // Names of components the loader leaves out go to the interface's list when there is one,
    // otherwise to a local list that is thrown away.
    mm_queue<name_count>& left_out = ui_root != nullptr ? ui_root->overlapping_components : dropped;
    if (!loaded->load_file(platform.file_system, *resource_manager, path, &scene->physics, scene->components, left_out,
                           root_kind))
        return load_unreadable;
    // The bounds are refreshed before they are asked for, so that the size test sees the bodies
    // just loaded.
    loaded->refresh_body_bounds();
    mm_aabb_f64 bounds{};
    loaded->get_bounds(bounds);
    if (exceeds_workbench(bounds, workbench_size))
    {
        loaded->clear(*resource_manager);
        return load_too_large;
    }

    // From here on the load can no longer fail, so the old vehicle may go. It is cleared with the
    // resource manager before the assignment replaces its group.
    vehicle->clear(*resource_manager);
    vehicle = std::move(loaded);
    // Both pointers may refer to components of the old vehicle and would dangle after the swap.
    hovered_component = nullptr;
    highlighted_component = nullptr;
    place_vehicle_on_workbench();
    // Runs before the connections and meshes are refreshed, so neither still covers a component
    // that was taken out.
    remove_locked_components();
    if (*render_editor_errors)
        refresh_logic_node_connections();
    reset_loaded_components(*vehicle);
    vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
    return load_ok;
}

uint8_t c_game_state_vehicle_editor::load_vehicle_file_to_clipboard(mm_platform& platform, uint8_t root_kind,
                                                                    mm_string path)
{
    mm_queue<name_count> dropped;
    mm_queue<name_count>& left_out = ui_root != nullptr ? ui_root->overlapping_components : dropped;
    // Unlike load_vehicle_file, this reads straight into the existing clipboard group, so the
    // earlier clipboard is not preserved when the load fails.
    if (!clipboard_vehicle->load_file(platform.file_system, *resource_manager, path, &scene->physics,
                                      scene->components, left_out, root_kind))
        return load_unreadable;
    // The size is measured under a default transform, not under the placement left by earlier use.
    // The bench origin is set further down, once the vehicle is known to fit.
    clipboard_vehicle->transform = mm_mat4_f64{};
    clipboard_vehicle->refresh_body_bounds();
    mm_aabb_f64 bounds{};
    clipboard_vehicle->get_bounds(bounds);
    // Kept: the player sees what was loaded, but it is not pasted.
    if (exceeds_workbench(bounds, workbench_size))
        return load_too_large;
    clipboard_vehicle->transform = workbench_origin;
    clipboard_vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
    return load_ok;
}

bool c_game_state_vehicle_editor::load_default_vehicle(mm_platform& platform, uint8_t root_kind)
{
    // A bench without a default vehicle is reported as false before anything is touched.
    if (workbench_default_vehicle.empty())
        return false;
    // Taken before the load, which works on this same group; the new vehicle is to stand where the
    // old one stood.
    const mm_mat4_f64 kept_transform = vehicle->transform;
    // Cleared ahead of the load because the components these point to are replaced in place, even
    // if the load then fails.
    hovered_component = nullptr;
    highlighted_component = nullptr;
    mm_queue<name_count> dropped;
    const mm_string path =
        mm_string(vehicle_default_folder).concat(workbench_default_vehicle).concat_c_string(".xml");
    // A file that reads well but holds no body counts as a failure too.
    if (!vehicle->load_file(platform.file_system, *resource_manager, path, &scene->physics, scene->components, dropped,
                            root_kind) ||
        vehicle->bodies.empty())
        return false;

    const mm_vec3& offset = vehicle->editor_placement_offset;
    vehicle_centre_offset = {double(offset.x), double(offset.y), double(offset.z)};
    vehicle->transform = kept_transform;
    // Elements 12 to 14 are the translation. A kept x of 10 with a file offset of 1.5 gives 11.5,
    // and the clamp below may then pull it back onto the bench.
    vehicle->transform.m[12] += vehicle_centre_offset.x;
    vehicle->transform.m[13] += vehicle_centre_offset.y;
    vehicle->transform.m[14] += vehicle_centre_offset.z;
    // Has to follow the offset, which can push the vehicle past the bench's edge.
    clamp_vehicle_to_workbench();
    remove_locked_components();
    reset_loaded_components(*vehicle);
    vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
    return true;
}

void c_game_state_vehicle_editor::autosave(mm_platform& platform, c_application_data& data)
{
    mm_file_system& files = platform.file_system;
    const mm_string xml_path(vehicle_autosave_xml);
    const mm_string png_path(vehicle_autosave_png);
    // The previous autosave is moved into the ring before this one overwrites it.
    rotate_vehicle_backups(files, data.persistent, xml_path, png_path);
    // A single block is what a cleared bench holds: not worth a backup slot next time.
    if (count_components(*vehicle) > 1)
    {
        // A failed write is logged and the rest goes on: an autosave has no caller waiting for a
        // result.
        if (!vehicle->save_file(files, xml_path, vehicle_file_context(*scene), false))
            log_output_write(log_level_file, "Vehicle editor: the autosave could not be written");
        if (services != nullptr)
            services->write_thumbnail(platform, *this, *vehicle, png_path, false, thumbnail_background);
    }
    // Stored even when no new autosave was written, because the rotation above may already have
    // advanced the slot.
    data.persistent.save(files);
}
