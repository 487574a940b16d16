#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/logic/c_microprocessor_logic_node.h"
#include "game/logic/microprocessor_describe_rows.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>
#include <memory>

class c_lua_script_property_interface;
class c_ui_properties_builder;
class mm_ui_context;
struct microprocessor_editor_label;
// What the vehicle tick hands every node it runs; defined with the vehicle tick.
struct vehicle_tick_context;

// Base of every microcontroller node and bridge: its id within the design, its place on
// the design canvas, its ports and the operations through which its group, the file, the
// property lookup and the editor reach it. Kinds hold their ports as members and list
// them with add_input and add_output in port order.
class c_microprocessor_component_base
{
public:
    uint32_t id = 0;
    mm_vec2 pos{};
    // Built by the editor; its GPU side must be given back with release_editor_label
    // before the node goes.
    std::unique_ptr<microprocessor_editor_label> editor_label;
    // Not owned: the ports are members of the kind.
    mm_queue<c_microprocessor_logic_node_output*> outputs;
    mm_queue<c_microprocessor_logic_node_input*> inputs;

    c_microprocessor_component_base();
    c_microprocessor_component_base(const c_microprocessor_component_base&) = delete;
    c_microprocessor_component_base& operator=(const c_microprocessor_component_base&) = delete;
    virtual ~c_microprocessor_component_base();

    // The node type id (0 to 59), or for a bridge its number in the bridge numbering.
    virtual uint32_t get_type() const = 0;
    virtual bool is_bridge() const { return false; }
    virtual bool is_input_bridge() const { return false; }
    virtual bool is_output_bridge() const { return false; }

    // With the structure flag: "id" (default 0) and "pos" ("x", "y", left out at the
    // origin). Kinds call it first, then move their ports and settings.
    virtual void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);

    // Back to the power-on state.
    virtual void reset() {}
    // When the block starts, before start_script.
    virtual void initialize() {}
    virtual void start_script(c_lua_script_property_interface* properties, uint32_t start_value)
    {
        (void)properties;
        (void)start_value;
    }
    virtual void stop_script() {}
    // One tick, after every input of the group has latched.
    virtual void update(const vehicle_tick_context* context) { (void)context; }

    // Whether the editor gives the node a property panel.
    virtual bool has_properties() const { return false; }
    // Adds the node's rows to the editor's property panel; a node without settings adds none.
    virtual void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder)
    {
        (void)context;
        (void)builder;
    }
    // The settings shown under the node's name in the editor.
    virtual void describe(microprocessor_describe_rows& rows) { (void)rows; }

    // The label a property node is found by; empty for every other node.
    virtual const mm_string& get_property_label() const;
    virtual float get_property_number() const { return 0.0f; }
    virtual mm_string get_property_text() const { return mm_string(); }
    virtual bool get_property_bool() const { return false; }

    // Makes the label on first use and lays out both texts in the context's font.
    void build_editor_label(mm_ui_context& context, const mm_string& title, const mm_string& detail);
    // Gives the label's glyph meshes back to the context's resource manager and frees it.
    void release_editor_label(mm_ui_context& context);

protected:
    // The port's owner and index become this node and its place in the list.
    void add_input(c_microprocessor_logic_node_input& port);
    void add_output(c_microprocessor_logic_node_output& port);
};
