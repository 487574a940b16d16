#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_file_system.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_xml_archive.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_queue.h"
#include "game/data/character_appearance.h"

#include <cstdint>

// The editors' saved preferences: the two hotbars and the player's paint colours.
class c_editor_preferences
{
public:
    // The colour picker always offers this many custom colours; missing ones are dark grey.
    static constexpr uint32_t custom_color_count = 35;
    static constexpr mm_color8 custom_color_fill{62, 61, 59, 255};

    mm_array<mm_string> hotbar_slots;
    mm_array<mm_string> microprocessor_hotbar_slots;
    mm_queue<mm_color8> custom_colors;

    // The arrays "hotbar_slots" and "microprocessor_hotbar_slots" (one "slot" with the
    // name in "value" per entry), then the list "custom_colors" (one "c" per colour, the
    // colour as its child element "value", components of 255 left out). After reading,
    // the colours are filled up to custom_color_count.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};

// The player's settings in "save.xml" in the user's data folder.
class c_persistent_data
{
public:
    // The player's id in support requests.
    mm_string issue_id;
    c_editor_preferences editor_preferences;
    character_appearance default_appearance;

    // The child element "editor_preferences", "issue_id" (default empty) and the child
    // element "default_appearance".
    void serialise(mm_xml_archive& archive, mm_xml_node* node);

    // Reads "save.xml"; a missing or unparsable file is written anew from the settings
    // in memory.
    void load(mm_file_system& files);
    // Writes "save.xml"; false when it could not be written.
    bool save(mm_file_system& files);
};

// The window modes of the graphics settings.
enum e_window_mode : int32_t
{
    window_mode_windowed = 0,
    window_mode_fullscreen = 1,
};

// The graphics settings in "graphics_config.xml" in the user's data folder. They are read
// before the window exists, since the window is made from them. A marker written at start
// and cleared by a clean exit reveals a run that did not end cleanly; the window then falls
// back to a safe mode.
class c_persistent_data_graphics
{
public:
    static constexpr uint32_t current_version = 10;
    // Bit 1 of `flags`: wait for the display's refresh when swapping.
    static constexpr uint32_t flag_vsync = 2;

    uint32_t flags = 0;
    int32_t ssao_quality = 3;
    int32_t shadow_quality = 3;
    int32_t shadow_resolution = 3;
    int32_t light_volume_quality = 2;
    int32_t tree_quality = 2;
    int32_t monitor_quality = 2;
    uint32_t view_distance = 8000;
    uint32_t camera_shake = 100;
    int32_t antialiasing_mode = 1;
    uint32_t resolution_x = 1280;
    uint32_t resolution_y = 720;
    int32_t window_mode = window_mode_fullscreen;
    int32_t color_palette = 0;
    int32_t blood_level = 0;
    int32_t particles_level = 0;
    uint32_t version = current_version;
    uint32_t write_key = 0;

    // Every key as an attribute; afterwards the view distance is held to 4000 to 20000 and
    // the camera shake to at most 100.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
    // The defaults, at the primary monitor's resolution when the window library knows it.
    void reset_to_defaults();

    // Starts the window library, then reads the file as read_settings does. 1 when the
    // window library cannot be started (nothing else is done), else 0.
    int32_t load(mm_file_system& files);
    // Reads the file, brings an older one up to date and proves that it can be written
    // (write_file); a missing or unparsable file is replaced by the defaults.
    void read_settings(mm_file_system& files);
    // Writes the file; false when it could not be written.
    bool save(mm_file_system& files);
    // The write probe: saves a random marker, reads the file back and says so when the
    // marker did not come back. The marker stays in the file until a clean exit clears it.
    void write_file(mm_file_system& files);
};

// The root elements of the two settings files: written as the document's root element even
// when empty; reading a document without it leaves the record as it was.
void serialise_save_data(mm_xml_archive& archive, c_persistent_data& data);
void serialise_graphics_data(mm_xml_archive& archive, c_persistent_data_graphics& graphics);
