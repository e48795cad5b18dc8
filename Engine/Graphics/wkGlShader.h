// A linked OpenGL program from the shader files under Data/Shaders/. A line `#include "name"` takes in
// another file of that folder. A program may be built with switches, each defined after the `#version`
// line of both files: the software rasteriser runs both sides of a branch, so a setting that leaves
// work out is best left out of the program.
#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

class wkPathResolver;

class wkGlShader {
public:
    static constexpr const char* kFolder = "Shaders";

    // Null when a file is missing or does not compile or link; one log record names it.
    static std::unique_ptr<wkGlShader> Load(const wkPathResolver& data, const std::string& vertex,
                                            const std::string& fragment,
                                            const std::vector<std::string>& switches = {});
    ~wkGlShader();
    wkGlShader(const wkGlShader&) = delete;
    wkGlShader& operator=(const wkGlShader&) = delete;

    void Use() const { glUseProgram(program); }
    GLint Uniform(const char* name);
    void Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
    void Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
    void Set(const char* name, const glm::vec2& v) { glUniform2fv(Uniform(name), 1, &v.x); }
    void Set(const char* name, const glm::vec3& v) { glUniform3fv(Uniform(name), 1, &v.x); }
    void Set(const char* name, const glm::vec4& v) { glUniform4fv(Uniform(name), 1, &v.x); }
    void Set(const char* name, const glm::mat4& m) {
        glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]);
    }

private:
    explicit wkGlShader(GLuint program) : program(program) {}

    GLuint program;
    std::map<std::string, GLint, std::less<>> uniforms;
};
