# Sourced by scripts/play and scripts/check: installs the Debian packages the build needs.

# The game's build and what it needs at run time.
PACKAGES="g++ cmake ninja-build qt6-base-dev libsdl2-mixer-dev fonts-ipafont-gothic timgm6mb-soundfont"
# The tests and benchmarks; Qt's private headers only make their virtual clock faster.
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev"

ensure_packages() {
  local missing=""
  for package in $PACKAGES "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages:$missing"
    echo "Install them with: sudo apt-get update && sudo apt-get install -y$missing"
    exit 1
  fi
  echo "==> Installing$missing"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
}
