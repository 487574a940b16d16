#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/templates/mm_lazy_block.h"
#include "engine/templates/mm_pointer_list.h"
#include "game/data/serialise_empty_value.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_audio.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_composite.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_video.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <type_traits>

class c_vehicle_logic_slot_input_bool;
class c_vehicle_logic_slot_output_bool;
class c_vehicle_logic_slot_input_f32;
class c_vehicle_logic_slot_output_f32;
class c_vehicle_logic_slot_input_composite;
class c_vehicle_logic_slot_output_composite;
class c_vehicle_logic_slot_input_video;
class c_vehicle_logic_slot_output_video;
class c_vehicle_logic_slot_input_audio;
class c_vehicle_logic_slot_output_audio;

// A logic port of a component: one node of its definition carrying one kind of signal.
// Inputs hold the last value pushed to them; outputs also keep the inputs they push to.
// Ports live as members of their component, which destroys them by their own type.
class c_vehicle_logic_slot : public c_vehicle_slot_base
{
public:
    c_vehicle_logic_slot* as_logic_slot() override { return this; }

    // An output hands its value to every connected input, once per entry of its list; an
    // input does nothing.
    void update() override {}
    // Outputs only. Inputs of another kind may be connected; they ignore the value.
    virtual void connect(c_vehicle_logic_slot* input) { (void)input; }
    virtual void disconnect(c_vehicle_logic_slot* input) { (void)input; }
    virtual void clear_connections() {}
    // Drops the spare room of an output's input list, once a vehicle's wires are all made.
    virtual void shrink_connections() {}
    // The value back to zero or empty.
    virtual void reset() = 0;

    // An input of the matching kind takes the value; every other port ignores it.
    virtual void set_bool(bool value) { (void)value; }
    virtual void set_f32(float value) { (void)value; }
    virtual void set_composite(const c_vehicle_logic_data_composite& value) { (void)value; }
    virtual void set_video(const c_vehicle_logic_data_video& value) { (void)value; }
    virtual void set_audio(const c_vehicle_logic_data_audio& value) { (void)value; }

    // "editor_connected" (u32, default 0), then the value: a bool or a float attribute
    // "value", a composite as the child element "value", nothing for video and audio.
    virtual void serialise_xml(const vehicle_serialise_context& context, mm_xml_archive& archive,
                               mm_xml_node* node) = 0;
    virtual void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) = 0;

    // Each kind answers its own accessor with itself, every other with null.
    virtual c_vehicle_logic_slot_input_bool* as_input_bool() { return nullptr; }
    virtual c_vehicle_logic_slot_output_bool* as_output_bool() { return nullptr; }
    virtual c_vehicle_logic_slot_input_f32* as_input_f32() { return nullptr; }
    virtual c_vehicle_logic_slot_output_f32* as_output_f32() { return nullptr; }
    virtual c_vehicle_logic_slot_input_composite* as_input_composite() { return nullptr; }
    virtual c_vehicle_logic_slot_output_composite* as_output_composite() { return nullptr; }
    virtual c_vehicle_logic_slot_input_video* as_input_video() { return nullptr; }
    virtual c_vehicle_logic_slot_output_video* as_output_video() { return nullptr; }
    virtual c_vehicle_logic_slot_input_audio* as_input_audio() { return nullptr; }
    virtual c_vehicle_logic_slot_output_audio* as_output_audio() { return nullptr; }

protected:
    ~c_vehicle_logic_slot() = default;
};

// The saved form of each signal kind, through a document or a bare XML archive.
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, bool& value);
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, float& value);
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, c_vehicle_logic_data_composite& value);
void logic_slot_value_serialise(mm_document& document, mm_xml_node* node, c_vehicle_logic_data_video& value);
void logic_slot_value_serialise(mm_xml_archive& archive, mm_xml_node* node, bool& value);
void logic_slot_value_serialise(mm_xml_archive& archive, mm_xml_node* node, float& value);
void logic_slot_value_serialise(mm_xml_archive& archive, mm_xml_node* node, c_vehicle_logic_data_composite& value);
void logic_slot_value_serialise(mm_xml_archive& archive, mm_xml_node* node, c_vehicle_logic_data_video& value);

// Values that own storage (audio) bring their own assign and clear; plain ones copy.
template <class value_t>
void logic_value_assign(value_t& to, const value_t& from)
{
    if constexpr (requires { to.assign(from); })
        to.assign(from);
    else
        to = from;
}

template <class value_t>
void logic_value_clear(value_t& value)
{
    if constexpr (requires { value.clear(); })
        value.clear();
    else
        value = value_t{};
}

