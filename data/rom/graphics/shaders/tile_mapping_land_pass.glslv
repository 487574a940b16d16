// Top-down land colour of a tile for its map: the vertex colours as they are, each triangle in
// one of its corners' colour, so that no blend between two grounds reads as a third.
in vec3 vertexPosition_in;
in vec4 vertexColor_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

flat out vec4 vertex_color;

void main()
{
    vertex_color = vertexColor_in;
    gl_Position = mat_view_proj * mat_world * vec4(vertexPosition_in, 1.0);
}
