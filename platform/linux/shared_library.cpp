/*
 * Loads shared libraries with the dynamic loader, by bare file name along its search path or from
 * a given folder, and looks up their symbols.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace quelmar::platform {
namespace {

std::string fileOf(const std::string& name) {
    return "lib" + name + ".so";
}

} // namespace

Result<SharedLibrary> SharedLibrary::loadInstalled(const std::string& name) {
    return load(fileOf(name));
}

Result<SharedLibrary> SharedLibrary::loadFrom(const std::string& nativeFolder, const std::string& name) {
    return load(nativeFolder + '/' + fileOf(name));
}

Result<SharedLibrary> SharedLibrary::load(const std::string& file) {
    // Resolving every symbol now makes an incomplete library fail here and not at a later call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Error::NotFound;
    return SharedLibrary(handle);
}

void* SharedLibrary::findAddress(const char* name) const {
    return dlsym(handle_.get(), name);
}

void SharedLibrary::Unload::operator()(void* handle) const {
    dlclose(handle);
}

} // namespace quelmar::platform