// The composite and audio signals: few ports ever carry one that is not zero, so their ports
// keep the value in a block of its own, made at the first write of a value that is not the
// default.
template <class value_t>
inline constexpr bool logic_value_is_held_apart = std::is_same_v<value_t, c_vehicle_logic_data_composite> ||
                                                  std::is_same_v<value_t, c_vehicle_logic_data_audio>;

// The value of a port of one signal kind and its saved form, shared by inputs and outputs.
template <class value_t>
class c_vehicle_logic_slot_valued : public c_vehicle_logic_slot
{
public:
    value_t value{};

    // The value for code over every kind (an output's push, the microcontroller's nodes).
    const value_t& read_value() const { return value; }
    void set_value(const value_t& v) { logic_value_assign(value, v); }

    void reset() override { logic_value_clear(value); }

    void serialise_xml(const vehicle_serialise_context&, mm_xml_archive& archive, mm_xml_node* node) override
    {
        // Most saved ports are empty elements (nothing set, nothing connected): they read as
        // the defaults without looking each field up.
        if constexpr (std::is_same_v<value_t, bool> || std::is_same_v<value_t, float>)
        {
            if (!archive.writing && node != nullptr && mm_xml_archive::is_empty_element(node))
            {
                editor_connected = 0;
                value = value_t{};
                return;
            }
        }
        serialise_port(archive, node);
    }
    void serialise(const vehicle_serialise_context&, mm_document& document, mm_xml_node* node) override
    {
        serialise_port(document, node);
    }

protected:
    ~c_vehicle_logic_slot_valued() = default;

private:
    // The document and the bare archive take the same calls.
    template <class form_t>
    void serialise_port(form_t& form, mm_xml_node* node)
    {
        form.serialise_u32(node, "editor_connected", editor_connected, 0);
        logic_slot_value_serialise(form, node, value);
    }
};

// A composite or audio port: while no block is made the value reads as zero (the default),
// and reading never makes the block, so a reader on another thread than the logic thread
// adds none. A default value written to a port without a block makes none; once made, the
// block is kept (assignments reuse it, reset clears it in place).
template <class value_t>
    requires logic_value_is_held_apart<value_t>
class c_vehicle_logic_slot_valued<value_t> : public c_vehicle_logic_slot
{
public:
    const value_t& value() const { return held.get(); }
    // The value to change in place; makes the block.
    value_t& edit_value() { return held.edit(); }
    // Takes `v`; makes the block only when `v` is not the default.
    void set_value(const value_t& v) { held.assign_unless_default(v); }
    // Whether the block is made.
    bool holds_value() const { return held.is_made(); }

    const value_t& read_value() const { return held.get(); }

    void reset() override
    {
        if (held.is_made())
            logic_value_clear(held.edit());
    }

    void serialise_xml(const vehicle_serialise_context&, mm_xml_archive& archive, mm_xml_node* node) override
    {
        serialise_port(archive, node);
    }
    void serialise(const vehicle_serialise_context&, mm_document& document, mm_xml_node* node) override
    {
        serialise_port(document, node);
    }

protected:
    ~c_vehicle_logic_slot_valued() = default;

private:
    // Composite values go through a copy: reading a missing element leaves the value as it
    // was. Audio values have no saved fields, though the bare archive writes an empty
    // "value" element for them.
    template <class form_t>
    void serialise_port(form_t& form, mm_xml_node* node)
    {
        form.serialise_u32(node, "editor_connected", editor_connected, 0);
        if constexpr (std::is_same_v<value_t, c_vehicle_logic_data_audio>)
        {
            if constexpr (std::is_same_v<form_t, mm_xml_archive>)
                serialise_empty_value_xml(form, node);
        }
        else
        {
            value_t v = held.get();
            logic_slot_value_serialise(form, node, v);
            if (!form.writing)
                held.assign_unless_default(std::move(v));
        }
    }

    mm_lazy_block<value_t> held;
};

template <class value_t>
class c_vehicle_logic_slot_input : public c_vehicle_logic_slot_valued<value_t>
{
protected:
    ~c_vehicle_logic_slot_input() = default;
};

// Hands a value to an input through the setter of the value's kind.
inline void logic_slot_push(c_vehicle_logic_slot& input, bool value)
{
    input.set_bool(value);
}
inline void logic_slot_push(c_vehicle_logic_slot& input, float value)
{
    input.set_f32(value);
}
inline void logic_slot_push(c_vehicle_logic_slot& input, const c_vehicle_logic_data_composite& value)
{
    input.set_composite(value);
}
inline void logic_slot_push(c_vehicle_logic_slot& input, const c_vehicle_logic_data_video& value)
{
    input.set_video(value);
}
inline void logic_slot_push(c_vehicle_logic_slot& input, const c_vehicle_logic_data_audio& value)
{
    input.set_audio(value);
}

