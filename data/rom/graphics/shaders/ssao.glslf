// Screen-space ambient occlusion: each surface point's view position comes from the depth
// pyramid's view distance; the kernel, turned about the normal's hemisphere by the 4 x 4
// noise, samples a sphere of about a metre around it, and every sample hidden behind the
// depth buffer darkens the point. 1 open, lower in creases.
in vec2 coord;

uniform mat4 mat_view;
uniform mat4 mat_proj;
uniform mat4 mat_proj_inverse;
uniform sampler2D gdepth;
uniform sampler2D gnormal_light_factor;
uniform sampler2D texture_noise;
uniform vec3 sample_kernel[15];
uniform int kernel_size;
uniform vec2 screen_size;

out vec4 color_out;

vec3 view_position(vec2 uv)
{
    vec4 far_point = mat_proj_inverse * vec4(uv * 2.0 - 1.0, 1.0, 1.0);
    vec3 ray = far_point.xyz / far_point.w;
    return ray / -ray.z * texture(gdepth, uv).r;
}

void main()
{
    const float radius = 1.0;
    vec3 p = view_position(coord);
    vec3 n = normalize(mat3(mat_view) * texture(gnormal_light_factor, coord).xyz);
    vec4 noise = texture(texture_noise, coord * screen_size / 4.0);
    vec3 t = normalize(noise.xyz - n * dot(noise.xyz, n) + vec3(1e-4, 0.0, 0.0));
    mat3 basis = mat3(t, cross(n, t), n);
    float occlusion = 0.0;
    // SSAO_SAMPLES is kernel_size, fixed as the program is built so that the loop unrolls;
    // the division below keeps the uniform, as a constant divisor may be turned into a
    // multiplication by its reciprocal, which rounds differently.
    int count = clamp(kernel_size, 1, 15);
    for (int i = 0; i < SSAO_SAMPLES; ++i)
    {
        vec3 k = sample_kernel[i];
        // Directions cover the sphere: fold them onto the normal's side.
        k.z = abs(k.z);
        vec3 s = p + basis * k * radius;
        vec4 c = mat_proj * vec4(s, 1.0);
        vec2 uv = c.xy / c.w * 0.5 + 0.5;
        float scene = texture(gdepth, uv).r;
        float sample_distance = -s.z;
        float in_range = smoothstep(0.0, 1.0, radius / max(abs(-p.z - scene), 1e-4));
        occlusion += (scene < sample_distance - 0.02 ? 1.0 : 0.0) * in_range;
    }
    float ao = 1.0 - occlusion / float(count);
    color_out = vec4(ao, ao, ao, 1.0);
}
