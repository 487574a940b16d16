// Smoke particles into depth: vertex_normal_in carries the dissolve value (x) and two random
// values (y, z) that turn and shift the noise per particle, as the smoke draws them.
in vec3 vertex_position_in;
in vec3 vertex_normal_in;
in vec2 vertex_coord_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out vec2 coord;
out vec3 particle;

void main()
{
    coord = vertex_coord_in;
    particle = vertex_normal_in;
    gl_Position = mat_view_proj * (mat_world * vec4(vertex_position_in, 1.0));
}
