#include "game/vehicle/framework/logic/c_vehicle_logic_data_composite.h"

#include <cstddef>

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

// The binary form is the fields back to back, as the record lays them out.
static_assert(sizeof(c_vehicle_logic_data_composite) == 4 + 4 * c_vehicle_logic_data_composite::channel_count &&
              offsetof(c_vehicle_logic_data_composite, values) == 4);

void serialise_composite_value(mm_document& document, mm_xml_node* parent, const char* key,
                               c_vehicle_logic_data_composite& value)
{
    // A stream with room for every field takes them at once; one that runs short goes field
    // by field, keeping the fields that do not fit.
    if (document.format == mm_document_binary && document.archive == nullptr && document.stream != nullptr &&
        document.stream->remaining >= sizeof(value))
    {
        document.stream->serialise(value);
        return;
    }
    document.serialise_child(parent, key, value);
}

void serialise_composite_value_xml(mm_xml_archive& archive, mm_xml_node* parent,
                                   c_vehicle_logic_data_composite& value)
{
    archive.serialise_child_with(parent, "value", false, [&value](mm_xml_archive& a, mm_xml_node* node) {
        value.serialise_xml(a, node);
    });
}
