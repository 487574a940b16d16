/*
 * Reads, checks and writes the player's settings other than graphics. Two tables list the keys and
 * child elements in file order, and the settings_keys functions use them for initial values,
 * resets, reading and writing. Loading parses the file, lays down the reset values, reads over
 * them, gives up an old version, applies the ranges and writes back when the file was not parsed
 * or was old. The key bindings live outside the record in one process-wide table, so reading or
 * resetting a record changes them for the whole game.
 */
#include "game/services/settings/c_persistent_data.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/templates/mm_clamp.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/issue_id.h"
#include "game/services/localisation/localisation_language_files.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/services/settings/settings_file.h"
#include "game/services/settings/settings_key.h"

namespace
{

using preferences = c_editor_preferences;
using preferences_bool = c_settings_key<preferences, bool>;
using preferences_u32 = c_settings_key<preferences, uint32_t>;
using preferences_element = c_settings_element<preferences>;

// Writing: the attribute "size" and every slot. Reading: at most "size" slots and at most
// the ten a hotbar has; the others are empty.
void serialise_hotbar(mm_xml_archive& archive, mm_xml_node* node, const char* key, mm_string (&slots)[preferences::hotbar_slot_count])
{
    static const mm_string empty;
    mm_xml_node* element = archive.child_element(node, key);
    // Without the element the slots stay as they are: a file that lacks a hotbar does not empty
    // the one in the record.
    if (element == nullptr)
        return;
    // Writing stores this full count. Reading replaces it with the file's value, or with 0 when
    // the attribute is missing; the loop below then takes no slot and all ten end up empty.
    uint32_t size = preferences::hotbar_slot_count;
    archive.serialise_u32(element, "size", size, 0);
    if (archive.writing)
    {
        for (mm_string& name : slots)
        {
            // An empty name still gets its own "slot" element, so that the names after it keep
            // their positions when the file is read.
            mm_xml_node* slot = archive.create_element("slot");
            element->append_node(slot);
            archive.serialise_string(slot, "value", name, empty);
        }
        return;
    }
    uint32_t read = 0;
    for (mm_xml_node* slot = element->first_node("slot");
         slot != nullptr && read < size && read < preferences::hotbar_slot_count; slot = slot->next_sibling("slot"))
    {
        // The index advances only for an element node, so it counts filled slots, not nodes
        // passed. The loop needs both limits because "size" comes from the file: with 12 given and
        // 12 slots present, the fixed count still stops it at ten.
        if (slot->type() == rapidxml::node_element)
            archive.serialise_string(slot, "value", slots[read++], empty);
    }
    // After four slots were read, entries 4 to 9 are emptied here; otherwise names from the
    // starting hotbar or an earlier read would remain behind the file's own.
    for (; read < preferences::hotbar_slot_count; ++read)
        slots[read] = empty;
}

void serialise_hotbar_slots(mm_xml_archive& archive, mm_xml_node* node, const char* key, preferences& record)
{
    serialise_hotbar(archive, node, key, record.hotbar_slots);
}

void serialise_microprocessor_hotbar_slots(mm_xml_archive& archive, mm_xml_node* node, const char* key,
                                           preferences& record)
{
    serialise_hotbar(archive, node, key, record.microprocessor_hotbar_slots);
}

// One "c" per colour; reading replaces the colours, so that reading twice does not pile
// them up.
void serialise_custom_colors(mm_xml_archive& archive, mm_xml_node* node, const char* key, preferences& record)
{
    static const mm_color8 white{255, 255, 255, 255};
    if (!archive.writing && archive.child_element(node, key) != nullptr)
        record.custom_colors.clear();
    archive.serialise_queue_with(node, key, "c", record.custom_colors, [&archive](mm_color8& color, mm_xml_node* c) {
        // A colour being read starts as opaque white, which is also the default used when writing,
        // so a component the file leaves out means 255 in both directions.
        if (!archive.writing)
            color = white;
        archive.serialise_color8(c, "value", color, white);
    });
}

// Every key and element in file order: key, field, value in a new record, after a reset,
// when the file lacks it. A reset of the settings keeps the editor preferences, so their
// reset column equals the new record's.
constexpr std::tuple preferences_keys{
    preferences_bool{"show_centre_of_mass", &preferences::show_centre_of_mass, false, false, false},
    preferences_bool{"show_rotation_ui", &preferences::show_rotation_ui, true, true, true},
    preferences_bool{"show_editor_only_mesh", &preferences::show_editor_only_mesh, true, true, true},
    preferences_bool{"render_grid_lines", &preferences::render_grid_lines, true, true, true},
    preferences_u32{"camera_mode", &preferences::camera_mode, 0, 0, 0},
    preferences_u32{"paint_mode", &preferences::paint_mode, 0, 0, 0},
    preferences_element{"hotbar_slots", serialise_hotbar_slots},
    preferences_element{"microprocessor_hotbar_slots", serialise_microprocessor_hotbar_slots},
    preferences_bool{"show_measurements", &preferences::show_measurements, true, true, true},
    preferences_bool{"render_editor_errors", &preferences::render_editor_errors, true, true, true},
    preferences_element{"custom_colors", serialise_custom_colors},
};

using persistent = c_persistent_data;
using key_bool = c_settings_key<persistent, bool>;
using key_u32 = c_settings_key<persistent, uint32_t>;
using key_s32 = c_settings_key<persistent, int32_t>;
using key_float = c_settings_key<persistent, float>;
using key_string = c_settings_key<persistent, mm_string>;
using key_element = c_settings_element<persistent>;

// When the element is missing, the preferences' own serialise does not run, so their fields keep
// what the record held instead of taking the table's values for missing keys.
void serialise_editor_preferences(mm_xml_archive& archive, mm_xml_node* node, const char* key, persistent& record)
{
    archive.serialise_child(node, key, record.editor_preferences);
}

// The process's one binding table; the record only carries it to and from the file.
void serialise_keybindings(mm_xml_archive& archive, mm_xml_node* node, const char* key, persistent&)
{
    archive.serialise_child_with(node, key, true, [](mm_xml_archive& a, mm_xml_node* element) {
        input_get_bindings().serialise(a, element);
    });
}

void serialise_default_appearance(mm_xml_archive& archive, mm_xml_node* node, const char* key, persistent& record)
{
    archive.serialise_child_with(node, key, true, [&record](mm_xml_archive& a, mm_xml_node* element) {
        record.default_appearance.serialise_xml(a, element);
    });
}

// A reset sets bit 2 of the flags and clears bits 0 and 1; reset_to_defaults keeps the rest.
constexpr uint32_t flags_reset_bits = 7;
constexpr uint32_t flags_reset_value = 4;

// Every key and element in file order: key, field, value in a new record, after a reset,
// when the file lacks it. The issue id's reset value is a new id (reset_to_defaults).
const auto& persistent_keys()
{
    const mm_string empty;
    static const std::tuple keys{
        key_u32{"flags", &persistent::flags, 0, flags_reset_value, 0},
        key_float{"mouse_sensitivity", &persistent::mouse_sensitivity, 0.2f, 0.1f, 0.0f},
        key_float{"mouse_aspect", &persistent::mouse_aspect, 1.0f, 1.0f, 1.0f},
        key_bool{"muted_sfx", &persistent::muted_sfx, false, false, false},
        key_bool{"muted_music", &persistent::muted_music, false, false, false},
        key_float{"volume_master", &persistent::volume_master, 1.0f, 1.0f, 0.0f},
        key_float{"volume_sounds", &persistent::volume_sounds, 1.0f, 1.0f, 0.0f},
        key_float{"volume_environment", &persistent::volume_environment, 1.0f, 1.0f, 0.0f},
        key_float{"volume_music", &persistent::volume_music, 1.0f, 1.0f, 0.0f},
        key_float{"volume_voice", &persistent::volume_voice, 1.0f, 1.0f, 1.0f},
        key_u32{"data_version", &persistent::data_version, persistent::current_data_version,
                persistent::current_data_version, 0},
        key_string{"resume_save_name", &persistent::resume_save_name, empty, empty, empty},
        key_bool{"hud_pinned_clock", &persistent::hud_pinned_clock, true, true, true},
        key_bool{"hud_pinned_player_names", &persistent::hud_pinned_player_names, true, true, true},
        key_bool{"hud_pinned_hide_chat", &persistent::hud_pinned_hide_chat, false, false, false},
        key_bool{"hud_pinned_keybind_hints", &persistent::hud_pinned_keybind_hints, true, true, true},
        key_u32{"hud_pinned_data_labels", &persistent::hud_pinned_data_labels, 1, 1, 1},
        key_bool{"tutorial_completed", &persistent::tutorial_completed, false, false, false},
        key_bool{"video_tutorials", &persistent::video_tutorials, false, false, false},
        key_bool{"autosave_disabled", &persistent::autosave_disabled, false, false, false},
        key_element{"editor_preferences", serialise_editor_preferences},
        key_string{"issue_id", &persistent::issue_id, empty, empty, empty},
        key_element{"keybindings", serialise_keybindings},
        key_u32{"fov_first_person", &persistent::fov_first_person, 70, 70, 70},
        key_u32{"fov_first_person_vehicle", &persistent::fov_first_person_vehicle, 70, 70, 70},
        key_u32{"fov_third_person", &persistent::fov_third_person, 70, 70, 70},
        key_bool{"mouse_smoothing", &persistent::mouse_smoothing, true, true, true},
        key_s32{"third_person_camera_mode", &persistent::third_person_camera_mode, 0, 0, 0},
        key_element{"default_appearance", serialise_default_appearance},
        key_u32{"editor_autosave_slot_vehicle", &persistent::editor_autosave_slot_vehicle, 0, 0, 0},
        key_u32{"editor_autosave_slot_microprocessor", &persistent::editor_autosave_slot_microprocessor, 0, 0, 0},
        key_float{"physics_timestep", &persistent::physics_timestep, 0.0f, 0.0f, 0.0f},
        key_bool{"wildlife", &persistent::wildlife, true, true, true},
        key_u32{"fish_spawn_rate", &persistent::fish_spawn_rate, 2, 2, 2},
        key_string{"language_file_name", &persistent::language_file_name, empty, empty, empty},
        key_s32{"language_file_store", &persistent::language_file_store, mm_file_root_rom, mm_file_root_rom,
                mm_file_root_rom},
        key_bool{"vehicle_script_http_in_multiplayer", &persistent::vehicle_script_http_in_multiplayer, false, false,
                 false},
        key_bool{"developer_fluid_types", &persistent::developer_fluid_types, false, false, false},
    };
    return keys;
}

const mm_string save_file_name("save.xml");

} // namespace

