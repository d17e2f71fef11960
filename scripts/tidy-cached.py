#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""clang-tidy over one source, skipped when the same check of the same input passed before.

Usage: scripts/tidy-cached.py BUILD [CLANG-TIDY OPTION...] -- FILE

A clean verdict is kept in the per-user cache beside Qt's, keyed by everything that decides
it: the source as the compiler sees it after preprocessing (so every header of ours and of
Qt's counts), the compile command, the checks' configuration that applies to the file, the
options given here and clang-tidy's version. The checkout's own path is taken out of the key,
so that a fresh clone elsewhere finds the verdicts of an earlier one. Findings are never kept:
they are reported again at every run.
"""
import hashlib
import json
import os
import shlex
import subprocess
import sys
from pathlib import Path

# Options that only name the compiler's side outputs; they do not change what is compiled.
DEPFILE_FLAGS_WITH_VALUE = {"-MT", "-MF", "-MQ", "-o"}
DEPFILE_FLAGS = {"-MD", "-MMD", "-c"}


def compile_entry(build, source):
    with open(Path(build) / "compile_commands.json", encoding="utf-8") as db:
        for entry in json.load(db):
            if os.path.realpath(entry["file"]) == source:
                return entry
    return None


def preprocess_command(entry):
    args = entry.get("arguments") or shlex.split(entry["command"])
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in DEPFILE_FLAGS_WITH_VALUE:
            skip = True
        elif arg not in DEPFILE_FLAGS:
            kept.append(arg)
    return kept + ["-E", "-o", "-"]


def verdict_key(build, options, source, root):
    entry = compile_entry(build, source)
    if entry is None:
        return None
    command = preprocess_command(entry)
    seen = subprocess.run(command, cwd=entry["directory"], capture_output=True, check=False)
    if seen.returncode != 0:
        return None
    config = subprocess.run(["clang-tidy", "--dump-config", source], capture_output=True,
                            check=False).stdout
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True,
                             check=False).stdout
    digest = hashlib.sha256()
    for part in (seen.stdout, " ".join(command).encode(), config, version,
                 "\0".join(options).encode(), os.path.relpath(source, root).encode()):
        digest.update(part.replace(root.encode(), b"@ROOT@"))
        digest.update(b"\0\0")
    return digest.hexdigest()


def main():
    args = sys.argv[1:]
    if len(args) < 3 or "--" not in args:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    split = args.index("--")
    build, options, files = args[0], args[1:split], args[split + 1:]
    if len(files) != 1:
        print("one FILE at a time", file=sys.stderr)
        return 2
    root = os.path.realpath(os.getcwd())
    source = os.path.realpath(files[0])
    cache = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "trimbola" / "tidy"
    key = verdict_key(build, options, source, root)
    if key is not None and (cache / key[:2] / key).exists():
        return 0
    run = subprocess.run(["clang-tidy", "-p", build, "--quiet", *options, source],
                         capture_output=True, check=False)
    sys.stdout.buffer.write(run.stdout)
    if run.returncode == 0 and b"warning:" not in run.stdout and b"error:" not in run.stdout:
        if key is not None:
            (cache / key[:2]).mkdir(parents=True, exist_ok=True)
            (cache / key[:2] / key).touch()
    return run.returncode


if __name__ == "__main__":
    sys.exit(main())
