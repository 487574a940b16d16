#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/world/c_scene_object.h"

#include <cstdint>

// A mesh drawn where it stands.
class c_scene_object_static_mesh : public c_scene_object
{
public:
    c_scene_object_static_mesh* as_static_mesh() override { return this; }
    mm_string file_name;
    bool is_volcanic_additive = false;
    float additive_factor = 1.0f;

    // "file_name" (backslashes become "/"), "is_volcanic_additive", "additive_factor"
    // (default 1).
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// Static collision from a mesh file: a convex body.
class c_scene_object_physics_static : public c_scene_object
{
public:
    c_scene_object_physics_static* as_physics_static() override { return this; }
    static constexpr uint32_t material_default = 0;
    static constexpr uint32_t material_lava = 1;

    mm_string file_name;
    uint32_t physics_material_type = material_default;
    bool is_kinematic = false;

    // "file_name", "physics_material_type", "is_kinematic".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// Static collision from a mesh file: triangle meshes.
class c_scene_object_physics_mesh_static : public c_scene_object
{
public:
    c_scene_object_physics_mesh_static* as_physics_mesh_static() override { return this; }
    mm_string file_name;
    uint32_t physics_material_type = c_scene_object_physics_static::material_default;
    bool is_volcanic = false;

    // "file_name", "physics_material_type", "is_volcanic".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// A loose box that the simulation moves.
class c_scene_object_physics_dynamic : public c_scene_object
{
public:
    c_scene_object_physics_dynamic* as_physics_dynamic() override { return this; }
    // Full edge lengths in metres.
    mm_vec3 size{};
    float mass = 0.0f;

    // The element "size" (always written, zero components left out), then "mass".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};