// The table sets the plain keys. The hotbars are named here because their table entries carry only
// a function and no values; slots 4 to 9 keep their default names. The custom colours are not
// filled here but after reading.
c_editor_preferences::c_editor_preferences()
{
    settings_keys_set_initial(*this, preferences_keys);
    const char* hotbar[] = {"01_block", "02_wedge", "03_pyramid", "04_invpyramid"};
    const char* microprocessor_hotbar[] = {"7", "8", "2", "3"};
    for (uint32_t i = 0; i < 4; ++i)
    {
        hotbar_slots[i].assign_c_string(hotbar[i]);
        microprocessor_hotbar_slots[i].assign_c_string(microprocessor_hotbar[i]);
    }
}

// The colours are topped up only after reading, so a save writes just the ones held. A file with 3
// colours ends with 35: its own 3 first, then 32 of the fill.
void c_editor_preferences::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    settings_keys_serialise(archive, node, *this, preferences_keys);
    if (!archive.writing)
        fill_custom_colors();
}

// Appends at the end and removes nothing, so colours already held keep their positions and a queue
// longer than the minimum keeps its length.
void c_editor_preferences::fill_custom_colors()
{
    while (custom_colors.size() < custom_color_count)
        custom_colors.push_back(custom_color_fill);
}

c_persistent_data::c_persistent_data()
{
    settings_keys_set_initial(*this, persistent_keys());
}

