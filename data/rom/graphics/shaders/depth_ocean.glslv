// The ocean's patches into depth, heaved as the ocean floats things; the surface height
// goes on to the fragment stage for the water height map.
#define SEA_MAP_SWITCH 1
#include "sea_surface.glsl"

in vec3 vertex_position_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;
uniform vec3 camera_position;

out float surface_height;
out float camera_distance;

void main()
{
    vec3 p = sea_surface_position(vertex_position_in, mat_world);
    surface_height = p.y;
    camera_distance = length(p - camera_position);
    gl_Position = mat_view_proj * vec4(p, 1.0);
}
