/*
 * Builds one block of each kind by type number and asks it every as_ question in a table, joining
 * the names of those answered with a pointer into one string. That string must equal the expected
 * one for the kind, so both a missing answer and an unwanted one fail. Because names are joined in
 * table order, the expected lists have to follow the order of the accessor table.
 */
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Pairs an accessor with the name it goes by in the expected strings.
struct kind_accessor
{
    const char* name;
    // The accessors return pointers to different classes, so each is wrapped in a lambda that
    // turns its result into void*. The lambdas capture nothing, which is what lets them convert to
    // a plain function pointer.
    void* (*get)(c_scene_vehicle_component_base&);
};

// The order of rows is part of the test: connector stands before handle, so kind 17 must be
// written as "connector,handle". Moving a row can break expected strings further down. A new
// accessor goes unchecked until it has a row here, and each kind that answers it then needs the
// name added.
const kind_accessor accessors[] = {
        {"block", [](c_scene_vehicle_component_base& c) -> void* { return c.as_block(); }},
        {"buoyancy", [](c_scene_vehicle_component_base& c) -> void* { return c.as_buoyancy(); }},
        {"seat", [](c_scene_vehicle_component_base& c) -> void* { return c.as_seat(); }},
        {"force_emitter", [](c_scene_vehicle_component_base& c) -> void* { return c.as_force_emitter(); }},
        {"multibody", [](c_scene_vehicle_component_base& c) -> void* { return c.as_multibody(); }},
        {"winch", [](c_scene_vehicle_component_base& c) -> void* { return c.as_winch(); }},
        {"button", [](c_scene_vehicle_component_base& c) -> void* { return c.as_button(); }},
        {"inventory", [](c_scene_vehicle_component_base& c) -> void* { return c.as_inventory(); }},
        {"light", [](c_scene_vehicle_component_base& c) -> void* { return c.as_light(); }},
        {"connector", [](c_scene_vehicle_component_base& c) -> void* { return c.as_connector(); }},
        {"magall", [](c_scene_vehicle_component_base& c) -> void* { return c.as_magall(); }},
        {"ladder", [](c_scene_vehicle_component_base& c) -> void* { return c.as_ladder(); }},
        {"handle", [](c_scene_vehicle_component_base& c) -> void* { return c.as_handle(); }},
        {"engine", [](c_scene_vehicle_component_base& c) -> void* { return c.as_engine(); }},
        {"jet_engine", [](c_scene_vehicle_component_base& c) -> void* { return c.as_jet_engine(); }},
        {"door", [](c_scene_vehicle_component_base& c) -> void* { return c.as_door(); }},
        {"water", [](c_scene_vehicle_component_base& c) -> void* { return c.as_water(); }},
        {"torque", [](c_scene_vehicle_component_base& c) -> void* { return c.as_torque(); }},
        {"pump", [](c_scene_vehicle_component_base& c) -> void* { return c.as_pump(); }},
        {"fire", [](c_scene_vehicle_component_base& c) -> void* { return c.as_fire(); }},
        {"sign", [](c_scene_vehicle_component_base& c) -> void* { return c.as_sign(); }},
        {"radar", [](c_scene_vehicle_component_base& c) -> void* { return c.as_radar(); }},
        {"sonar", [](c_scene_vehicle_component_base& c) -> void* { return c.as_sonar(); }},
        {"door_dock", [](c_scene_vehicle_component_base& c) -> void* { return c.as_door_dock(); }},
        {"door_custom", [](c_scene_vehicle_component_base& c) -> void* { return c.as_door_custom(); }},
        {"electric", [](c_scene_vehicle_component_base& c) -> void* { return c.as_electric(); }},
        {"parachute", [](c_scene_vehicle_component_base& c) -> void* { return c.as_parachute(); }},
        {"logic_gate", [](c_scene_vehicle_component_base& c) -> void* { return c.as_logic_gate(); }},
        {"microprocessor", [](c_scene_vehicle_component_base& c) -> void* { return c.as_microprocessor(); }},
        {"train", [](c_scene_vehicle_component_base& c) -> void* { return c.as_train(); }},
        {"weapon", [](c_scene_vehicle_component_base& c) -> void* { return c.as_weapon(); }},
        {"composite", [](c_scene_vehicle_component_base& c) -> void* { return c.as_composite(); }},
        {"wheel_advanced", [](c_scene_vehicle_component_base& c) -> void* { return c.as_wheel_advanced(); }},
        {"camera", [](c_scene_vehicle_component_base& c) -> void* { return c.as_camera(); }},
        {"monitor", [](c_scene_vehicle_component_base& c) -> void* { return c.as_monitor(); }},
        {"rx", [](c_scene_vehicle_component_base& c) -> void* { return c.as_rx(); }},
        {"no_sleep", [](c_scene_vehicle_component_base& c) -> void* { return c.as_no_sleep(); }},
        {"solid_rocket", [](c_scene_vehicle_component_base& c) -> void* { return c.as_solid_rocket(); }},
        {"rope_hook", [](c_scene_vehicle_component_base& c) -> void* { return c.as_rope_hook(); }},
        {"flare_launcher", [](c_scene_vehicle_component_base& c) -> void* { return c.as_flare_launcher(); }},
        {"door_manual", [](c_scene_vehicle_component_base& c) -> void* { return c.as_door_manual(); }},
        {"door_manual_sliding", [](c_scene_vehicle_component_base& c) -> void* { return c.as_door_manual_sliding(); }},
        {"modular_engine", [](c_scene_vehicle_component_base& c) -> void* { return c.as_modular_engine(); }},
        {"indicator", [](c_scene_vehicle_component_base& c) -> void* { return c.as_indicator(); }},
        {"steam", [](c_scene_vehicle_component_base& c) -> void* { return c.as_steam(); }},
        {"nuclear", [](c_scene_vehicle_component_base& c) -> void* { return c.as_nuclear(); }},
        {"tool", [](c_scene_vehicle_component_base& c) -> void* { return c.as_tool(); }},
        {"oil_rig", [](c_scene_vehicle_component_base& c) -> void* { return c.as_oil_rig(); }}};

