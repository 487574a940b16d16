// Textured opaque meshes. The vertex stage knows VELOCITY_ENABLED too and skips the motion
// without it.
in vec3 vertex_position_in;
in vec2 vertex_coord0_in;
in vec3 vertex_normal_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;
uniform mat4 mat_world_prev;
uniform mat4 mat_world_next;

out vec2 coord;
out vec3 normal_render;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec4 p = vec4(vertex_position_in, 1.0);
    vec4 world = mat_world * p;
    coord = vertex_coord0_in;
    normal_render = mat3(mat_world) * vertex_normal_in;
#if VELOCITY_ENABLED
    clip_prev = mat_view_proj_prev * (mat_world_prev * p);
    clip_next = mat_view_proj_next * (mat_world_next * p);
#else
    clip_prev = vec4(0.0, 0.0, 0.0, 1.0);
    clip_next = clip_prev;
#endif
    gl_Position = mat_view_proj * world;
}
