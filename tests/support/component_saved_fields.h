#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include "support/component_records.h"
#include "support/saved_fields.h"

#include <algorithm>
#include <cstdint>
#include <string>

// The stored fields that components share, for the tables that check a component's save by
// its values. The parts are the save's flags: the design, the run-time state, or both.

constexpr uint32_t saved_design = vehicle_serialise_context::flag_structure;
constexpr uint32_t saved_state = vehicle_serialise_context::flag_runtime_state;

using component_fields = saved_fields<c_scene_vehicle_component_base>;

// A member of a component kind, reached from the base (the rows of a table over kinds share
// the base's list).
template <class kind_t, class value_t>
auto kind_member(value_t kind_t::*member)
{
    return [member](c_scene_vehicle_component_base& c) -> value_t& { return static_cast<kind_t&>(c).*member; };
}

// A port member of a component kind, as the port's base.
template <class kind_t, class port_t>
auto kind_port(port_t kind_t::*member)
{
    return [member](c_scene_vehicle_component_base& c) -> c_vehicle_logic_slot& {
        return static_cast<kind_t&>(c).*member;
    };
}

// The base's own keys (its surface colours have a table of their own).
inline component_fields component_base_saved_fields()
{
    using base = c_scene_vehicle_component_base;
    component_fields fields;
    fields.add(saved_design, "voxel_position", [](base& c) -> mm_vec3_s32& { return c.voxel_position; },
               mm_vec3_s32{2, -3, 4});
    fields.add_with(
        saved_design, "rotation",
        [](base& c) {
            constexpr int32_t turned[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
            std::copy(turned, turned + 9, c.rotation);
        },
        [](base& c) {
            std::string text;
            for (int32_t r : c.rotation)
                text += std::to_string(r) + " ";
            return text;
        });
    // Colours are written without alpha and read back opaque.
    fields.add(saved_design, "color_base", [](base& c) -> mm_color8& { return c.color_base; },
               mm_color8{200, 10, 20, 255});
    fields.add(saved_design, "color_base_2", [](base& c) -> mm_color8& { return c.color_base_2; },
               mm_color8{30, 200, 40, 255});
    fields.add(saved_design, "color_base_3", [](base& c) -> mm_color8& { return c.color_base_3; },
               mm_color8{50, 60, 200, 255});
    fields.add(saved_design, "color_additive", [](base& c) -> mm_color8& { return c.color_additive; },
               mm_color8{70, 80, 90, 255});
    fields.add(saved_state, "damage", [](base& c) -> uint32_t& { return c.damage; }, 7u);
    return fields;
}

// What a logic port saves: whether the editor wired it, and its value by its kind (none for
// video and audio). `seed` tells ports apart, so that two swapped on the way fail too.
template <class object_t, class port_t>
void add_saved_logic_port(saved_fields<object_t>& fields, uint32_t part, const std::string& name, port_t port,
                          float seed)
{
    fields.add_with(
        part, name,
        [port, seed](object_t& o) {
            c_vehicle_logic_slot& slot = port(o);
            slot.editor_connected = 1;
            if (auto* b = slot.as_input_bool())
                b->value = true;
            else if (auto* ob = slot.as_output_bool())
                ob->value = true;
            else if (auto* f = slot.as_input_f32())
                f->value = seed;
            else if (auto* of = slot.as_output_f32())
                of->value = seed;
            else if (auto* c = slot.as_input_composite())
            {
                c->edit_value().bools = 0x5u;
                c->edit_value().values[1] = seed;
            }
            else if (auto* oc = slot.as_output_composite())
            {
                oc->edit_value().bools = 0x9u;
                oc->edit_value().values[30] = seed;
            }
        },
        [port](object_t& o) {
            c_vehicle_logic_slot& slot = port(o);
            std::string text = "connected " + std::to_string(slot.editor_connected);
            if (auto* b = slot.as_input_bool())
                text += " " + saved_text(b->value);
            else if (auto* ob = slot.as_output_bool())
                text += " " + saved_text(ob->value);
            else if (auto* f = slot.as_input_f32())
                text += " " + saved_text(f->value);
            else if (auto* of = slot.as_output_f32())
                text += " " + saved_text(of->value);
            else if (auto* c = slot.as_input_composite())
                text += " " + saved_text(c->value().bools) + " " + saved_text(c->value().values[1]);
            else if (auto* oc = slot.as_output_composite())
                text += " " + saved_text(oc->value().bools) + " " + saved_text(oc->value().values[30]);
            return text;
        });
}

// A torque port's saved flow figures.
template <class object_t, class port_t>
void add_saved_torque_port(saved_fields<object_t>& fields, uint32_t part, const std::string& name, port_t port)
{
    fields.add(part, name + " connected", [port](object_t& o) -> uint32_t& { return port(o).editor_connected; }, 1u);
    fields.add(part, name + " mass", [port](object_t& o) -> float& { return port(o).mass; }, 3.5f);
    fields.add(part, name + " demand", [port](object_t& o) -> float& { return port(o).demand; }, 4.5f);
    fields.add(part, name + " flow", [port](object_t& o) -> float& { return port(o).flow; }, 5.5f);
    fields.add(part, name + " factor", [port](object_t& o) -> float& { return port(o).factor; }, 0.25f);
    fields.add(part, name + " ratio", [port](object_t& o) -> float& { return port(o).ratio; }, 2.5f);
}

// An electric port's saved charge.
template <class object_t, class port_t>
void add_saved_electric_port(saved_fields<object_t>& fields, uint32_t part, const std::string& name, port_t port)
{
    fields.add(part, name + " connected", [port](object_t& o) -> uint32_t& { return port(o).editor_connected; }, 1u);
    fields.add(part, name + " emp", [port](object_t& o) -> uint32_t& { return port(o).emp; }, 12u);
    fields.add(part, name + " charge", [port](object_t& o) -> float& { return port(o).charge; }, 0.75f);
    fields.add(part, name + " capacity", [port](object_t& o) -> float& { return port(o).capacity; }, 9.5f);
}

// A fluid port's saved demand and flow.
template <class object_t, class port_t>
void add_saved_fluid_port(saved_fields<object_t>& fields, uint32_t part, const std::string& name, port_t port)
{
    fields.add(part, name + " connected", [port](object_t& o) -> uint32_t& { return port(o).editor_connected; }, 1u);
    fields.add(part, name + " demand", [port](object_t& o) -> float& { return port(o).demand; }, 1.25f);
    fields.add(part, name + " flow", [port](object_t& o) -> float& { return port(o).flow; }, 2.25f);
}

// The fields survive a save into a fresh component of `make`, value by value, in XML and
// binary, with the design and the state together and with the state alone (what a joining
// peer is sent).
template <class make_t>
void expect_saved_values(const component_fields& fields, make_t&& make)
{
    bool checked_fresh = false;
    for (int32_t format : {mm_document_xml, mm_document_binary})
        for (uint32_t parts : {test_all_flags, test_state_flags})
        {
            SCOPED_TRACE(testing::Message() << (format == mm_document_xml ? "xml" : "binary") << " parts " << parts);
            auto saved = make();
            auto read = make();
            ASSERT_NE(saved, nullptr);
            ASSERT_NE(read, nullptr);
            fields.set(*saved);
            if (!checked_fresh)
                fields.expect_all_differ(*saved, *read);
            checked_fresh = true;
            if (format == mm_document_xml)
                ASSERT_TRUE(read_component_xml(*read, component_xml(*saved, parts), parts));
            else
                ASSERT_TRUE(read_component_bytes(*read, component_bytes(*saved, parts), parts));
            fields.expect_same(*saved, *read, parts);
        }
}
