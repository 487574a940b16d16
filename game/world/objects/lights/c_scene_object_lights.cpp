/*
 * Creates, saves and attaches the omni, spot and tube lights. A light is either made by a create
 * function, which fills in visible starting values and gives the object to its list, or read
 * through the key templates, whose defaults are zero and false. Only the spot light needs more:
 * attach_to_parent derives its shadow camera and cone from the range and fov, and asks the
 * deferred manager for a texture and a shadow target. The handles remember that manager, which is
 * how set_texture and the destructor reach it later without being given it again.
 */
#include "game/world/objects/lights/c_scene_object_lights.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <cmath>

namespace
{

constexpr float scene_light_spot_near_plane = 0.1f;
// Profiles are sampled with linear filtering, as the lamps of vehicles are.
constexpr uint32_t scene_light_spot_texture_filter = 1;
// No colour; a shadow depth texture.
constexpr uint32_t scene_light_spot_target_color_format = 0;
constexpr uint32_t scene_light_spot_target_depth_format = 2;

const mm_vec3 scene_light_white{1.0f, 1.0f, 1.0f};

// The keys of each kind, written and read alike by tile files (mm_xml_archive) and
// documents (mm_document).
template <class archive_t>
void scene_light_omni_keys(c_scene_object_light_omni& light, archive_t& archive, mm_xml_node* node)
{
    // One template serves both formats, so a key added here reaches tile files and documents
    // together. The range, intensity and construction_position are not keys and are lost on
    // saving.
    archive.serialise_vec3(node, "color", light.color, mm_vec3{});
    archive.serialise_float(node, "radius", light.radius, 0.0f);
    archive.serialise_bool(node, "is_render_halo", light.is_render_halo, false);
}

template <class archive_t>
void scene_light_spot_keys(c_scene_object_light_spot& light, archive_t& archive, mm_xml_node* node)
{
    static const mm_string empty;
    // The fov is stored in radians exactly as held, with no clamp on reading. A file lacking
    // "range" or "fov" gives 0, which makes the cone's spread 0 as well. The default_texture path
    // is given to new lights only, not used as the default of the "texture" key.
    archive.serialise_vec3(node, "color", light.color, mm_vec3{});
    archive.serialise_float(node, "range", light.range, 0.0f);
    archive.serialise_float(node, "fov", light.fov, 0.0f);
    archive.serialise_string(node, "texture", light.texture, empty);
}

template <class archive_t>
void scene_light_tube_keys(c_scene_object_light_tube& light, archive_t& archive, mm_xml_node* node)
{
    archive.serialise_vec3(node, "color", light.color, mm_vec3{});
    archive.serialise_float(node, "length", light.length, 0.0f);
    archive.serialise_float(node, "radius", light.radius, 0.0f);
}

} // namespace

// Fills an object that already exists and leaves ownership alone, so code that keeps its lights
// outside a tile list can use it as well as the create function below.
void c_scene_object_light_omni::construct(const mm_vec3_f64& position, uint32_t object_numeric_id,
                                          const mm_string& object_id, float scene_light_radius)
{
    construct_with_params(position, object_numeric_id, object_id);
    construction_position = position;
    color = scene_light_white;
    radius = scene_light_radius;
    is_on = true;
    is_render_halo = true;
}

c_scene_object_light_omni* scene_object_create_light_omni(mm_queue_owned<c_scene_object_light_omni>& list,
                                                          const mm_vec3_f64& position, uint32_t numeric_id,
                                                          const mm_string& id, float radius)
{
    auto* light = new c_scene_object_light_omni;
    light->construct(position, numeric_id, id, radius);
    // The list takes ownership here; the returned pointer is for further setup and must not be
    // deleted by the caller.
    list.push_back_owned(light);
    return light;
}

c_scene_object_light_spot* scene_object_create_light_spot(mm_queue_owned<c_scene_object_light_spot>& list,
                                                          const mm_vec3_f64& position, uint32_t numeric_id,
                                                          const mm_string& id, float range)
{
    auto* light = new c_scene_object_light_spot;
    light->construct_with_params(position, numeric_id, id);
    light->color = scene_light_white;
    light->range = range;
    light->fov = 1.0f;
    light->is_on = true;
    light->texture = mm_string(c_scene_object_light_spot::default_texture);
    // The constructor ran while `range` was still 0, so the far plane has to be given the real
    // value here. Attaching works it out again.
    light->shadow_camera.far_plane = range;
    light->shadow_camera.field_of_view = light->fov;
    list.push_back_owned(light);
    return light;
}

