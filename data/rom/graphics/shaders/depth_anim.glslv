// Skinned meshes into depth: each vertex follows two bones (vertex_bone_weights_in: bone 0,
// bone 1, weight 0, weight 1) of the latest palette.
in vec3 vertex_position_in;
in vec4 vertex_bone_weights_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;
uniform mat4 bone_matrices[64];

void main()
{
    int b0 = clamp(int(vertex_bone_weights_in.x + 0.5), 0, 63);
    int b1 = clamp(int(vertex_bone_weights_in.y + 0.5), 0, 63);
    vec4 p = vec4(vertex_position_in, 1.0);
    vec4 skinned = bone_matrices[b0] * p * vertex_bone_weights_in.z + bone_matrices[b1] * p * vertex_bone_weights_in.w;
    gl_Position = mat_view_proj * (mat_world * vec4(skinned.xyz, 1.0));
}
