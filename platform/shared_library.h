#pragma once

#include "platform/result.h"

#include <memory>
#include <string>

namespace quelmar::platform {

/// A library loaded at run time. It stays loaded for as long as this lives.
class SharedLibrary {
public:
    /// `name` is bare ("mbrola"), and is looked for where the system keeps its libraries.
    static Result<SharedLibrary> loadInstalled(const std::string& name);

    /// The same in one folder only, given in the system's own spelling.
    static Result<SharedLibrary> loadFrom(const std::string& nativeFolder, const std::string& name);

    /// Null when the library exports no such function.
    template <typename Function = void()>
    Function* find(const char* name) const {
        return reinterpret_cast<Function*>(findAddress(name));
    }

private:
    struct Unload {
        void operator()(void* handle) const;
    };

    explicit SharedLibrary(void* handle) : handle_(handle) {}

    static Result<SharedLibrary> load(const std::string& file);
    void* findAddress(const char* name) const;

    std::unique_ptr<void, Unload> handle_;
};

} // namespace quelmar::platform
