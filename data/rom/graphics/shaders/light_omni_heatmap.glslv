// A heat source's sphere drawn into the heat map.
in vec3 vertex_position_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;

out vec3 position_render;

void main()
{
    vec4 p = mat_world * vec4(vertex_position_in, 1.0);
    position_render = p.xyz;
    gl_Position = mat_view_proj * p;
}
