#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine on a private virtual display.
set -euo pipefail
# shellcheck source=prepare.sh
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"

# The soak's shards take one core each; the tests beside them (the GUI tests one at a time, the
# native checks) get slots of their own, so that they do not wait for the shards to end.
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(($(nproc) + 3))" "$@"
