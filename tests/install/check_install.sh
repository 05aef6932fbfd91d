#!/usr/bin/env bash
# Installs the release build into a staging folder and checks what a user would get: the
# programs, the udev rule, the desktop entry and AppStream data (each through its validator), the
# icon, the man pages (read with man), the shell completions and the package's documents; then
# builds the .deb and has lintian look at it (errors fail, warnings are shown).
#
# Usage: tests/install/check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check_install.sh BUILD_DIR}" && pwd)
stage=$build/stage
failed=0
check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then echo "PASS $name"; else echo "FAIL $name"; failed=1; fi
}

rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr > /dev/null
usr=$stage/usr

check "zeltctl is installed and runs" "$usr/bin/zeltctl" --help > /dev/null
if [[ -x $build/src/zelt-config || -x $build/src/gui/zelt-config ]]; then
  check "zelt-config is installed" test -x "$usr/bin/zelt-config"
fi
rule=$usr/lib/udev/rules.d/70-zelt507k.rules
check "the udev rule is installed" test -f "$rule"
check "the udev rule grants access through the seat" grep -q 'TAG+="uaccess"' "$rule"
check "the udev rule never makes the node world-writable" bash -c "! grep -q 0666 '$rule'"
check "the desktop entry is valid" desktop-file-validate "$usr/share/applications/zelt-config.desktop"
check "the AppStream data is valid" \
  appstreamcli validate --no-net "$usr/share/metainfo/io.github.zelt507k.ZeltConfig.metainfo.xml"
check "the icon is installed" test -f "$usr/share/icons/hicolor/scalable/apps/zelt-config.svg"
check "man zeltctl shows the page" \
  bash -c "MANPATH='$usr/share/man' MANWIDTH=100 man zeltctl 2>/dev/null | grep -q 'completion'"
check "the bash completion completes commands" bash -c "
  source '$usr/share/bash-completion/completions/zeltctl'
  COMP_WORDS=(zeltctl wat); COMP_CWORD=1; _zeltctl; [[ \${COMPREPLY[*]} == watch ]]"
check "the zsh completion is installed" test -f "$usr/share/zsh/vendor-completions/_zeltctl"
check "the fish completion is installed" test -f "$usr/share/fish/vendor_completions.d/zeltctl.fish"
check "the copyright file is installed" test -f "$usr/share/doc/zelt-config/copyright"
check "the change log is installed" test -f "$usr/share/doc/zelt-config/changelog.gz"

rm -rf "$build/package"
(cd "$build" && cpack > "$build/cpack.log") || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/package/zelt-config_*.deb)
check "the .deb is built" test -f "$deb"
echo "--- the package's fields"
dpkg-deb --field "$deb" Package Version Depends Section Description
echo "--- lintian"
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)
echo "${lintian_out:-(nothing to report)}"
check "lintian reports no errors" bash -c "! grep -q '^E:' <<< \"\$0\"" "$lintian_out"

exit $failed
