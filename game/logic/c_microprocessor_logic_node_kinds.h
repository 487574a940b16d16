/*
 * Implements the ports that carry values between microcontroller nodes and vehicle logic slots, as
 * one input and one output template that the small classes at the end fill in per data kind. A
 * value comes in from a bound slot or a linked output, is held in the port, and leaves through an
 * output to its slot. Binding and linking come first; without them the moving calls do nothing.
 * Kinds are matched at run time by accessors that answer null for any other kind, and the static
 * casts here depend on that.
 */
#pragma once

#include "game/logic/c_microprocessor_logic_node.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"

// The ten port classes: an input and an output for each of the five data kinds.

namespace microprocessor_port_detail
{

// The port itself, through the accessor of `kind`.
template <e_logic_node_type kind>
c_microprocessor_logic_node* as_kind(c_microprocessor_logic_node& port)
{
    // Resolved at compile time, so each instance calls a single accessor. The result is null when
    // the port carries another kind, which the callers turn into no action. A kind without a
    // branch of its own ends up as audio, here and in counter_of.
    if constexpr (kind == logic_node_type_on_off)
        return port.as_bool();
    else if constexpr (kind == logic_node_type_number)
        return port.as_f32();
    else if constexpr (kind == logic_node_type_composite)
        return port.as_composite();
    else if constexpr (kind == logic_node_type_video)
        return port.as_video();
    else
        return port.as_audio();
}

// Returns a reference, so that the increment in claim_slot reaches the caller's variable and the
// next port of the kind moves on to the next slot.
template <e_logic_node_type kind>
uint32_t& counter_of(uint32_t& bools, uint32_t& numbers, uint32_t& composites, uint32_t& videos, uint32_t& audios)
{
    if constexpr (kind == logic_node_type_on_off)
        return bools;
    else if constexpr (kind == logic_node_type_number)
        return numbers;
    else if constexpr (kind == logic_node_type_composite)
        return composites;
    else if constexpr (kind == logic_node_type_video)
        return videos;
    else
        return audios;
}

// The slot that `counter` earlier ports of this kind and direction left next, counting
// only the slots that the accessor accepts; the counter moves on when one is found.
template <class slot_t, slot_t* (c_vehicle_logic_slot::*accessor)()>
slot_t* claim_slot(microprocessor_slot_span slots, uint32_t& counter)
{
    // Take on/off input A, number input B, a null entry and on/off input C, an on/off input port
    // and a counter of 1. A matches while `seen` is 0 and is passed over, B and the null entry are
    // skipped without counting, and C matches at `seen` 1, so C is returned and the counter
    // becomes 2. A further such port finds no third match, gets null and leaves the counter at 2.
    uint32_t seen = 0;
    for (uint32_t i = 0; i < slots.size(); ++i)
    {
        c_vehicle_logic_slot* slot = slots[i];
        slot_t* match = slot != nullptr ? (slot->*accessor)() : nullptr;
        if (match == nullptr)
            continue;
        if (seen == counter)
        {
            // Only slots of one direction pass the accessor, so inputs and outputs need separate
            // counters; a shared one would make the second direction skip slots.
            ++counter;
            return match;
        }
        ++seen;
    }
    return nullptr;
}

// The saved value "v": on/off and numbers as attributes, composites as a child element;
// video and audio values are never stored.
inline void serialise_value(mm_document& document, mm_xml_node* node, bool& value)
{
    document.serialise_bool(node, "v", value, false);
}
inline void serialise_value(mm_document& document, mm_xml_node* node, float& value)
{
    document.serialise_float(node, "v", value, 0.0f);
}
inline void serialise_value(mm_document& document, mm_xml_node* node, c_vehicle_logic_data_composite& value)
{
    serialise_composite_value(document, node, "v", value);
}
// Empty, but needed: the port templates call serialise_value for every kind.
inline void serialise_value(mm_document&, mm_xml_node*, c_vehicle_logic_data_video&) {}
inline void serialise_value(mm_document&, mm_xml_node*, c_vehicle_logic_data_audio&) {}

// The accessors of one data kind answer with the port itself.
template <class base_t, e_logic_node_type kind>
class typed_port : public base_t
{
public:
    e_logic_node_type get_data_type() const override { return kind; }
    // `kind` is fixed per class, so exactly one of these five accessors answers with the port. A
    // non-null answer therefore proves the kind before a cast.
    c_microprocessor_logic_node* as_bool() override { return kind == logic_node_type_on_off ? this : nullptr; }
    c_microprocessor_logic_node* as_f32() override { return kind == logic_node_type_number ? this : nullptr; }
    c_microprocessor_logic_node* as_composite() override
    {
        return kind == logic_node_type_composite ? this : nullptr;
    }
    c_microprocessor_logic_node* as_video() override { return kind == logic_node_type_video ? this : nullptr; }
    c_microprocessor_logic_node* as_audio() override { return kind == logic_node_type_audio ? this : nullptr; }
};

} // namespace microprocessor_port_detail

