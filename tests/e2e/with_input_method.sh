#!/usr/bin/env bash
# Keys take a round trip through an input method before the web view: an IBus
# daemon of its own, in a D-Bus session of its own, with ENGINE set, and GTK's
# IBus module in the program.
# usage (under an X server): with_input_method.sh ENGINE COMMAND...
set -u
engine=$1
shift
for tool in ibus-daemon ibus dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (Debian's ibus and dbus-bin bring it)"
    exit 77
  fi
done
if ! compgen -G "/usr/lib/*/gtk-3.0/3.0.0/immodules/im-ibus.so" >/dev/null; then
  echo "skipped: GTK's IBus module is not installed (Debian's ibus-gtk3 brings it)"
  exit 77
fi
export VEMRA_INPUT_ENGINE=$engine
exec dbus-run-session -- bash -c '
  ibus-daemon --panel=disable --emoji-extension=disable --config=/usr/libexec/ibus-memconf &
  daemon=$!
  for _ in $(seq 1 100); do
    [ "$(ibus engine 2>/dev/null)" = "$VEMRA_INPUT_ENGINE" ] && break
    ibus engine "$VEMRA_INPUT_ENGINE" 2>/dev/null
    sleep 0.1
  done
  if [ "$(ibus engine 2>/dev/null)" != "$VEMRA_INPUT_ENGINE" ]; then
    echo "the input method did not take the engine $VEMRA_INPUT_ENGINE"
    kill "$daemon"
    exit 1
  fi
  echo "input method: IBus, engine $(ibus engine)"
  GTK_IM_MODULE=ibus "$@"
  status=$?
  kill "$daemon"
  wait "$daemon" 2>/dev/null
  exit "$status"
' with-input-method "$@"
