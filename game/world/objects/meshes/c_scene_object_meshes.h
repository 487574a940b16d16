#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_shared_data.h"
#include "game/world/objects/c_scene_object.h"

#include <cstdint>

class mm_physics_scene_object_box;
class mm_physics_scene_object_convex_mesh;
struct mm_physics_triangle_mesh_set;
class mm_physics_triangle_mesh_shapes;
struct volcano_state;

// What a lava body's user pointer designates. It starts as every physics owner record does
// (kind, then an id), so contact code reads its kind through `physics_owner_of`.
struct scene_object_physics_tag
{
    // physics_owner_lava on a lava body, 0 otherwise.
    int32_t kind = 0;
    uint32_t id = 0;
    uint32_t unused = 0;
    void* unused_0 = nullptr;
    void* unused_1 = nullptr;
    // The tile's volcano state, set by the tile when it activates; not owned.
    volcano_state* lava_source = nullptr;
};

// A mesh drawn where it stands.
class c_scene_object_static_mesh : public c_scene_object
{
public:
    c_scene_object_static_mesh* as_static_mesh() override { return this; }
    mm_string file_name;
    // Shared through the resource manager's mesh list; empty until attached.
    mm_shared_data<c_resource_mesh> mesh;
    // The renderer takes the tile's running glow instead of `additive_factor`.
    bool is_volcanic_additive = false;
    float additive_factor = 1.0f;

    // "file_name" (backslashes become "/"), "is_volcanic_additive", "additive_factor"
    // (default 0 here, 1 in tile files).
    void serialise(mm_document& document, mm_xml_node* node) override;
    // The base, then the render mesh by `file_name` (one already held is kept).
    void attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                          c_scene_object_container* tile) override;
    void populate_properties(c_properties_element_container& container) override;
    // `transform`, then `transform_parent_relative`.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // "file_name" (backslashes become "/"), "is_volcanic_additive", "additive_factor"
    // (default 1).
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // Against the render mesh's bounds; nothing without a loaded mesh.
    void pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray);
};

// Static collision from a mesh file: a convex body.
class c_scene_object_physics_static : public c_scene_object
{
public:
    c_scene_object_physics_static* as_physics_static() override { return this; }
    static constexpr uint32_t material_default = 0;
    static constexpr uint32_t material_lava = 1;
    static constexpr float friction = 0.8f;
    static constexpr float lava_margin = 0.25f;
    // Kinematic and without contact response.
    static constexpr int32_t lava_collision_flags = 6;
    static constexpr int32_t kinematic_collision_flag = 2;

    // The scene the body was added to; not owned.
    mm_physics_scene* physics_scene = nullptr;
    // Owned until its creation is queued; then the scene's.
    mm_physics_scene_object_convex_mesh* body = nullptr;
    mm_string file_name;
    uint32_t physics_material_type = material_default;
    scene_object_physics_tag physics_tag;
    bool is_kinematic = false;

    c_scene_object_physics_static() = default;
    // Frees a body that never reached a scene.
    ~c_scene_object_physics_static() override;

    // Reads `file_name` under "rom/" and builds the convex body (one hull per part) at the
    // translation; not yet in a scene. A file that cannot be read leaves no body; a body
    // already in a scene stays.
    void create_physics(mm_file_system* files);
    // Queues the body's creation and sets friction, transform and the kinematic or lava
    // settings. Nothing without a body or once added.
    void add_to_physics_scene(mm_physics_scene* physics);
    // Clears the user pointer and queues the body's destruction.
    void remove_from_physics_scene(mm_physics_scene* physics);

    // The body follows when its transform differs from the object's.
    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void serialise(mm_document& document, mm_xml_node* node) override;
    void populate_properties(c_properties_element_container& container) override;
    // As the static mesh; a restore moves the body.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // "file_name", "physics_material_type", "is_kinematic".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // Against the body's local bounds; nothing without a body.
    void pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray);
};

// Static collision from a mesh file: triangle meshes.
class c_scene_object_physics_mesh_static : public c_scene_object
{
public:
    c_scene_object_physics_mesh_static* as_physics_mesh_static() override { return this; }
    static constexpr uint32_t body_collision_group = 2;
    static constexpr uint32_t body_collision_mask = 0xffffffffu;
    static constexpr int32_t static_collision_flags = 1;

    mm_physics_scene* physics_scene = nullptr;
    // Owned until handed to a scene; then the scene's.
    mm_physics_triangle_mesh_set* body = nullptr;
    mm_string file_name;
    uint32_t physics_material_type = c_scene_object_physics_static::material_default;
    scene_object_physics_tag physics_tag;
    // The tile links a lava mesh to its volcano only when this is set.
    bool is_volcanic = false;

    c_scene_object_physics_mesh_static() = default;
    // Frees a group that never reached a scene.
    ~c_scene_object_physics_mesh_static() override;

    // Reads `file_name` under "rom/" into a new group with one triangle body per part. A
    // file that cannot be read leaves no group; a group already in a scene stays. With
    // `shapes`, the bodies take the shapes kept there for the file (built on its first use)
    // instead of building their own.
    void create_physics(mm_file_system* files, mm_physics_triangle_mesh_shapes* shapes = nullptr);
    // Hands the group to the scene and places each body (lava or static flags). Nothing
    // without a group or once added.
    void add_to_physics_scene(mm_physics_scene* physics);
    // Queues the destruction of every body of a group in a scene; a group never handed to
    // one is freed with the object.
    void remove_from_physics_scene(mm_physics_scene* physics);

    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void serialise(mm_document& document, mm_xml_node* node) override;
    void populate_properties(c_properties_element_container& container) override;
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // "file_name", "physics_material_type", "is_volcanic".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // Against the group's bounds; nothing without a group.
    void pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray);
};

// A loose box that the simulation moves.
class c_scene_object_physics_dynamic : public c_scene_object
{
public:
    c_scene_object_physics_dynamic* as_physics_dynamic() override { return this; }
    // The scene's; null until created.
    mm_physics_scene_object_box* body = nullptr;
    // Full edge lengths in metres.
    mm_vec3 size{};
    float mass = 0.0f;

    // The box body at the translation, half the size, friction mass / 20.
    void create_physics(mm_physics_scene* physics);

    // The body follows at once.
    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    // Also writes half the size into the body's box in place (mass and inertia stay); a
    // size that is not finite, or a box not yet made by the scene, leaves the shape alone.
    void set_size(float x, float y, float z) override;
    void get_size(float& x, float& y, float& z) override;
    // "size", "mass".
    void serialise(mm_document& document, mm_xml_node* node) override;
    // The base propagation for a root, then the object takes the body's transform.
    void update(mm_physics_scene* physics) override;
    // Its own rows only: name, position, rotation, size, mass.
    void populate_properties(c_properties_element_container& container) override;
    // The transforms, then the body's rigid-body state.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // The element "size" (always written, zero components left out), then "mass".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // Against the box of the size about the origin.
    void pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray);
};
