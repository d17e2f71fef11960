#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer's own voice as real sound, once: a speech-dispatcher of the test's own with its
# espeak-ng module, writing through an ALSA "file" device (there is no sound card here) into a
# raw file, and the trainer with "Speak" on and German questions. Checks with sox that the
# first question gave at least half a second of sound above silence. Skips (exit code 77) when
# the espeak-ng module or sox is not installed.
# Usage: voice-audio.sh TRIMBOLA
set -euo pipefail
program=$1
module=/usr/lib/speech-dispatcher-modules/sd_espeak-ng
for need in "$module" /usr/bin/speech-dispatcher /usr/bin/sox; do
  if [ ! -x "$need" ]; then
    echo "SKIP: $need is missing (packages speech-dispatcher-espeak-ng and sox)"
    exit 77
  fi
done

dir=$(mktemp -d)
server= trainer=
cleanup() {
  for pid in $trainer $server; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$dir"
}
trap cleanup EXIT

# Everything the module plays lands in sound.raw, in the format it opens the device with.
mkdir -p "$dir/home" "$dir/speechd/modules" "$dir/log" "$dir/config/Vexmoor"
cat >"$dir/home/.asoundrc" <<ALSA
pcm.!default { type file; slave.pcm "null"; file "$dir/sound.raw"; format "raw" }
ALSA
cat >"$dir/speechd/speechd.conf" <<CONF
LogLevel 5
LogDir "$dir/log"
AudioOutputMethod "alsa"
AudioALSADevice "default"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
CONF
[ -f /etc/speech-dispatcher/modules/espeak-ng.conf ] &&
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$dir/speechd/modules/"
sock=$dir/speechd.sock
HOME=$dir/home speech-dispatcher --run-single --timeout 0 --config-dir "$dir/speechd" \
  --log-dir "$dir/log" --communication-method unix_socket --socket-path "$sock" \
  </dev/null >"$dir/speechd.out" 2>&1 &
server=$!
for _ in $(seq 100); do [ -S "$sock" ] && break; sleep 0.05; done
[ -S "$sock" ] || { cat "$dir/speechd.out" >&2; echo "FAIL: speech-dispatcher did not start" >&2; exit 1; }

# shellcheck source=trainer-drive.sh
. "$(dirname "$0")/trainer-drive.sh"
write_settings "$dir/config" '"Langwige"=dword:00000001' '"Speak"=dword:00000001'
HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/config QT_QPA_PLATFORM=offscreen \
  SPEECHD_ADDRESS=unix_socket:$sock "$program" &
trainer=$!

# The trainer hands the question over once it has listed the server's voices, which takes a
# while in a slow build; only then is there sound to wait for.
for _ in $(seq 1200); do
  grep -qsi 'DATA:|speak' "$dir/log/speech-dispatcher.log" && break
  kill -0 "$trainer" 2>/dev/null || break
  sleep 0.1
done
grep -qsi 'DATA:|speak' "$dir/log/speech-dispatcher.log" ||
  echo "the trainer handed no text to speech-dispatcher" >&2

# espeak-ng plays 16-bit mono at 22050 Hz; the question is a few words, so a few seconds do.
rate=22050
seconds=0
for _ in $(seq 80); do
  sleep 0.25
  [ -s "$dir/sound.raw" ] || continue
  seconds=$(sox -t raw -r $rate -e signed -b 16 -c 1 "$dir/sound.raw" -n \
    silence -l 1 0.02 1% -1 0.02 1% stat 2>&1 | sed -n 's/^Length (seconds): *//p')
  awk -v s="${seconds:-0}" 'BEGIN { exit !(s >= 1.0) }' && break
done
echo "sound above silence: ${seconds:-0} s of $(stat -c %s "$dir/sound.raw" 2>/dev/null || echo 0) bytes"
if ! awk -v s="${seconds:-0}" 'BEGIN { exit !(s >= 0.5) }'; then
  echo "FAIL: less than half a second of sound" >&2
  grep -hE "Queueing|DATA|rror|ALSA|alsa" "$dir/log/"*.log | tail -n 30 >&2 || true
  exit 1
fi
echo "ok: the German question was heard as sound"
