#pragma once

#include "engine/foundation/mm_geometry_types.h"
#include "engine/foundation/mm_string.h"
#include "game/vehicle/c_scene_vehicle_component_base.h"

struct lua_State;
class c_vehicle_logic_slot;
class c_vehicle_fluid_slot;
class c_vehicle_torque_slot;
class c_vehicle_electric_slot;
class c_vehicle_rope_slot;
class c_vehicle_sail_slot;
class c_vehicle_component_coupling;
class component_phase_lists;

// A block that does more than sit in the hull: it may have ports, couplings, a tick and a
// name of the player's choosing. Every operation here does nothing (or answers "none")
// until a block overrides it.
class c_scene_vehicle_component_dynamic_base : public c_scene_vehicle_component_base
{
public:
    // Definitions with this flag let the player name the block.
    static constexpr uint32_t flag_nameable = 0x2000;

    c_scene_vehicle_component_dynamic_base* as_dynamic() override { return this; }

    // Nameable blocks have a panel (for the name at least).
    bool has_properties() const override;
    // Set for a nameable block with a name.
    bool has_custom_name() const override;
    // A heading with the definition's name (the player's name is the row below it), then
    // for a nameable block the "Display Name" row. Blocks add their rows after these.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // The player's name when there is one, else the definition's.
    void get_display_name(mm_string& out) const override;
    // The base keys, then "custom_name" with the design data.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;

    // The secondary part of a jointed block; null for every other block.
    virtual c_scene_vehicle_component_base* get_child_component() { return nullptr; }
    // A block carrying another body's mass (jointed parts) reports it here.
    virtual bool has_attached_body_mass() const { return false; }
    virtual float get_attached_body_mass() const { return 0.0f; }
    virtual float get_attached_body_mass_scale() const { return 0.0f; }
    // Appends the block to the body's lists of the tick phases it takes part in.
    virtual void register_with_body(component_phase_lists& lists) { (void)lists; }

    // The ports by kind; callers pass indices below the count.
    virtual uint32_t get_logic_slot_count() const { return 0; }
    virtual c_vehicle_logic_slot* get_logic_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_fluid_slot_count() const { return 0; }
    virtual c_vehicle_fluid_slot* get_fluid_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_torque_slot_count() const { return 0; }
    virtual c_vehicle_torque_slot* get_torque_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_electric_slot_count() const { return 0; }
    virtual c_vehicle_electric_slot* get_electric_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_rope_slot_count() const { return 0; }
    virtual c_vehicle_rope_slot* get_rope_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_sail_slot_count() const { return 0; }
    virtual c_vehicle_sail_slot* get_sail_slot(uint32_t) { return nullptr; }

    // Empties the port lists and lists the block's ports again.
    virtual void register_slots() {}
    // The block's own state back to how a new vehicle starts.
    virtual void reset_state() {}
    // Every port's value and connections back to their defaults.
    virtual void reset_slots() {}
    virtual void apply_initial_state() {}
    // Unlinks the ports from the networks before they are rebuilt.
    virtual void detach_slot_networks() {}
    // One tick off the electromagnetic pulse of each electric port.
    virtual void count_down_emp() {}
    // Ticks of electromagnetic pulse added to each electric port.
    virtual void add_emp(uint32_t ticks) { (void)ticks; }
    // Builds the block's coupling points from its definition.
    virtual void build_couplings() {}
    virtual uint32_t get_coupling_count() const { return 0; }
    // Null when the index is not below the count.
    virtual c_vehicle_component_coupling* get_coupling(uint32_t) { return nullptr; }

    virtual bool has_tooltip() const { return false; }
    // The live port lines of the hover tooltip; none here.
    virtual void get_slot_tooltip(mm_string& out) const;
    // The name of the part under the point; above detail 1 the port lines follow it.
    virtual void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const;

    virtual void detach_runtime() {}
    virtual void clear_input() {}
    virtual bool is_drawn_dynamically() const { return false; }
    virtual bool is_detail_part() const { return false; }
    // Bounds the block reaches outside its voxels; an all-zero box here.
    virtual void get_extra_bounds(mm_aabb_f64& out) const;

    // A new table on the script stack with "name" (the display name) and "pos" ("x", "y",
    // "z": the voxel position); returns its absolute stack index for blocks to add to.
    virtual int32_t push_script_data(lua_State* state) const;

    // The name the player gave the block.
    mm_string custom_name;
};
