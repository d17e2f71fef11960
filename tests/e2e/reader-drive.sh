# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the drivers of the screen-reader tests share beyond trainer-drive.sh: a private settings
# folder removed at the end, and the main window's focus. Sourced by reader-play.sh and
# reader-rounds.sh (which run under screen-reader/run-with-reader.sh).
# shellcheck source=trainer-drive.sh
. "$(dirname "${BASH_SOURCE[0]}")/trainer-drive.sh"

temp_folder
config=$temp

# start_reader_trainer PROGRAM: the trainer on the private folder, both as its home and as its
# settings folder.
start_reader_trainer() { start_trainer env HOME="$config" XDG_CONFIG_HOME="$config" "$1"; }

# focus_main CAPTION: at the start and again after each dialog.
focus_main() { focus_window "$trainer" "$1"; }
