#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_bit_set.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/records/c_input_state.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/records/creative_menu_settings.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// The bytes a message payload should have, built field by field from a written-out field
// table. Each call names the wire type, gives the record's field a fresh value and appends
// that value's little-endian bytes, so the table states the order and widths and the
// record states which field goes where. Values differ from field to field (the kind and
// the field's ordinal are in them) and from every type's default, so a moved, widened or
// missing field changes the bytes.
class wire_layout
{
public:
    explicit wire_layout(uint32_t message_kind) : kind(message_kind) {}

    std::vector<uint8_t> bytes;
    // Offsets where a field starts, for printing.
    std::vector<std::size_t> field_starts;
    // Where each float and each double starts, and each whole number with its width, for
    // tests that put other values into single fields of the bytes. A transform record's
    // rotation is not listed: reading makes any rotation a unit one.
    std::vector<std::size_t> float_starts;
    std::vector<std::size_t> double_starts;
    std::vector<std::pair<std::size_t, int>> whole_numbers;

    template <class field_t>
    wire_layout& u8(field_t& field)
    {
        const uint8_t v = uint8_t(0x80u | (next() & 0x7Fu));
        field = field_t(v);
        return put_whole(v, 1);
    }
    // A byte whose value matters to the layout (a mode that decides what follows).
    wire_layout& u8_of(uint8_t& field, uint8_t value)
    {
        next();
        field = value;
        return put(value, 1);
    }
    template <class field_t>
    wire_layout& u16(field_t& field)
    {
        const uint16_t v = uint16_t(0xA000u + next());
        field = field_t(v);
        return put_whole(v, 2);
    }
    template <class field_t>
    wire_layout& u32(field_t& field)
    {
        const uint32_t v = 0xC0000000u + kind * 0x10000u + next();
        field = field_t(v);
        return put_whole(v, 4);
    }
    template <class field_t>
    wire_layout& s32(field_t& field)
    {
        const int32_t v = -int32_t(kind * 0x10000u + next());
        field = field_t(v);
        return put_whole(uint32_t(v), 4);
    }
    template <class field_t>
    wire_layout& u64(field_t& field)
    {
        const uint64_t v = 0xD000000000000000ull + uint64_t(kind) * 0x100000000ull + next();
        field = field_t(v);
        return put_whole(v, 8);
    }
    template <class field_t>
    wire_layout& f32(field_t& field)
    {
        const float v = float(kind) + float(next()) / 128.0f;
        field = field_t(v);
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        float_starts.push_back(bytes.size());
        return put(bits, 4);
    }
    template <class field_t>
    wire_layout& f64(field_t& field)
    {
        const double v = -(1000.0 * kind + next() + 0.5);
        field = field_t(v);
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        double_starts.push_back(bytes.size());
        return put(bits, 8);
    }
    // One byte, 1 or 0, following a fixed irregular pattern over the ordinals so that
    // neighbouring flags mostly differ.
    template <class field_t>
    wire_layout& boolean(field_t& field)
    {
        const bool v = ((0x9B5D3A6Eu >> (next() % 32)) & 1u) != 0;
        field = v;
        return put(v ? 1 : 0, 1);
    }
    // u16 byte count, then the bytes.
    wire_layout& string(mm_string& field)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "k%uf%u", kind, next());
        field = mm_string(text);
        const std::size_t length = std::strlen(text);
        put(length, 2);
        bytes.insert(bytes.end(), text, text + length);
        return *this;
    }
    // u32 byte count, then the bytes.
    wire_layout& buffer(mm_byte_buffer& field)
    {
        const uint32_t n = next();
        const uint32_t length = 1 + n % 4;
        field.resize(length);
        put(length, 4);
        for (uint32_t i = 0; i < length; ++i)
        {
            field.data[i] = uint8_t(0xE0u + n + i);
            bytes.push_back(field.data[i]);
        }
        return *this;
    }

    // Composites of the encodings.
    template <class vec_t>
    wire_layout& vec3f(vec_t& v)
    {
        return f32(v.x).f32(v.y).f32(v.z);
    }
    wire_layout& vec3d(mm_vec3_f64& v) { return f64(v.x).f64(v.y).f64(v.z); }
    wire_layout& voxel(mm_vec3_s32& v) { return s32(v.x).s32(v.y).s32(v.z); }
    wire_layout& quat(mm_quat& q) { return f32(q.x).f32(q.y).f32(q.z).f32(q.w); }
    wire_layout& color(mm_color8& c) { return u8(c.r).u8(c.g).u8(c.b).u8(c.a); }
    // Sixteen f64, element 0 first.
    wire_layout& matrix(mm_mat4_f64& m)
    {
        for (double& e : m.m)
            f64(e);
        return *this;
    }
    // The 40-byte transform record: position as three f64, rotation as a quaternion. The
    // matrix is a half turn about y at a fresh position, whose quaternion (0, 1, 0, 0) is
    // exact both ways.
    wire_layout& transform(mm_mat4_f64& m)
    {
        m = mm_mat4_f64{};
        m.m[0] = -1.0;
        m.m[10] = -1.0;
        f64(m.m[12]).f64(m.m[13]).f64(m.m[14]);
        const float rotation[4] = {0.0f, 1.0f, 0.0f, 0.0f};
        for (float r : rotation)
        {
            uint32_t bits;
            std::memcpy(&bits, &r, 4);
            put(bits, 4);
        }
        return *this;
    }
    // The 22-byte inventory item.
    wire_layout& item(c_inventory_item& i)
    {
        return u32(i.item).f32(i.oxygen).s32(i.uses).boolean(i.is_active).color(i.color).u32(i.vehicle_inventory_id)
            .boolean(i.is_surpressed);
    }
    // The 65-byte input state: action bits, move, view angles, the controller flag, then
    // the eight axes.
    wire_layout& input(c_input_state& s)
    {
        u64(s.action_bits.low).u64(s.action_bits.high);
        f32(s.move.x).f32(s.move.y).f32(s.view_angles.x).f32(s.view_angles.y);
        boolean(s.is_controller);
        for (float& axis : s.axis_values)
            f32(axis);
        return *this;
    }
    // The 33 game-mode and difficulty switches in their wire order.
    wire_layout& creative_settings(c_creative_menu_settings& s)
    {
        bool* const order[] = {
            &s.host_lock,        &s.vehicle_damage,     &s.npc_damage,       &s.player_damage,
            &s.sharks,           &s.megalodon,          &s.lightning,        &s.auto_refuel,
            &s.infinite_money,   &s.infinite_batteries, &s.infinite_fuel,    &s.engine_overheating,
            &s.ceasefire,        &s.infinite_ammo,      &s.map_show_players, &s.map_show_vehicles,
            &s.show_3d_waypoints, &s.third_person,      &s.third_person_vehicle, &s.no_clip,
            &s.dev_goto,         &s.fast_travel,        &s.teleport_vehicle, &s.show_name_plates,
            &s.cleanup_vehicle,  &s.clear_fow,          &s.vehicle_spawning, &s.photo_mode,
            &s.respawning,       &s.override_weather,   &s.override_time,    &s.override_wind,
            &s.creative_menu};
        for (bool* flag : order)
            boolean(*flag);
        return *this;
    }
    // A u16 count, then `count` new elements, each laid out by `element`.
    template <class element_t, class fill_t>
    wire_layout& list(mm_queue<element_t>& queue, uint16_t count, fill_t&& element)
    {
        put(count, 2);
        for (uint16_t i = 0; i < count; ++i)
            element(*queue.emplace_back());
        return *this;
    }

    // The bytes in hex, a bar before each field.
    static std::string hex(const std::vector<uint8_t>& data, const std::vector<std::size_t>& starts)
    {
        std::string out;
        std::size_t next_start = 0;
        for (std::size_t i = 0; i < data.size(); ++i)
        {
            while (next_start < starts.size() && starts[next_start] < i)
                ++next_start;
            if (next_start < starts.size() && starts[next_start] == i)
                out += "| ";
            char byte[4];
            std::snprintf(byte, sizeof(byte), "%02x ", data[i]);
            out += byte;
        }
        return out;
    }

private:
    uint32_t next() { return ++ordinal; }

    wire_layout& put_whole(uint64_t value, int width)
    {
        whole_numbers.emplace_back(bytes.size(), width);
        return put(value, width);
    }

    wire_layout& put(uint64_t value, int width)
    {
        field_starts.push_back(bytes.size());
        for (int i = 0; i < width; ++i)
            bytes.push_back(uint8_t(value >> (8 * i)));
        return *this;
    }

    uint32_t kind;
    uint32_t ordinal = 0;
};
