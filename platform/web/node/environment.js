// Under node the program sees the real environment (emscripten gives it a made-up one by default),
// so the tests' variables (AIRLIFT_DATA_DIR, HOME, ...) reach it as they reach a native build.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  if (typeof process === "object" && process.env) for (var k in process.env) ENV[k] = process.env[k];
});
