#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/data/character_appearance.h"

#include <cstdint>

// The editors' saved view preferences, the two hotbars and the player's paint colours. Every
// key's value in a new record and when the file lacks it stands in one table beside
// serialise.
class c_editor_preferences
{
public:
    // The colour picker always offers this many custom colours; missing ones are dark grey.
    static constexpr uint32_t custom_color_count = 35;
    static constexpr mm_color8 custom_color_fill{62, 61, 59, 255};
    // Each hotbar holds exactly this many names, whatever a file says.
    static constexpr uint32_t hotbar_slot_count = 10;

    bool show_centre_of_mass{};
    bool show_rotation_ui{};
    bool show_editor_only_mesh{};
    bool render_grid_lines{};
    bool show_measurements{};
    bool render_editor_errors{};
    uint32_t camera_mode{};
    uint32_t paint_mode{};
    mm_queue<mm_color8> custom_colors;
    // Component names; empty for an empty slot.
    mm_string hotbar_slots[hotbar_slot_count];
    // Microcontroller node kinds as decimal text; empty for an empty slot.
    mm_string microprocessor_hotbar_slots[hotbar_slot_count];

    // Every key at its initial value and the starting hotbars.
    c_editor_preferences();

    // The keys as attributes; the hotbars "hotbar_slots" and "microprocessor_hotbar_slots"
    // (the attribute "size" and one "slot" with the name in "value" per entry; reading takes
    // at most "size" and at most ten slots, and the slots after them are empty), then
    // "custom_colors" (one "c" per colour, the colour as its child element "value",
    // components of 255 left out). Reading "custom_colors" replaces the colours, and after
    // reading there are at least custom_color_count of them.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};

// The player's settings other than graphics, in "save.xml" in the user's data folder: read
// once when the first application state is made, written at every state switch and by the
// settings screens. Every key's value in a new record, after a reset and when the file lacks
// it stands in one table beside serialise. The key bindings are the process's one table
// (input_get_bindings), stored here under "keybindings".
class c_persistent_data
{
public:
    // Files older than this are given up for the reset values.
    static constexpr uint32_t current_data_version = 5;
    // Held to these after every read.
    static constexpr uint32_t fov_min = 60;
    static constexpr uint32_t fov_max = 110;
    static constexpr uint32_t fish_spawn_rate_max = 3;
    // The bit of `flags` that the graphics settings' Vehicle Foam switches.
    static constexpr uint32_t flag_vehicle_foam = 4;

    uint32_t flags{};
    bool muted_sfx{};
    bool muted_music{};
    bool hud_pinned_clock{};
    bool hud_pinned_player_names{};
    uint32_t hud_pinned_data_labels{};
    bool hud_pinned_keybind_hints{};
    bool hud_pinned_hide_chat{};
    bool video_tutorials{};
    bool tutorial_completed{};
    bool autosave_disabled{};
    float volume_master{};
    float volume_sounds{};
    float volume_environment{};
    float volume_music{};
    float volume_voice{};
    bool mouse_smoothing{};
    float mouse_sensitivity{};
    float mouse_aspect{};
    // Degrees.
    uint32_t fov_first_person{};
    uint32_t fov_first_person_vehicle{};
    uint32_t fov_third_person{};
    // Steps per second: 60, 120, 180, or 0 for the game's own.
    float physics_timestep{};
    bool wildlife{};
    uint32_t fish_spawn_rate{};
    uint32_t data_version{};
    mm_string resume_save_name;
    // The player's id in support requests (issue_id.h).
    mm_string issue_id;
    c_editor_preferences editor_preferences;
    int32_t third_person_camera_mode{};
    character_appearance default_appearance;
    uint32_t editor_autosave_slot_vehicle{};
    uint32_t editor_autosave_slot_microprocessor{};
    // The chosen translation: the table is this path + ".tsv" under the store's root (0
    // "system/", 1 "rom/", 2 the working folder, 3 a workshop item's folder as given, 4 the
    // user's data folder). Empty for the built-in English.
    mm_string language_file_name;
    int32_t language_file_store{};
    // Lets vehicle scripts' HTTP requests reach this machine's sockets while a multiplayer
    // session is open. Off by default: every peer runs every vehicle's scripts, so another
    // player's vehicle could otherwise reach the local services of each machine.
    bool vehicle_script_http_in_multiplayer{};
    // Offers the fluids players do not start with in the fluid spawner's and tank's panels.
    // Off by default; for developers of vehicles and content.
    bool developer_fluid_types{};

    // Every key at its initial value; no issue id yet.
    c_persistent_data();

    // Every key as an attribute of the node and the elements "editor_preferences",
    // "keybindings" and "default_appearance", in file order. Afterwards, in either
    // direction, an empty issue id is replaced by a new one.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
    // Every key at its reset value (flags: bits 0 and 1 cleared, bit 2 set, the others
    // kept), the key bindings at their defaults and a new issue id. The editor preferences
    // and the default appearance are kept.
    void reset_to_defaults();

    // Reads "save.xml" over the reset values. A missing file is written with them; one that
    // is no XML is kept aside and written with them; one older than current_data_version
    // keeps only what a reset keeps and is written back. The fields of view, the physics
    // timestep and the fish spawn rate are then brought into range.
    void load(mm_file_system& files);
    // Writes "save.xml"; false when it could not be written.
    bool save(mm_file_system& files);
    // Makes the chosen translation current: the built-in English when no file is chosen,
    // when its table is missing, or when its path would leave its root (every store but 3,
    // whose path is a workshop item's folder as the workshop gave it).
    void load_language_file(mm_file_system& files);

private:
    // The range rules applied after every read.
    void apply_ranges();
};

// The root element of the settings file: written as the document's root element even when
// empty; reading a document without it leaves the record as it was.
void serialise_save_data(mm_xml_archive& archive, c_persistent_data& data);
