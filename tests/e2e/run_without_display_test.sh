#!/usr/bin/env bash
# scripts/run on a machine without a desktop session says so plainly and stops with a failure status,
# before it builds anything: no display, no build, no toolkit abort.  Stand-ins for the build tools
# record whether they were called.
set -u
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
for tool in cmake ninja sudo apt-get; do
    printf '#!/bin/sh\necho %s >> "%s/called"\n' "$tool" "$work" > "$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" BUILD_DIR="$work/build" \
    bash "$top/scripts/run" 2>&1)
status=$?

failed=0
if [ "$status" -eq 0 ]; then echo "FAIL: exit status 0 without a display"; failed=1; fi
if ! grep -q "desktop session" <<< "$output"; then echo "FAIL: no word of the missing desktop session"; failed=1; fi
if [ -e "$work/called" ]; then echo "FAIL: it went on to build: $(tr '\n' ' ' < "$work/called")"; failed=1; fi
if [ "$failed" -ne 0 ]; then
    echo "status $status, output:"
    echo "$output"
    exit 1
fi
echo "scripts/run without a display: status $status, \"$output\""
