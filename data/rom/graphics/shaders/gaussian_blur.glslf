// One direction of a Gaussian blur: HORIZONTAL_BLUR or VERTICAL_BLUR. blur_size is the
// texel size and blur_radius the spread in texels. DEPTH_AWARE: texture_depth's colour holds
// view distances, and taps whose distance differs much from the centre's weigh less, so
// near and far do not bleed into each other.
in vec2 coord;

uniform sampler2D texture_color;
#if DEPTH_AWARE
uniform sampler2D texture_depth;
#endif
uniform float blur_radius;
uniform vec2 blur_size;

out vec4 color_out;

void main()
{
#ifdef HORIZONTAL_BLUR
    vec2 step = vec2(blur_size.x, 0.0);
#else
    vec2 step = vec2(0.0, blur_size.y);
#endif
    float sigma = max(blur_radius, 0.5) * 0.5;
#if DEPTH_AWARE
    float centre_depth = texture(texture_depth, coord).r;
#endif
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = -6; i <= 6; ++i)
    {
        float t = float(i) * max(blur_radius, 0.5) / 6.0;
        float w = exp(-0.5 * t * t / (sigma * sigma));
        vec2 uv = coord + step * t;
#if DEPTH_AWARE
        float d = texture(texture_depth, uv).r;
        w *= 1.0 / (1.0 + abs(d - centre_depth) * 4.0 / max(centre_depth, 0.1));
#endif
        sum += texture(texture_color, uv) * w;
        weights += w;
    }
    color_out = sum / weights;
}
