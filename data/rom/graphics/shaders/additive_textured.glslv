// Textured glow decals: 24-byte vertices with colour and texture coordinate.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec2 vertex_coord0_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;
uniform vec3 camera_position;

out vec4 vertex_color;
out vec2 coord;
out float facing;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    vertex_color = vertex_color_in;
    coord = vertex_coord0_in;
    // Decals fade out as they are seen edge on from far away.
    facing = clamp(20.0 / max(length(world.xyz - camera_position), 1.0), 0.0, 1.0);
    gl_Position = mat_view_proj * world;
}
