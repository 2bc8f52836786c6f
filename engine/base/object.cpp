/*
 * Turns a type's mangled name into a readable one for log lines and the empty-handle error.
 */
#include "engine/base/object.h"

#include <cstdlib>

#include <cxxabi.h>

namespace engine {

std::string typeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler's buffer comes from malloc, hence free, which accepts null after a failure.
    std::free(demangled);
    return name;
}

EmptyHandleError::EmptyHandleError(const std::type_info& target)
    : std::logic_error("dereferenced an empty Handle<" + typeName(target) + ">") {}

}  // namespace engine
