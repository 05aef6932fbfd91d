#!/usr/bin/env bash
# Makes the seed inputs of the fuzz targets with zeltctl on the virtual mouse: profiles and
# driver-mode files, library and export files, fire files, the gun key library, macro records,
# event lines, the settings JSON, the pointer settings store, command lines; the built-in texts
# for the text readers. Each seed goes to fuzz/corpus/<target>/zeltctl-<what>, with the selector
# byte in front for the targets that take one. Everything zeltctl writes stays in a temporary
# folder (home, settings, desktops' settings in memory).
#   fuzz/make_seeds.sh [ZELTCTL]        (default: build/debug/src/zeltctl)
set -euo pipefail
cd "$(dirname "$0")/.."

zeltctl=$(realpath "${1:-build/debug/src/zeltctl}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export GSETTINGS_BACKEND=memory
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
macros="$work/macros"

# zeltctl on the kept virtual mouse, in EEPROM mode or driver-only mode.
z() { "$zeltctl" --virtual="$work/mouse.bin" --virtual-time --macro-folder="$macros" "$@"; }
zd() { "$zeltctl" --virtual="$work/mouse.bin" --virtual-time --mode=driver --macro-folder="$macros" "$@"; }

# seed TARGET NAME [SELECTOR]: standard input, after the selector byte (two hex digits) if given.
seed() {
  mkdir -p "fuzz/corpus/$1"
  { if [ -n "${3:-}" ]; then printf "\\x$3"; fi; cat; } >"fuzz/corpus/$1/zeltctl-$2"
}
# Bytes [OFFSET, OFFSET + COUNT) of a file.
slice() { tail -c +$(($2 + 1)) "$1" | head -c "$3"; }
hex_to_bytes() { xxd -r -p; }

# A configuration that differs from the built-in one, with macros in the library and in slots.
z set dpi.count=5 dpi.2=3200 dpi.2.colour=00FF80 lighting.kind=RBLED lighting.step=3 \
  fire-key.count=7 engineer.y-offset.3=-20 >/dev/null
printf '00\n1 A CODE:8204\n0 100\n2 A CODE:0204\n3 FB05\n7 FD03\n4 FBFB\n8 00FC\n' >"$work/lines"
z macro new burst >/dev/null
z macro set burst --repeat=3 <"$work/lines" >/dev/null
z macro new empty >/dev/null
z macro assign office.5 burst >/dev/null
z fire library add 1 3 >/dev/null
z fire library add 2 10 >/dev/null
z save "$work/profile.bin" >/dev/null

# Images and the readers of stored configurations.
seed image_adopt_fuzz profile <"$work/profile.bin"
{ slice "$work/profile.bin" 0x100 1024; slice "$work/profile.bin" 0x600 512; } |
  seed driver_mode_file_fuzz macro_pages 01
zd save "$work/driver_profile.bin" >/dev/null
# Its sections lie in the first 300 bytes; the rest of the 40960 would only slow the target.
head -c 300 "$work/driver_profile.bin" | seed driver_mode_file_fuzz driver_profile 00

# Macro library files, export files and the base macro import.
# The first four of its hundred entries: a shorter file is read as far as it reaches.
head -c 1024 "$macros/Macro.bin" | seed macro_library_fuzz library_eeprom 02
z macro export "$work/one" burst >/dev/null
seed macro_library_fuzz export_one 00 <"$work/one.bin"
z macro export "$work/all" >/dev/null
head -c 1024 "$work/all.bin" | seed base_macro_import_fuzz export_all
zd macro new driven >/dev/null
zd macro set driven --repeat=endless <"$work/lines" >/dev/null
seed macro_library_fuzz library_driver 03 <"$macros/Driver_Macro.bin"

# Fire macros and the gun key library.
slice "$work/profile.bin" 0x500 256 | seed fire_import_fuzz fire_area
{ slice "$work/profile.bin" 0x500 24; z fire lines 1; } | seed fire_record_fuzz record_1
seed gun_key_library_fuzz library <"$macros/ZELT507K Fire Macro.bin"

# Macro records and event lines, as macro-record makes them and macro-lines prints them.
z macro-record --stop=1 <"$work/lines" | hex_to_bytes | seed macro_decode_fuzz record_eeprom 00
z macro-record --driver --repeat=endless <"$work/lines" | hex_to_bytes |
  seed macro_decode_fuzz record_driver 01
seed macro_decode_fuzz lines 02 <"$work/lines"
z macro-lines "$(z macro-record <"$work/lines")" | seed event_lines_fuzz macro_lines 00
z macro show burst | seed event_lines_fuzz macro_show 05

# The settings JSON and the pointer settings store.
z export "$work/settings.json" >/dev/null
seed json_profile_fuzz export <"$work/settings.json"
# The same settings as named-settings lines: the setting's place among the settings (the export
# lists them in that order, with caption entries between that no setting takes) as the line's first
# byte, counted once more round for the place that is a line break, then the value as set takes it.
awk '
  function keep(value) { values[n++] = value }
  list && /^ *\]/ { list = 0; keep(items == "" ? "none" : items); next }
  list { item = $1; sub(/,$/, "", item); items = items (items == "" ? "" : ",") item; next }
  /^  "/ {
    key = $0; sub(/^  "/, "", key); sub(/".*/, "", key)
    if (key ~ /\.caption$/) next
    value = $0; sub(/^  "[^"]*": /, "", value); sub(/,$/, "", value)
    if (value == "[") { list = 1; items = ""; next }
    if (value == "[]") value = "none"
    if (value == "null") value = ""
    gsub(/^"|"$/, "", value)
    keep(value)
  }
  END { for (i = 0; i < n; ++i) printf "%d\t%s\n", (i == 10 ? i + n : i), values[i] }
  ' "$work/settings.json" |
  while IFS=$'\t' read -r place value; do printf "\\x$(printf %02x "$place")%s\n" "$value"; done |
  seed named_settings_fuzz export
z pointer set speed=7 precision=on double-click=3 scroll=screen >/dev/null
seed pointer_store_fuzz pointer_ini <"$XDG_CONFIG_HOME/zelt507k/pointer.ini"

# Command lines (arguments separated by zero bytes) and --fault lists.
arguments() { printf '%s\0' "$@" | head -c -1; }
arguments --virtual=state --virtual-time --fault=busy=2,stuck=0x10-0x20:3 peek 0x10 16 |
  seed command_line_fuzz peek
arguments --virtual --mode=driver --macro-folder=m set dpi.count=3 aim=800 |
  seed command_line_fuzz set
printf 'busy=2,error=5:3,silent=0x21,stuck=0x100-0x1FF:all,vanish=10:500,buttons=1@100+50' |
  seed virtual_mouse_faults_fuzz many
printf 'setfail=all,getfail=3,codes=0x2E:0x7A,version=0x0104,featlen=9,extra=2,driverfail=4' |
  seed virtual_mouse_faults_fuzz identity

# The built-in texts: the settings whole, the start of a skin and of a language (their targets
# take at most 4096 bytes).
seed settings_fuzz built_in <res/embedded/settings.ini
head -c 4000 res/embedded/skin1.ini | seed skin_fuzz built_in_1
head -c 4000 res/embedded/lang1.ini | seed language_fuzz built_in_1 00
echo "seeds written under fuzz/corpus/" >&2
