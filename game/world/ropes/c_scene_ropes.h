#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/world/ropes/c_scene_ropes_base.h"

#include <cstdint>
#include <span>

class c_resource_manager_deferred;
class c_scene_object_character;
class c_scene_vehicle_body;
class c_scene_vehicle_component_rope_hook;
class c_vehicle_local_container_base;
class c_vehicle_world_ocean;
class mm_physics_rope;
class mm_physics_scene;
class mm_physics_scene_object;

// Kinds of rope, as the rope hooks' "logic_gate_subtype" gives them; a winch hook takes any.
enum e_rope_kind : uint32_t
{
    rope_kind_rope = 0,
    rope_kind_hose = 1,
    rope_kind_cable = 2,
    rope_kind_winch = 3,
};

// Where one end of a rope is fixed: a voxel of a body of a vehicle.
struct rope_anchor
{
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
    mm_vec3_s32 voxel_pos;
    // The hook there while the rope is active; null otherwise. Not saved.
    c_scene_vehicle_component_rope_hook* component = nullptr;

    // "vehicle_id", "body_id", "voxel_pos", every default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// A rope, hose or cable between two anchors, or between an anchor and a character holding
// the free end.
class c_rope
{
public:
    // rope_type 4, auto_spool 1, spool_slack 4, rope_length 4, bounds 24 (floats), color 4,
    // deferred_destroy_flag 1, is_winch 1, character_peer_id 2, two anchors of 20 bytes.
    static constexpr uint32_t min_binary_size = 85;

    c_rope() = default;
    c_rope(const c_rope&) = delete;
    c_rope& operator=(const c_rope&) = delete;

    mm_physics_rope* physics_rope = nullptr;
    c_resource_handle geometry;
    // Last drawn position of every mesh vertex.
    mm_queue<mm_vec3> previous_positions;
    bool is_mesh_built = false;
    c_scene_object_character* holder = nullptr;
    uint32_t rope_type = rope_kind_rope;
    bool auto_spool = false;
    bool is_winch = false;
    float spool_slack = 0.35f;
    float rope_length = 10.0f;
    mm_aabb_f64 bounds;
    mm_color8 color = {255, 255, 255, 255};
    bool deferred_destroy_flag = false;
    int16_t character_peer_id = -1;
    rope_anchor anchor_a;
    rope_anchor anchor_b;
    // A script's inactive rope between vehicles that are not both present outlives the
    // removal of either.
    bool keep_while_inactive = false;

    // Nodes of the physics rope, and mesh vertices per node.
    static constexpr uint32_t node_count = 16;
    static constexpr uint32_t vertices_per_node = 24;
    static constexpr uint32_t vertex_count = node_count * vertices_per_node;
    static constexpr uint32_t index_count = vertex_count / 4 * 6;
    // Bytes of a mesh vertex: position, colour, normal, motion.
    static constexpr uint32_t vertex_stride = sizeof(mm_vf_pos_clr_normal_velocity);

    // The physics rope from A (node 0) to B (the last node) with rest length `length`, its
    // mesh and its bounds.
    void create_physics(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                        mm_physics_scene_object* object_a, const mm_vec3_f64& local_a, const mm_vec3_f64& world_a,
                        mm_physics_scene_object* object_b, const mm_vec3_f64& local_b, const mm_vec3_f64& world_b,
                        float length);
    // Marks the rope for deletion, frees its physics and mesh and unpairs its hooks and holder.
    void release(c_resource_manager_deferred& resources, mm_physics_scene& physics);
    // Back to a record: no physics, no mesh, no hooks; the anchors' places stay.
    void deactivate(c_resource_manager_deferred& resources, mm_physics_scene& physics);
    // The tube of the given radius around the simulated nodes (its ends at the attachment
    // points), capped at both ends, each vertex with its motion since the last build. Fills
    // nothing without a physics rope of at least two nodes.
    void build_mesh(float radius, mm_geometry_data<vertex_stride>& out);
    // The box spanned by the first and the last simulated node.
    void update_bounds();
    // The held end follows a point of the holder's body.
    void set_held_end_offset(const mm_vec3& offset, const mm_physics_scene_object* body);
    bool has_anchor_on(uint32_t vehicle_id) const
    {
        return anchor_a.vehicle_id == vehicle_id || anchor_b.vehicle_id == vehicle_id;
    }

