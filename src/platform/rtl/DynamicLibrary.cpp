// Run-time loading of shared libraries over dlopen and dlsym.

#include "platform/rtl/DynamicLibrary.h"

#include <dlfcn.h>

DynamicLibrary DynamicLibrary::Load(const char* fileName)
{
    DynamicLibrary library;
    // A null name is refused because dlopen would then return the main program. RTLD_NOW makes an
    // unresolved symbol fail the load rather than a later call.
    if (fileName && *fileName)
        library.handle_ = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    return library;
}

void* DynamicLibrary::Symbol(const char* name) const
{
    return handle_ && name ? ::dlsym(handle_, name) : nullptr;
}

void DynamicLibrary::Unload()
{
    if (handle_)
        ::dlclose(handle_);
    // Cleared so that a repeated Unload, or a later Symbol call, does nothing.
    handle_ = nullptr;
}
