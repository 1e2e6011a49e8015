zentavo_layer(zentavo_registry platform/registry
  SOURCES
    RegText.cpp
    RegText.h
    Registry.cpp
    Registry.h
    RegistryException.h
    RegistryFile.cpp
    RegistryFile.h
  LINKS zentavo_base zentavo_rtl)
