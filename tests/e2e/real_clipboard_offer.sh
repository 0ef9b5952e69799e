#!/usr/bin/env bash
# Another X client (xclip) offers one target on the real clipboard before the
# window opens: what PRODUCER writes, under TARGET; then the scenario runs,
# told the OFFER's name in the page's query.
# usage (under an X server): real_clipboard_offer.sh DRIVER SCENARIO OFFER TARGET PRODUCER...
set -u
driver=$1
scenario=$2
offer=$3
target=$4
shift 4
if ! command -v xclip >/dev/null; then
  echo "skipped: xclip is not installed (scripts/setup installs it)"
  exit 77
fi
"$@" | xclip -selection clipboard -t "$target" -i
exec "$driver" "$scenario" --real-clipboard --page-query "smoke=1&offer=$offer"
