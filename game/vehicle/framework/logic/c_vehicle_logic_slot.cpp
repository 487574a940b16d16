/*
 * Gives the signal kinds their saved form and puts a port into a child element of its owner.
 * serialise_logic_slot calls the port's virtual serialise, which handles editor_connected and then
 * returns here to the overload chosen by its value type. Audio has no overload because its ports
 * never ask for one.
 */
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"

#include "game/data/serialise_empty_value.h"

void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, bool& value)
{
    document.serialise_bool(node, "value", value, false);
}

void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, float& value)
{
    document.serialise_float(node, "value", value, 0.0f);
}

void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, c_vehicle_logic_data_composite& value)
{
    serialise_composite_value(document, node, "value", value);
}

// The video value is neither read nor written, so a load leaves the port's signal as it was.
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, c_vehicle_logic_data_video&)
{
    serialise_empty_value(document, node, "value");
}

void logic_slot_value_serialise(mm_xml_archive& archive, mm_xml_node* node, bool& value)
{
    archive.serialise_bool(node, "value", value, false);
}

void logic_slot_value_serialise(mm_xml_archive& archive, mm_xml_node* node, float& value)
{
    archive.serialise_float(node, "value", value, 0.0f);
}

void logic_slot_value_serialise(mm_xml_archive& archive, mm_xml_node* node, c_vehicle_logic_data_composite& value)
{
    // No key is passed, since the XML form fixes it as "value" itself.
    serialise_composite_value_xml(archive, node, value);
}

void logic_slot_value_serialise(mm_xml_archive& archive, mm_xml_node* node, c_vehicle_logic_data_video&)
{
    serialise_empty_value_xml(archive, node);
}

void serialise_logic_slot(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* parent,
                          const char* key, c_vehicle_logic_slot& slot, bool drop_empty)
{
    document.serialise_child_with(parent, key, drop_empty, [&](mm_document& doc, mm_xml_node* node) {
        // The call is virtual, so this one function serves every kind of port.
        slot.serialise(context, doc, node);
    });
}

void serialise_audio_input_slot(const vehicle_serialise_context& context, mm_document& document,
                                mm_xml_node* parent, c_vehicle_logic_slot_input_audio& slot)
{
    // In a document an audio port saves only editor_connected, so at 0 it has nothing to keep and
    // the default drop_empty of true applies.
    serialise_logic_slot(context, document, parent, "input_audio", slot);
}

void serialise_audio_output_slot(const vehicle_serialise_context& context, mm_document& document,
                                 mm_xml_node* parent, c_vehicle_logic_slot_output_audio& slot)
{
    // The key is fixed, so a second audio output under the same parent would meet the same key.
    serialise_logic_slot(context, document, parent, "output_audio", slot);
}
