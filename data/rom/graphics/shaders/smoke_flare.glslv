// Smoke meshes.
in vec3 vertex_position_in;
in vec3 vertex_normal_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;
uniform mat4 mat_world_prev;
uniform mat4 mat_world_next;

out vec3 normal_render;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec4 p = vec4(vertex_position_in, 1.0);
    normal_render = mat3(mat_world) * vertex_normal_in;
    clip_prev = mat_view_proj_prev * (mat_world_prev * p);
    clip_next = mat_view_proj_next * (mat_world_next * p);
    gl_Position = mat_view_proj * (mat_world * p);
}
