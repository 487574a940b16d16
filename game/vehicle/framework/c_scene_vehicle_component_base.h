#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_array.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/vehicle/framework/component_read_chunks.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "game/vehicle/framework/surface_color_list.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstddef>
#include <cstdint>
#include <new>

class c_scene_vehicle_body;
class c_scene_vehicle_component_dynamic_base;
class c_scene_vehicle_component_extended_base;
class component_definition;
class component_logic_node_definition;
class component_surface_definition;
class c_mesh_render_list;
class c_ui_properties_builder;
struct body_mesh_geometry;
struct mm_mat4;
struct mm_mat4_f64;
class mm_ui_context;
class mm_platform_api;
class mm_physics_scene_object;
class c_render_camera;
class c_ui_element_composite_ext;
class c_ui_element_icon;
class c_ui_element_capsule_tooltip;
class c_ui_element_text;
class mm_camera;
struct mm_vec3_f64;
struct component_required_ports;
class c_scene_vehicle_component_block;
class c_scene_vehicle_component_buoyancy;
class c_scene_vehicle_component_seat;
class c_scene_vehicle_component_force_emitter;
class c_scene_vehicle_component_multibody;
class c_scene_vehicle_component_winch;
class c_scene_vehicle_component_button;
class c_scene_vehicle_component_inventory;
class c_scene_vehicle_component_light;
class c_scene_vehicle_component_connector;
class c_scene_vehicle_component_magall;
class c_scene_vehicle_component_ladder;
class c_scene_vehicle_component_handle;
class c_scene_vehicle_component_engine;
class c_scene_vehicle_component_jet_engine;
class c_scene_vehicle_component_door;
class c_scene_vehicle_component_water;
class c_scene_vehicle_component_torque;
class c_scene_vehicle_component_pump;
class c_scene_vehicle_component_fire;
class c_scene_vehicle_component_sign;
class c_scene_vehicle_component_radar;
class c_scene_vehicle_component_sonar;
class c_scene_vehicle_component_door_dock;
class c_scene_vehicle_component_door_custom;
class c_scene_vehicle_component_electric;
class c_scene_vehicle_component_parachute;
class c_scene_vehicle_component_logic_gate;
class c_scene_vehicle_component_microprocessor;
class c_scene_vehicle_component_train;
class c_scene_vehicle_component_weapon;
class c_scene_vehicle_component_composite;
class c_scene_vehicle_component_wheel_advanced;
class c_scene_vehicle_component_camera;
class c_scene_vehicle_component_monitor;
class c_scene_vehicle_component_rx;
class c_scene_vehicle_component_no_sleep;
class c_scene_vehicle_component_solid_rocket;
class c_scene_vehicle_component_rope_hook;
class c_scene_vehicle_component_flare_launcher;
class c_scene_vehicle_component_door_manual;
class c_scene_vehicle_component_door_manual_sliding;
class c_scene_vehicle_component_modular_engine;
class c_scene_vehicle_component_indicator;
class c_scene_vehicle_component_steam;
class c_scene_vehicle_component_nuclear;
class c_scene_vehicle_component_tool;
class c_scene_vehicle_component_oil_rig;

// Where a component sits: its voxel on the body's grid and the body that holds it, copied
// as one value.
struct vehicle_voxel_address
{
    mm_vec3_s32 voxel_position;
    c_scene_vehicle_body* body = nullptr;
};

// The root of every placeable vehicle block: its place, rotation, definition, damage and
// paint. Components are made by create_vehicle_component and owned by their body.
class c_scene_vehicle_component_base
{
public:
    static constexpr uint32_t white = 0xFFFFFFFFu;
    static constexpr uint32_t max_damage = 50;
    // The key form every writer produces; readers follow `key_format`.
    static constexpr uint32_t current_key_format = 3;
    // More surface colours than this are never read: the saved list is left alone.
    static constexpr uint32_t max_surface_colors = 32768;

