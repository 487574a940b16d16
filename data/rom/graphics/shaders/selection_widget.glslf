// One colour, brighter where the handle faces the camera so its shape reads.
in vec3 position_world;
in vec3 normal_world;

uniform vec3 camera_position;
uniform vec4 color;

out vec4 color_out;

void main()
{
    float facing = abs(dot(normalize(normal_world), normalize(camera_position - position_world)));
    color_out = vec4(color.rgb * (0.55 + 0.45 * facing), color.a);
}
