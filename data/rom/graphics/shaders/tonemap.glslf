// From the lit scene to the screen: exposure, the bloom levels added, a filmic curve,
// contrast, then the colour mode and the vignette, and film grain that moves with
// noise_offset.
//   color_mode: 0 none, 1 black and white, 2 sepia, 3 grey/green, 4 cyan, 5 red,
//               6 to 8 three cross-processed looks; color_mode_factor blends it in.
//   vignette_mode: 0 off, 1 black, 2 white, 3 the original colour (the graded picture keeps
//               its colour at the edges), 4 to 11 the colour modes 1 to 8 at the edges.
//   ENABLE_BLOOM 0 leaves the bloom out of the program: a software rasteriser runs a
//   branch's fetches even where its uniform switches it off.
//   ENABLE_GRADING 0 leaves the colour mode, the vignette and the grain out, for the views
//   that use none of them (all but photo mode): the same rasteriser pays for their
//   arithmetic on every pixel too.
//   keep_hue: bright, strongly coloured values are eased by their strongest channel, not
//   channel by channel (the editor's studio-lit parts, whose paint must read as the palette's).
in vec2 coord;

uniform sampler2D texture_diffuse;
uniform sampler2D textures_bloom[5];
uniform int color_mode;
uniform float color_mode_factor;
uniform int has_film_grain;
uniform int vignette_mode;
uniform float vignette_distance_threshold;
uniform float vignette_strength;
uniform vec4 vignette_color;
uniform float grain_strength;
uniform float contrast;
uniform float exposure;
uniform int is_bloom_enabled;
uniform vec2 noise_offset;
uniform float screen_aspect;
uniform int keep_hue;

out vec4 color_out;

vec3 filmic(vec3 x)
{
    // A smooth shoulder: 0 stays 0, bright values approach 1 and never reach it.
    const float a = 2.51, b = 0.03, c = 2.43, d = 0.59, e = 0.14;
    return clamp((x * (a * x + b)) / (x * (c * x + d) + e), 0.0, 0.999);
}

// The curve channel by channel: near its shoulder it holds a bright channel back while the
// weaker ones still rise, so a bright red pales toward pink. With keep_hue a bright, strongly
// coloured value is eased as a whole by its strongest channel instead, keeping its hue; dim
// values, greys and pale tints are eased channel by channel as without it.
vec3 toned(vec3 x)
{
    vec3 by_channel = filmic(x);
    float peak = max(max(x.r, x.g), x.b);
    if (keep_hue == 0 || peak <= 0.0)
        return by_channel;
    vec3 by_peak = clamp(x * (filmic(vec3(peak)).r / peak), 0.0, 0.999);
    float saturation = (peak - min(min(x.r, x.g), x.b)) / peak;
    return mix(by_channel, by_peak, smoothstep(0.6, 0.9, peak) * smoothstep(0.25, 0.6, saturation));
}

float luminance(vec3 c)
{
    return dot(c, vec3(0.2126, 0.7152, 0.0722));
}

vec3 graded(vec3 c, int mode)
{
    float l = luminance(c);
    if (mode == 1)
        return vec3(l);
    if (mode == 2)
        return vec3(l * 1.07, l * 0.74, l * 0.43) + vec3(0.05, 0.03, 0.0);
    if (mode == 3)
        return vec3(l * 0.85, l * 1.0, l * 0.8);
    if (mode == 4)
        return vec3(l * 0.6, l * 1.0, l * 1.1);
    if (mode == 5)
        return vec3(l * 1.2, l * 0.45, l * 0.4);
    if (mode == 6)
        return vec3(c.r * 1.1, pow(c.g, 0.9), c.b * 0.75 + 0.08);
    if (mode == 7)
        return vec3(pow(c.r, 1.2), c.g * 1.05 + 0.03, pow(c.b, 0.8));
    if (mode == 8)
        return vec3(c.r * 0.9 + 0.06, pow(c.g, 1.1), c.b * 1.15);
    return c;
}

void main()
{
    vec3 c = texture(texture_diffuse, coord).rgb;
#if ENABLE_BLOOM
    if (is_bloom_enabled != 0)
    {
        c += texture(textures_bloom[0], coord).rgb * 0.5 + texture(textures_bloom[1], coord).rgb * 0.25 +
             texture(textures_bloom[2], coord).rgb * 0.125 + texture(textures_bloom[3], coord).rgb * 0.0625 +
             texture(textures_bloom[4], coord).rgb * 0.0625;
    }
#endif
    c = toned(c * exposure);
    c = clamp((c - 0.5) * contrast + 0.5, 0.0, 1.0);
#if ENABLE_GRADING
    vec3 original = c;
    if (color_mode != 0)
        c = mix(c, clamp(graded(c, color_mode), 0.0, 1.0), clamp(color_mode_factor, 0.0, 1.0));

    if (vignette_mode != 0)
    {
        vec2 p = (coord - 0.5) * vec2(screen_aspect, 1.0) * 2.0;
        float edge = clamp((length(p) - vignette_distance_threshold) * vignette_strength, 0.0, 1.0);
        vec3 edge_color = vignette_color.rgb;
        if (vignette_mode == 1)
            edge_color = vec3(0.0);
        else if (vignette_mode == 2)
            edge_color = vec3(1.0);
        else if (vignette_mode == 3)
            edge_color = original;
        else if (vignette_mode >= 4)
            edge_color = clamp(graded(original, vignette_mode - 3), 0.0, 1.0);
        c = mix(c, edge_color, edge);
    }
    if (has_film_grain != 0)
    {
        float n = fract(sin(dot(coord * 1000.0 + noise_offset * 311.0, vec2(12.9898, 78.233))) * 43758.5453);
        c += (n - 0.5) * grain_strength;
    }
#endif
    color_out = vec4(clamp(c, 0.0, 1.0), 1.0);
}
