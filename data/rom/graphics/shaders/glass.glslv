// Glass panes: positions and normals of 28-byte vertices.
in vec3 vertex_position_in;
in vec3 vertex_normal_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;

out vec3 position_render;
out vec3 normal_render;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    position_render = world.xyz;
    normal_render = mat3(mat_world) * vertex_normal_in;
    gl_Position = mat_view_proj * world;
}
