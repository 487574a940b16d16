/*
 * Maps the player's settings to XML and to their file. Loading and saving both go through
 * serialise_save_data, which opens the root element and calls the record's serialise, and that in
 * turn handles the editor preferences and the appearance. The archive's writing flag sets the
 * direction.
 */
#include "game/app/services/c_persistent_data.h"

#include "game/app/services/settings_file.h"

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
        // Starts each colour as white when reading, so a component that the file leaves out comes
        // out as 255.
        if (!archive.writing)
            color = white;
        archive.serialise_color8(c, "value", color, white);
    });
    if (!archive.writing)
    {
        // Only adds: 30 colours read get 5 grey ones, while 40 stay 40.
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
} // namespace

void c_persistent_data::load(mm_file_system& files)
{
    mm_xml_archive archive(false);
    if (!settings_file_read(files, save_file_name, archive))
    {
        // The return skips the reading step, so the settings in memory stay in force.
        save(files);
        return;
    }
    serialise_save_data(archive, *this);
}

bool c_persistent_data::save(mm_file_system& files)
{
    // The serialiser is handed over as a function, so the file is written with the same layout
    // that load reads.
    return settings_file_write(files, save_file_name, *this, serialise_save_data);
}

void serialise_save_data(mm_xml_archive& archive, c_persistent_data& data)
{
    // The archive itself is passed as the parent, which makes this element the root.
    archive.serialise_child(&archive, "save_data", data, false);
}
