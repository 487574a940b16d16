// Fast approximate antialiasing: where the luminance changes sharply, blend along the edge
// (across its gradient's normal) so stair steps soften while flat areas stay as they are.
in vec2 coord;

uniform sampler2D texture_diffuse;
uniform vec2 inv_resolution;

out vec4 color_out;

float luma(vec3 c)
{
    return dot(c, vec3(0.299, 0.587, 0.114));
}

void main()
{
    vec3 m = texture(texture_diffuse, coord).rgb;
    vec3 nw = texture(texture_diffuse, coord + vec2(-1.0, 1.0) * inv_resolution).rgb;
    vec3 ne = texture(texture_diffuse, coord + vec2(1.0, 1.0) * inv_resolution).rgb;
    vec3 sw = texture(texture_diffuse, coord + vec2(-1.0, -1.0) * inv_resolution).rgb;
    vec3 se = texture(texture_diffuse, coord + vec2(1.0, -1.0) * inv_resolution).rgb;
    float lm = luma(m), lnw = luma(nw), lne = luma(ne), lsw = luma(sw), lse = luma(se);
    float lmin = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float lmax = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (lmax - lmin < max(0.0312, lmax * 0.125))
    {
        color_out = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * inv_resolution;
    vec3 a = 0.5 * (texture(texture_diffuse, coord + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(texture_diffuse, coord + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(texture_diffuse, coord - dir * 0.5).rgb +
                               texture(texture_diffuse, coord + dir * 0.5).rgb);
    float lb = luma(b);
    color_out = vec4((lb < lmin || lb > lmax) ? a : b, 1.0);
}
