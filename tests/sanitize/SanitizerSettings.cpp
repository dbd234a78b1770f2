// Linked into every executable of the sanitize and fuzz builds: what LeakSanitizer may ignore,
// and shared libraries kept loaded so that it can see into them.
//
// Exactly two sources of reports are not the game's. D-Bus, which SDL starts for its video and
// input subsystems, keeps its connection and message caches until the process ends (they are
// suppressed by library name). Mesa's drivers are loaded by the GL library and unloaded again
// before the leak check runs, which leaves their allocations without a module to name or to
// find their owners through: with dlclose doing nothing they stay mapped, their globals are
// scanned, and what they hold is reachable again. Every frame of the game's own code is still
// checked.

extern "C" {

const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

// Overrides the C library's for every library in the process (the executable's symbols come
// first); a library is never unloaded, which no part of the game relies on.
int dlclose(void*) { return 0; }

}
