// The flare's sprite: the full-screen quad placed and sized by mat_world.
in vec3 vertex_position_in;
in vec2 vertex_coord0_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;

out vec2 coord;

void main()
{
    coord = vertex_coord0_in;
    gl_Position = mat_view_proj * (mat_world * vec4(vertex_position_in, 1.0));
}
