// A bright shell: brightest at its rim where the view grazes it, clear in its middle,
// scaled by intensity (which fades as the wave grows).
in vec3 position_render;
in vec3 normal_render;
in float view_depth;

uniform vec3 camera_position;
uniform float intensity;

out vec4 color_out;

void main()
{
    vec3 v = normalize(camera_position - position_render);
    float rim = pow(1.0 - abs(dot(normalize(normal_render), v)), 3.0);
    float a = clamp(rim * intensity * clamp(view_depth, 0.0, 1.0), 0.0, 1.0);
    color_out = vec4(vec3(1.0, 0.95, 0.85) * a, a);
}
