#include "game/app/services/c_persistent_data.h"

#include "engine/foundation/mm_random.h"
#include "engine/foundation/mm_user_file.h"
#include "engine/platform/mm_message_box.h"

#include <GLFW/glfw3.h>

namespace
{

void serialise_hotbar(mm_xml_archive& archive, mm_xml_node* node, const char* key, mm_array<mm_string>& slots)
{
    static const mm_string empty;
    archive.serialise_array_with(node, key, "slot", slots, [&archive](mm_string& name, mm_xml_node* slot) {
        archive.serialise_string(slot, "value", name, empty);
    });
}

} // namespace

void c_editor_preferences::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_color8 white{255, 255, 255, 255};
    serialise_hotbar(archive, node, "hotbar_slots", hotbar_slots);
    serialise_hotbar(archive, node, "microprocessor_hotbar_slots", microprocessor_hotbar_slots);
    archive.serialise_queue_with(node, "custom_colors", "c", custom_colors, [&archive](mm_color8& color, mm_xml_node* c) {
        if (!archive.writing)
            color = white;
        archive.serialise_color8(c, "value", color, white);
    });
    if (!archive.writing)
    {
        while (custom_colors.size() < custom_color_count)
            custom_colors.push_back(custom_color_fill);
    }
}

void c_persistent_data::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_child(node, "editor_preferences", editor_preferences);
    archive.serialise_string(node, "issue_id", issue_id, empty);
    archive.serialise_child_with(node, "default_appearance", true,
                                 [this](mm_xml_archive& a, mm_xml_node* element) {
                                     default_appearance.serialise_xml(a, element);
                                 });
}

namespace
{
const mm_string save_file_name("save.xml");
const mm_string graphics_file_name("graphics_config.xml");

// Reads and parses a settings file of the user's data folder; false when either fails.
bool read_settings_file(mm_file_system& files, const mm_string& name, mm_xml_archive& archive)
{
    mm_string text;
    if (!user_file_read_text(files, name, text))
        return false;
    return archive.parse(text);
}

template <class record_t>
bool write_settings_file(mm_file_system& files, const mm_string& name, record_t& record,
                         void (*root)(mm_xml_archive&, record_t&))
{
    mm_xml_archive archive(true);
    root(archive, record);
    mm_string text;
    archive.print(text, true);
    return user_file_write(files, name, text);
}
} // namespace

void c_persistent_data::load(mm_file_system& files)
{
    mm_xml_archive archive(false);
    if (!read_settings_file(files, save_file_name, archive))
    {
        save(files);
        return;
    }
    serialise_save_data(archive, *this);
}

bool c_persistent_data::save(mm_file_system& files)
{
    return write_settings_file(files, save_file_name, *this, serialise_save_data);
}

void c_persistent_data_graphics::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    archive.serialise_u32(node, "flags", flags, 126);
    archive.serialise_enum(node, "antialiasing_mode", antialiasing_mode, 1);
    archive.serialise_int(node, "ssao_quality", ssao_quality, 2);
    archive.serialise_int(node, "shadow_quality", shadow_quality, 4);
    archive.serialise_int(node, "shadow_resolution", shadow_resolution, 3);
    archive.serialise_int(node, "light_volume_quality", light_volume_quality, 2);
    archive.serialise_int(node, "tree_quality", tree_quality, 2);
    archive.serialise_int(node, "monitor_quality", monitor_quality, 2);
    archive.serialise_u32(node, "view_distance", view_distance, 8000);
    archive.serialise_u32(node, "camera_shake", camera_shake, 100);
    archive.serialise_u32(node, "resolution_x", resolution_x, 0);
    archive.serialise_u32(node, "resolution_y", resolution_y, 0);
    archive.serialise_enum(node, "window_mode", window_mode, 1);
    archive.serialise_u32(node, "version", version, 0);
    archive.serialise_u32(node, "write_key", write_key, 0);
    archive.serialise_enum(node, "color_palette", color_palette, 0);
    archive.serialise_enum(node, "blood_level", blood_level, 0);
    archive.serialise_enum(node, "particles_level", particles_level, 0);
    view_distance = view_distance < 4000 ? 4000 : view_distance > 20000 ? 20000 : view_distance;
    if (camera_shake > 100)
        camera_shake = 100;
}

void c_persistent_data_graphics::reset_to_defaults()
{
    flags = 126;
    ssao_quality = 2;
    shadow_quality = 4;
    shadow_resolution = 3;
    light_volume_quality = 2;
    tree_quality = 2;
    monitor_quality = 2;
    view_distance = 8000;
    camera_shake = 100;
    antialiasing_mode = 1;
    // Without a monitor (or before the window library starts) the resolution stays.
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
    {
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor))
        {
            resolution_x = uint32_t(mode->width);
            resolution_y = uint32_t(mode->height);
        }
    }
    window_mode = window_mode_fullscreen;
    color_palette = 0;
    blood_level = 0;
    particles_level = 0;
    version = current_version;
    write_key = 0;
}

int32_t c_persistent_data_graphics::load(mm_file_system& files)
{
    if (glfwInit() != GLFW_TRUE)
        return 1;
    read_settings(files);
    return 0;
}

void c_persistent_data_graphics::read_settings(mm_file_system& files)
{
    mm_xml_archive archive(false);
    if (!read_settings_file(files, graphics_file_name, archive))
    {
        reset_to_defaults();
        save(files);
        write_file(files);
        return;
    }
    serialise_graphics_data(archive, *this);

    // Older files are brought up to date one version at a time.
    while (version < current_version)
    {
        switch (version)
        {
        case 0:
        case 1:
            reset_to_defaults();
            save(files);
            break;
        case 2:
            flags |= 0x30;
            break;
        case 3:
            flags |= 0x40;
            break;
        case 5:
            write_key = 0;
            break;
        case 6:
            ++shadow_quality;
            ++shadow_resolution;
            ++ssao_quality;
            light_volume_quality = 2;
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
        if (version >= current_version)
            break;
        ++version;
    }

    // The last run did not clear its marker: it did not end cleanly, perhaps because of
    // the window settings.
    if (write_key != 0)
    {
        window_mode = window_mode_windowed;
        resolution_x = 1280;
        resolution_y = 720;
    }
    write_file(files);
}

bool c_persistent_data_graphics::save(mm_file_system& files)
{
    return write_settings_file(files, graphics_file_name, *this, serialise_graphics_data);
}

void c_persistent_data_graphics::write_file(mm_file_system& files)
{
    // A marker of 0 would read as a clean exit.
    uint32_t key = uint32_t(mm_rand());
    if (key == 0)
        key = 1;
    write_key = key;
    save(files);
    write_key = 0;

    mm_string text;
    if (user_file_read_text(files, graphics_file_name, text))
    {
        mm_xml_archive archive(false);
        if (archive.parse(text))
            serialise_graphics_data(archive, *this);
        else
            reset_to_defaults();
    }
    if (write_key != key)
        platform_message_box("Failed to write to disk: Application needs permission to write files. Check running as "
                             "administrator and antivirus is not blocking the application.");
}

void serialise_save_data(mm_xml_archive& archive, c_persistent_data& data)
{
    archive.serialise_child(&archive, "save_data", data, false);
}

void serialise_graphics_data(mm_xml_archive& archive, c_persistent_data_graphics& graphics)
{
    archive.serialise_child(&archive, "graphics_data", graphics, false);
}
