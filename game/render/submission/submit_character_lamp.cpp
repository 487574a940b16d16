#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_camera.h"
#include "game/render/frame/spot_light_bounds.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <cmath>

namespace
{

constexpr float lamp_field_of_view = 1.4612058f;
constexpr float lamp_near = 0.1f;
constexpr float lamp_range = 150.0f;
const mm_vec3 lamp_color{0.195f, 0.195f, 0.15f};
constexpr uint32_t lamp_shadow_size = 256;
// Depth only, compared when the light reads it; no colour.
constexpr uint32_t lamp_shadow_no_color = 0;
constexpr uint32_t lamp_shadow_depth_format = 2;
constexpr uint32_t default_light_profile = 2;

// The lamp points where the character looks, a little ahead of the eye (clear of the head,
// whose shadow would otherwise cover the whole beam) and a little down and to the left of it.
mm_mat4_f64 lamp_frame(const c_scene_object_character& character)
{
    mm_mat4_f64 frame = character.get_flashlight_transform();
    for (int i = 0; i < 3; ++i)
        frame.m[12 + i] += 0.15 * frame.m[8 + i] - 0.03 * frame.m[4 + i] - 0.03 * frame.m[i];
    return frame;
}

} // namespace

void submit_character_lamp(const character_draw& d)
{
    scene_submission& s = d.s;
    c_scene_object_character& character = d.character;
    const bool shines = s.lists.is_editor_scene == 0 && d.record.is_flashlight;
    if (!shines)
    {
        character.lamp_drawn_last_frame = 0;
        return;
    }
    // The head's bone frame points its z axis back out of the face and follows neither the
    // look's yaw nor its pitch: the lamp's frame is the look's.
    // A secondary view (a camera's feed) draws the lamp where the main view last put it.
    const bool kept = s.secondary_view() && character.lamp_drawn_last_frame != 0;
    mm_mat4_f64 latest = kept ? character.lamp_drawn_transform : lamp_frame(character);
    const mm_mat4_f64 previous = character.lamp_drawn_last_frame != 0 ? character.lamp_drawn_transform : latest;
    character.lamp_drawn_transform = latest;
    if (character.lamp_shadow_target.empty())
        s.requests.create_object_target(lamp_shadow_size, lamp_shadow_size, lamp_shadow_no_color,
                                        lamp_shadow_depth_format, character.lamp_shadow_target);

    mm_camera_perspective camera;
    camera.field_of_view = lamp_field_of_view;
    camera.near_plane = lamp_near;
    camera.far_plane = lamp_range;
    camera.transform = latest;
    mm_vec3_f64& t = math_mat4_f64_translation(camera.transform);
    t = {t.x + s.lists.origin.x, t.y + s.lists.origin.y, t.z + s.lists.origin.z};
    camera.update(1.0f);
    const mm_vec3_f64& apex = math_mat4_f64_translation(latest);
    const mm_column4_f64& forward = math_mat4_f64_column(latest, 2);
    mm_aabb_f64 box{};
    spot_light_bounds(apex.x, apex.y, apex.z, forward[0], forward[1], forward[2], lamp_field_of_view, box, lamp_range);

    // The player's own lamp lights no volume of haze in front of its eyes.
    const uint32_t words[3] = {d.local ? 0u : 1u, 0, 0};
    const float floats[3] = {lamp_color.x * s.light_scale, lamp_color.y * s.light_scale,
                             lamp_color.z * s.light_scale};
    const void* profile = nullptr;
    if (s.resources != nullptr)
        profile = static_cast<const c_resource_object_texture*>(s.resources->textures[default_light_profile].object);
    const void* const references[3] = {profile, nullptr,
                                       static_cast<const c_resource_object_target*>(character.lamp_shadow_target.object)};
    c_render_spot_light_record* record =
        s.lists.add_spot_light(camera, box, apex, &character, lamp_range, words, floats, references);
    character.lamp_drawn_last_frame = 1;
    if (record == nullptr)
        return;
    record->matrices[0] = s.lists.to_render(latest);
    record->matrices[1] = s.lists.to_render(previous);
    const float reach = lamp_range * std::tan(lamp_field_of_view);
    record->matrices[2] = mm_mat4{};
    record->matrices[2].m[0] = reach;
    record->matrices[2].m[5] = reach;
    record->matrices[2].m[10] = lamp_range;
}
