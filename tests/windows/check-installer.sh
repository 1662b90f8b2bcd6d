#!/usr/bin/env bash
# Makes the Windows installer twice and checks it as a player's machine would, under wine: the two
# are the same bytes, named by VERSION with a checksum beside, and ask Windows for no more than
# the player's own rights (an install for every user asks when it needs them); installed silently for the player alone and then for every user, each into
# a folder of its own, it puts the game, its note, its licence and an uninstaller there, a
# Start-menu entry and an entry among the installed apps, and the installed game plays (leaving
# from the menu says goodbye); installed again without a folder, it upgrades that install in its
# folder; the uninstall the apps' list offers, run silently, leaves nothing
# behind: no file, no folder, no entry.
#   check-installer.sh CPACK BUILD_DIR WORK_DIR VERSION -- RUNNER...
# RUNNER starts a Windows program (wine with its prefix).
set -euo pipefail

cpack=$1
build_dir=$2
work_dir=$3
version=$4
shift 4
[ "${1:-}" = -- ] && shift
runner=("$@")

. "$(dirname "$0")/../install/tools.sh"
skip_without makensis sha256sum strings

rm -rf "$work_dir"
mkdir -p "$work_dir"
make_installer() {
  "$cpack" --config "$build_dir/CPackConfig.cmake" -G NSIS -B "$work_dir/$1" > "$work_dir/$1.log" 2>&1 ||
    fail "cpack failed: $(cat "$work_dir/$1.log")"
  find "$work_dir/$1" -maxdepth 1 -name '*-setup.exe'
}
setup=$(make_installer first)
[ -n "$setup" ] || fail "cpack made no installer"
cmp "$setup" "$(make_installer second)" || fail "two installers of the same build differ"
[ "$(basename "$setup")" = "ulv-$version-win64-setup.exe" ] ||
  fail "cpack made '$(basename "$setup")', not ulv-$version-win64-setup.exe"
(cd "$(dirname "$setup")" && sha256sum --check --quiet "$(basename "$setup").sha256") ||
  fail "the checksum beside the installer does not match it"
# The manifest Windows reads before the installer starts: no UAC prompt for the player alone.
levels=$(strings -a "$setup" | grep -o 'requestedExecutionLevel level="[A-Za-z]*"' | sort -u)
[ "$levels" = 'requestedExecutionLevel level="asInvoker"' ] ||
  fail "the installer asks Windows for other rights than the player's: ${levels:-no level}"

