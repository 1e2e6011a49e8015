// The once-per-process search for ICU's ucurr_getName.

#include "catalogue/IcuCurrencyName.h"

#include "platform/rtl/DynamicLibrary.h"

#ifndef ZENTAVO_ICU_MAJOR
#error "ZENTAVO_ICU_MAJOR must name the ICU major version"
#endif
#define ZENTAVO_TEXT(x) #x
#define ZENTAVO_EXPAND_TEXT(x) ZENTAVO_TEXT(x)
#define ZENTAVO_ICU_SUFFIX ZENTAVO_EXPAND_TEXT(ZENTAVO_ICU_MAJOR)

namespace {

// Plain state: only the user-interface thread asks.
struct IcuResolution {
    bool sought = false;
    UcurrGetName function = nullptr;
    std::vector<std::string> libraries = DefaultIcuLibraries();
    int tried = 0;
};

IcuResolution& State()
{
    static IcuResolution state;
    return state;
}

} // namespace

std::vector<std::string> DefaultIcuLibraries()
{
    return {"libicuuc.so." ZENTAVO_ICU_SUFFIX};
}

const char* IcuCurrencyNameSymbol()
{
    return "ucurr_getName_" ZENTAVO_ICU_SUFFIX;
}

const char* IcuCaseFoldingSymbol()
{
    return "u_strFoldCase_" ZENTAVO_ICU_SUFFIX;
}

// The libraries are tried in order; the first that yields the symbol wins
// and stays loaded, one that loads without it is released again.
void* FindIcuSymbol(const char* symbol)
{
    IcuResolution& state = State();
    for (const std::string& name : state.libraries) {
        ++state.tried;
        DynamicLibrary library = DynamicLibrary::Load(name.c_str());
        if (!library.IsLoaded())
            continue;
        if (void* found = library.Symbol(symbol))
            return found;
        library.Unload();
    }
    return nullptr;
}

// The flag is set before the search, so that a failure is never retried.
UcurrGetName IcuCurrencyNameFunction()
{
    IcuResolution& state = State();
    if (state.sought)
        return state.function;
    state.sought = true;
    state.function = reinterpret_cast<UcurrGetName>(FindIcuSymbol(IcuCurrencyNameSymbol()));
    return state.function;
}

void ResetIcuResolution(const std::vector<std::string>& libraries)
{
    IcuResolution& state = State();
    state = IcuResolution();
    state.libraries = libraries;
}

void SetIcuCurrencyNameFunction(UcurrGetName function)
{
    IcuResolution& state = State();
    state = IcuResolution();
    state.sought = true;
    state.function = function;
}

int IcuLibrariesTried()
{
    return State().tried;
}
