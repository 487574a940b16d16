// Lava: positions, colours and normals of 28-byte vertices.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec3 vertex_normal_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;

out vec3 position_render;
out vec4 vertex_color;
out vec3 normal_render;
out float view_depth;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    position_render = world.xyz;
    vertex_color = vertex_color_in;
    normal_render = mat3(mat_world) * vertex_normal_in;
    gl_Position = mat_view_proj * world;
    view_depth = gl_Position.w;
}
