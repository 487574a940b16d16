// Motion blur: eight samples along the pixel's velocity (texture coordinates per frame),
// offset by rand_offset so the two passes of a frame sample between each other's points.
// The sky (depth 1) is not blurred by the surfaces in front of it.
in vec2 coord;

uniform sampler2D texture_color;
uniform sampler2D texture_velocity;
uniform sampler2D texture_depth;
uniform vec2 screen_size;
uniform vec2 rand_offset;

out vec4 color_out;

void main()
{
    vec2 velocity = texture(texture_velocity, coord).xy;
    float depth = texture(texture_depth, coord).r;
    // Longer than a tenth of the screen looks like a smear, not motion.
    float limit = 0.1;
    if (length(velocity) > limit)
        velocity *= limit / length(velocity);
    if (length(velocity * screen_size) < 0.5 || depth >= 1.0)
    {
        color_out = vec4(texture(texture_color, coord).rgb, 1.0);
        return;
    }
    vec3 sum = vec3(0.0);
    const int samples = 8;
    float shift = (rand_offset.x * 0.5 + rand_offset.y * 0.5) / float(samples);
    for (int i = 0; i < samples; ++i)
    {
        float t = (float(i) / float(samples) + shift) - 0.5;
        sum += texture(texture_color, coord + velocity * t).rgb;
    }
    color_out = vec4(sum / float(samples), 1.0);
}