    c_scene_vehicle_component_base() = default;
    virtual ~c_scene_vehicle_component_base() = default;
    c_scene_vehicle_component_base(const c_scene_vehicle_component_base&) = delete;
    c_scene_vehicle_component_base& operator=(const c_scene_vehicle_component_base&) = delete;

    // Blocks made while a vehicle is read are carved from chunks (component_read_chunks.h).
    static void* operator new(std::size_t size) { return component_block_allocate(size); }
    static void operator delete(void* block) noexcept { component_block_free(block); }
    // The chunks align to 16 bytes only: a kind aligned wider does not compile.
    static void* operator new(std::size_t size, std::align_val_t alignment) = delete;

    // Only stores the reference; nothing is read from it yet.
    virtual void set_definition(const component_definition* new_definition);
    // The four colours, and every surface colour after sizing them to the surface count.
    virtual void set_color(mm_color8 color);
    // Binds the component's ports to its definition's logic nodes; a plain block has none.
    virtual void bind_logic_nodes() {}
    // Clamped to `max_damage`.
    virtual void set_damage(uint32_t level);
    // Whether the editor shows a property panel for the block.
    virtual bool has_properties() const { return false; }
    virtual e_vehicle_component_type get_component_type() const = 0;
    virtual c_scene_vehicle_component_dynamic_base* as_dynamic() { return nullptr; }
    // The blocks with port lists and couplings (every dynamic block but a few) answer with themselves.
    virtual c_scene_vehicle_component_extended_base* as_extended() { return nullptr; }

    // Code tells a component's kind only through these: the class of the kind (and the
    // classes built on it) answers with itself, every other with null.
    virtual c_scene_vehicle_component_block* as_block() { return nullptr; }
    virtual c_scene_vehicle_component_buoyancy* as_buoyancy() { return nullptr; }
    virtual c_scene_vehicle_component_seat* as_seat() { return nullptr; }
    virtual c_scene_vehicle_component_force_emitter* as_force_emitter() { return nullptr; }
    virtual c_scene_vehicle_component_multibody* as_multibody() { return nullptr; }
    virtual c_scene_vehicle_component_winch* as_winch() { return nullptr; }
    virtual c_scene_vehicle_component_button* as_button() { return nullptr; }
    virtual c_scene_vehicle_component_inventory* as_inventory() { return nullptr; }
    virtual c_scene_vehicle_component_light* as_light() { return nullptr; }
    virtual c_scene_vehicle_component_connector* as_connector() { return nullptr; }
    virtual c_scene_vehicle_component_magall* as_magall() { return nullptr; }
    virtual c_scene_vehicle_component_ladder* as_ladder() { return nullptr; }
    virtual c_scene_vehicle_component_handle* as_handle() { return nullptr; }
    virtual c_scene_vehicle_component_engine* as_engine() { return nullptr; }
    virtual c_scene_vehicle_component_jet_engine* as_jet_engine() { return nullptr; }
    virtual c_scene_vehicle_component_door* as_door() { return nullptr; }
    virtual c_scene_vehicle_component_water* as_water() { return nullptr; }
    virtual c_scene_vehicle_component_torque* as_torque() { return nullptr; }
    virtual c_scene_vehicle_component_pump* as_pump() { return nullptr; }
    virtual c_scene_vehicle_component_fire* as_fire() { return nullptr; }
    virtual c_scene_vehicle_component_sign* as_sign() { return nullptr; }
    virtual c_scene_vehicle_component_radar* as_radar() { return nullptr; }
    virtual c_scene_vehicle_component_sonar* as_sonar() { return nullptr; }
    virtual c_scene_vehicle_component_door_dock* as_door_dock() { return nullptr; }
    virtual c_scene_vehicle_component_door_custom* as_door_custom() { return nullptr; }
    virtual c_scene_vehicle_component_electric* as_electric() { return nullptr; }
    virtual c_scene_vehicle_component_parachute* as_parachute() { return nullptr; }
    virtual c_scene_vehicle_component_logic_gate* as_logic_gate() { return nullptr; }
    virtual c_scene_vehicle_component_microprocessor* as_microprocessor() { return nullptr; }
    virtual c_scene_vehicle_component_train* as_train() { return nullptr; }
    virtual c_scene_vehicle_component_weapon* as_weapon() { return nullptr; }
    virtual c_scene_vehicle_component_composite* as_composite() { return nullptr; }
    virtual c_scene_vehicle_component_wheel_advanced* as_wheel_advanced() { return nullptr; }
    virtual c_scene_vehicle_component_camera* as_camera() { return nullptr; }
    virtual c_scene_vehicle_component_monitor* as_monitor() { return nullptr; }
    virtual c_scene_vehicle_component_rx* as_rx() { return nullptr; }
    virtual c_scene_vehicle_component_no_sleep* as_no_sleep() { return nullptr; }
    virtual c_scene_vehicle_component_solid_rocket* as_solid_rocket() { return nullptr; }
    virtual c_scene_vehicle_component_rope_hook* as_rope_hook() { return nullptr; }
    virtual c_scene_vehicle_component_flare_launcher* as_flare_launcher() { return nullptr; }
    virtual c_scene_vehicle_component_door_manual* as_door_manual() { return nullptr; }
    virtual c_scene_vehicle_component_door_manual_sliding* as_door_manual_sliding() { return nullptr; }
    virtual c_scene_vehicle_component_modular_engine* as_modular_engine() { return nullptr; }
    virtual c_scene_vehicle_component_indicator* as_indicator() { return nullptr; }
    virtual c_scene_vehicle_component_steam* as_steam() { return nullptr; }
    virtual c_scene_vehicle_component_nuclear* as_nuclear() { return nullptr; }
    virtual c_scene_vehicle_component_tool* as_tool() { return nullptr; }
    virtual c_scene_vehicle_component_oil_rig* as_oil_rig() { return nullptr; }

