// The vehicle editor's blocks.
in vec3 vertexPosition_in;
in vec4 vertexColor_in;
in vec3 vertexNormal_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out vec4 vertex_color;
out vec3 normal_world;

void main()
{
    vertex_color = vertexColor_in;
    normal_world = mat3(mat_world) * vertexNormal_in;
    gl_Position = mat_view_proj * (mat_world * vec4(vertexPosition_in, 1.0));
}
