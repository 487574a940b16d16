// The bloom's bright pass: what exceeds white, smoothly.
in vec2 coord;

uniform sampler2D texture_diffuse;

out vec4 color_out;

void main()
{
    vec3 c = texture(texture_diffuse, coord).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    float keep = max(brightness - 1.0, 0.0) / max(brightness, 1e-4);
    color_out = vec4(c * keep, 1.0);
}
