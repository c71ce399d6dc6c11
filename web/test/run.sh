#!/usr/bin/env bash
# The browser test as ./run test runs it: skipped (status 77) until ./run web has built the pages and
# installed the test's puppeteer-core, and when there is no Chromium.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
for page in turnery turnery-puzzle; do
  if [[ ! -f "$root/build/web/$page/index.html" ]]; then
    echo "web test: no browser build in build/web (./run web makes it); skipped"
    exit 77
  fi
done
if [[ ! -d "$root/web/test/node_modules/puppeteer-core" ]]; then
  echo "web test: puppeteer-core is not installed (./run web installs it); skipped"
  exit 77
fi
chromium=${TURNERY_CHROMIUM:-$(command -v chromium || true)}
if [[ -z "$chromium" ]]; then
  echo "web test: no chromium on PATH (set TURNERY_CHROMIUM); skipped"
  exit 77
fi
export TURNERY_CHROMIUM="$chromium"
cd "$root/web/test" && exec node --test browser.test.mjs
