#!/usr/bin/env bash
# Installs what the suite needs to build, test and run on Debian 12, as root.
# Does nothing (quickly) when everything is already installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build git pkg-config   # compiler and build tools
  ccache                                 # rebuilds of unchanged files come from the cache
  qt6-base-dev libgl-dev                 # Qt 6 Widgets and Test (Qt Gui needs the GL headers)
  qt6-base-private-dev                   # the accessibility tests switch the platform's accessibility on
  fonts-ipafont-gothic                   # IPAPGothic, the windows' Japanese Gothic face
  libbenchmark-dev                       # Google Benchmark for bench/
  libtomlplusplus-dev                    # toml++, the reader of the programs' documents
  libcli11-dev help2man                  # the command line's options and its man pages
  libeigen3-dev                          # transfit's fit statistics (QR, SVD)
  libsundials-dev                        # CVODE with its KLU solver, for filmdry's drying model
  libgmp-dev                             # the command line's ranges, stepped exactly in decimal
  qt6-charts-dev qt6-svg-dev             # the plot windows and their SVG export
  libqt6opengl6-dev                      # Qt Charts' CMake package looks for Qt OpenGL
  desktop-file-utils appstream           # validating the desktop entries and metainfo
  build-essential debhelper dh-python    # the Debian packages, built with dpkg-buildpackage
  dpkg-dev file                          # dpkg-shlibdeps finds the package dependencies
  lintian man-db                         # the package check: Debian's checks, man pages rendered
  diffoscope-minimal                     # shows where two package builds differ
  libfuse3-dev fuse3                     # the dead-share tests mount FUSE file systems of their own
  xvfb libxcb1-dev                       # the start-up benchmark times each window mapped on an X server of its own
  pybind11-dev python3-dev python3-numpy # the Python module, for Debian's own Python 3
  python3-pytest                         # the Python module's tests
  python3-pandas                         # the tests of tables as pandas frames, as the README shows them
  python3-distributed                    # sweeps on a Dask cluster, and their tests
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Run as root (or install these packages yourself): ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
