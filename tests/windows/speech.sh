#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Trimbola.exe of the portable ZIP under Wine with its own voice on ("Speak" = 1).
# Wine's one voice, English in the test prefix, is found for the English questions and its Speak
# is called, once for each question shown, never waiting and cutting off the last utterance
# (flags 0x3), at the rate -3 of "SpeakRate" = 1, and purged when the trainer ends; Wine 8
# answers E_NOTIMPL, and the trainer plays the round as it does without a voice and ends on the
# stop word with 0. With "Speak" = 0 the voice is never called. The calls
# are read from Wine's own report of its unimplemented Speak.
# Usage: speech.sh WINDOW_PROBE PORTABLE_ZIP   (inside tests/e2e/xvfb.sh, WINEPREFIX set)
set -euo pipefail
probe=$1 zip=$2
: "${WINEPREFIX:?a throw-away Wine prefix}"
export LC_ALL=C.UTF-8
key='HKCU\SOFTWARE\Vexmoor\Trimbola'
voice_key='HKLM\Software\Microsoft\Speech\Voices\Tokens\Wine Default Voice\Attributes'

# shellcheck source=portable-drive.sh
. "$(dirname "$0")/portable-drive.sh"
log=$unpacked/wine.log
# Wine reports each call of its Speak: "fixme:sapi:spvoice_Speak (voice, text, flags, stream)".
speak_calls() { grep -a 'spvoice_Speak' "$log" || true; }
# The calls with a text, as opposed to the purges that only stop our voice.
texts_said() { speak_calls | grep -avc 'spvoice_Speak ([0-9A-F]*, 0*, ' || true; }
said_at_least() { [ "$(texts_said)" -ge "$1" ]; }

start() {
  # Only the sapi channel's reports, into the log; everything else of Wine stays quiet.
  WINEDEBUG=-all,fixme+sapi wine "$folder/Trimbola.exe" 2>"$log" &
  program=$!
  if ! probe window "$1" 30 >/dev/null; then
    cat "$log" >&2
    fail "no window captioned '$1'"
  fi
  xdotool windowfocus --sync "$(xdotool search --name "^$1\$" | tail -n1)"
}

language=$(WINEDEBUG=-all wine reg query "$voice_key" /v Language 2>/dev/null | tr -d '\r' |
  awk '$1 == "Language" { print $3 }')
[ "$language" = 409 ] || fail "the prefix does not give Wine's voice the language 409"

# With the limit 0, 0 is right and 1 is wrong.
WINEDEBUG=-all wine reg delete "$key" /f >/dev/null 2>&1 || true
for value in "Langwige 2" "HiLevel 0" "Delay 1" "Speak 1" "SpeakRate 1"; do
  read -r name data <<<"$value"
  WINEDEBUG=-all wine reg add "$key" /v "$name" /t REG_DWORD /d "$data" /f >/dev/null
done

lime=00FF00 purple=800080 red=FF0000
english="Тримбола на английском"
start "$english"
eventually said_at_least 1 || fail "the first question was not handed to Wine's voice"
answer 0
eventually shows "$english" $lime || fail "a right answer is not praised in lime"
eventually lacks "$english" $lime || fail "the praise stays after the pause"
eventually said_at_least 2 || fail "the question after the pause was not handed to the voice"
answer 1
eventually shows "$english" $purple || fail "a first wrong answer does not ask for a second try"
answer 1
eventually shows "$english" $red || fail "a second wrong answer does not show the worked answer"
xdotool key Return
eventually lacks "$english" $red || fail "continue does not take the worked answer away"
eventually said_at_least 3 || fail "the question after continue was not handed to the voice"
answer 0
eventually shows "$english" $lime || fail "continue does not lead to a question that is judged"
eventually lacks "$english" $lime || fail "the praise stays after the pause"
eventually said_at_least 4 || fail "the question after the second pause was not handed to the voice"
answer stop
ends_with_zero
echo "Wine's voice was called $(speak_calls | wc -l) times, $(texts_said) with a text:"
speak_calls | sed 's/^/  /'
# The Russian verdicts have no voice here: only the questions are said.
[ "$(texts_said)" -eq 4 ] || fail "not one call with a text for each of the 4 questions shown"
if speak_calls | grep -av 'spvoice_Speak ([0-9A-F]*, [0-9A-F]*, 0x3, ' | grep -aq .; then
  fail "a call without SPF_ASYNC | SPF_PURGEBEFORESPEAK"
fi
grep -aqE 'spvoice_SetRate \([0-9A-F]*, -3\)' "$log" ||
  fail "\"SpeakRate\" = 1 did not set the voice's rate to -3"
speak_calls | tail -n 1 | grep -aq 'spvoice_Speak ([0-9A-F]*, 0*, ' ||
  fail "the voice was not purged when the trainer ended"
echo "ok: a round with \"Speak\" = 1 played as always although Wine's Speak fails, slower, and"
echo "    the voice purged at the end"

WINEDEBUG=-all wine reg add "$key" /v Speak /t REG_DWORD /d 0 /f >/dev/null
start "$english"
answer 0
eventually shows "$english" $lime || fail "a right answer is not praised in lime"
eventually lacks "$english" $lime || fail "the praise stays after the pause"
answer stop
ends_with_zero
[ -z "$(speak_calls)" ] || fail "with \"Speak\" = 0 the voice was called"
echo "ok: with \"Speak\" = 0 the voice is never called"
