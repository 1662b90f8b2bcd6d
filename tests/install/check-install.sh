#!/usr/bin/env bash
# Installs the build into an empty DESTDIR and checks what lands there: exactly the listed files,
# and a game that still plays: leaving from the menu says goodbye and ends with status 0. Where
# the list has manual pages, man finds the German one for German and the English one otherwise;
# where it has a desktop entry, it is valid, names an installed icon and starts the installed game
# in a terminal, and the AppStream metadata of the tree is valid, pedantically, and composes into
# a software centre's catalogue without a hint, rated, 100 % German and with a German description
# of as many paragraphs as the English one (a software centre drops a language's description
# where one paragraph lacks it).
#   check-install.sh CMAKE BUILD_DIR WORK_DIR GAME [FILE...] [-- RUNNER...]
# GAME and FILE are paths under the prefix /usr, GAME among them; RUNNER (wine for the Windows
# game) goes before the game when it is started.
set -euo pipefail

cmake=$1
build_dir=$2
work_dir=$3
game=$4
shift 4
wanted=("$game")
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  wanted+=("$1")
  shift
done
[ "${1:-}" = -- ] && shift
runner=("$@")

. "$(dirname "$0")/tools.sh"
root=$work_dir/root
rm -rf "$work_dir"
mkdir -p "$root"
DESTDIR=$root "$cmake" --install "$build_dir" --prefix /usr > "$work_dir/install.log" ||
  fail "cmake --install failed: $(cat "$work_dir/install.log")"

diff -u --label wanted --label installed \
  <(printf 'usr/%s\n' "${wanted[@]}" | sort) \
  <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) ||
  fail "the installed tree holds other files than the listed ones"

[ -x "$root/usr/$game" ] || fail "usr/$game is not executable"
farewell=$(printf 'e\n' | "${runner[@]}" "$root/usr/$game") || fail "the installed game failed"
grep -q 'Du hast das Ulv verlassen!' <<<"$farewell" ||
  fail "the installed game did not say goodbye; it wrote: $farewell"

# man chooses the page by language: German from share/man/de, English as the fallback.
if [ -d "$root/usr/share/man/de" ] && having man; then
  page_for() { MANPATH=$root/usr/share/man man "$@" -w ulv 2>&1; }
  [ "$(page_for -L de)" = "$root/usr/share/man/de/man6/ulv.6.gz" ] ||
    fail "man -L de does not find the German page: $(page_for -L de)"
  [ "$(LC_ALL=C page_for)" = "$root/usr/share/man/man6/ulv.6.gz" ] ||
    fail "man in the C locale does not find the English page: $(LC_ALL=C page_for)"
  [ "$(page_for -L fr)" = "$root/usr/share/man/man6/ulv.6.gz" ] ||
    fail "man -L fr does not fall back to the English page: $(page_for -L fr)"
fi

for desktop_entry in "$root"/usr/share/applications/*.desktop; do
  [ -e "$desktop_entry" ] || continue
  if having desktop-file-validate; then
    desktop-file-validate "$desktop_entry" ||
      fail "desktop-file-validate finds fault with $desktop_entry"
  fi
  entry() { sed -n "s/^$1=//p" "$desktop_entry"; }
  [ "$(entry Terminal)" = true ] || fail "the desktop entry does not start the game in a terminal"
  [ "$(entry Exec)" = "$(basename "$game")" ] ||
    fail "the desktop entry starts '$(entry Exec)', not the installed $(basename "$game")"
  icon=$root/usr/share/icons/hicolor/scalable/apps/$(entry Icon).svg
  [ -f "$icon" ] || fail "the desktop entry's icon $(entry Icon) is not installed as $icon"
  having appstreamcli || continue
  for metainfo in "$root"/usr/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --pedantic --no-net "$metainfo" > "$work_dir/appstream.log" 2>&1 ||
      fail "appstreamcli finds fault with $metainfo: $(cat "$work_dir/appstream.log")"
  done
  # The tree as a whole: the metadata finds its desktop entry.
  appstreamcli validate-tree --pedantic --no-net "$root" > "$work_dir/appstream.log" 2>&1 ||
    fail "appstreamcli finds fault with the installed tree: $(cat "$work_dir/appstream.log")"
  if ! appstreamcli compose --help > /dev/null 2>&1; then
    leave_out "appstreamcli compose (appstream-compose)"
    continue
  fi
  having zcat python3 || continue
  # What a distribution's catalogue makes of it (appstreamcli compose is Debian's appstream-compose).
  composed=$work_dir/composed
  appstreamcli compose --no-net --origin=ulv --result-root="$composed" --hints-dir="$composed/hints" \
    "$root" > "$work_dir/compose.log" 2>&1 ||
    fail "appstreamcli compose fails on the installed tree: $(cat "$work_dir/compose.log")"
  hints=$(sed -n '/^- Unit: /,$p' "$composed/hints/ulv.hints.yaml")
  grep -qx '  Hints: \[\]' <<<"$hints" || fail "appstreamcli compose has hints: $hints"
  catalogue=$(zcat "$composed"/usr/share/swcatalog/xml/ulv.xml.gz)
  for wanted_line in '<lang percentage="100">de</lang>' \
    '<content_attribute id="violence-fantasy">mild</content_attribute>' \
    '<content_attribute id="drugs-alcohol">moderate</content_attribute>' \
    '<content_attribute id="drugs-narcotics">mild</content_attribute>'; do
    grep -qF "$wanted_line" <<<"$catalogue" || fail "the composed catalogue lacks $wanted_line"
  done
  python3 - "$composed"/usr/share/swcatalog/xml/ulv.xml.gz <<'EOF' ||
import gzip, sys, xml.etree.ElementTree as ET
language = "{http://www.w3.org/XML/1998/namespace}lang"
component = ET.parse(gzip.open(sys.argv[1])).getroot().find("component")
def per_language(descriptions, part):
    return {description.get(language, "en"): len(description.findall(part))
            for description in descriptions}
def translated(counts):
    return counts.get("en", 0) > 0 and counts.get("de") == counts["en"]
paragraphs = per_language(component.findall("description"), "p")
if not translated(paragraphs):
    sys.exit(f"paragraphs of the description per language: {paragraphs}")
for release in component.iter("release"):
    items = per_language(release.findall("description"), "ul/li")
    if not translated(items):
        sys.exit(f"items of release {release.get('version')} per language: {items}")
EOF
    fail "the composed catalogue lacks German for a paragraph of the description or a release's item"
done
finish "installed: ${wanted[*]}"
