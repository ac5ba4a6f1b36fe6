# Sourced by the run, test and bench scripts: installs what is missing, builds into $build
# (quietly with --quiet-build) and starts a private Wine session that ends with the script.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${QV_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
if [ "${1:-}" = --quiet-build ]; then
  bash "$root/scripts/build.sh" >/dev/null
else
  bash "$root/scripts/build.sh"
fi

# shellcheck source=wine_session.sh
source "$root/scripts/wine_session.sh"
trap wine_session_stop EXIT
wine_session_start