// The id is checked after the keys, once the file's own id has been read. A file without
// "issue_id" empties the field, even though the reset in load had just made an id, and so gets a
// new one here.
void c_persistent_data::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    settings_keys_serialise(archive, node, *this, persistent_keys());
    if (issue_id.empty())
        issue_id = generate_issue_id();
}

// The bindings belong to the process and not to the record, so a call on any record resets the
// ones in use. The new issue id has to follow the table, which empties the field.
void c_persistent_data::reset_to_defaults()
{
    // Taken before the table overwrites flags. With flags at 11, masking off the low three bits
    // leaves 8, and joining that to the reset value 4 gives 12.
    const uint32_t kept_flags = flags & ~flags_reset_bits;
    settings_keys_reset(*this, persistent_keys());
    flags |= kept_flags;
    input_get_bindings().reset_to_defaults();
    issue_id = generate_issue_id();
}

void c_persistent_data::apply_ranges()
{
    math_clamp_u32(fov_first_person, fov_min, fov_max);
    math_clamp_u32(fov_first_person_vehicle, fov_min, fov_max);
    math_clamp_u32(fov_third_person, fov_min, fov_max);
    // Exact comparison works because 60, 120 and 180 are exact as floats. Any other value, 90 or a
    // NaN included, becomes 0.
    if (physics_timestep != 60.0f && physics_timestep != 120.0f && physics_timestep != 180.0f)
        physics_timestep = 0.0f;
    if (fish_spawn_rate > fish_spawn_rate_max)
        fish_spawn_rate = fish_spawn_rate_max;
    for (float* volume : {&volume_master, &volume_sounds, &volume_environment, &volume_music, &volume_voice})
        math_clamp_f32(*volume, 0.0f, volume_max);
    math_clamp_f32(mouse_sensitivity, 0.0f, mouse_sensitivity_max);
    math_clamp_f32(mouse_aspect, mouse_aspect_min, mouse_aspect_max);
}

