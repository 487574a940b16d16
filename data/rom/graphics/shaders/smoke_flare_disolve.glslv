// Smoke particles: vertex_normal_in carries the dissolve value (x) and two random values
// (y, z) that turn and shift the noise per particle.
in vec3 vertex_position_in;
in vec3 vertex_normal_in;
in vec4 vertex_color_in;
in vec2 vertex_coord_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;

out vec4 vertex_color;
out vec2 coord;
out vec3 particle;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    vertex_color = vertex_color_in;
    coord = vertex_coord_in;
    particle = vertex_normal_in;
    clip_prev = mat_view_proj_prev * world;
    clip_next = mat_view_proj_next * world;
    gl_Position = mat_view_proj * world;
}
