// Under node every program gets pid 42 from emscripten's libc, so tests that name temporary files
// after their process collide when ctest runs them side by side. Node knows the real one.
#include <emscripten/emscripten.h>
#include <unistd.h>

EM_JS(int, airlift_node_pid, (), { return typeof process == "object" && process.pid ? process.pid : 42; });

extern "C" pid_t getpid(void) {
    return airlift_node_pid();
}
