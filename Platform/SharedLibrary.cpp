/*
 * Maps a library name to a .so path, loads it with dlopen and unloads it when the SharedLibrary
 * object is destroyed. Open and Symbol put their failure text in a per-thread string that a later
 * success does not clear, so LastError is meaningful right after a failure, on the same thread.
 */
#include "SharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

namespace Platform {
namespace {
thread_local std::string lastError;
}

std::filesystem::path ExecutableFolder() {
    std::array<char, 4096> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return std::filesystem::current_path();
    // readlink adds no terminating zero, so the length bounds the text.
    return std::filesystem::path(std::string(buffer.data(), static_cast<size_t>(length))).parent_path();
}

std::filesystem::path NativeLibraryPath(std::string_view name) {
    std::filesystem::path path{std::string(name)};
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Other endings stay: "Server.DLL" becomes "Server.so", but "game.v2" becomes "game.v2.so".
    if (ext == ".dll" || ext == ".so")
        path.replace_extension();
    path += ".so";
    return path.has_parent_path() ? path : ExecutableFolder() / path;
}

std::unique_ptr<SharedLibrary> SharedLibrary::Open(std::string_view name) {
    const auto path = NativeLibraryPath(name);
    // RTLD_NOW makes an unresolved function fail here rather than at its first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        lastError = error ? error : "cannot load " + path.string();
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() {
    // Addresses obtained from Symbol or Find must not be used after this.
    dlclose(handle);
}

void* SharedLibrary::Symbol(const char* name) const {
    // Discards an older error, so the text read below belongs to this lookup.
    dlerror();
    void* address = dlsym(handle, name);
    if (!address) {
        const char* error = dlerror();
        lastError = error ? error : std::string("no symbol ") + name;
    }
    return address;
}

std::string SharedLibrary::LastError() {
    return lastError;
}

} // namespace Platform