template <class value_t, e_logic_node_type kind, class slot_t, slot_t* (c_vehicle_logic_slot::*accessor)()>
class c_microprocessor_logic_node_output_of
    : public microprocessor_port_detail::typed_port<c_microprocessor_logic_node_output, kind>
{
public:
    slot_t* bound_slot = nullptr;
    // Linked inputs read this directly in latch, and a bridge input writes it in get_value.
    value_t value{};

    void push_to_vehicle_slot() override
    {
        if (bound_slot != nullptr)
            bound_slot->set_value(value);
    }

    void bind_vehicle_slot(microprocessor_slot_span slots, uint32_t& bools, uint32_t& numbers,
                           uint32_t& composites, uint32_t& videos, uint32_t& audios) override
    {
        uint32_t& counter =
            microprocessor_port_detail::counter_of<kind>(bools, numbers, composites, videos, audios);
        // Assigned even when no slot is left, so binding again replaces an earlier slot, with null
        // if need be.
        bound_slot = microprocessor_port_detail::claim_slot<slot_t, accessor>(slots, counter);
    }

    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override
    {
        if (context.has(vehicle_serialise_context::flag_runtime_state))
            microprocessor_port_detail::serialise_value(document, node, value);
    }
};

// Takes the matching output class and derives both the kind and the value type from it, so a
// linked pair holds values of the same type.
template <class output_t, class slot_t, slot_t* (c_vehicle_logic_slot::*accessor)()>
class c_microprocessor_logic_node_input_of
    : public microprocessor_port_detail::typed_port<c_microprocessor_logic_node_input,
                                                    output_t::data_kind>
{
public:
    static constexpr e_logic_node_type kind = output_t::data_kind;

    slot_t* bound_slot = nullptr;
    // Set when the group wires its inputs. Once the output it points to is gone, it must be wired
    // anew or cleared before latch runs.
    output_t* linked = nullptr;
    decltype(output_t::value) value{};

    c_microprocessor_logic_node_output* get_link() override { return linked; }

    void link(c_microprocessor_logic_node_output* output) override
    {
        if (output == nullptr)
        {
            linked = nullptr;
            return;
        }
        // Only the output class of this kind answers the kind's accessor with itself.
        if (c_microprocessor_logic_node* same = microprocessor_port_detail::as_kind<kind>(*output))
            linked = static_cast<output_t*>(same);
    }

    void pull_from_vehicle_slot() override
    {
        if (bound_slot != nullptr)
            logic_value_assign(value, bound_slot->read_value());
    }

    void latch() override
    {
        // `disabled` is not looked at here: the caller has to pass over inputs that should keep
        // their value.
        if (linked != nullptr)
            logic_value_assign(value, linked->value);
    }

    void get_value(c_microprocessor_logic_node_output* output) override
    {
        if (output == nullptr)
            return;
        // Without the kind check the cast would treat an output of another kind as output_t and
        // write a value of the wrong type into it.
        if (c_microprocessor_logic_node* same = microprocessor_port_detail::as_kind<kind>(*output))
            logic_value_assign(static_cast<output_t*>(same)->value, value);
    }

    void bind_vehicle_slot(microprocessor_slot_span slots, uint32_t& bools, uint32_t& numbers,
                           uint32_t& composites, uint32_t& videos, uint32_t& audios) override
    {
        uint32_t& counter =
            microprocessor_port_detail::counter_of<kind>(bools, numbers, composites, videos, audios);
        bound_slot = microprocessor_port_detail::claim_slot<slot_t, accessor>(slots, counter);
    }

    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override
    {
        if (context.has(vehicle_serialise_context::flag_structure))
        {
            // The link itself is not stored, only the pair that names it, so reading must be
            // followed by a wiring pass before latch can follow it. `this->` is required because
            // the base class depends on template parameters.
            document.serialise_u32(node, "component_id", this->component_id, 0);
            document.serialise_u32(node, "node_index", this->node_index, 0);
            document.serialise_bool(node, "disabled", this->disabled, false);
        }
        if (context.has(vehicle_serialise_context::flag_runtime_state))
            microprocessor_port_detail::serialise_value(document, node, value);
    }
};

