// Glow: positions and colours of 28-byte vertices.
in vec3 vertex_position_in;
in vec4 vertex_color_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;

out vec3 position_render;
out vec4 vertex_color;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    position_render = world.xyz;
    vertex_color = vertex_color_in;
    gl_Position = mat_view_proj * world;
}
