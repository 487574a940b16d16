// The texture times the vertex colour and the multiply colour, at the given alpha.
in vec2 coord;
in vec4 vertex_color;

uniform sampler2D textureDiffuse;
uniform float alpha;
uniform vec4 multiply_color;

out vec4 color_out;

void main()
{
    vec4 c = texture(textureDiffuse, coord) * vertex_color * multiply_color;
    color_out = vec4(c.rgb, c.a * alpha);
}
