/*
 * Builds the editor rows of the three placed lights and applies what is typed into them. Each
 * populate_properties adds the base object's rows first, then hands the container a label, the
 * address of the field to show, a plain function and the light itself as the user pointer. An edit
 * comes back through that function, which casts the pointer and writes the field. Two spot rows do
 * more than store: the fov is converted and clamped, and the texture path goes through set_texture
 * so that a loaded texture is swapped too.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/lights/c_scene_object_lights.h"

#include <algorithm>

namespace
{

// The "fov" row is typed in degrees and kept to a usable cone.
constexpr float scene_light_degrees_to_radians = 0.017453292f;
constexpr float scene_light_fov_min = 0.1f;
constexpr float scene_light_fov_max = 1.5707964f;

void scene_light_set_color(mm_vec3& color, float r, float g, float b)
{
    color = mm_vec3{r, g, b};
}

// The cast from void* checks nothing, so `user` has to be exactly the light type whose
// populate_properties passed `this`.
void scene_light_omni_set_color(void* user, float r, float g, float b)
{
    scene_light_set_color(static_cast<c_scene_object_light_omni*>(user)->color, r, g, b);
}

void scene_light_omni_set_radius(void* user, float value)
{
    static_cast<c_scene_object_light_omni*>(user)->radius = value;
}

void scene_light_omni_set_halo(void* user, bool value)
{
    static_cast<c_scene_object_light_omni*>(user)->is_render_halo = value;
}

void scene_light_spot_set_color(void* user, float r, float g, float b)
{
    scene_light_set_color(static_cast<c_scene_object_light_spot*>(user)->color, r, g, b);
}

// The shadow camera and the cone follow only when the light is attached again.
void scene_light_spot_set_range(void* user, float value)
{
    static_cast<c_scene_object_light_spot*>(user)->range = value;
}

void scene_light_spot_set_fov(void* user, float degrees)
{
    auto* light = static_cast<c_scene_object_light_spot*>(user);
    // The result is a half angle: attach_to_parent takes its tangent for the cone. Typing 45
    // stores about 0.785; 3 gives 0.052 and is raised to 0.1; 120 gives 2.094 and is cut to
    // 1.5707964. Values read from a file do not pass through this clamp.
    light->fov = std::min(std::max(degrees * scene_light_degrees_to_radians, scene_light_fov_min), scene_light_fov_max);
    light->shadow_camera.field_of_view = light->fov;
}

void scene_light_spot_set_texture(void* user, const mm_string& path)
{
    static_cast<c_scene_object_light_spot*>(user)->set_texture(path);
}

void scene_light_tube_set_color(void* user, float r, float g, float b)
{
    scene_light_set_color(static_cast<c_scene_object_light_tube*>(user)->color, r, g, b);
}

void scene_light_tube_set_length(void* user, float value)
{
    static_cast<c_scene_object_light_tube*>(user)->length = value;
}

void scene_light_tube_set_radius(void* user, float value)
{
    static_cast<c_scene_object_light_tube*>(user)->radius = value;
}

} // namespace

void c_scene_object_light_omni::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    // The callbacks receive `this` later, so these rows must not be used once the light is
    // deleted.
    container.add_xyz(mm_string("color"), &color.x, scene_light_omni_set_color, this);
    container.add_f32(mm_string("radius"), &radius, scene_light_omni_set_radius, this);
    container.add_bool(mm_string("Render halo"), &is_render_halo, scene_light_omni_set_halo, this);
}

void c_scene_object_light_spot::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    container.add_xyz(mm_string("color"), &color.x, scene_light_spot_set_color, this);
    // The label says radius, but the field is `range`, which becomes the cone's length when the
    // light is attached.
    container.add_f32(mm_string("radius"), &range, scene_light_spot_set_range, this);
    container.add_f32(mm_string("fov"), &fov, scene_light_spot_set_fov, this);
    container.add_file(mm_string("IES Map"), &texture, scene_light_spot_set_texture, this);
}

void c_scene_object_light_tube::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    container.add_xyz(mm_string("color"), &color.x, scene_light_tube_set_color, this);
    container.add_f32(mm_string("length"), &length, scene_light_tube_set_length, this);
    container.add_f32(mm_string("radius"), &radius, scene_light_tube_set_radius, this);
}
