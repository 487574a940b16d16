// The map's environment layer.
in vec3 vertexPosition_in;
in vec2 vertexCoord0_in;
in vec4 vertexColor_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out vec2 coord;
out vec4 vertex_color;

void main()
{
    coord = vertexCoord0_in;
    vertex_color = vertexColor_in;
    gl_Position = mat_view_proj * (mat_world * vec4(vertexPosition_in, 1.0));
}
