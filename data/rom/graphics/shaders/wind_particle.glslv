// A wind streak as the wind particles write it: each vertex already at its world corner,
// coord along and across the streak, the normal's y the streak's visibility (its distance and
// life fades together). graphics_offset moves the world-fixed streaks into render space; a
// weaker wind shows fainter streaks, and a zero max_tick none.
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
    // The binormal is the corner in the unit streak: its ends thin out.
    float along = 1.0 - abs(vertex_binormal_in.x) * 2.0;
    fade = clamp(vertex_normal_in.y, 0.0, 1.0) * clamp(wind_factor, 0.0, 1.0) * step(1.0, float(max_tick)) *
           clamp(along * 4.0, 0.0, 1.0);
    gl_Position = mat_view_proj * vec4(vertex_position_in + graphics_offset, 1.0);
}
