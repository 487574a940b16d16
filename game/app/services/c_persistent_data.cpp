#include "game/app/services/c_persistent_data.h"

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
    archive.serialise_child(node, "editor_preferences", editor_preferences);
    archive.serialise_child_with(node, "default_appearance", true,
                                 [this](mm_xml_archive& a, mm_xml_node* element) {
                                     default_appearance.serialise_xml(a, element);
                                 });
}

void c_persistent_data_graphics::serialise(mm_xml_archive&, mm_xml_node*)
{
    // Its keys arrive with the graphics settings themselves.
}

void serialise_save_data(mm_xml_archive& archive, c_persistent_data& data)
{
    archive.serialise_child(&archive, "save_data", data, false);
}

void serialise_graphics_data(mm_xml_archive& archive, c_persistent_data_graphics& graphics)
{
    archive.serialise_child(&archive, "graphics_data", graphics, false);
}
