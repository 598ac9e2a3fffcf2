#!/usr/bin/env bash
# Runs the browser test on a built site: tests/web/run.sh SITE_DIR [OUT_DIR]
# playwright-core comes from npm into the cache (never a browser: Debian's chromium is the one used).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "$1" && pwd)
out=${2:-$(dirname "$site")/test-output}
cache=${AIRLIFT_WEB_CACHE:-$HOME/.cache/airlift-web}
version=$(sed -n 's/.*"playwright-core": *"\([^"]*\)".*/\1/p' "$here/package.json")
modules=$cache/node-playwright-$version
if [ ! -e "$modules/node_modules/playwright-core/package.json" ]; then
  echo "web test: installing playwright-core $version into $modules" >&2
  rm -rf "$modules.tmp" && mkdir -p "$modules.tmp"
  cp "$here/package.json" "$modules.tmp/"
  ok=0
  for try in 1 2 3; do
    (cd "$modules.tmp" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --ignore-scripts -q >&2) && { ok=1; break; }
    sleep $((try * 5))
  done
  if [ "$ok" -eq 0 ]; then
    echo "web test: SKIPPED: npm could not install playwright-core (no registry?)" >&2
    exit 77
  fi
  rm -rf "$modules" && mv "$modules.tmp" "$modules"
fi
rm -rf "$out" && mkdir -p "$out"
NODE_PATH=$modules/node_modules exec node "$here/play.mjs" "$site" "$out"
