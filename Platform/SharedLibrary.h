// Libraries loaded at run time. A name given the Windows way ("server.dll") means the native file of
// that stem beside the program ("server.so").
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// The folder that holds the running program.
std::filesystem::path ExecutableFolder();

// "server.dll", "server" or "server.so" -> ExecutableFolder() / "server.so". A path with a folder in it
// keeps its folder.
std::filesystem::path NativeLibraryPath(std::string_view name);

class SharedLibrary {
public:
    // Null when the file is missing or cannot be loaded; LastError() then says why.
    static std::unique_ptr<SharedLibrary> Open(std::string_view name);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an exported symbol, or null.
    void* Symbol(const char* name) const;

    template <typename Function>
    Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(Symbol(name));
    }

    static std::string LastError();

private:
    explicit SharedLibrary(void* handle) : handle(handle) {}
    void* handle;
};

} // namespace Platform
