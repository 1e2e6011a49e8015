#pragma once
// DynamicLibrary: a shared library loaded at run time by file name, and the
// symbols looked up in it. A loaded library stays loaded until Unload is
// called; copies share the one handle, so only one of them may unload it.

class DynamicLibrary {
public:
    // Loads the library named fileName ("libicuuc.so.72"; a name with a
    // slash is a path). The result is not loaded when that fails.
    static DynamicLibrary Load(const char* fileName);

    bool IsLoaded() const { return handle_ != nullptr; }
    // The address of the symbol called name, or null when the library is
    // not loaded or has no such symbol.
    void* Symbol(const char* name) const;
    // Releases the library; afterwards IsLoaded() is false.
    void Unload();

private:
    void* handle_ = nullptr;
};
