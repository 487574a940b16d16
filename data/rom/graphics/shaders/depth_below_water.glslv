// Depth of what lies below the water: the render-space position goes on to the fragment
// stage, which compares it with the water camera's height map.
in vec3 vertexPosition_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out vec3 position_render;

void main()
{
    vec4 world = mat_world * vec4(vertexPosition_in, 1.0);
    position_render = world.xyz;
    gl_Position = mat_view_proj * world;
}
