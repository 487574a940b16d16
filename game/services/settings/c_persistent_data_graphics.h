#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/platform/mm_video_mode.h"

#include <cstdint>

// The window modes of the graphics settings.
enum e_window_mode : int32_t
{
    window_mode_windowed = 0,
    window_mode_fullscreen = 1,
};

// The graphics settings in "graphics_config.xml" in the user's data folder. They are read
// before the window exists, since the window is made from them. A marker written at start
// and cleared by a clean exit reveals a run that did not end cleanly; the window then falls
// back to a safe mode. Every key's value in a new record, after a reset and when a file
// lacks it stands in one table beside serialise.
class c_persistent_data_graphics
{
public:
    static constexpr uint32_t current_version = 10;
    // Bit 1 of `flags`: wait for the display's refresh when swapping.
    static constexpr uint32_t flag_vsync = 2;
    // Bit 3: motion vectors and motion blur; bit 5: ocean foam; bit 6: bloom.
    static constexpr uint32_t flag_velocity = 8;
    static constexpr uint32_t flag_ocean_foam = 32;
    static constexpr uint32_t flag_bloom = 64;
    // The window of a new record, of a reset without a desktop to measure, and after a run
    // that did not end cleanly.
    static constexpr uint32_t safe_resolution_x = 1280;
    static constexpr uint32_t safe_resolution_y = 720;

    uint32_t flags{};
    int32_t ssao_quality{};
    int32_t shadow_quality{};
    int32_t shadow_resolution{};
    int32_t light_volume_quality{};
    int32_t tree_quality{};
    int32_t monitor_quality{};
    uint32_t view_distance{};
    uint32_t camera_shake{};
    int32_t antialiasing_mode{};
    uint32_t resolution_x{};
    uint32_t resolution_y{};
    int32_t window_mode{};
    int32_t color_palette{};
    int32_t blood_level{};
    int32_t particles_level{};
    uint32_t version{};
    uint32_t write_key{};

    // Every key at its initial value.
    c_persistent_data_graphics();

    // Every key as an attribute; afterwards the palette color_palette is current (palette 0
    // for a value outside the table, which the record keeps), the view distance is held to
    // 4000 to 20000 and the camera shake to at most 100.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
    // Every key at its reset value, the resolution the desktop's (the safe one when the
    // desktop's size is not known).
    void reset_to_defaults(const mm_video_mode& desktop);

    // Reads the file, brings an older one up to date and proves that it can be written
    // (write_file); a missing file is replaced by the defaults, and so is one that is no
    // XML, after it was kept aside (settings_file_read). `desktop` is the
    // primary monitor's mode, for a reset.
    void load(mm_file_system& files, const mm_video_mode& desktop);
    // Writes the file; false when it could not be written.
    bool save(mm_file_system& files);
    // The write probe: saves a random marker, reads the file back and says so when the
    // marker did not come back. The marker stays in the file until a clean exit clears it.
    void write_file(mm_file_system& files, const mm_video_mode& desktop);
};

// The root element of the graphics settings file: written as the document's root element
// even when empty; reading a document without it leaves the record as it was.
void serialise_graphics_data(mm_xml_archive& archive, c_persistent_data_graphics& graphics);
