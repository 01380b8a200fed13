/*
 * Builds GL programs from two source templates, for the standard look and for effects. Link puts a
 * preamble before each template, fills in the texture cases and an effect's own statements, then
 * compiles both stages and links them; a failure throws with the driver's log. The constructors
 * look up the uniform locations once, and Use must precede SetEffect, because uniforms go to the
 * program in use.
 */
#include "desktop/graphics/GlProgram.h"

#include "base/ScopeExit.h"
#include "base/Strings.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace vusk::desktop {
namespace {

// The locations must match the order of the Attribute enum. An effect's statements run before
// u_model is applied, so they may move the position in the model's own space; standard vertices
// are in world space already. The #line makes the compiler count lines from the effect's own code.
constexpr std::string_view VERTEX_SOURCE = R"(
uniform mat4 u_worldToClip;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_tint;
layout(location = 4) in vec4 a_flash;
layout(location = 5) in vec2 a_mode;
out vec2 uv;
out vec4 color;
flat out vec4 v_tint;
flat out vec4 v_flash;
flat out vec2 v_mode;
#ifdef EFFECT
uniform mat4 u_model;
layout(location = 6) in vec2 a_uv1;
layout(location = 7) in vec3 a_normal;
layout(location = 8) in vec4 a_tangent;
out vec2 uv1;
out vec3 normal;
out vec4 tangent;
#endif

void main() {
    vec3 position = a_position;
    uv = a_uv;
    color = a_color;
    v_tint = a_tint;
    v_flash = a_flash;
    v_mode = a_mode;
#ifdef EFFECT
    uv1 = a_uv1;
    normal = a_normal;
    tangent = a_tangent;
#line 1
    $STATEMENTS
    position = (u_model * vec4(position, 1.0)).xyz;
#endif
    gl_Position = u_worldToClip * vec4(position, 1.0);
}
)";

// Stays premultiplied throughout, which is why the flash colour is multiplied by the alpha. A tint
// of 0.5 leaves a texel as it is, since both halves of HardLight then give back texel.rgb; darker
// tints darken and lighter ones lighten. With several slots the mip bias is applied by scaling the
// derivatives by 2^-0.5, about 0.71, which lowers the level by a half. A v_mode.y of 0 makes the
// blending additive, 1 leaves it normal.
constexpr std::string_view FRAGMENT_SOURCE = R"(
uniform sampler2D u_textures[SLOTS];
in vec2 uv;
in vec4 color;
flat in vec4 v_tint;
flat in vec4 v_flash;
flat in vec2 v_mode;
#ifdef EFFECT
in vec2 uv1;
in vec3 normal;
in vec4 tangent;
#endif
out vec4 o_result;

// Leaning half a level towards the larger mip map keeps outlines crisp.
const float MIP_BIAS = -0.5;

vec4 Sample(vec2 at) {
    at.y = 1.0 - at.y;
#if SLOTS == 1
    return texture(u_textures[0], at, MIP_BIAS);
#else
    // Samplers can only be indexed by constants, and derivatives must be taken outside the branches.
    vec2 dx = dFdx(at) * exp2(MIP_BIAS);
    vec2 dy = dFdy(at) * exp2(MIP_BIAS);
    switch (int(v_mode.x)) {
    $CASES
    }
    return textureGrad(u_textures[0], at, dx, dy);
#endif
}

// Both the texel and the answer are premultiplied.
vec3 HardLight(vec4 texel, vec3 light) {
    vec3 darkened = 2.0 * texel.rgb * light;
    vec3 lightened = texel.a - 2.0 * (texel.a - texel.rgb) * (1.0 - light);
    return mix(darkened, lightened, step(0.5 * texel.a, texel.rgb));
}

void main() {
    vec4 result = Sample(uv);
    result.rgb = mix(result.rgb, HardLight(result, v_tint.rgb), v_tint.a) * color.rgb;
    result.rgb = mix(result.rgb, v_flash.rgb * result.a, v_flash.a);
    result *= color.a;
#line 1
    $STATEMENTS
    o_result = vec4(result.rgb, result.a * v_mode.y);
}
)";

// The version must be on the very first line, so this goes before everything else. Effect uniforms
// are declared for both stages, each as a vec4.
std::string Preamble(int textureSlots, const engine::ShaderCode* code) {
    std::string text = "#version 300 es\nprecision highp float;\n#define SLOTS " + std::to_string(textureSlots) + "\n";
    if (code) {
        text += "#define EFFECT\n";
        for (const std::string& uniform : code->uniforms) {
            text += "uniform vec4 " + uniform + ";\n";
        }
    }
    return text;
}

