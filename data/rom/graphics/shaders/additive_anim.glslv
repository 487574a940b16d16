// Glowing parts of skinned meshes: each vertex follows two bones (vertex_bone_weights_in:
// bone 0, bone 1, weight 0, weight 1); the drawn pose blends the previous palette into the
// latest by blend_factor; the bone bone_clip_index shrinks towards its origin by
// bone_clip_weight. mat_vp_orig is the pass's own view-projection, kept for the preview.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec4 vertex_bone_weights_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;
uniform mat4 mat_vp_orig;
uniform mat4 bone_matrices[64];
uniform mat4 bone_matrices_prev[64];
uniform float blend_factor;
uniform int bone_clip_index;
uniform float bone_clip_weight;
uniform int is_preview;

out vec4 vertex_color;

vec3 additive_bone_point(mat4 bone, int index, vec3 p)
{
    vec3 q = (bone * vec4(p, 1.0)).xyz;
    return index == bone_clip_index ? mix(bone[3].xyz, q, bone_clip_weight) : q;
}

void main()
{
    int b0 = clamp(int(vertex_bone_weights_in.x + 0.5), 0, 63);
    int b1 = clamp(int(vertex_bone_weights_in.y + 0.5), 0, 63);
    vec3 p = vertex_position_in;
    vec3 latest = additive_bone_point(bone_matrices[b0], b0, p) * vertex_bone_weights_in.z +
                  additive_bone_point(bone_matrices[b1], b1, p) * vertex_bone_weights_in.w;
    vec3 previous = additive_bone_point(bone_matrices_prev[b0], b0, p) * vertex_bone_weights_in.z +
                    additive_bone_point(bone_matrices_prev[b1], b1, p) * vertex_bone_weights_in.w;
    vec4 world = mat_world * vec4(mix(previous, latest, blend_factor), 1.0);
    vertex_color = vertex_color_in;
    gl_Position = (is_preview != 0 ? mat_vp_orig : mat_view_proj) * world;
}
