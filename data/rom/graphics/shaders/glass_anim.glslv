// Glass on skinned meshes: each vertex follows two bones (vertex_bone_weights_in: bone 0,
// bone 1, weight 0, weight 1), blended from the previous palette into the latest; the bone
// bone_clip_index shrinks towards its origin by bone_clip_weight.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec3 vertex_normal_in;
in vec4 vertex_bone_weights_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;
uniform mat4 bone_matrices[64];
uniform mat4 bone_matrices_prev[64];
uniform float blend_factor;
uniform int bone_clip_index;
uniform float bone_clip_weight;

out vec3 position_render;
out vec3 normal_render;

vec3 glass_bone_point(mat4 bone, int index, vec3 p)
{
    vec3 q = (bone * vec4(p, 1.0)).xyz;
    return index == bone_clip_index ? mix(bone[3].xyz, q, bone_clip_weight) : q;
}

void main()
{
    int b0 = clamp(int(vertex_bone_weights_in.x + 0.5), 0, 63);
    int b1 = clamp(int(vertex_bone_weights_in.y + 0.5), 0, 63);
    vec3 p = vertex_position_in;
    float w0 = vertex_bone_weights_in.z;
    float w1 = vertex_bone_weights_in.w;
    vec3 latest = glass_bone_point(bone_matrices[b0], b0, p) * w0 + glass_bone_point(bone_matrices[b1], b1, p) * w1;
    vec3 previous =
        glass_bone_point(bone_matrices_prev[b0], b0, p) * w0 + glass_bone_point(bone_matrices_prev[b1], b1, p) * w1;
    vec3 normal = mat3(bone_matrices[b0]) * vertex_normal_in * w0 + mat3(bone_matrices[b1]) * vertex_normal_in * w1;
    vec4 world = mat_world * vec4(mix(previous, latest, blend_factor), 1.0);
    position_render = world.xyz;
    normal_render = mat3(mat_world) * normal;
    gl_Position = mat_view_proj * world;
}
