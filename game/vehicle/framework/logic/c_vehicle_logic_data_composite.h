#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_xml_archive.h"

#include <bit>
#include <cstdint>

// A composite signal: 32 on/off channels and 32 number channels.
struct c_vehicle_logic_data_composite
{
    static constexpr uint32_t channel_count = 32;

    // Bit i is on/off channel i + 1.
    uint32_t bools = 0;
    // Number channels 1 to 32.
    float values[channel_count] = {};

    // Bit for bit: -0 differs from 0, so a value kept because it differs is saved as it came.
    bool operator==(const c_vehicle_logic_data_composite& other) const
    {
        uint32_t differ = bools ^ other.bools;
        for (uint32_t i = 0; i < channel_count; ++i)
            differ |= std::bit_cast<uint32_t>(values[i]) ^ std::bit_cast<uint32_t>(other.values[i]);
        return differ == 0;
    }

    // "bools" (u32), then the numbers under "01" to "32" (floats), all default 0.
    void serialise(mm_document& document, mm_xml_node* node);
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node);
};

// The value as the child element `key` ("value" for composite inputs, "v" for
// microcontroller ports), dropped when all channels are zero.
void serialise_composite_value(mm_document& document, mm_xml_node* parent, const char* key,
                               c_vehicle_logic_data_composite& value);
// The XML form of composite inputs: the element "value", kept even when empty.
void serialise_composite_value_xml(mm_xml_archive& archive, mm_xml_node* parent,
                                   c_vehicle_logic_data_composite& value);
