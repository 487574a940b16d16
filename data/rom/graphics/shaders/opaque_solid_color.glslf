// The object's colour times the vertex colour, kept only between min_frag_dist and
// max_frag_dist from the camera. is_full_alpha_override 1 keeps the colours' alpha; 0 forces
// it to 1.
in vec3 position_world;
in vec4 vertex_color;

uniform vec4 object_color;
uniform vec3 camera_position;
uniform float min_frag_dist;
uniform float max_frag_dist;
uniform int is_full_alpha_override;

out vec4 color_out;

void main()
{
    float d = length(position_world - camera_position);
    if (d < min_frag_dist || d > max_frag_dist)
        discard;
    vec4 c = object_color * vertex_color;
    if (is_full_alpha_override == 0)
        c.a = 1.0;
    color_out = c;
}
