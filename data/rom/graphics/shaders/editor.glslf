// Vertex colours with the three paint key colours (red 255, 155 or 55, green 125, blue 0)
// replaced by override_color_1 to 3, lit by a fixed light from above; the preview is paler.
in vec4 vertex_color;
in vec3 normal_world;

uniform vec4 override_color_1;
uniform vec4 override_color_2;
uniform vec4 override_color_3;
uniform int is_preview;

out vec4 color_out;

bool is_key(vec3 c, float red)
{
    vec3 b = c * 255.0;
    return abs(b.r - red) <= 2.0 && abs(b.g - 125.0) <= 2.0 && b.b <= 2.0;
}

void main()
{
    vec3 c = vertex_color.rgb;
    if (is_key(c, 255.0))
        c = override_color_1.rgb;
    else if (is_key(c, 155.0))
        c = override_color_2.rgb;
    else if (is_key(c, 55.0))
        c = override_color_3.rgb;
    vec3 n = normalize(normal_world);
    float light = 0.55 + 0.45 * max(dot(n, normalize(vec3(0.3, 1.0, 0.5))), 0.0);
    c *= light;
    if (is_preview != 0)
        c = mix(c, vec3(1.0), 0.5);
    color_out = vec4(c, 1.0);
}
