/*
 * Builds an OpenGL program from shader files and hands out its uniform locations by name. In Load,
 * ReadSource pastes in the included files, WithSwitches adds the definitions, Compile makes each
 * stage, and the linked program goes to a new wkGlShader that owns it. A failed step gives null,
 * with the shaders and program made so far deleted. Load, Uniform and the destructor call OpenGL,
 * so they need the context current on their thread.
 */
#include "wkGlShader.h"

#include "Engine/Files/wkPathResolver.h"
#include "Stockpile/Log.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

// Include depth at which a file that includes itself is refused.
constexpr int kMaxIncludeDepth = 4;
constexpr std::string_view kInclude = "#include \"";

// The outermost file has depth 0, so depths 0 to 4 are read and 5 is refused. A file that includes
// itself is opened five times; then the failure passes up through each level and the whole source
// is refused.
std::optional<std::string> ReadSource(const wkPathResolver& data, const std::string& name, int depth) {
    if (depth > kMaxIncludeDepth)
        return std::nullopt;
    const auto path = data.Find(std::string(wkGlShader::kFolder) + "/" + name);
    if (!path)
        return std::nullopt;
    std::ifstream in(*path);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        // The directive counts only at the very start of a line; an indented one is passed on
        // unchanged.
        if (line.rfind(kInclude, 0) == 0) {
            const auto end = line.find('"', kInclude.size());
            const auto inner =
                ReadSource(data, line.substr(kInclude.size(), end - kInclude.size()), depth + 1);
            if (!inner)
                return std::nullopt;
            out << *inner << '\n';
        } else {
            out << line << '\n';
        }
    }
    return out.str();
}

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// The switches as definitions after the source's first line, the `#version` that must come first.
std::string WithSwitches(const std::string& source, const std::vector<std::string>& switches) {
    if (switches.empty())
        return source;
    // The source "A\nB\n" with the switch X becomes "A\n#define X 1\nB\n".
    const size_t firstLine = source.find('\n');
    std::string definitions;
    for (const std::string& name : switches)
        definitions += "#define " + name + " 1\n";
    if (firstLine == std::string::npos)
        return source + "\n" + definitions;
    return source.substr(0, firstLine + 1) + definitions + source.substr(firstLine + 1);
}

// Returns 0, which OpenGL never gives to a shader, when the compilation fails; `error` is written
// in that case alone.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<wkGlShader> wkGlShader::Load(const wkPathResolver& data, const std::string& vertex,
                                             const std::string& fragment,
                                             const std::vector<std::string>& switches) {
    const auto vs = ReadSource(data, vertex, 0);
    const auto fs = ReadSource(data, fragment, 0);
    if (!vs || !fs) {
        SC_LOG(app, Error) << "wkGlShader: the shader '" << (vs ? fragment : vertex)
                           << "' is missing from Data/" << kFolder << ".";
        return nullptr;
    }
    std::string error;
    const GLuint v = Compile(GL_VERTEX_SHADER, WithSwitches(*vs, switches), error);
    // Skipped once the vertex stage has failed, so `error` still holds the log of the file named
    // below.
    const GLuint f = v ? Compile(GL_FRAGMENT_SHADER, WithSwitches(*fs, switches), error) : 0;
    if (!v || !f) {
        SC_LOG(app, Error) << "wkGlShader: the shader '" << (v ? fragment : vertex)
                           << "' does not compile: " << error;
        if (v)
            glDeleteShader(v);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // An attached shader is merely marked for deletion and goes with the program, so these calls
    // serve both a good and a failed link.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        SC_LOG(app, Error) << "wkGlShader: '" << vertex << "' and '" << fragment
                           << "' do not link: " << InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<wkGlShader>(new wkGlShader(program));
}

wkGlShader::~wkGlShader() {
    glDeleteProgram(program);
}

// Caches the first lookup of a name, even the -1 for an unknown one. OpenGL ignores a value set at
// -1, so callers need no special case for a uniform that a switch leaves out of the program.
GLint wkGlShader::Uniform(const char* name) {
    if (const auto known = uniforms.find(name); known != uniforms.end())
        return known->second;
    const GLint at = glGetUniformLocation(program, name);
    uniforms.emplace(name, at);
    return at;
}