    // The rope's keys in order, then the child records "anchor_a" and "anchor_b"; an anchor
    // of defaults leaves no element, and reading a rope without one keeps the anchor it held.
    void serialise(mm_document& document, mm_xml_node* node);
};

// The hooks at a rope's two ends hand each other their signals (A drives the fluid), each
// leaving the partner it had; both show the rope's length.
void rope_pair_hooks(c_scene_vehicle_component_rope_hook& a, c_scene_vehicle_component_rope_hook& b, float length);

// The inventory item carrying a rope end of a kind, and back: rope 22, hose 16, cable 7.
uint32_t rope_kind_of_item(uint32_t item);
uint32_t item_of_rope_kind(uint32_t kind);
// The most a rope item lets out by its value 0 to 5: 0 (the rope system's default), 1, 2, 4,
// 8 or 16 m; false for any other value.
bool rope_item_length(int32_t value, float& out);

// The world's ropes: those with physics and those waiting for their vehicles. A max length
// of 0 means 40 m.
class c_scene_ropes : public c_scene_ropes_base
{
public:
    static constexpr float default_max_length = 40.0f;

    c_scene_ropes() = default;
    c_scene_ropes(const c_scene_ropes&) = delete;
    c_scene_ropes& operator=(const c_scene_ropes&) = delete;

    mm_queue_owned<c_rope> active_ropes;
    mm_queue_owned<c_rope> inactive_ropes;
    // Finds the vehicle at a rope's other end; not owned.
    c_vehicle_local_container_base* vehicles = nullptr;

    // A rope between two hooks (active with physics, or a waiting record); null when a party
    // is missing, an anchor does not resolve or the hooks are too far apart.
    c_rope* add_vehicle_rope(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                             c_scene_vehicle_group* group_a, c_scene_vehicle_component_rope_hook* hook_a,
                             c_scene_vehicle_group* group_b, c_scene_vehicle_component_rope_hook* hook_b,
                             uint32_t kind, float max_length, bool activate);
    // A rope from a hook to a character who holds the free end.
    c_rope* add_character_rope(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                               c_scene_vehicle_group* group, c_scene_vehicle_component_rope_hook* hook,
                               c_scene_object_character* character, uint32_t kind, float max_length);
    // Gives a rope record already in a list (as the host sent it) to a character.
    bool attach_rope_to_character(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                  c_scene_vehicle_group* group, c_scene_vehicle_component_rope_hook* hook,
                                  c_scene_object_character* character, c_rope* rope);
    bool can_connect_hooks(uint32_t kind, c_scene_vehicle_component_rope_hook* hook_a,
                           c_scene_vehicle_component_rope_hook* hook_b, float max_length, bool& out_too_far) const;
    bool can_attach_to_hook(uint32_t kind, const c_scene_object_character* character,
                            c_scene_vehicle_component_rope_hook* hook, float max_length, bool& out_too_far) const;
    // Index in active_ropes of the first rope on the hook, or -1.
    int32_t find_rope_index(const c_scene_vehicle_component_rope_hook* hook) const;
    // Releases and frees a rope of either list; a rope of neither is left alone.
    void delete_rope(c_resource_manager_deferred& resources, mm_physics_scene& physics, c_rope* rope);

    void add_vehicle_links(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                           c_scene_vehicle_group& group) override;
    void activate_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                c_scene_vehicle_group& group) override;
    void deactivate_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                  uint32_t vehicle_id) override;
    void remove_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                              uint32_t vehicle_id) override;
    bool get_vehicle_rope_bounds(uint32_t vehicle_id, mm_aabb_f64& out) const override;
    void reset_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                             uint32_t vehicle_id) override;
    // Deletes every rope with exactly one end on the vehicle.
    void detach_vehicle_from_others(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                    uint32_t vehicle_id);

    // Once per world tick after the physics step: deletions, letting go, floating, meshes,
    // spooling and winches.
    void tick(c_resource_manager_deferred& resources, mm_physics_scene& physics, const c_vehicle_world_ocean* ocean,
              std::span<c_scene_vehicle_body* const> bodies);

    // The lists "inactive_ropes" and "active_ropes", one "r" per rope. Reading replaces both
    // lists (into a rope system without live ropes) and parks every active rope read at the
    // end of the inactive list, to wait for its vehicles.
    void serialise(mm_document& document, mm_xml_node* node);
};