std::string SlotCases(int textureSlots) {
    std::string text;
    // Slot 0 has no case, because the return after the switch serves it: three slots give cases 1
    // and 2.
    for (int slot = 1; slot < textureSlots; ++slot) {
        text += Replace("case #: return textureGrad(u_textures[#], at, dx, dy);\n", "#", std::to_string(slot));
    }
    return text;
}

std::string LogOf(GLuint object, PFNGLGETSHADERINFOLOGPROC getLog) {
    // A longer log is cut off; the zeros keep an empty one readable as text.
    std::array<char, 1024> log{};
    getLog(object, log.size(), nullptr, log.data());
    return std::string(Trim(log.data()));
}

void Attach(GLuint program, GLenum stage, const std::string& source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    // Once attached, the shader lives on until its program is deleted, so this is right on success
    // and on failure.
    const ScopeExit release([shader] { glDeleteShader(shader); });
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        const std::string stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw std::runtime_error("The " + stageName + " code of shader " + name +
                                 " does not compile: " + LogOf(shader, glGetShaderInfoLog));
    }
    glAttachShader(program, shader);
}

GLuint Link(int textureSlots, const engine::ShaderCode* code) {
    const GLuint program = glCreateProgram();
    // Deletes the program if anything below throws; dismissed once the caller is to own it.
    ScopeExit release([program] { glDeleteProgram(program); });

    const std::string name = code ? code->name : "(standard)";
    const std::string preamble = Preamble(textureSlots, code);
    // Filled in before the effect's statements, so that their text is not searched for this mark.
    const std::string fragment = Replace(FRAGMENT_SOURCE, "$CASES", SlotCases(textureSlots));
    Attach(program, GL_VERTEX_SHADER, preamble + Replace(VERTEX_SOURCE, "$STATEMENTS", code ? code->vertex : ""), name);
    Attach(program, GL_FRAGMENT_SHADER, preamble + Replace(fragment, "$STATEMENTS", code ? code->fragment : ""), name);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        throw std::runtime_error("Shader " + name + " does not link: " + LogOf(program, glGetProgramInfoLog));
    }
    release.Dismiss();
    return program;
}

} // namespace

GlProgram::GlProgram(int textureSlots) : GlProgram(textureSlots, nullptr) {}

GlProgram::GlProgram(const engine::ShaderCode& code) : GlProgram(1, &code) {
    for (const std::string& uniform : code.uniforms) {
        // Kept in the order of code.uniforms, which SetEffect relies on. A uniform that the
        // compiler dropped gets -1, and GL ignores values set there.
        m_uniforms.push_back(glGetUniformLocation(m_name, uniform.c_str()));
    }
}

GlProgram::GlProgram(int textureSlots, const engine::ShaderCode* code)
    : m_name(Link(textureSlots, code)),
      m_worldToClip(glGetUniformLocation(m_name, "u_worldToClip")),
      m_model(glGetUniformLocation(m_name, "u_model")) {
    // Sampler i reads texture unit i. The program remembers this, so once is enough; textureSlots
    // must not exceed the size of this array.
    constexpr std::array<GLint, engine::DrawList::MAX_TEXTURES> UNITS{0, 1, 2, 3, 4, 5, 6, 7};
    glUseProgram(m_name);
    glUniform1iv(glGetUniformLocation(m_name, "u_textures"), textureSlots, UNITS.data());
}

GlProgram::~GlProgram() {
    glDeleteProgram(m_name);
}

void GlProgram::Use(const engine::DrawList::Matrix& worldToClip) const {
    glUseProgram(m_name);
    glUniformMatrix4fv(m_worldToClip, 1, GL_FALSE, worldToClip.data());
}

void GlProgram::SetEffect(const engine::DrawList::Matrix& model,
                          std::span<const engine::DrawList::Float4> uniforms) const {
    glUniformMatrix4fv(m_model, 1, GL_FALSE, model.data());
    // Takes one value for each uniform of the code, so the span may be longer than that but not
    // shorter.
    for (std::size_t i = 0; i < m_uniforms.size(); ++i) {
        glUniform4fv(m_uniforms[i], 1, uniforms[i].data());
    }
}

} // namespace vusk::desktop
