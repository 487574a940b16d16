// Molten orange under a dark crust that drifts slowly with time, thicker on slopes; fog and
// ash dim it with distance.
in vec3 position_render;
in vec4 vertex_color;
in vec3 normal_render;
in float view_depth;

uniform float additive_factor;
uniform float time;
uniform float ash_density;
uniform float fog_density;

out vec4 color_out;

float lava_hash(vec2 p)
{
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float lava_noise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(lava_hash(i), lava_hash(i + vec2(1.0, 0.0)), f.x),
               mix(lava_hash(i + vec2(0.0, 1.0)), lava_hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main()
{
    vec2 p = position_render.xz * 0.5;
    float crust = lava_noise(p + vec2(time * 0.05, time * 0.03)) * 0.6 + lava_noise(p * 2.7 - time * 0.08) * 0.4;
    float flat_ground = clamp(normalize(normal_render).y, 0.0, 1.0);
    float molten = smoothstep(0.35, 0.65, 1.0 - crust) * mix(0.6, 1.0, flat_ground);
    vec3 hot = mix(vec3(0.9, 0.25, 0.02), vec3(1.0, 0.7, 0.2), molten * molten);
    vec3 color = mix(vec3(0.05, 0.02, 0.01), hot, molten) * vertex_color.rgb;
    float dim = exp(-view_depth * (fog_density + ash_density));
    color_out = vec4(color * additive_factor * dim, 1.0);
}