c_scene_object_light_tube* scene_object_create_light_tube(mm_queue_owned<c_scene_object_light_tube>& list,
                                                          const mm_vec3_f64& position, uint32_t numeric_id,
                                                          const mm_string& id, float length, float radius)
{
    // A tube has no resources or derived values, so setting its fields is all the setup it needs;
    // the list owns it afterwards.
    auto* light = new c_scene_object_light_tube;
    light->construct_with_params(position, numeric_id, id);
    light->color = scene_light_white;
    light->length = length;
    light->radius = radius;
    light->is_on = true;
    list.push_back_owned(light);
    return light;
}

void c_scene_object_light_omni::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    scene_light_omni_keys(*this, document, node);
}

void c_scene_object_light_omni::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    scene_light_omni_keys(*this, archive, node);
}

void c_scene_object_light_omni::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    // The switch is run-time state and not one of the saved keys: a light read from a file keeps
    // the initial true until this state or a logic object changes it.
    stream.serialise_bool(is_on);
}

c_scene_object_light_spot::c_scene_object_light_spot()
{
    // Set here and nowhere else; attach_to_parent rewrites the other two camera values but relies
    // on this one.
    shadow_camera.near_plane = scene_light_spot_near_plane;
    shadow_camera.far_plane = range;
    shadow_camera.field_of_view = fov;
}

c_scene_object_light_spot::~c_scene_object_light_spot()
{
    // A null manager means nothing was created through that handle, as with a light that was never
    // attached or was attached without resources. Each handle is tested on its own.
    if (texture_handle.manager != nullptr)
        texture_handle.manager->destroy_object(texture_handle);
    if (shadow_target.manager != nullptr)
        shadow_target.manager->destroy_object(shadow_target);
}

void c_scene_object_light_spot::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    scene_light_spot_keys(*this, document, node);
}

void c_scene_object_light_spot::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    scene_light_spot_keys(*this, archive, node);
}

void c_scene_object_light_spot::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    stream.serialise_bool(is_on);
}

void c_scene_object_light_spot::attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                                                 c_scene_object_container* tile)
{
    c_scene_object::attach_to_parent(files, resources, tile);
    // Range and fov may have been loaded or edited since construction, so the camera is derived
    // again. The camera takes the full angle while `fov` is half of it: 0.7 becomes 1.4 radians.
    shadow_camera.far_plane = range;
    shadow_camera.field_of_view = 2.0f * fov;
    // Without resources both handles stay null; set_texture then only stores the path and the
    // destructor has nothing to give back. The cone below is still worked out.
    if (resources != nullptr)
    {
        resources->create_object_texture(texture, texture_handle, scene_light_spot_texture_filter);
        resources->create_object_target(shadow_target_size, shadow_target_size, scene_light_spot_target_color_format,
                                        scene_light_spot_target_depth_format, shadow_target);
    }
    // The radius of the cone at its far end. With a range of 10, a fov of 0.7854 gives a spread of
    // about 10, and a fov of 1.0 about 15.6. It scales x and y, while the range scales z.
    const float spread = std::tan(fov) * range;
    cone_scale = mm_mat4{};
    cone_scale.m[0] = spread;
    cone_scale.m[5] = spread;
    cone_scale.m[10] = range;
}

void c_scene_object_light_spot::set_texture(const mm_string& path)
{
    texture = path;
    // Taken out of the handle before the handle goes to destroy_object, because the same manager
    // is needed again for the new texture.
    c_resource_manager_deferred* resources = texture_handle.manager;
    if (resources == nullptr)
        return;
    resources->destroy_object(texture_handle);
    resources->create_object_texture(texture, texture_handle, scene_light_spot_texture_filter);
}

void c_scene_object_light_tube::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    scene_light_tube_keys(*this, document, node);
}

void c_scene_object_light_tube::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    scene_light_tube_keys(*this, archive, node);
}

// As with the other two kinds, only the switch is carried; colour, length and radius come from the
// saved keys.
void c_scene_object_light_tube::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    stream.serialise_bool(is_on);
}
