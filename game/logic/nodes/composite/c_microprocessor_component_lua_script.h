#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"

// A node that runs the player's Lua script once per tick: the script reads the composite
// input and writes the composite output, and the node adds the script to the video signal
// passing through it so that monitors on that signal call its onDraw. Once a call has
// failed the script is not called again until the node is made anew.
class c_microprocessor_component_lua_script final : public c_microprocessor_component_base
{
public:
    static constexpr uint32_t type = 56;
    // The editor opens the script editor of the selected node on this command.
    static constexpr uint32_t command_edit_script = 136;

    c_microprocessor_logic_node_input_composite in1;
    c_microprocessor_logic_node_input_video in2;
    c_microprocessor_logic_node_output_composite out1;
    c_microprocessor_logic_node_output_video out2;
    mm_string script;
    c_microprocessor_lua_script host;
    // The id of the vehicle holding the microcontroller, written into the draw entries.
    uint32_t start_value = 0;

    c_microprocessor_component_lua_script();

    uint32_t get_type() const override { return type; }
    // The ports, then "script". Nothing of the running script is stored.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // A fresh Lua state running the text; an error state from before stays.
    void start_script(c_lua_script_property_interface* properties, uint32_t value) override;
    // Waits for the script's running HTTP requests, then closes its state.
    void stop_script() override;
    // Passes the video on with this script added, calls onTick while no call has failed,
    // then lets the HTTP requests move on (also after a failure).
    void update(const vehicle_tick_context* context) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
};
