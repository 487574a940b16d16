/*
 * Shared steps for a scene walk: clip planes that drop boxes, lights given the frame's fog
 * densities, small box and scale helpers, and the posing of skinned rigs. Posing blends two clips
 * into the local array, scales the root there, then computes the skinning palette from it.
 * Overloads without a bone set use one set per thread, so a palette must be used before that
 * thread poses its next rig. A returned bone count of 0 means there is nothing to draw.
 */
#include "game/render/submission/scene_submission.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "engine/templates/mm_shared_data.h"
#include "game/world/characters/animation/c_anim_rig.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <set>
#include <utility>

namespace
{

constexpr double clip_depth = 120.0;
constexpr double clip_reach = 120.0;

} // namespace

// Plane 0 faces up, so its `d` is the lowest height kept: a camera at y = 50 gives min(-120, -70)
// = -120, one at y = -30 gives -150. `out[1]` is written only under water, so callers must go by
// the returned count.
uint32_t build_scene_clip_planes(const mm_vec3_f64& camera, const mm_vec3& third_axis, bool underwater,
                                 scene_clip_plane (&out)[2])
{
    out[0].normal = {0.0f, 1.0f, 0.0f};
    out[0].d = std::min(-clip_depth, camera.y - clip_depth);
    if (!underwater)
        return 1;
    const mm_vec3_f64 p{camera.x + clip_reach * third_axis.x, camera.y + clip_reach * third_axis.y,
                        camera.z + clip_reach * third_axis.z};
    // The normal points back towards the camera, so what lies nearer than `p` passes the test.
    // `third_axis` must be of unit length for the reach to be 120 m.
    out[1].normal = {-third_axis.x, -third_axis.y, -third_axis.z};
    out[1].d = double(out[1].normal.x) * p.x + double(out[1].normal.y) * p.y + double(out[1].normal.z) * p.z;
    return 2;
}

// Testing the corner furthest along the normal is enough, since no other corner scores higher. A
// box that touches or straddles a plane is kept, and with a `count` of 0 every box is.
bool scene_clip_planes_keep(const scene_clip_plane* planes, uint32_t count, const mm_aabb_f64& box)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const scene_clip_plane& p = planes[i];
        const double x = p.normal.x >= 0.0f ? box.max.x : box.min.x;
        const double y = p.normal.y >= 0.0f ? box.max.y : box.min.y;
        const double z = p.normal.z >= 0.0f ? box.max.z : box.min.z;
        if (double(p.normal.x) * x + double(p.normal.y) * y + double(p.normal.z) * z < p.d)
            return false;
    }
    return true;
}

render_scene_bones& render_scene_bone_arrays()
{
    // Default-constructed matrices are the identity.
    thread_local render_scene_bones bones;
    return bones;
}

render_bone_set render_scene_bone_set()
{
    render_scene_bones& bones = render_scene_bone_arrays();
    return {bones.local, bones.palette, bones.model, 64};
}

bool render_rig_fits_bone_arrays(const c_anim_rig& rig, uint32_t capacity)
{
    if (rig.bones.count <= capacity)
        return true;
    // These two are shared by all threads, unlike the working bones, hence the mutex. `insert`
    // reports true just the first time a pair is seen, so a rig refused on every frame logs one
    // line.
    static std::mutex lock;
    static std::set<std::pair<const c_anim_rig*, uint32_t>> logged;
    std::lock_guard<std::mutex> guard(lock);
    if (logged.insert({&rig, capacity}).second)
    {
        const std::string text = "rig of " + std::to_string(rig.bones.count) +
                                 " bones is not drawn: the renderer poses at most " + std::to_string(capacity) + "\n";
        log_output_write(log_level_file, text.c_str());
    }
    return false;
}

c_render_light_record& scene_submission::add_light(const mm_vec3_f64& start, const mm_vec3_f64& end,
                                                   const mm_vec3& color, float range)
{
    return lists.add_light(start, end, color, range, lists.fog_density, lists.fog_density_underwater, 1);
}

c_render_light_record& scene_submission::add_light_faded_near_camera(const mm_vec3_f64& at, const mm_vec3& color,
                                                                     float range)
{
    const float f = scene_light_distance_fraction(scene_distance(camera, at));
    return lists.add_light(at, at, color, range, lists.fog_density * f, lists.fog_density_underwater * f, 1);
}

// Linear between the two distances and clamped outside them: 25.5 m gives 24.5 / 49 = 0.5.
float scene_light_distance_fraction(double distance)
{
    return float(std::clamp((distance - 1.0) / 49.0, 0.0, 1.0));
}

const c_resource_object_geometry* scene_first_geometry(const mm_shared_data<c_resource_mesh>& mesh)
{
    const c_resource_mesh* m = mesh.get();
    if (m == nullptr || m->parts.count == 0)
        return nullptr;
    return static_cast<const c_resource_object_geometry*>(m->parts.at(0)->geometry.object);
}

mm_aabb_f64 scene_box_around(const mm_vec3_f64& p, double r)
{
    return {{p.x - r, p.y - r, p.z - r}, {p.x + r, p.y + r, p.z + r}};
}

mm_mat4_f64 scene_scaled(const mm_mat4_f64& m, double x, double y, double z)
{
    mm_mat4_f64 s;
    math_mat4_f64_set_scale(s, x, y, z);
    return math_mat4_f64_mul(m, s);
}

mm_vec3 scene_scaled(const mm_vec3& v, float f)
{
    return {v.x * f, v.y * f, v.z * f};
}

double scene_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

uint32_t scene_pose_rig(const c_anim_rig& rig, float weight, int32_t clip_a, int32_t clip_b, uint16_t frame_a,
                        uint16_t frame_b, float root_scale)
{
    return scene_pose_rig(render_scene_bone_set(), rig, weight, clip_a, clip_b, frame_a, frame_b, root_scale);
}

uint32_t scene_pose_rig(const render_bone_set& bones, const c_anim_rig& rig, float weight, int32_t clip_a,
                        int32_t clip_b, uint16_t frame_a, uint16_t frame_b, float root_scale)
{
    if (!rig.is_loaded || !render_rig_fits_bone_arrays(rig, bones.capacity))
        return 0;
    const uint32_t posed = rig.evaluate_blend(weight, clip_a, clip_b, frame_a, frame_b, bones.local, bones.capacity);
    // The scale has to go in before the skinning below, which reads the local pose. Multiplied on
    // the right, it leaves the root's posed translation as it is.
    if (posed > 0 && root_scale != 1.0f)
    {
        mm_mat4 scale;
        math_mat4_set_scale_uniform(scale, root_scale);
        bones.local[0] = math_mat4_mul(bones.local[0], scale);
    }
    return scene_skin_posed_rig(bones, rig);
}

uint32_t scene_skin_posed_rig(const c_anim_rig& rig)
{
    return scene_skin_posed_rig(render_scene_bone_set(), rig);
}

uint32_t scene_skin_posed_rig(const render_bone_set& bones, const c_anim_rig& rig)
{
    // Checked again because a caller that edited the local pose comes straight here, not through
    // `scene_pose_rig`.
    if (!rig.is_loaded || !render_rig_fits_bone_arrays(rig, bones.capacity))
        return 0;
    uint32_t count = 0;
    rig.compute_skinning_matrices(bones.local, bones.palette, bones.model, count, bones.capacity);
    return count;
}
