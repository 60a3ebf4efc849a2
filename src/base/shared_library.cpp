/*
 * Opens a library at run time and looks up its functions by name, failing with the loader's
 * reason.
 */
#include "base/shared_library.h"

#include <dlfcn.h>

#include "base/error.h"

namespace {

std::string lastLoaderError() {
    const char* error = dlerror();
    return error ? error : "no reason given";
}

}  // namespace

// file_ is declared before handle_, so it is already set when dlopen reads it.
SharedLibrary::SharedLibrary(std::string file) : file_(std::move(file)), handle_(dlopen(file_.c_str(), RTLD_NOW)) {
    if (!handle_) fail("cannot open {}: {}", file_, lastLoaderError());
}

SharedLibrary::Function SharedLibrary::function(const char* name) const {
    // Clears any older error, so that the one reported belongs to this lookup.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) fail("{} has no {}: {}", file_, name, lastLoaderError());
    return Function(address);
}
