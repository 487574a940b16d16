// The ash column's mesh, a unit cylinder from y 0 to 1, raised over the ground's height map
// (x and z mapped from heightmap_min to heightmap_max) to volcano_height and swollen by noise
// that rolls upward with anim, wider above, up to eruption_radius.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec3 vertex_normal_in;

uniform sampler2D texture_heightmap;
uniform sampler2D texture_noise;
uniform mat4 mat_view_proj;
uniform mat4 mat_world;
uniform float anim;
uniform vec3 heightmap_min;
uniform vec3 heightmap_max;
uniform float volcano_height;
uniform float eruption_radius;

out vec3 normal_render;
out vec4 vertex_color;
out float billow;

void main()
{
    float h = clamp(vertex_position_in.y, 0.0, 1.0);
    vec2 around = vertex_position_in.xz;
    billow = textureLod(texture_noise, vec2(atan(around.y, around.x) / 6.2832, h * 0.7 - anim * 0.05), 0.0).r;
    float radius = eruption_radius * (0.25 + 0.75 * h) * (0.8 + 0.5 * billow);
    vec3 local = vec3(around * radius, 0.0);
    vec4 base = mat_world * vec4(0.0, 0.0, 0.0, 1.0);
    vec2 map_uv = (base.xz - heightmap_min.xz) / max(heightmap_max.xz - heightmap_min.xz, vec2(1e-3));
    float ground = mix(heightmap_min.y, heightmap_max.y, textureLod(texture_heightmap, map_uv, 0.0).r);
    vec3 p = vec3(base.x + local.x, ground + h * volcano_height, base.z + local.y);
    normal_render = normalize(mat3(mat_world) * vertex_normal_in + vec3(0.0, billow - 0.5, 0.0));
    vertex_color = vertex_color_in;
    gl_Position = mat_view_proj * vec4(p, 1.0);
}
