// Temporal antialiasing: the history is read where the pixel was last frame (its velocity
// from the g-buffer, in texture coordinates), clamped to the colours around the pixel now so
// moving edges do not smear, and blended in; a blue-noise dither hides the banding.
in vec2 coord;

uniform sampler2D texture_color;
uniform sampler2D texture_velocity;
uniform sampler2D texture_depth;
uniform sampler2D texture_color_last_frame;
uniform sampler2D texture_noise;
uniform vec2 screen_size;
uniform vec2 noise_texture_size;
uniform vec2 rand_offset;

out vec4 color_out;

void main()
{
    vec2 texel = 1.0 / screen_size;
    vec3 current = texture(texture_color, coord).rgb;
    vec3 low = current, high = current;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
        {
            vec3 c = texture(texture_color, coord + vec2(float(x), float(y)) * texel).rgb;
            low = min(low, c);
            high = max(high, c);
        }
    vec2 velocity = texture(texture_velocity, coord).xy;
    vec2 previous = coord - velocity;
    float depth = texture(texture_depth, coord).r;
    float keep = (any(lessThan(previous, vec2(0.0))) || any(greaterThan(previous, vec2(1.0)))) ? 0.0 : 0.9;
    // The sky has no motion of its own; trust its history a little less.
    if (depth >= 1.0)
        keep *= 0.8;
    vec3 history = clamp(texture(texture_color_last_frame, previous).rgb, low, high);
    vec3 c = mix(current, history, keep);
    vec2 noise_uv = (gl_FragCoord.xy + rand_offset * noise_texture_size) / noise_texture_size;
    float dither = texture(texture_noise, noise_uv).r - 0.5;
    color_out = vec4(c + dither / 255.0, 1.0);
}
