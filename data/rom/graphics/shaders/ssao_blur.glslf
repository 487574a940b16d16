// One direction of the occlusion's small blur: BLUR_HORIZONTAL or BLUR_VERTICAL.
in vec2 coord;

uniform sampler2D texture_diffuse;

out vec4 color_out;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(texture_diffuse, 0));
#ifdef BLUR_HORIZONTAL
    vec2 step = vec2(texel.x, 0.0);
#else
    vec2 step = vec2(0.0, texel.y);
#endif
    vec4 sum = vec4(0.0);
    for (int i = -2; i <= 2; ++i)
        sum += texture(texture_diffuse, coord + step * float(i));
    color_out = sum / 5.0;
}
