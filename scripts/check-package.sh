#!/usr/bin/env bash
# Checks the installed layout of a built tree and the Debian packages of its
# source:
#   scripts/check-package.sh <build folder>
# Installs into a staging folder, validates the desktop entries and the
# AppStream metainfo, starts each installed program offscreen until its first
# paint, checks the document types and opens each worked example through the
# desktop entry, builds the packages with dpkg-buildpackage (in
# <build folder>/deb, scripts/build-deb.sh) and checks their file lists and
# dependencies, runs lintian on both (any error or warning fails), imports the
# Python module from its package, renders every man page without a warning,
# and checks that the copyright, changelog and metainfo agree on the licence
# and the releases.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# The installed folders, as the build wrote them from GNUInstallDirs.
source "$build/install-paths.sh"

cmake --install "$build" --prefix "$stage/usr" >/dev/null
for entry in "$stage"/usr/share/applications/*.desktop; do desktop-file-validate "$entry"; done
for info in "$stage"/usr/share/metainfo/*.metainfo.xml; do appstreamcli validate --no-net "$info" >/dev/null; done

export QT_QPA_PLATFORM=offscreen SUITE_EXIT_AFTER_FIRST_PAINT=1
export XDG_RUNTIME_DIR=$stage/xdg && mkdir -m 700 "$XDG_RUNTIME_DIR"
for program in transfit boilmix freevol phimix filmdry; do
  [ -f "$stage/usr/share/icons/hicolor/scalable/apps/org.solventsuite.${program^}.svg" ]
  [ -f "$stage/usr/share/icons/hicolor/48x48/apps/org.solventsuite.${program^}.png" ]
  (cd "$stage" && timeout 60 "$stage/usr/$bin_dir/$program" 2>/dev/null)
done

"$stage/usr/$bin_dir/solventsuite" --help | grep -q '^Exit status:'
# The file-system helper the windows start, where they look for it.
[ -x "$stage/usr/$helper_dir/solventsuite-fs-helper" ]
# The plot libraries, loaded from beside the programs' folder: each exports
# its versioned plugin and nothing else.
for program in transfit boilmix freevol freevol_fit filmdry; do
  library=$stage/usr/$plot_dir/lib$program-plot.so
  exports=$(nm -D --defined-only "$library" | awk '{ print $3 }')
  [ "$exports" = "${program}_plot_plugin" ] || { echo "lib$program-plot.so exports: $exports" >&2; exit 1; }
done
(cd "$stage" && "$stage/usr/$bin_dir/solventsuite" boilmix --plot "$stage/plot.svg" >/dev/null)
grep -q '</svg>' "$stage/plot.svg"
# The property data, found one folder above the programs' (no user file here).
(cd "$stage" && unset SOLVENTSUITE_DATA && XDG_DATA_HOME=$stage/xdg-data \
   "$stage/usr/$bin_dir/solventsuite" boilmix --solvent1 acetone --solvent2 methanol \
     --set chi13=0.4 --set chi23=0.4 --set chi12=0.3 >/dev/null)
for page in solventsuite solventsuite-transfit solventsuite-boilmix solventsuite-freevol solventsuite-phimix solventsuite-data solventsuite-filmdry; do
  [ -f "$stage/usr/share/man/man1/$page.1" ]
done

# Documents: each extension has its program's type in the staged MIME
# database, and the worked example opens through the desktop entry's Exec line.
XDG_DATA_DIRS="$stage/usr/share:/usr/share" update-mime-database "$stage/usr/share/mime"
[ -f "$stage/usr/$doc_dir/README.md" ]  # the Help menu's user guide
examples=$stage/usr/$examples_dir
for program in transfit boilmix freevol phimix filmdry; do
  type=$(XDG_DATA_DIRS="$stage/usr/share:/usr/share" "$build/tools/mime_type_of" "example.$program")
  [ "$type" = "application/x-solventsuite-$program" ] || { echo "$program documents: type $type" >&2; exit 1; }
  exec_line=$(sed -n 's/^Exec=//p' "$stage/usr/share/applications/org.solventsuite.${program^}.desktop")
  painted=$(cd "$stage" && PATH="$stage/usr/$bin_dir:$PATH" timeout 60 ${exec_line/\%f/$examples/worked-example.$program} 2>/dev/null)
  [ "$painted" = "painted" ] || { echo "$program did not open its worked example" >&2; exit 1; }
done

debs=$("$source/scripts/build-deb.sh" "$build/deb")
package_name=$package
package=$(grep "/${package_name}_" <<<"$debs")
python_package=$(grep '/python3-solventsuite_' <<<"$debs")
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
grep -q 'libqt6widgets6' <<<"$depends"
grep -q 'libqt6charts6' <<<"$depends"
grep -q 'fonts-ipafont-gothic' <<<"$depends"
files=$(dpkg-deb -c "$package")
for path in ./usr/$bin_dir/transfit ./usr/$bin_dir/boilmix ./usr/$bin_dir/freevol ./usr/$bin_dir/phimix \
            ./usr/$bin_dir/filmdry ./usr/$bin_dir/solventsuite \
            ./usr/share/man/man1/solventsuite-boilmix.1.gz \
            ./usr/share/applications/org.solventsuite.Transfit.desktop \
            ./usr/share/metainfo/org.solventsuite.Phimix.metainfo.xml \
            ./usr/$examples_dir/worked-example.transfit \
            ./usr/$data_dir/properties.toml; do
  grep -q " $path\$" <<<"$files" || { echo "missing from the package: $path" >&2; exit 1; }
done
# The package's library folder is Debian's multiarch one (lib/<triplet>).
grep -Eq " ./usr/lib/([^/]+/)?$package_name/plot/libtransfit-plot\.so\$" <<<"$files" ||
  { echo "missing from the package: the plot libraries" >&2; exit 1; }
# The module for every Python 3 of Debian, its dependencies from dh_python3.
python_depends=$(dpkg-deb -f "$python_package" Depends)
echo "Depends (python3-solventsuite): $python_depends"
grep -q 'python3 (>= 3' <<<"$python_depends"
grep -q 'python3-numpy' <<<"$python_depends"
[ "$(dpkg-deb -f "$python_package" Recommends)" = python3-distributed ]
python_files=$(dpkg-deb -c "$python_package")
grep -q ' ./usr/lib/python3/dist-packages/solventsuite/_core\.cpython-.*\.so$' <<<"$python_files"

lintian --fail-on error,warning --display-level '>=warning' "$package" "$python_package"

unpacked=$stage/unpacked
dpkg-deb -x "$package" "$unpacked"
dpkg-deb -x "$python_package" "$stage/python"
PYTHONPATH="$stage/python/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
  'import solventsuite; assert solventsuite.phimix().status == ""'
[ -f "$stage/python/usr/share/doc/python3-solventsuite/copyright" ]
pages=("$unpacked"/usr/share/man/man*/*.gz)
for program in "$unpacked"/usr/$bin_dir/*; do
  [ -f "$unpacked/usr/share/man/man1/${program##*/}.1.gz" ] || { echo "no man page for ${program##*/}" >&2; exit 1; }
done
# A UTF-8 terminal shows the Japanese messages; a C one their English gloss.
for page in "${pages[@]}"; do
  for locale in C.UTF-8 C; do
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "${page#"$unpacked"} ($locale):" >&2; echo "$warnings" >&2; exit 1; }
  done
