.PHONY: run test deps deps-test

run: deps
	scripts/run.sh

test: deps-test
	scripts/test.sh

deps:
	scripts/install-deps.sh run

deps-test:
	scripts/install-deps.sh test