    // The ports the editor expects to be linked, in the block's check order with the line
    // each shows while unlinked; none here. The three error slots below work from it.
    virtual void get_required_ports(component_required_ports& out) { (void)out; }
    // The editor reports a link attached to or removed from the logic node at that cell:
    // the required ports there take it.
    virtual void set_node_connected(int32_t x, int32_t y, int32_t z, int32_t node_type, bool connected);
    // The required ports as if no link reached them, before every link is reported again: an
    // electric port counts the links it is told of.
    void clear_node_connections();
    // The block's rows of the editor's property panel; none here.
    virtual void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder);
    // What the block bakes into its body's geometry: the vertex count and the vertices under
    // the placement, here the definition's main mesh in the block's paint colours.
    virtual uint32_t get_mesh_vertex_count(bool use_alternative) const;
    virtual void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative);
    // The definition's main mesh (the alternative with the flag) baked in the three paint
    // colours: what blocks that bake their mesh write.
    void write_main_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative);
    // Debug overlay of the block (its type's debug flag set); the body's physics object may be null.
    virtual void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                            mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass)
    {
        (void)platform, (void)camera, (void)view, (void)body_physics_object, (void)center_of_mass;
    }
    virtual bool is_secondary_mesh_pickable() const { return true; }
    // The definition's logic node placed at that component cell; null when there is none.
    virtual const component_logic_node_definition* find_logic_node_at(const mm_vec3_s32& cell) const;
    // The (n + 1)-th logic node of the definition of that type, and of that mode (0 output,
    // 1 input) unless it is a torque, fluid or electric node; null when there is none.
    virtual const component_logic_node_definition* find_logic_node(int32_t n, int32_t mode, int32_t type) const;
    // Builds or refreshes the text of the error marker's bubble from the required ports;
    // nothing until the marker exists.
    virtual void update_error_tooltip(mm_ui_context& ctx, c_ui_element_composite_ext& layer);
    // The editor's error marker over the block at `world_position`: shown (made on first
    // need, in `layer`) while the block has an error and the marker is enabled, hidden
    // otherwise and while the point is behind the camera. Its bubble shows only with
    // `show_tooltip`. `aspect` is the view's width over its height.
    virtual void update_warning_icon(mm_ui_context& ctx, c_ui_element_composite_ext& layer, float aspect,
                                     const mm_vec3_f64& world_position, const mm_camera& camera, bool show_tooltip,
                                     bool enabled);
    // Whether the editor marks the block as misconfigured: a required port is unlinked.
    virtual bool has_error() const;
    // The bubble's lines: one per unlinked required port, joined by line feeds.
    mm_string get_error_text() const;

    // Design data (flag 1): place, rotation and paint as "vp", "r", "bc", "bc2", "bc3",
    // "ac" and "sc", read in the form `key_format` names and always written in the
    // current one. Run-time state (flag 4): "damage".
    virtual void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);

    // Faces are body directions (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z); cells are component
    // cells. The first connecting surface there of the component's surface lists (a
    // microcontroller's design, else the definition; component_cells.h), or null / false.
    virtual const component_surface_definition* find_surface(const mm_vec3_s32& cell, int32_t face) const;
    virtual bool has_buoyancy_surface(const mm_vec3_s32& cell, int32_t face) const;
    virtual bool find_surface_index(const mm_vec3_s32& cell, int32_t face, uint32_t& out_index) const;
    // The count of those surfaces; 0 without them.
    virtual uint32_t get_surface_count() const;
    // The definition's cell bounds and mass; zero without a definition.
    virtual mm_vec3_s32 get_voxel_min() const;
    virtual mm_vec3_s32 get_voxel_max() const;
    virtual float get_mass() const;
    // The definition's localised name.
    virtual void get_display_name(mm_string& out) const;
    // The name of the part under a component-local point: the display name unless a
    // block has parts of its own.
    virtual void get_name_at(mm_string& out, const mm_vec3& point) const;
    virtual bool has_custom_name() const { return false; }
    // What a block of this definition shows in the editor and in previews, in its paint
    // (colours as 0xAABBGGRR words).
    virtual void draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list,
                             const mm_mat4_f64& world, bool use_alternative, uint32_t color_1, uint32_t color_2,
                             uint32_t color_3);

    // Every row and every column holds exactly one ±1.
    bool is_rotation_valid() const;
    // One surface colour per surface of the definition: kept entries keep their colours,
    // new ones take "color_base".
    void resize_surface_colors();
    // Takes the source's settings by writing it into `document` and reading that back
    // into this component; the voxel position stays. An XML document is not reused: the
    // copy goes through a binary one of its own.
    void copy_settings_from(c_scene_vehicle_component_base& source, mm_document& document,
                            const vehicle_serialise_context& context);

    // Damage 0 intact, 1 intermittent, above 1 broken; at most 50.
    uint32_t damage = 0;
    // A repair touches the component only while its damage is above this.
    uint32_t repair_floor = 0;
    // The form of the keys a read expects: 3 current, 1 and 2 the compact keys with
    // eight-digit colours, 0 the long keys.
    uint32_t key_format = current_key_format;
    mm_vec3_s32 voxel_position;
    // The body that holds the component; not owned, never saved.
    c_scene_vehicle_body* body = nullptr;
    // Row-major integer rotation: row i is the component's axis i in body axes.
    int32_t rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The "unique_id" of the body the component belongs to (here, it fills the padding
    // before the pointer).
    uint32_t body_id = 0;
    const component_definition* definition = nullptr;
    mm_color8 color_base = math_color8_from_u32(white);
    mm_color8 color_base_2 = math_color8_from_u32(white);
    mm_color8 color_base_3 = math_color8_from_u32(white);
    mm_color8 color_additive = math_color8_from_u32(white);
    surface_color_list surface_colors;
    // The error marker, its bubble and the bubble's text; owned by the UI layer the marker
    // was added to.
    c_ui_element_icon* warning_icon = nullptr;
    c_ui_element_capsule_tooltip* error_tooltip = nullptr;
    c_ui_element_text* error_text = nullptr;

private:
    // Forms 3, 2 and 1: one text key each; form 0: child elements per value.
    void serialise_compact_keys(mm_document& document, mm_xml_node* node);
    void serialise_long_keys(mm_document& document, mm_xml_node* node);
};
