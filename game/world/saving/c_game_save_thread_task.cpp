/*
 * Turns a captured world into a save folder: the snapshots are formatted into files under
 * "working", and that folder is then copied over the named save. execute checks the file system
 * and the name, then calls write_working_files, which stops at its first failure; only a true
 * result leads to the copy. The captured fields have no lock here, so they must be filled before
 * the task is queued and left alone until it is idle.
 */
#include "game/world/saving/c_game_save_thread_task.h"

#include "engine/foundation/files/mm_user_directory_copy.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_c_locale.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/scene/scene_file.h"

namespace
{

constexpr uint32_t save_context = 5;

void log_save_failure(const char* what, const mm_string& detail)
{
    char line[512];
    mm_c_snprintf(line, sizeof line, "save: %s%s", what, detail.c_str());
    log_output_write(log_level_file, line);
}

// The vehicle file of one snapshot as unindented XML text; false when the snapshot does
// not read back whole.
bool vehicle_file_text(const game_save_vehicle_snapshot& snapshot, component_definition_library* components,
                       mm_physics_scene& physics, mm_string& text)
{
    // A temporary group for this one snapshot, built in the caller's physics scene and destroyed
    // on return; only the text outlives the call.
    c_scene_vehicle_group group;
    vehicle_serialise_context context;
    context.definition_library = components;
    context.physics_scene = &physics;
    context.flags = save_context;
    if (!group.read_document(context, mm_document_binary, snapshot.bytes))
        return false;
    // The snapshot was captured with structure and runtime state, but the vehicle file asks for
    // the structure alone; the runtime state goes into the separate state file.
    context.flags = vehicle_serialise_context::flag_structure;
    mm_document writer(mm_document_xml, 1);
    writer.serialise_child_with(writer.archive, "vehicle", false,
                                [&](mm_document& d, mm_xml_node* node) { group.serialise(context, d, node); });
    writer.to_string(text, false);
    return true;
}

} // namespace

c_game_save_thread_task::~c_game_save_thread_task()
{
    // The wait belongs here: the members are destroyed once this body ends, and a worker still
    // inside execute would be using them.
    wait_until_idle();
}

bool c_game_save_thread_task::is_valid_save_name(const mm_string& name)
{
    // As a folder, "." would name "saves/" itself and ".." its parent, so the copy would replace
    // more than one save.
    if (name.empty() || name.equals_c_string(".") || name.equals_c_string(".."))
        return false;
    // Runs over the stored length, not to the first NUL, so a NUL in the middle is found too. Dots
    // inside a longer name, as in "v1.2", pass.
    for (uint32_t i = 0; i < name.length; ++i)
    {
        const char c = name.data[i];
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    }
    return true;
}

bool c_game_save_thread_task::write_working_files()
{
    mm_file_system& files = *file_system;

    mm_string xml;
    mm_string error;
    if (!scene_snapshot_to_xml(scene_snapshot, xml, error))
    {
        log_save_failure("", error);
        return false;
    }
    if (!user_file_write(files, mm_string("working/scene.xml"), xml))
    {
        log_save_failure("could not write ", mm_string("working/scene.xml"));
        return false;
    }
    if (!user_file_write_raw(files, mm_string("working/tree_state.bin"), tree_state) ||
        !user_file_write_raw(files, mm_string("working/oil_spill_state.bin"), oil_spill_state))
    {
        log_save_failure("could not write ", mm_string("the tree or oil state"));
        return false;
    }

    // Vehicles are read back in a physics scene of their own, never the live world's.
    mm_physics_scene physics;
    for (const game_save_vehicle_snapshot* snapshot : vehicle_snapshots)
    {
        mm_string text;
        const mm_string path = vehicle_save_file_path(snapshot->vehicle_id);
        if (!vehicle_file_text(*snapshot, components, physics, text) ||
            !user_file_write_compressed(files, path, text))
        {
            log_save_failure("could not write ", path);
            return false;
        }
    }
    for (const game_save_vehicle_state* state : vehicle_states)
    {
        const mm_string path = vehicle_state_file_path(state->vehicle_id);
        if (!user_file_write(files, path, state->text))
        {
            log_save_failure("could not write ", path);
            return false;
        }
    }
    for (const game_save_script_data* data : script_data)
    {
        // The name becomes a file name: it must not leave the folder.
        const mm_string path = mm_string("working/script_data/").concat(data->name).concat_c_string(".xml");
        // The path built above is only text until this test passes. A name like "../scene" would
        // point at "working/scene.xml"; its slash gets it refused before the write, and the whole
        // save fails.
        if (!is_valid_save_name(data->name) || !user_file_write(files, path, data->text))
        {
            log_save_failure("could not write ", path);
            return false;
        }
    }
    return true;
}

void c_game_save_thread_task::execute()
{
    succeeded = 0;
    if (file_system == nullptr)
    {
        log_save_failure("no file system", mm_string());
    }
    else if (!is_valid_save_name(save_name))
    {
        // Checked before anything is written: the name picks the folder that is replaced.
        log_save_failure("refused the save name ", save_name);
    }
    else if (write_working_files())
    {
        const mm_string destination = mm_string("saves/").concat(save_name).concat_c_string("/");
        // The copy takes the destination's place only once it is complete.
        succeeded = user_directory_copy_recursive(*file_system, mm_string("working"), destination,
                                                  mm_file_root_user_data)
                        ? 1
                        : 0;
        if (succeeded == 0)
            log_save_failure("could not copy the save to ", destination);
    }
    // Reached on success and on failure alike. With the scene snapshot gone, the task has to be
    // captured anew before another run.
    scene_snapshot = mm_byte_buffer();
    vehicle_snapshots.clear();
    script_data.clear();
}
