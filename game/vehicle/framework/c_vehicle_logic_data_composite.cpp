/*
 * Saves and loads a composite logic value: the on/off channels as one integer under "bools", and
 * each number channel under a two-digit key. The document and XML archive paths use the same keys
 * and defaults, so a change to one must be made in the other. The key texts are built once at
 * start-up and shared by both.
 */
#include "game/vehicle/framework/c_vehicle_logic_data_composite.h"

namespace
{

// "01" to "32".
struct channel_keys
{
    char keys[c_vehicle_logic_data_composite::channel_count][3];

    channel_keys()
    {
        for (uint32_t i = 0; i < c_vehicle_logic_data_composite::channel_count; ++i)
        {
            // For i = 8 this gives "09", for i = 9 "10"; two digits suffice up to 99 channels.
            keys[i][0] = char('0' + (i + 1) / 10);
            keys[i][1] = char('0' + (i + 1) % 10);
            keys[i][2] = '\0';
        }
    }
};

const channel_keys channels;

} // namespace

void c_vehicle_logic_data_composite::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "bools", bools, 0);
    for (uint32_t i = 0; i < channel_count; ++i)
        document.serialise_float(node, channels.keys[i], values[i], 0.0f);
}

void c_vehicle_logic_data_composite::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    archive.serialise_u32(node, "bools", bools, 0);
    for (uint32_t i = 0; i < channel_count; ++i)
        archive.serialise_float(node, channels.keys[i], values[i], 0.0f);
}

void serialise_composite_value(mm_document& document, mm_xml_node* parent, const char* key,
                               c_vehicle_logic_data_composite& value)
{
    document.serialise_child(parent, key, value);
}

void serialise_composite_value_xml(mm_xml_archive& archive, mm_xml_node* parent,
                                   c_vehicle_logic_data_composite& value)
{
    archive.serialise_child_with(parent, "value", false, [&value](mm_xml_archive& a, mm_xml_node* node) {
        value.serialise_xml(a, node);
    });
}