TEST(component_kinds, each_class_answers_its_own_accessor_and_those_of_the_classes_it_is_built_on)
{
    // One row gives a type number and the complete answer expected from it.
    struct kind_case
    {
        int32_t type;
        // Accessor names joined by commas without spaces, or an empty string for a kind that
        // answers none.
        const char* answers;
    };
    // Kinds without an accessor of their own answer none.
    const kind_case cases[] = {
        {0, "block"},
        {1, "seat"},
        {2, "force_emitter"},
        {3, "buoyancy"},
        {4, ""},
        {5, "engine"},
        {6, ""},
        {7, "multibody"},
        {8, "button"},
        {9, ""},
        {10, "light"},
        {11, "light"},
        {12, ""},
        {13, "door"},
        {14, ""},
        {16, "logic_gate"},
        {17, "connector,handle"},
        {18, ""},
        {19, "ladder"},
        {20, "multibody,winch"},
        {21, "indicator"},
        {22, "handle"},
        {24, "water"},
        {25, "pump"},
        {26, "fire"},
        {27, "magall,handle"},
        {28, "sign"},
        {29, "door,door_dock"},
        {30, "door_custom"},
        {31, "electric"},
        {32, "inventory"},
        {33, "torque"},
        {34, "jet_engine"},
        {35, "parachute"},
        {36, "train"},
        {37, "microprocessor"},
        {38, "composite"},
        {39, ""},
        {40, ""},
        {41, "wheel_advanced"},
        {42, "camera"},
        {43, "monitor"},
        {44, "weapon"},
        {45, "rx"},
        {46, "no_sleep"},
        {47, "solid_rocket"},
        {48, "rope_hook"},
        {49, "flare_launcher"},
        {50, "door,door_manual"},
        {51, "door,door_manual_sliding"},
        {52, "modular_engine"},
        {53, "steam"},
        {54, "nuclear"},
        {55, ""},
        {56, "radar"},
        {57, "sonar"},
        {58, "tool"},
        {59, "oil_rig"},
    };
    // The numbers 15 and 23 have no row since no class can be constructed for them, and the null
    // check below would stop the test.
    for (const kind_case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // No definition is given, so the answers have to come from the class alone.
        std::unique_ptr<c_scene_vehicle_component_base> component = construct_vehicle_component(c.type);
        ASSERT_NE(component, nullptr);
        // Starts anew for each kind and stays empty if no accessor answers, which is the right
        // result for kind 4, for example.
        std::string answers;
        for (const kind_accessor& accessor : accessors)
        {
            // Each kind is asked all the questions, not just those it should answer, which is how
            // a class wrongly answering for another one is found.
            void* self = accessor.get(*component);
            if (self == nullptr)
                continue;
            // The answer must be the block itself, at the same address as its base pointer. That
            // also requires the base to sit at the very start of each answering class: with
            // another base laid out before it, the conversion to void* would give a different
            // address.
            EXPECT_EQ(self, static_cast<void*>(component.get())) << accessor.name;
            // Only the first name goes in without a comma. Kind 29 grows from an empty string to
            // "door" and then to "door,door_dock". A class built on another keeps the answer of
            // its base, so both names are expected.
            answers += answers.empty() ? accessor.name : std::string(",") + accessor.name;
        }
        // Compares the whole string and does not search in it, so "door" alone would not do for
        // kind 50, nor would "door,door_manual" for kind 13.
        EXPECT_EQ(answers, c.answers);
        // Every kind but the two static ones goes through the dynamic base.
        EXPECT_EQ(component->as_dynamic() == nullptr, c.type == 0 || c.type == 9);
    }
}

} // namespace
