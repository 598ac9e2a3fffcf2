#!/usr/bin/env bash
# The browser build of the game.
#
#   scripts/web.sh build   third-party libraries (once, cached), then the game into build/web/site/
#   scripts/web.sh serve   serves build/web/site/ on http://127.0.0.1:8080/ (PORT=... to change)
#   scripts/web.sh test    builds, then plays the site in headless Chromium (tests/web/)
#   scripts/web.sh unit    builds the test suite for wasm and runs it under node (ctest options after)
#   scripts/web.sh ci      build, unit and test, as CI runs them
#
# The toolchain is Debian's emscripten. SDL2, Bullet and SQLite are built from Debian's source
# packages, fetched through a private apt configuration that leaves the machine's own untouched, and
# kept in $AIRLIFT_WEB_CACHE (default ~/.cache/airlift-web), keyed by what went into them; a second
# run finds them and builds only the game. Header-only libraries are copied from the system into the
# cache one folder each, so the wasm build never sees /usr/include.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
CACHE=${AIRLIFT_WEB_CACHE:-$HOME/.cache/airlift-web}
JOBS=${JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
BUILD=$ROOT/build/web
SITE=$BUILD/site

# emcc's JS optimiser needs Debian's node modules (acorn), which the node on PATH may not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

log() { echo "web: $*" >&2; }

# The packages this script needs on top of scripts/setup.sh's.
ensure_packages() {
  ./scripts/setup.sh
  local need=(emscripten chromium dpkg-dev tcl python3 python3-fonttools gzip)
  local missing=()
  for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  log "installing ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# apt with its own source list (the system's mirrors as deb-src), lists and cache under $CACHE/apt.
APT_DIR=$CACHE/apt
apt_private() {
  apt-get -q -o Dir::Etc::SourceList="$APT_DIR/sources.list" -o Dir::Etc::SourceParts="$APT_DIR/parts" \
    -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" "$@"
}

# Network steps get three tries: a mirror's hiccup should not fail a build.
retry() {
  local n
  for n in 1 2 3; do
    "$@" && return 0
    log "try $n of 3 failed: $*"
    sleep $((n * 5))
  done
  return 1
}

fetch_sources() {
  local pkg=$1 dest=$2
  mkdir -p "$APT_DIR/parts" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  : >"$APT_DIR/sources.list"
  if [ ! -e "$APT_DIR/parts/debsrc.sources" ]; then
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] || continue
      sed -e 's/^Types:.*/Types: deb-src/' "$f"
      echo
    done >"$APT_DIR/parts/debsrc.sources"
    if [ -s /etc/apt/sources.list ]; then
      grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$APT_DIR/sources.list" || true
    fi
  fi
  if [ ! -e "$APT_DIR/updated" ]; then
    retry apt_private update >&2
    touch "$APT_DIR/updated"
  fi
  rm -rf "$dest" && mkdir -p "$dest"
  (cd "$dest" && retry apt_private source "$pkg" >&2)
}


build_deps() {
  if [ -e "$DEPS/done" ]; then return 0; fi
  log "building third-party libraries into $DEPS (once)"
  local work=$DEPS.work
  rm -rf "$work" "$DEPS.tmp"
  mkdir -p "$work" "$DEPS.tmp/include" "$DEPS.tmp/lib"
  local out=$DEPS.tmp

  # Header-only libraries, each folder on its own.
  for d in glm nlohmann fmt spdlog CLI stb; do cp -r "/usr/include/$d" "$out/include/"; done
  # spdlog and fmt both header-only: Debian's spdlog is set up for a compiled fmt.
  sed -i 's|^#define SPDLOG_FMT_EXTERNAL.*|#define SPDLOG_FMT_EXTERNAL 1\n#define SPDLOG_HEADER_ONLY 1|' \
    "$out/include/spdlog/tweakme.h" 2>/dev/null || true

  local ecm=(emcmake cmake -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF)

  fetch_sources bullet "$work/bullet"
  local bsrc
  bsrc=$(find "$work/bullet" -maxdepth 1 -mindepth 1 -type d | head -1)
  "${ecm[@]}" -S "$bsrc" -B "$work/bullet-build" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DCMAKE_CXX_FLAGS="-O2" >&2
  make -C "$work/bullet-build" -j"$JOBS" BulletDynamics BulletCollision LinearMath >&2
  mkdir -p "$out/include/bullet"
  (cd "$bsrc/src" && find . -name '*.h' -exec cp --parents {} "$out/include/bullet/" \;)
  find "$work/bullet-build" -name 'libBullet*.a' -o -name 'libLinearMath.a' | xargs -I{} cp {} "$out/lib/"

  fetch_sources sqlite3 "$work/sqlite"
  local ssrc
  ssrc=$(find "$work/sqlite" -maxdepth 1 -mindepth 1 -type d | head -1)
  mkdir -p "$work/sqlite-amal"
  (cd "$work/sqlite-amal" && "$ssrc/configure" --disable-tcl >&2 && make sqlite3.c >&2)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -c "$work/sqlite-amal/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$out/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite-amal/sqlite3.h" "$out/include/"

  fetch_sources libsdl2 "$work/sdl"
  local sdlsrc
  sdlsrc=$(find "$work/sdl" -maxdepth 1 -mindepth 1 -type d | head -1)
  "${ecm[@]}" -S "$sdlsrc" -B "$work/sdl-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DCMAKE_INSTALL_PREFIX="$out" -DCMAKE_C_FLAGS="-O2" >&2
  make -C "$work/sdl-build" -j"$JOBS" install >&2

  touch "$out/done"
  mv "$out" "$DEPS"
  rm -rf "$work"
  log "third-party libraries ready"
}

# The recipe's fingerprint: a change to how they are built, or another compiler, rebuilds them.
# The whole version text is read (a `head` would close the pipe on em++, which then fails).
deps_key() { (declare -f build_deps; em++ --version 2>/dev/null | sed -n 1p) | sha256sum | cut -c1-16; }

configure_game() {
  local dir=$1
  shift
  emcmake cmake -S "$ROOT" -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DAIRLIFT_WEB_DEPS="$DEPS" -DAIRLIFT_WERROR=ON "$@" >&2
}

# The two DejaVu text faces and the Lato Black display face cut down to the characters the font atlas
# bakes (platform/sdl/FontAtlas.cpp's ranges), without hinting, which stb_truetype does not use.
FONTS=$BUILD/fonts
subset_fonts() {
  mkdir -p "$FONTS"
  local face
  for face in dejavu/DejaVuSans dejavu/DejaVuSans-Bold lato/Lato-Black; do
    local from=/usr/share/fonts/truetype/$face.ttf
    face=${face#*/}
    [ "$FONTS/$face.ttf" -nt "$from" ] && [ "$FONTS/$face.ttf" -nt "$0" ] && continue
    /usr/bin/python3 -m fontTools.subset "$from" --output-file="$FONTS/$face.ttf" --no-hinting --layout-features= \
      --unicodes="U+0020-007E,U+00A0-00FF,U+2013-2014,U+2022,U+2026,U+20AC,U+2190-2193,U+2605,U+2713"
  done
}

build_site() {
  subset_fonts
  configure_game "$BUILD" -DAIRLIFT_TESTS=ON -DAIRLIFT_WEB_FONTS="$FONTS" \
    -DAIRLIFT_WEB_DISPLAY_FONT="$FONTS/Lato-Black.ttf"
  cmake --build "$BUILD" -j"$JOBS" --target airlift-web >&2
  rm -rf "$SITE.tmp" && mkdir -p "$SITE.tmp"
  cp "$BUILD"/apps/airlift-web/airlift.{js,wasm,data} "$SITE.tmp/"
  cp "$ROOT"/platform/web/site/* "$SITE.tmp/"
  rm -rf "$SITE" && mv "$SITE.tmp" "$SITE"
  local gz
  gz=$(cat "$SITE"/* | gzip -9 | wc -c)
  log "site in build/web/site: $(du -sk "$SITE" | cut -f1) KB, $((gz / 1024)) KB gzipped"
}

# The same build's test suite and runner, as node programs.
run_unit() {
  cmake --build "$BUILD" -j"$JOBS" --target airlift_tests airlift-sim >&2
  chmod +x "$BUILD/apps/airlift-sim.js" "$BUILD/tests/airlift_tests.js"
  (cd "$BUILD" && ALSOFT_DRIVERS=null ctest --output-on-failure -j"$JOBS" --timeout 300 "$@")
}

case "${1:-build}" in
  deps)
    ensure_packages
    DEPS=$CACHE/deps-$(deps_key)
    build_deps
    ;;
  build)
    ensure_packages
    DEPS=$CACHE/deps-$(deps_key)
    build_deps
    build_site
    ;;
  serve)
    [ -e "$SITE/index.html" ] || { log "no site yet: run scripts/web.sh build"; exit 1; }
    exec python3 -m http.server "${PORT:-8080}" --bind 127.0.0.1 --directory "$SITE"
    ;;
  test)
    ensure_packages
    DEPS=$CACHE/deps-$(deps_key)
    build_deps
    build_site
    exec ./tests/web/run.sh "$SITE"
    ;;
  unit)
    ensure_packages
    DEPS=$CACHE/deps-$(deps_key)
    build_deps
    build_site
    run_unit "${@:2}"
    ;;
  ci)
    # The suite under node, then the browser test; a browser test that cannot start for want of npm
    # says so and exits 77, which the caller decides about.
    ensure_packages
    DEPS=$CACHE/deps-$(deps_key)
    build_deps
    build_site
    run_unit
    exec ./tests/web/run.sh "$SITE"
    ;;
  *)
    echo "usage: $0 build|serve|test|unit|ci" >&2
    exit 2
    ;;
esac
