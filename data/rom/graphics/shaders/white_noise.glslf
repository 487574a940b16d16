// Static: white noise jumping between two random offsets each frame, in slow waves of the
// fractal noise, noise_amount strong.
in vec2 coord;

uniform sampler2D texture_noise;
uniform sampler2D texture_noise_perlin;
uniform vec2 rand_xy_0;
uniform vec2 rand_xy_1;
uniform float time_offset;
uniform float time;
uniform float noise_amount;

out vec4 color_out;

void main()
{
    float a = texture(texture_noise, coord * 4.0 + rand_xy_0).r;
    float b = texture(texture_noise, coord * 4.0 + rand_xy_1).r;
    float wave = texture(texture_noise_perlin, vec2(coord.y * 0.5, time * 0.1 + time_offset)).r;
    float v = mix(a, b, 0.5) * (0.6 + 0.8 * wave);
    color_out = vec4(vec3(v), clamp(noise_amount, 0.0, 1.0));
}
