// Meshes in one solid colour for the editors.
in vec3 vertexPosition_in;
in vec4 color_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out vec3 position_world;
out vec4 vertex_color;

void main()
{
    vec4 p = mat_world * vec4(vertexPosition_in, 1.0);
    position_world = p.xyz;
    vertex_color = color_in;
    gl_Position = mat_view_proj * p;
}
