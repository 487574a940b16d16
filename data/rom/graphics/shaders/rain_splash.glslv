// Rain splashes: each vertex is set down where the splash camera (looking straight down)
// sees the first surface under it, so splashes land on decks, roofs and the ground alike.
// vertex_normal_in.xy is the vertex's corner within its splash, from -1 to 1.
in vec3 vertex_position_in;
in vec3 vertex_normal_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;
uniform mat4 mat_world_to_splash_camera;
uniform mat4 mat_world_to_splash_camera_inverse;
uniform sampler2D texture_depth;

out vec2 corner;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    vec4 s = mat_world_to_splash_camera * world;
    vec2 ndc = s.xy / s.w;
    float depth = texture(texture_depth, ndc * 0.5 + 0.5).r;
    vec4 landing = mat_world_to_splash_camera_inverse * vec4(ndc, depth * 2.0 - 1.0, 1.0);
    world.y = landing.y / landing.w + 0.02;
    corner = vertex_normal_in.xy;
    clip_prev = mat_view_proj_prev * world;
    clip_next = mat_view_proj_next * world;
    gl_Position = mat_view_proj * world;
}
