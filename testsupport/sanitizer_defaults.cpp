// The sanitizers' settings of this project, read by their run-time libraries at start-up in
// every program and test built with them.

// The module links the libraries that hold no state beside the program, so their tables are in
// both and the program's copy serves both: only two definitions of different sizes are a fault.
extern "C" const char* __asan_default_options() { return "detect_odr_violation=1"; }

// Fontconfig (through Cairo) keeps its caches to the end of a process: no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
