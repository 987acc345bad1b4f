// Marks a name that a shared library exports; everything else is hidden.
#pragma once
#define TSL_EXPORT __attribute__((visibility("default")))
