# SPDX-License-Identifier: GPL-3.0-or-later
.PHONY: run test bench deps deps-test

run: deps
	scripts/run.sh

test: deps-test
	scripts/test.sh

bench: deps-test
	bench/startup.sh

deps:
	scripts/install-deps.sh run

deps-test:
	scripts/install-deps.sh test
