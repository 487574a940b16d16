#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_array.h"
#include "game/vehicle/e_vehicle_component_type.h"
#include "game/vehicle/vehicle_serialise_context.h"

#include <cstdint>

class c_scene_vehicle_body;
class c_scene_vehicle_component_dynamic_base;
class c_scene_vehicle_component_multibody;
class component_definition;
class component_logic_node_definition;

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

    c_scene_vehicle_component_base() = default;
    virtual ~c_scene_vehicle_component_base() = default;
    c_scene_vehicle_component_base(const c_scene_vehicle_component_base&) = delete;
    c_scene_vehicle_component_base& operator=(const c_scene_vehicle_component_base&) = delete;

    // Only stores the reference; nothing is read from it yet.
    virtual void set_definition(const component_definition* new_definition);
    // The four colours, and every surface colour after sizing them to the surface count.
    virtual void set_color(mm_color8 color);
    // Binds the component's ports to its definition's logic nodes; a plain block has none.
    virtual void bind_logic_nodes() {}
    virtual e_vehicle_component_type get_component_type() const = 0;
    virtual c_scene_vehicle_component_dynamic_base* as_dynamic() { return nullptr; }
    virtual c_scene_vehicle_component_multibody* as_multibody() { return nullptr; }
    // With the structure flag the place and paint ("voxel_position", the four colour
    // children, "surface_colors"), with the run-time flag "damage".
    virtual void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
    // The definition's surface count; 0 without a definition.
    virtual uint32_t get_surface_count() const;

    // One surface colour per surface of the definition: kept entries keep their colours,
    // new ones take "color_base".
    void resize_surface_colors();
    // The (n + 1)-th logic node of the definition of that type, and of that mode (0 output,
    // 1 input) unless it is a torque, fluid or electric node; null when there is none.
    const component_logic_node_definition* find_logic_node(int32_t n, int32_t mode, int32_t type) const;

    // Damage 0 intact, 1 intermittent, above 1 broken; at most 50.
    uint32_t damage = 0;
    mm_vec3_s32 voxel_position;
    // The body that holds the component; not owned, never saved.
    c_scene_vehicle_body* body = nullptr;
    // Row-major integer rotation: row i is the component's axis i in body axes.
    int32_t rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const component_definition* definition = nullptr;
    mm_color8 color_base = math_color8_from_u32(white);
    mm_color8 color_base_2 = math_color8_from_u32(white);
    mm_color8 color_base_3 = math_color8_from_u32(white);
    mm_color8 color_additive = math_color8_from_u32(white);
    mm_array<mm_color8> surface_colors;
    // The "unique_id" of the body the component belongs to.
    uint32_t body_id = 0;
};