// An output: its value and the inputs it is pushed to, in the order they were connected.
// The list does not own the inputs; an input must be disconnected before it is destroyed.
template <class value_t>
class c_vehicle_logic_slot_output : public c_vehicle_logic_slot_valued<value_t>
{
public:
    // One pointer inline: most outputs are never connected.
    mm_pointer_list<c_vehicle_logic_slot> connected_inputs;

    void update() override
    {
        for (uint32_t i = 0; i < connected_inputs.size(); ++i)
            logic_slot_push(*connected_inputs.get(i), this->read_value());
    }

    // No duplicate check: an input connected twice is set twice per update.
    void connect(c_vehicle_logic_slot* input) override { connected_inputs.push_back(input); }

    // Removes the first entry of the input; the last entry takes its place.
    void disconnect(c_vehicle_logic_slot* input) override
    {
        for (uint32_t i = 0; i < connected_inputs.size(); ++i)
        {
            if (connected_inputs.get(i) == input)
            {
                connected_inputs.erase_swap_last(i);
                return;
            }
        }
    }

    void clear_connections() override { connected_inputs.clear(); }
    void shrink_connections() override { connected_inputs.shrink_to_fit(); }

protected:
    ~c_vehicle_logic_slot_output() = default;
};

// The ten kinds.

class c_vehicle_logic_slot_input_bool final : public c_vehicle_logic_slot_input<bool>
{
public:
    void set_bool(bool v) override { value = v; }
    c_vehicle_logic_slot_input_bool* as_input_bool() override { return this; }
};

class c_vehicle_logic_slot_output_bool final : public c_vehicle_logic_slot_output<bool>
{
public:
    c_vehicle_logic_slot_output_bool* as_output_bool() override { return this; }
};

class c_vehicle_logic_slot_input_f32 final : public c_vehicle_logic_slot_input<float>
{
public:
    void set_f32(float v) override { value = v; }
    c_vehicle_logic_slot_input_f32* as_input_f32() override { return this; }
};

class c_vehicle_logic_slot_output_f32 final : public c_vehicle_logic_slot_output<float>
{
public:
    c_vehicle_logic_slot_output_f32* as_output_f32() override { return this; }
};

class c_vehicle_logic_slot_input_composite final : public c_vehicle_logic_slot_input<c_vehicle_logic_data_composite>
{
public:
    void set_composite(const c_vehicle_logic_data_composite& v) override { set_value(v); }
    c_vehicle_logic_slot_input_composite* as_input_composite() override { return this; }
};

class c_vehicle_logic_slot_output_composite final
    : public c_vehicle_logic_slot_output<c_vehicle_logic_data_composite>
{
public:
    c_vehicle_logic_slot_output_composite* as_output_composite() override { return this; }
};

class c_vehicle_logic_slot_input_video final : public c_vehicle_logic_slot_input<c_vehicle_logic_data_video>
{
public:
    void set_video(const c_vehicle_logic_data_video& v) override { logic_value_assign(value, v); }
    c_vehicle_logic_slot_input_video* as_input_video() override { return this; }
};

class c_vehicle_logic_slot_output_video final : public c_vehicle_logic_slot_output<c_vehicle_logic_data_video>
{
public:
    c_vehicle_logic_slot_output_video* as_output_video() override { return this; }
};

class c_vehicle_logic_slot_input_audio final : public c_vehicle_logic_slot_input<c_vehicle_logic_data_audio>
{
public:
    void set_audio(const c_vehicle_logic_data_audio& v) override { set_value(v); }
    c_vehicle_logic_slot_input_audio* as_input_audio() override { return this; }
};

class c_vehicle_logic_slot_output_audio final : public c_vehicle_logic_slot_output<c_vehicle_logic_data_audio>
{
public:
    c_vehicle_logic_slot_output_audio* as_output_audio() override { return this; }
};

// A logic port as the child element `key`. Bool and number ports drop an empty element
// when `drop_empty` is set (every owner sets it); the others always do. Audio ports use
// the built-in keys "input_audio" and "output_audio".
void serialise_logic_slot(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* parent,
                          const char* key, c_vehicle_logic_slot& slot, bool drop_empty = true);
void serialise_audio_input_slot(const vehicle_serialise_context& context, mm_document& document,
                                mm_xml_node* parent, c_vehicle_logic_slot_input_audio& slot);
void serialise_audio_output_slot(const vehicle_serialise_context& context, mm_document& document,
                                 mm_xml_node* parent, c_vehicle_logic_slot_output_audio& slot);
