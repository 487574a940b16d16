// Trees and foliage, instanced: each instance's world matrix (relative to its cell) comes
// from the bound range of "instance_data", offset by the cell's origin in render space.
// WIND_ANIMATION: the higher a vertex stands, the further the wind bends it, swaying by
// time_phase (radians) in the blend of the two wind directions (x, z).
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec3 vertex_normal_in;

layout(std140) uniform instance_data
{
    mat4 instance_world[1000];
};

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform vec4 instance_offset_world;
#if WIND_ANIMATION
uniform float time_phase;
uniform float wind_intensity;
uniform vec2 wind_normal_a;
uniform vec2 wind_normal_b;
uniform float wind_blend_factor;
#endif

out vec3 normal_render;
out vec4 vertex_color;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    mat4 m = instance_world[gl_InstanceID];
    vec4 world = m * vec4(vertex_position_in, 1.0) + vec4(instance_offset_world.xyz, 0.0);
#if WIND_ANIMATION
    vec2 wind = mix(wind_normal_a, wind_normal_b, wind_blend_factor);
    float sway = 0.7 + 0.3 * sin(time_phase + m[3].x * 0.37 + m[3].z * 0.29);
    world.xz += wind * wind_intensity * sway * 0.02 * max(vertex_position_in.y, 0.0);
#endif
    normal_render = mat3(m) * vertex_normal_in;
    vertex_color = vertex_color_in;
    clip_prev = mat_view_proj_prev * world;
    clip_next = mat_view_proj_next * world;
    gl_Position = mat_view_proj * world;
}