// The file is parsed first, but its values are taken over only after the reset, so a document
// without "save_data" still leaves a complete set of reset values. The version is then already
// current and nothing is written back.
void c_persistent_data::load(mm_file_system& files)
{
    mm_xml_archive archive(false);
    const e_settings_file_read read = settings_file_read(files, save_file_name, archive);
    reset_to_defaults();
    bool write_back = read != settings_file_parsed;
    if (!write_back)
    {
        // A key missing from the element takes the table's last column, not its reset value:
        // without "data_version" the field becomes 0, which is below 5, and the file counts as
        // old.
        serialise_save_data(archive, *this);
        // An older file is given up; a reset keeps the editor preferences and the appearance
        // just read.
        if (data_version < current_data_version)
        {
            // This also drops the bindings and the issue id just read. It sets data_version to 5
            // as well, so the file written back passes this check at the next load.
            reset_to_defaults();
            write_back = true;
        }
    }
    // Comes before the write-back, so that the file receives the corrected values.
    apply_ranges();
    // Without "editor_preferences" in the file nothing filled the colours: the first save
    // writes them as every later one does.
    editor_preferences.fill_custom_colors();
    // A current file is not rewritten here; values brought into range and added colours reach it
    // with the next save.
    if (write_back)
        save(files);
}

// Hands over the same root function that load uses, so both directions agree on names and order.
// Saving can change the record, since serialise gives an empty issue id a new value when writing
// too.
bool c_persistent_data::save(mm_file_system& files)
{
    return settings_file_write(files, save_file_name, *this, serialise_save_data);
}

// Uses only the two language fields of the record, so the settings have to be loaded first for the
// stored choice to count.
void c_persistent_data::load_language_file(mm_file_system& files)
{
    if (language_file_name.empty())
    {
        localisation_reset_to_builtin(files);
        return;
    }
    // A workshop item's folder (store 3) is a path the workshop gave; every other store
    // joins the stored path to a root, which it must not leave.
    const bool known_store = language_file_store >= 0 && language_file_store <= mm_file_root_user_data;
    // The range test also has to precede the narrowing to eight bits below: a stored 260 would
    // otherwise be cut to 4 and pass for the user's data folder.
    if (!known_store || (language_file_store != mm_file_root_absolute && !path_is_confined(language_file_name)))
    {
        log_output_write(log_level_file, mm_string("Language file \"")
                                             .concat(language_file_name)
                                             .concat_c_string("\" is not a file of its store; English is used")
                                             .c_str());
        localisation_reset_to_builtin(files);
        return;
    }
    localisation_load_language(files, language_file_name, uint8_t(language_file_store));
}

void serialise_save_data(mm_xml_archive& archive, c_persistent_data& data)
{
    archive.serialise_child(&archive, "save_data", data, false);
}
