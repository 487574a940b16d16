// Bubbles: only positions.
in vec3 vertex_position_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;

out vec3 position_render;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    position_render = world.xyz;
    clip_prev = mat_view_proj_prev * world;
    clip_next = mat_view_proj_next * world;
    gl_Position = mat_view_proj * world;
}