done
echo "man pages ok: ${#pages[@]}"

# The copyright's licence for all files is the one the metainfo declares.
licence=$(awk '/^Files: \*$/ { whole = 1 } whole && /^License:/ { print $2; exit }' \
          "$unpacked/usr/$doc_dir/copyright")
for info in "$source"/packaging/*.metainfo.xml; do
  declared=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$info")
  [ "$declared" = "$licence" ] || { echo "${info##*/} declares $declared, the copyright file $licence" >&2; exit 1; }
done

# One changelog entry per release the metainfo lists, newest first, same dates;
# the package's version is the newest.
changelog=$stage/changelog
gzip -dc "$unpacked/usr/$doc_dir/changelog.gz" >"$changelog"
entries=$(dpkg-parsechangelog -l "$changelog" --all --format rfc822 |
          awk '/^Version:/ { v = $2 } /^Timestamp:/ { print v, strftime("%Y-%m-%d", $2, 1) }')
for info in "$source"/packaging/*.metainfo.xml; do
  releases=$(sed -n 's:.*<release version="\([^"]*\)" date="\([^"]*\)".*:\1 \2:p' "$info")
  [ "$releases" = "$entries" ] || {
    printf '%s lists the releases\n%s\nthe changelog\n%s\n' "${info##*/}" "$releases" "$entries" >&2; exit 1; }
done
[ "$(dpkg-deb -f "$package" Version)" = "${entries%% *}" ]
echo "package ok: ${package##*/}"
