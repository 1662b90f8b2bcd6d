#!/usr/bin/env bash
# The source release as a distribution builds it: packed from this checkout, unpacked where no
# git is around it, given a throwaway debian/ whose rules are nothing but debhelper's defaults for
# CMake, and built with dpkg-buildpackage, which runs every test of the unpacked tree (with
# whatever tools this machine has, lintian among them) and must make the binary package.
#   check-debhelper.sh CMAKE SOURCE_DIR WORK_DIR PACKAGE BASE_VERSION EPOCH
# It skips (exit 77) where the sources are no checkout of their own, and with
# ULV_SKIP_RELEASE_PACKAGE=1, as the other release-tree checks do.
set -euo pipefail
. "$(dirname "$0")/release-tree.sh"
skip_when_asked
skip_without git tar gzip dpkg-buildpackage dh
skip_unless_checkout "$2"

cmake=$1
source_dir=$2
work_dir=$3
package=$4
base_version=$5
epoch=$6

prepare_release_trees "$work_dir"
"$cmake" -DSOURCE_DIR="$source_dir" -DOUTPUT_DIR="$work_dir" -DPACKAGE="$package" \
  -DBASE_VERSION="$base_version" -DEPOCH="$epoch" -P "$source_dir/cmake/SourceTarball.cmake" \
  > "$work_dir/pack.log" 2>&1 ||
  fail "packing the source release failed: $(cat "$work_dir/pack.log")"
tarball=$(find "$work_dir" -maxdepth 1 -name "$package-*.tar.gz")
version=$(basename "$tarball" .tar.gz)
version=${version#"$package"-}
tree=$work_dir/$package-$version
tar -xzf "$tarball" -C "$work_dir"

mkdir -p "$tree/debian/source"
cat > "$tree/debian/control" <<CONTROL
Source: $package
Section: games
Priority: optional
Maintainer: Pat Packager <pat@packager.example>
Build-Depends: debhelper-compat (= 13)
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: $package
Architecture: any
Depends: \${shlibs:Depends}, \${misc:Depends}
Description: German text adventure
 A package made by debhelper's defaults alone.
CONTROL
cat > "$tree/debian/changelog" <<CHANGELOG
$package ($version-1) unstable; urgency=medium

  * Built by debhelper's defaults.

 -- Pat Packager <pat@packager.example>  $(date -u -R -d "@$epoch")
CHANGELOG
printf '#!/usr/bin/make -f\n%%:\n\tdh $@ --buildsystem=cmake\n' > "$tree/debian/rules"
chmod +x "$tree/debian/rules"
echo "3.0 (quilt)" > "$tree/debian/source/format"

# A packager's unpacked tarball has no checkout around it; this one's folder is inside the
# checkout it was packed from.
export GIT_CEILING_DIRECTORIES=$work_dir
export DEB_BUILD_OPTIONS="parallel=$(build_jobs)"
(cd "$tree" && dpkg-buildpackage -us -uc -b) > "$work_dir/dpkg-buildpackage.log" 2>&1 ||
  fail "dpkg-buildpackage failed: $(tail -40 "$work_dir/dpkg-buildpackage.log")"
deb=$work_dir/${package}_$version-1_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "dpkg-buildpackage made no $(basename "$deb"): $(ls "$work_dir")"
contents=$(dpkg-deb --contents "$deb")
grep -q ' \./usr/games/ulv$' <<<"$contents" ||
  fail "$(basename "$deb") holds no /usr/games/ulv: $contents"
summary=$(grep -E '^[0-9]+% tests passed' "$work_dir/dpkg-buildpackage.log" || true)
lintian_present=$(command -v lintian > /dev/null && echo ', lintian installed' || true)
echo "built by plain debhelper$lintian_present: $(basename "$deb"); its tests: ${summary:-none run}"
