// The full-screen quad.
in vec3 vertexPosition_in;
in vec2 vertexCoord0_in;

uniform mat4 mat_view_proj;

out vec2 coord;

void main()
{
    coord = vertexCoord0_in;
    gl_Position = mat_view_proj * vec4(vertexPosition_in, 1.0);
}
