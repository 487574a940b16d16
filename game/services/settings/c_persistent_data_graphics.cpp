/*
 * Loads, upgrades, checks and saves the graphics settings, and uses a marker in the file to notice
 * a run that did not end cleanly. One table drives the initial values, resets, reading and
 * writing. Loading reads the file, steps an older version up to the current one, looks at the
 * marker of the last run and only then lets write_file put a new marker in its place. Reading or
 * writing a record also selects the process-wide colour palette.
 */
#include "game/services/settings/c_persistent_data_graphics.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/system/mm_system_error.h"
#include "engine/platform/mm_message_box.h"
#include "game/services/settings/color_palettes.h"
#include "game/services/settings/settings_file.h"
#include "game/services/settings/settings_key.h"

#include <cerrno>

namespace
{
using graphics = c_persistent_data_graphics;
using key_u32 = c_settings_key<graphics, uint32_t>;
using key_s32 = c_settings_key<graphics, int32_t>;

// Every key in file order: key, field, value in a new record, after a reset, when the file
// lacks it. A reset takes the resolution from the desktop when its size is known.
constexpr std::tuple graphics_keys{
    key_u32{"flags", &graphics::flags, 0, 126, 126},
    key_s32{"antialiasing_mode", &graphics::antialiasing_mode, 1, 1, 1},
    key_s32{"ssao_quality", &graphics::ssao_quality, 3, 2, 2},
    key_s32{"shadow_quality", &graphics::shadow_quality, 3, 4, 4},
    key_s32{"shadow_resolution", &graphics::shadow_resolution, 3, 3, 3},
    key_s32{"light_volume_quality", &graphics::light_volume_quality, 2, 2, 2},
    key_s32{"tree_quality", &graphics::tree_quality, 2, 2, 2},
    key_s32{"monitor_quality", &graphics::monitor_quality, 2, 2, 2},
    key_u32{"view_distance", &graphics::view_distance, 8000, 8000, 8000},
    key_u32{"camera_shake", &graphics::camera_shake, 100, 100, 100},
    key_u32{"resolution_x", &graphics::resolution_x, graphics::safe_resolution_x, graphics::safe_resolution_x, 0},
    key_u32{"resolution_y", &graphics::resolution_y, graphics::safe_resolution_y, graphics::safe_resolution_y, 0},
    key_s32{"window_mode", &graphics::window_mode, window_mode_fullscreen, window_mode_fullscreen,
            window_mode_fullscreen},
    key_u32{"version", &graphics::version, graphics::current_version, graphics::current_version, 0},
    key_u32{"write_key", &graphics::write_key, 0, 0, 0},
    key_s32{"color_palette", &graphics::color_palette, 0, 0, 0},
    key_s32{"blood_level", &graphics::blood_level, 0, 0, 0},
    key_s32{"particles_level", &graphics::particles_level, 0, 0, 0},
};

const mm_string graphics_file_name("graphics_config.xml");
} // namespace

c_persistent_data_graphics::c_persistent_data_graphics()
{
    settings_keys_set_initial(*this, graphics_keys);
}

// The palette and the limits follow the keys in both directions. After a read they correct what
// the file gave, so a view distance of 2500 becomes 4000 and one of 30000 becomes 20000.
void c_persistent_data_graphics::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    settings_keys_serialise(archive, node, *this, graphics_keys);
    color_palettes_select(color_palette);
    view_distance = view_distance < 4000 ? 4000 : view_distance > 20000 ? 20000 : view_distance;
    if (camera_shake > 100)
        camera_shake = 100;
}

// Both sides of the desktop must be known: a width of 2560 with a height of 0 leaves the safe 1280
// by 720 from the table. The table also sets the marker to 0 and the version to the current one.
void c_persistent_data_graphics::reset_to_defaults(const mm_video_mode& desktop)
{
    settings_keys_reset(*this, graphics_keys);
    if (desktop.width > 0 && desktop.height > 0)
    {
        resolution_x = uint32_t(desktop.width);
        resolution_y = uint32_t(desktop.height);
    }
}

