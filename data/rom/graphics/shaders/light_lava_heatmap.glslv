// A lava mesh drawn into the heat map.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec3 vertex_normal_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;

out vec4 color;
out float facing;

void main()
{
    color = vertex_color_in;
    facing = 0.75 + 0.25 * clamp(normalize(mat3(mat_world) * vertex_normal_in).y, 0.0, 1.0);
    gl_Position = mat_view_proj * (mat_world * vec4(vertex_position_in, 1.0));
}
