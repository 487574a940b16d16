// The ocean's patches into depth only: the same surface as depth_ocean, nothing else computed.
#define SEA_MAP_SWITCH 1
#include "sea_surface.glsl"

in vec3 vertex_position_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

void main()
{
    gl_Position = mat_view_proj * vec4(sea_surface_position(vertex_position_in, mat_world), 1.0);
}
