// A wind streak: a quad whose corners spread from its centre (position) along the wind
// (binormal, scaled by wind_factor) and across it (normal). coord.x is the streak's age in
// ticks over max_tick; graphics_offset moves world-fixed streaks into render space.
in vec3 vertex_position_in;
in vec2 vertex_coord0_in;
in vec3 vertex_normal_in;
in vec3 vertex_binormal_in;

uniform mat4 mat_view_proj;
uniform float wind_factor;
uniform int max_tick;
uniform vec3 graphics_offset;

out vec2 coord;
out float fade;

void main()
{
    coord = vertex_coord0_in;
    float age = clamp(vertex_coord0_in.x, 0.0, 1.0);
    fade = sin(age * 3.14159) * clamp(wind_factor, 0.0, 1.0) * step(1.0, float(max_tick));
    vec3 p = vertex_position_in + graphics_offset + vertex_binormal_in * (0.5 + wind_factor) + vertex_normal_in;
    gl_Position = mat_view_proj * vec4(p, 1.0);
}