class c_microprocessor_logic_node_output_bool final
    : public c_microprocessor_logic_node_output_of<bool, logic_node_type_on_off, c_vehicle_logic_slot_output_bool,
                                                   &c_vehicle_logic_slot::as_output_bool>
{
public:
    // The input template reads this constant, so each output class has to be complete before the
    // input class built on it.
    static constexpr e_logic_node_type data_kind = logic_node_type_on_off;
};

class c_microprocessor_logic_node_output_f32 final
    : public c_microprocessor_logic_node_output_of<float, logic_node_type_number, c_vehicle_logic_slot_output_f32,
                                                   &c_vehicle_logic_slot::as_output_f32>
{
public:
    static constexpr e_logic_node_type data_kind = logic_node_type_number;
};

class c_microprocessor_logic_node_output_composite final
    : public c_microprocessor_logic_node_output_of<c_vehicle_logic_data_composite, logic_node_type_composite,
                                                   c_vehicle_logic_slot_output_composite,
                                                   &c_vehicle_logic_slot::as_output_composite>
{
public:
    static constexpr e_logic_node_type data_kind = logic_node_type_composite;
};

class c_microprocessor_logic_node_output_video final
    : public c_microprocessor_logic_node_output_of<c_vehicle_logic_data_video, logic_node_type_video,
                                                   c_vehicle_logic_slot_output_video,
                                                   &c_vehicle_logic_slot::as_output_video>
{
public:
    static constexpr e_logic_node_type data_kind = logic_node_type_video;
};

class c_microprocessor_logic_node_output_audio final
    : public c_microprocessor_logic_node_output_of<c_vehicle_logic_data_audio, logic_node_type_audio,
                                                   c_vehicle_logic_slot_output_audio,
                                                   &c_vehicle_logic_slot::as_output_audio>
{
public:
    static constexpr e_logic_node_type data_kind = logic_node_type_audio;
};

// Kind and value type come from the output class named first; only the slot side is chosen here,
// facing in.
class c_microprocessor_logic_node_input_bool final
    : public c_microprocessor_logic_node_input_of<c_microprocessor_logic_node_output_bool,
                                                  c_vehicle_logic_slot_input_bool, &c_vehicle_logic_slot::as_input_bool>
{
};

class c_microprocessor_logic_node_input_f32 final
    : public c_microprocessor_logic_node_input_of<c_microprocessor_logic_node_output_f32,
                                                  c_vehicle_logic_slot_input_f32, &c_vehicle_logic_slot::as_input_f32>
{
};

class c_microprocessor_logic_node_input_composite final
    : public c_microprocessor_logic_node_input_of<c_microprocessor_logic_node_output_composite,
                                                  c_vehicle_logic_slot_input_composite,
                                                  &c_vehicle_logic_slot::as_input_composite>
{
};

class c_microprocessor_logic_node_input_video final
    : public c_microprocessor_logic_node_input_of<c_microprocessor_logic_node_output_video,
                                                  c_vehicle_logic_slot_input_video,
                                                  &c_vehicle_logic_slot::as_input_video>
{
};

// Takes part in latching and passing through like the other kinds; only storing the value is left
// out, so after reading it has to be pulled or latched again.
class c_microprocessor_logic_node_input_audio final
    : public c_microprocessor_logic_node_input_of<c_microprocessor_logic_node_output_audio,
                                                  c_vehicle_logic_slot_input_audio,
                                                  &c_vehicle_logic_slot::as_input_audio>
{
};