# What the prefix holds, but for the temporary folders, where the uninstaller runs a copy of
# itself and Windows leaves such files for later.
drive_c=$("${runner[@]}" winepath -u 'C:\' | tr -d '\r')
snapshot() {
  (cd "$drive_c" && find . -path '*/[Tt]emp' -prune -o -print | sort)
}
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Ulv'
registry_value() {
  "${runner[@]}" reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# What a failed run before may have left, so that it is not taken for this run's.
for hive in HKCU HKLM; do
  "${runner[@]}" reg delete "$hive\\$uninstall_key" /f > /dev/null 2>&1 || true
done
rm -rf "$drive_c"/ulv-installed-* "$drive_c"/users/*/AppData/Local/Programs/Ulv "$drive_c/Program Files/Ulv"
find "$drive_c" -name Ulv.lnk -path '*/Start Menu/Programs/*' -delete

reinstalls=()
for mode in CurrentUser AllUsers; do
  case $mode in
  CurrentUser) hive=HKCU start_menu='users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs' ;;
  AllUsers) hive=HKLM start_menu='ProgramData/Microsoft/Windows/Start Menu/Programs' ;;
  esac
  folder=ulv-installed-$mode
  before=$(snapshot)
  "${runner[@]}" "$setup" /S "/$mode" "/D=C:\\$folder" > "$work_dir/$mode.log" 2>&1 ||
    fail "the silent install for $mode failed: $(cat "$work_dir/$mode.log")"

  diff -u --label wanted --label installed \
    <(printf '%s\n' LICENSE.txt LIESMICH.txt Uninstall.exe ulv.exe | sort) \
    <(cd "$drive_c/$folder" && find . ! -type d | sed 's|^\./||' | sort) ||
    fail "the install for $mode holds other files than the listed ones"
  shortcuts=$(cd "$drive_c" && compgen -G "$start_menu/Ulv.lnk" || true)
  [ -n "$shortcuts" ] || fail "the install for $mode made no Start-menu entry in $start_menu"
  # A shell link holds its target's path in UTF-16.
  strings -a -el "$drive_c/$shortcuts" | grep -qF "C:\\$folder\\ulv.exe" ||
    fail "the Start-menu entry does not start the installed game: $(strings -a -el "$drive_c/$shortcuts")"
  [ "$(registry_value $hive InstallLocation)" = "C:\\$folder" ] ||
    fail "the install for $mode is not among the apps in $hive: $(registry_value $hive InstallLocation)"
  [ "$(registry_value $hive DisplayVersion)" = "$version" ] ||
    fail "the apps' entry names the version $(registry_value $hive DisplayVersion)"

  farewell=$(printf 'e\n' | "${runner[@]}" "$drive_c/$folder/ulv.exe") ||
    fail "the installed game failed"
  grep -q 'Du hast das Ulv verlassen!' <<<"$farewell" ||
    fail "the installed game did not say goodbye; it wrote: $farewell"

  # Installed again without a folder, as a player runs a newer installer: it upgrades the install
  # where it is, and nothing lands anywhere else.
  installed=$(snapshot)
  entry_before=$(registry_value $hive InstallLocation)
  "${runner[@]}" "$setup" /S "/$mode" > "$work_dir/$mode-again.log" 2>&1 ||
    fail "installing again for $mode failed: $(cat "$work_dir/$mode-again.log")"
  entry_after=$(registry_value $hive InstallLocation)
  diff -u --label "installed in C:\\$folder" --label "installed again" <(echo "$installed") <(snapshot) ||
    fail "installing again for $mode did not upgrade the install in C:\\$folder in place"
  [ "$entry_after" = "$entry_before" ] ||
    fail "installing again for $mode moved the apps' entry from $entry_before to $entry_after"
  copies=$(cd "$drive_c" && find . -name ulv.exe -path '*/ulv-installed-*' -o -name ulv.exe -path '*/Ulv/*')
  [ "$copies" = "./$folder/ulv.exe" ] || fail "installing again for $mode left copies of the game: $copies"
  reinstalls+=("$mode: $entry_before, again $entry_after")

  # The apps' list runs this to uninstall without a question: the uninstaller and its options.
  uninstall=$(registry_value $hive QuietUninstallString)
  uninstaller=$(sed -n 's/^"\([^"]*\)" \(.*\)$/\1/p' <<<"$uninstall")
  read -ra options <<<"$(sed -n 's/^"\([^"]*\)" \(.*\)$/\2/p' <<<"$uninstall")"
  [ -n "$uninstaller" ] || fail "the apps' entry has no silent uninstall: '$uninstall'"
  "${runner[@]}" "$uninstaller" "${options[@]}" > "$work_dir/$mode-uninstall.log" 2>&1 ||
    fail "the silent uninstall for $mode failed: $(cat "$work_dir/$mode-uninstall.log")"
  # The uninstaller goes on in a copy of itself, so that it can delete its own file, and removes
  # its entry among the apps last, after the folder and the Start-menu entry: it is done once the
  # prefix is as it was and the entry is gone. A busy machine only makes that take longer.
  deadline=$((SECONDS + 300))
  until { [ "$(snapshot)" = "$before" ] && [ -z "$(registry_value $hive InstallLocation)" ]; } ||
    [ $SECONDS -ge $deadline ]; do
    sleep 0.1
  done
  diff -u --label before --label after <(echo "$before") <(snapshot) ||
    fail "the uninstall for $mode left something behind"
  [ -z "$(registry_value $hive InstallLocation)" ] ||
    fail "the uninstall for $mode left its entry among the apps"
done
# The uninstall a script waits for, as the README gives it: run in place with _?= it has removed
# all but itself when it returns, and the script removes the uninstaller and the folder.
before=$(snapshot)
folder=ulv-installed-waited
"${runner[@]}" "$setup" /S /CurrentUser "/D=C:\\$folder" > "$work_dir/waited.log" 2>&1 ||
  fail "the silent install for the waited uninstall failed: $(cat "$work_dir/waited.log")"
"${runner[@]}" "C:\\$folder\\Uninstall.exe" /CurrentUser /S "_?=C:\\$folder" \
  > "$work_dir/waited-uninstall.log" 2>&1 ||
  fail "the uninstall run in place failed: $(cat "$work_dir/waited-uninstall.log")"
left=$(cd "$drive_c/$folder" && find . ! -type d | sed 's|^\./||')
[ "$left" = Uninstall.exe ] || fail "the uninstall run in place returned before it was done: $left"
[ -z "$(registry_value HKCU InstallLocation)" ] ||
  fail "the uninstall run in place returned with its entry still among the apps"
rm "$drive_c/$folder/Uninstall.exe"
rmdir "$drive_c/$folder"
diff -u --label before --label after <(echo "$before") <(snapshot) ||
  fail "the uninstall run in place left something behind"

echo "installs for the player and for every user, plays, installs again in place (${reinstalls[*]}), uninstalls cleanly: $(basename "$setup")"
