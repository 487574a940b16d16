// Foam particles: mm_vf_pos_uv_binormal quads, the binormal carrying the particle's age (x)
// and two random values (y, z) that turn and shift the noise.
in vec3 vertex_position_in;
in vec2 vertex_uv_in;
in vec3 vertex_binormal_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;

out vec3 position_render;
out vec2 coord;
out vec3 particle;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    position_render = world.xyz;
    coord = vertex_uv_in;
    particle = vertex_binormal_in;
    clip_prev = mat_view_proj_prev * world;
    clip_next = mat_view_proj_next * world;
    gl_Position = mat_view_proj * world;
}
