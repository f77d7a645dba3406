# The two commands of the README: `make run` plays, `make test` tests.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test setup build bench clean web serve-web web-test

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	@bash scripts/play.sh ./build/release/gatehold

test: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)
	@bash scripts/web/test.sh

bench: setup
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for program in build/bench/bench/bench_*; do [ -x "$$program" ] && "$$program"; done

# The browser build: build/web is a static site (index.html, gatehold.js/.wasm/.data). The
# libraries are built once into build/web-deps and reused.
web: setup
	@bash scripts/web/build.sh

serve-web: web
	@node scripts/web/serve.js build/web 8016

# The browser test alone (make test runs it too).
web-test: web
	@bash scripts/web/test.sh

clean:
	@rm -rf build
