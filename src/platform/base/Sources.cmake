zentavo_layer(zentavo_base platform/base
  SOURCES
    Classes.cpp
    Classes.h
  LINKS zentavo_rtl)
