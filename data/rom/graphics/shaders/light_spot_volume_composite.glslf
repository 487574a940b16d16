// The light volumes, drawn at reduced size, laid over the scene (the pass blends them on).
in vec2 coord;

uniform sampler2D texture_color;

out vec4 color_out;

void main()
{
    vec3 glow = texture(texture_color, coord).rgb;
    color_out = vec4(glow, 1.0);
}
