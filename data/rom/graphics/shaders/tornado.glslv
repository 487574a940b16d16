// The funnel's mesh: a sheet of unit radius from y 0 to 1, bent and turned here. Each ring
// (coord.y the height from base to top) is placed on the funnel's axis, which rises evenly
// and leans toward the top along a smooth step, at the radius the world's wind uses
// (12 p^3 + 10 / (100 p + 10) times tornado_base_radius), and turns with time.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec2 vertex_coord0_in;
in vec3 vertex_normal_in;

uniform mat4 mat_view_proj;
uniform float time;
uniform vec3 tornado_base_pos;
uniform vec3 tornado_top_pos;
uniform float tornado_base_radius;
uniform float tornado_active_factor;

out vec2 coord;
out vec3 normal_render;
out vec4 vertex_color;

void main()
{
    float h = clamp(vertex_coord0_in.y, 0.0, 1.0);
    float turn = time * 1.5 + h * 2.0;
    float c = cos(turn), s = sin(turn);
    vec3 ring = vec3(c * vertex_position_in.x - s * vertex_position_in.z, 0.0,
                     s * vertex_position_in.x + c * vertex_position_in.z);
    float radius = tornado_base_radius * (12.0 * h * h * h + 10.0 / (100.0 * h + 10.0)) * tornado_active_factor;
    float lean = (3.0 - 2.0 * h) * h * h;
    vec3 centre = vec3(mix(tornado_base_pos.x, tornado_top_pos.x, lean), mix(tornado_base_pos.y, tornado_top_pos.y, h),
                       mix(tornado_base_pos.z, tornado_top_pos.z, lean));
    vec3 p = centre + ring * radius;
    coord = vec2(vertex_coord0_in.x + time * 0.2, h);
    normal_render = normalize(vec3(ring.x, 0.3, ring.z) + vertex_normal_in * 0.01);
    vertex_color = vertex_color_in;
    gl_Position = mat_view_proj * vec4(p, 1.0);
}
