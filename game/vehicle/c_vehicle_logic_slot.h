#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_xml_archive.h"
#include "game/vehicle/c_vehicle_logic_data_composite.h"
#include "game/vehicle/c_vehicle_logic_data_video.h"
#include "game/vehicle/c_vehicle_port_slots.h"
#include "game/vehicle/vehicle_serialise_context.h"

// Video and audio signals carry no saved fields.
struct c_vehicle_logic_data_audio
{
};

// A logic port of a component: one node of its definition carrying one kind of signal.
class c_vehicle_logic_slot : public c_vehicle_slot_base
{
public:
    component_logic_node_definition* node = nullptr;

    // "editor_connected" (u32, default 0), then the value: a bool or a float attribute
    // "value", a composite as the child element "value", nothing for video and audio.
    virtual void serialise_xml(const vehicle_serialise_context& context, mm_xml_archive& archive,
                               mm_xml_node* node) = 0;
    virtual void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) = 0;

protected:
    ~c_vehicle_logic_slot() = default;
};

// The saved form of each signal kind.
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, bool& value);
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, float& value);
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, c_vehicle_logic_data_composite& value);
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, c_vehicle_logic_data_video& value);
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, c_vehicle_logic_data_audio& value);
void logic_slot_value_serialise_xml(mm_xml_archive& archive, mm_xml_node* node, bool& value);
void logic_slot_value_serialise_xml(mm_xml_archive& archive, mm_xml_node* node, float& value);
void logic_slot_value_serialise_xml(mm_xml_archive& archive, mm_xml_node* node,
                                    c_vehicle_logic_data_composite& value);
void logic_slot_value_serialise_xml(mm_xml_archive& archive, mm_xml_node* node, c_vehicle_logic_data_video& value);
void logic_slot_value_serialise_xml(mm_xml_archive& archive, mm_xml_node* node, c_vehicle_logic_data_audio& value);

// Input and output ports of one signal kind hold and save the same value.
template <class value_t>
class c_vehicle_logic_slot_input : public c_vehicle_logic_slot
{
public:
    value_t value{};

    void serialise_xml(const vehicle_serialise_context&, mm_xml_archive& archive, mm_xml_node* node) override
    {
        archive.serialise_u32(node, "editor_connected", editor_connected, 0);
        logic_slot_value_serialise_xml(archive, node, value);
    }
    void serialise(const vehicle_serialise_context&, mm_document& document, mm_xml_node* node) override
    {
        document.serialise_u32(node, "editor_connected", editor_connected, 0);
        logic_slot_value_serialise(document, node, value);
    }
};

template <class value_t>
class c_vehicle_logic_slot_output : public c_vehicle_logic_slot_input<value_t>
{
};

using c_vehicle_logic_slot_input_bool = c_vehicle_logic_slot_input<bool>;
using c_vehicle_logic_slot_output_bool = c_vehicle_logic_slot_output<bool>;
using c_vehicle_logic_slot_input_f32 = c_vehicle_logic_slot_input<float>;
using c_vehicle_logic_slot_output_f32 = c_vehicle_logic_slot_output<float>;
using c_vehicle_logic_slot_input_composite = c_vehicle_logic_slot_input<c_vehicle_logic_data_composite>;
using c_vehicle_logic_slot_output_composite = c_vehicle_logic_slot_output<c_vehicle_logic_data_composite>;
using c_vehicle_logic_slot_input_video = c_vehicle_logic_slot_input<c_vehicle_logic_data_video>;
using c_vehicle_logic_slot_output_video = c_vehicle_logic_slot_output<c_vehicle_logic_data_video>;
using c_vehicle_logic_slot_input_audio = c_vehicle_logic_slot_input<c_vehicle_logic_data_audio>;
using c_vehicle_logic_slot_output_audio = c_vehicle_logic_slot_output<c_vehicle_logic_data_audio>;

// A logic port as the child element `key`. Bool and number ports drop an empty element
// when `drop_empty` is set (every owner sets it); the others always do. Audio ports use
// the built-in keys "input_audio" and "output_audio".
void serialise_logic_slot(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* parent,
                          const char* key, c_vehicle_logic_slot& slot, bool drop_empty = true);
void serialise_audio_input_slot(const vehicle_serialise_context& context, mm_document& document,
                                mm_xml_node* parent, c_vehicle_logic_slot_input_audio& slot);
void serialise_audio_output_slot(const vehicle_serialise_context& context, mm_document& document,
                                 mm_xml_node* parent, c_vehicle_logic_slot_output_audio& slot);
