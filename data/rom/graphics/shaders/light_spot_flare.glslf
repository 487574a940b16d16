// A soft round glow in the lamp's colour, hidden when the scene at the lamp's point on screen
// is nearer than the lamp; camera_distance_factor scales it with distance.
in vec2 coord;

uniform sampler2D texture_depth;
uniform mat4 mat_view_proj;
uniform vec3 color;
uniform vec3 flare_world_point;
uniform float camera_distance_factor;

out vec4 color_out;

void main()
{
    vec4 c = mat_view_proj * vec4(flare_world_point, 1.0);
    vec3 p = c.xyz / c.w * 0.5 + 0.5;
    if (c.w <= 0.0 || texture(texture_depth, p.xy).r < p.z - 0.0005)
        discard;
    float r = length(coord * 2.0 - 1.0);
    float glow = pow(clamp(1.0 - r, 0.0, 1.0), 2.0);
    color_out = vec4(color * glow * camera_distance_factor, glow);
}
