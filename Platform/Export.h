// Symbol visibility across the shared libraries. Everything is hidden by default, so each deliverable
// keeps its own singletons; what is called, thrown or cast across a library boundary is marked here.
#pragma once

#define SC_EXPORT __attribute__((visibility("default")))
