// The video under the overlay (which covers it by its own alpha; its colour is premultiplied
// by that alpha, as the scripts' drawing leaves it), faded by the two alphas and tinted by
// multiply_color.
in vec2 coord;
in vec4 vertex_color;

uniform sampler2D texture_video;
uniform sampler2D texture_overlay;
uniform float alpha_video;
uniform float alpha;
uniform vec4 multiply_color;

out vec4 color_out;

void main()
{
    vec3 video = texture(texture_video, coord).rgb * alpha_video;
    vec4 overlay = texture(texture_overlay, coord);
    vec3 color = (video * (1.0 - overlay.a) + overlay.rgb) * vertex_color.rgb * multiply_color.rgb;
    color_out = vec4(color * alpha, 1.0);
}
