#!/usr/bin/env bash
# The program and another X client (xclip) share the real clipboard: xclip
# offers a table before the window opens, reads what the program copies, and
# answers "read back" so the scenario knows it was read.
# usage (under an X server): real_clipboard.sh DRIVER SCENARIO
set -u
driver=$1
scenario=$2
if ! command -v xclip >/dev/null; then
  echo "skipped: xclip is not installed (scripts/setup installs it)"
  exit 77
fi
printf 'Ana\t5\nIvo\t7' | xclip -selection clipboard -i
"$driver" "$scenario" --real-clipboard &
program=$!
expected=$'čaša\t3'
read_back=no
for _ in $(seq 1 600); do
  kill -0 "$program" 2>/dev/null || break
  if [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$expected" ]; then
    read_back=yes
    printf 'read back' | xclip -selection clipboard -i
    break
  fi
  sleep 0.1
done
wait "$program"
status=$?
if [ "$read_back" != yes ]; then
  echo "xclip never read the copied range as \"$expected\""
  exit 1
fi
exit "$status"
