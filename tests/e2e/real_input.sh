#!/usr/bin/env bash
# Real input as a user gives it: a window manager (openbox) manages the window
# and gives it the focus, and the scenario's e2e_xdotool steps press keys and
# buttons through the X server with xdotool.
# usage (under an X server): real_input.sh DRIVER SCENARIO [DRIVER ARGS...]
set -u
for tool in xdotool openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
done
ready=$(mktemp -d)
trap 'rm -rf "$ready"' EXIT
openbox --sm-disable --startup "touch $ready/started" &
manager=$!
for _ in $(seq 1 100); do
  [ -e "$ready/started" ] && break
  sleep 0.1
done
if [ ! -e "$ready/started" ]; then
  echo "the window manager did not start"
  kill "$manager" 2>/dev/null
  exit 1
fi
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
