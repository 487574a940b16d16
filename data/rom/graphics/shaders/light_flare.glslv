// The flare's sprite: the full-screen quad placed and sized by mat_world.
in vec3 vertex_position_in;
in vec2 vertex_coord0_in;

uniform mat4 mat_world;
uniform mat4 mat_view;
uniform mat4 mat_proj;

out vec2 coord;

void main()
{
    coord = vertex_coord0_in;
    gl_Position = mat_proj * (mat_view * (mat_world * vec4(vertex_position_in, 1.0)));
}
