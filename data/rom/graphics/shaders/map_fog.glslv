// The map's fog of war: one quad over the whole map, textured with the revealed area.
in vec3 vertexPosition_in;
in vec2 vertexCoord0_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out vec2 coord;

void main()
{
    coord = vertexCoord0_in;
    gl_Position = mat_view_proj * (mat_world * vec4(vertexPosition_in, 1.0));
}
