// Marks a name that libdovovavo.so exports; everything else stays hidden.
#pragma once
#define DOVO_API __attribute__((visibility("default")))
