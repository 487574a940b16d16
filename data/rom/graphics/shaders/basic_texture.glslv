// Textured quads in the 3D view: coloured, textured vertices placed by a world and a view-projection matrix.
in vec3 vertexPosition_in;
in vec2 vertexCoord0_in;
in vec4 vertexColor_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out vec2 vertex_coord0;
out vec4 vertex_color;

void main()
{
    vertex_coord0 = vertexCoord0_in;
    vertex_color = vertexColor_in;
    gl_Position = mat_view_proj * mat_world * vec4(vertexPosition_in, 1.0);
}
