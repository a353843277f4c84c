#!/usr/bin/env bash
# orvhost_test.sh BUILD-FOLDER
set -euo pipefail
PATH=$1:$PATH
export LD_LIBRARY_PATH=$1  # AddressSanitizer's dlopen does not search the program's own folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'echo "failed at line $LINENO" >&2' ERR
cd "$work"

make_clip in.wav surround.wav
head -c 6080 in.wav >short.wav
echo "not a sound" >text.wav
cp in.wav slow.wav
printf '\x22\x56' | dd of=slow.wav bs=1 seek=24 conv=notrunc status=none  # 22050 Hz
ln -s in.wav link.wav
before=$(cksum ./*)

# refused TEXT ARGUMENT...: one line that holds the text, a failure status, and no file changed or left.
refused() {
    local message
    if message=$(orvhost process "${@:2}" 2>&1); then message="it succeeded"; fi
    [[ $message == "orvhost: "*"$1"* && $message != *$'\n'* && $(cksum ./*) == "$before" ]] ||
        { echo "expected \"$1\" and no trace, got: $message" >&2 && exit 1; }
}

lowra="ORV Lowra HDX"
refused "no technology" "ORV" in.wav out.wav
refused "cannot read" "$lowra" absent.wav out.wav
refused "cannot read" "$lowra" text.wav out.wav
refused "cannot write" "$lowra" in.wav absent/out.wav
refused "replace the input" "$lowra" in.wav link.wav
refused "22050 Hz" "$lowra" slow.wav out.wav
refused "expected --set" "$lowra" in.wav out.wav --set
refused "no control" "$lowra" in.wav out.wav --set "Bass=1"
refused "0 to 100 %" "$lowra" in.wav out.wav --set "LRHDX-Bass Level=101"
refused "0 to 100 %" "$lowra" in.wav out.wav --set "LRHDX-Bass Level=5x"
refused "one of LRHDX-Mono" "$lowra" in.wav out.wav --set "LRHDX-Mode=1"
refused "room" "ZEL VYN" in.wav text.wav

[[ $(orvhost list | wc -l) == 4 && $(orvhost controls "$lowra" | wc -l) == 12 ]]

# Switched off, the technology only applies its bypass gain.
summary=$(orvhost process "$lowra" in.wav out.wav --set "LRHDX-Process Enable=0" --set "LRHDX-Bypass Gain=-200")
awk '{ exit !($4 - $7 > 19.8 && $4 - $7 < 20.2) }' <<<"$summary"

# The padding of the last block is not written: 1000 frames of two floats follow the header.
orvhost process "$lowra" short.wav short-out.wav >/dev/null
(($(stat -c %s out.wav) - $(stat -c %s short-out.wav) == (8 * 48000 - 1000) * 8))
