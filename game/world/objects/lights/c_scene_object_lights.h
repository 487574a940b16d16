#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/mm_camera.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/c_scene_object.h"

class mm_platform_api;

// Placed lights. The saved colour defaults to black: a file without "color" gives a dark
// light, while a new light is white.

class c_scene_object_light_omni : public c_scene_object
{
public:
    c_scene_object_light_omni* as_light_omni() override { return this; }
    // Where the light was made; never moved afterwards.
    mm_vec3_f64 construction_position{};
    mm_vec3 color{};
    float radius = 0.0f;
    bool is_on = true;
    bool is_render_halo = false;
    // Set by the world's effects that drive a light (the lightning, smoke plumes); tile lights keep these.
    float range = 0.0f;
    float intensity = 1.0f;

    // A new light: white, on, with a halo. The lightning's flashes are made this way too.
    void construct(const mm_vec3_f64& position, uint32_t object_numeric_id, const mm_string& object_id,
                   float light_radius);

    // "color", "radius", "is_render_halo".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // "color", "radius", "Render halo".
    void populate_properties(c_properties_element_container& container) override;
    // `is_on`, one byte.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;
};

class c_scene_object_light_spot : public c_scene_object
{
public:
    static constexpr const char* default_texture = "graphics/ies/ies_default.txtr";
    static constexpr uint32_t shadow_target_size = 256;

    c_scene_object_light_spot* as_light_spot() override { return this; }
    mm_vec3 color{};
    float range = 0.0f;
    // Radians, kept within 0.1 to pi/2 when edited.
    float fov = 0.0f;
    bool is_on = true;
    // The light's profile texture, under "rom/".
    mm_string texture;
    mm_camera_perspective shadow_camera;
    // Scales the renderer's unit cone to this light's reach.
    mm_mat4 cone_scale;
    c_resource_handle texture_handle;
    c_resource_handle shadow_target;

    c_scene_object_light_spot();
    // Gives the profile texture and the shadow target back to the deferred manager that
    // made them (which must outlive the light): a tile unloaded otherwise leaks them.
    ~c_scene_object_light_spot() override;

    // "color", "range", "fov", "texture".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // The base part, then the shadow camera, the texture, the shadow target and the cone.
    void attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                          c_scene_object_container* tile) override;
    // "color", "radius" (the range), "fov" (typed in degrees), "IES Map".
    void populate_properties(c_properties_element_container& container) override;
    // `is_on`, one byte.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // A new profile: the old texture goes back to its manager and the new one is asked for.
    // A light not yet attached only keeps the path.
    void set_texture(const mm_string& path);
    // A wire sphere, a 5 m line along the light's axis and its cone in its colour.
    void draw_editor_gizmo(mm_platform_api& platform, const mm_camera& camera, const c_scene_object* selected);
};

class c_scene_object_light_tube : public c_scene_object
{
public:
    c_scene_object_light_tube* as_light_tube() override { return this; }
    mm_vec3 color{};
    // Along the local z axis, centred on the object.
    float length = 0.0f;
    float radius = 0.0f;
    bool is_on = true;

    // "color", "length", "radius".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // "color", "length", "radius".
    void populate_properties(c_properties_element_container& container) override;
    // `is_on`, one byte.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // A disc at each end and a filled cylinder between them.
    void draw_editor_gizmo(mm_platform_api& platform, const mm_camera& camera, const c_scene_object* selected);
};

// The editor's creation of each kind: made at `position` with no rotation, appended to
// `list` and returned.
c_scene_object_light_omni* scene_object_create_light_omni(mm_queue_owned<c_scene_object_light_omni>& list,
                                                          const mm_vec3_f64& position, uint32_t numeric_id,
                                                          const mm_string& id, float radius);
c_scene_object_light_spot* scene_object_create_light_spot(mm_queue_owned<c_scene_object_light_spot>& list,
                                                          const mm_vec3_f64& position, uint32_t numeric_id,
                                                          const mm_string& id, float range);
c_scene_object_light_tube* scene_object_create_light_tube(mm_queue_owned<c_scene_object_light_tube>& list,
                                                          const mm_vec3_f64& position, uint32_t numeric_id,
                                                          const mm_string& id, float length, float radius);