void c_persistent_data_graphics::load(mm_file_system& files, const mm_video_mode& desktop)
{
    mm_xml_archive archive(false);
    if (settings_file_read(files, graphics_file_name, archive) != settings_file_parsed)
    {
        reset_to_defaults(desktop);
        save(files);
        write_file(files, desktop);
        return;
    }
    serialise_graphics_data(archive, *this);

    // Older files are brought up to date one version at a time.
    while (version < current_version)
    {
        // Each pass applies one version's change and counts up, so a file of version 6 goes
        // through cases 6, 7, 8 and 9. Version 4 has no case and is only counted.
        switch (version)
        {
        case 0:
        case 1:
            reset_to_defaults(desktop);
            save(files);
            break;
        case 2:
            flags |= 0x30;
            break;
        case 3:
            flags |= 0x40;
            break;
        case 5:
            // A file that passes through this step loses its old marker, so it does not trigger
            // the windowed fallback below.
            write_key = 0;
            break;
        case 6:
            ++shadow_quality;
            ++shadow_resolution;
            ++ssao_quality;
            light_volume_quality = 2;
            // Has to follow the increment above: with bit 2 clear the quality ends at 0, where the
            // other order would leave 1.
            if ((flags & 4) == 0)
                ssao_quality = 0;
            break;
        case 7:
            view_distance = 8000;
            tree_quality = 2;
            break;
        case 8:
            monitor_quality = 2;
            break;
        case 9:
            camera_shake = 100;
            break;
        default:
            break;
        }
        // The reset in cases 0 and 1 has already set the version to 10; without this exit the
        // increment would make it 11.
        if (version >= current_version)
            break;
        ++version;
    }

    // The last run did not clear its marker: it did not end cleanly, perhaps because of
    // the window settings.
    if (write_key != 0)
    {
        // Decided before write_file, which replaces the old marker. That call also saves the
        // record, so the windowed mode chosen here goes into the file.
        window_mode = window_mode_windowed;
        resolution_x = safe_resolution_x;
        resolution_y = safe_resolution_y;
    }
    write_file(files, desktop);
}

bool c_persistent_data_graphics::save(mm_file_system& files)
{
    return settings_file_write(files, graphics_file_name, *this, serialise_graphics_data);
}

void c_persistent_data_graphics::write_file(mm_file_system& files, const mm_video_mode& desktop)
{
    // A marker of 0 would read as a clean exit.
    uint32_t key = uint32_t(mm_rand());
    if (key == 0)
        key = 1;
    write_key = key;
    // The cause, taken before anything else can change errno.
    int error = save(files) ? 0 : errno;
    // Cleared so that only the file can bring the marker back. If it cannot be read, is no XML or
    // lacks the root element, the field stays 0, which differs from the key, and the message
    // appears. On success the record holds the new marker again, so later saves keep it until it
    // is cleared.
    write_key = 0;

    mm_string text;
    if (user_file_read_text(files, graphics_file_name, text))
    {
        mm_xml_archive archive(false);
        if (archive.parse(text))
            serialise_graphics_data(archive, *this);
        else
            reset_to_defaults(desktop);
    }
    else if (error == 0)
        error = errno;
    if (write_key != key)
    {
        // The player can only act on the message knowing which folder and why.
        mm_string message("Failed to write to disk: Application needs permission to write files. Check running as "
                          "administrator and antivirus is not blocking the application. (User folder \"");
        message = message.concat(file_get_user_data_path_text()).concat_c_string("\"");
        // The error is 0 when writing and reading both worked but the marker did not come back;
        // the message then names the folder alone.
        if (error != 0)
            message = message.concat_c_string(": ").concat(system_error_text(error));
        platform_message_box(message.concat_c_string(")").c_str());
    }
}

void serialise_graphics_data(mm_xml_archive& archive, c_persistent_data_graphics& graphics)
{
    archive.serialise_child(&archive, "graphics_data", graphics, false);
}
