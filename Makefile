# The two commands of the README: `make run` plays, `make test` tests.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SHELL := /bin/bash
# `make install PREFIX=...` installs the game as desktop games are: <prefix>/bin/gatehold, its
# pictures under <prefix>/share/gatehold, the menu entry, the AppStream metainfo and the icons.
PREFIX ?= /usr/local

.PHONY: run test soak setup setup-play build bench clean install web serve-web web-test

# Everything the tests, benchmarks and the web build need.
setup:
	@bash scripts/setup.sh

# What building and playing the game needs, and no more.
setup-play:
	@bash scripts/setup.sh play

build: setup-play
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

install: build
	@cmake --install build/release --prefix "$(PREFIX)"

run: build
	@bash scripts/play.sh ./build/release/gatehold

test: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)
	@cmake --preset optimized >/dev/null
	@cmake --build --preset optimized -j $(JOBS)
	@ctest --preset optimized -j $(JOBS)
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@ctest --preset fuzz
	@JOBS=$(JOBS) bash scripts/web/test.sh

# The long forms of the harness: 1,000 kills of a writing record, a kill at every commit of four
# menu visits with their purchases, 100 battles under the sanitizers, 300 battles killed at random
# and resumed, ten seeds played twice and replayed in both builds with the same hashes, and the
# memory of a long battle.
soak: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@cmake --preset optimized >/dev/null
	@cmake --build --preset optimized -j $(JOBS)
	@GATEHOLD_KILLS=1000 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		build/sanitize/tests/gatehold_tests --gtest_filter='RecordKill.*' --gtest_brief=1
	@GATEHOLD_PURCHASE_RUNS=4 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		build/sanitize/tests/gatehold_tests --gtest_filter='PurchaseKill.*' --gtest_brief=1
	@SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy bash tests/harness/soak.sh build/sanitize/gatehold 100
	@SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy bash tests/harness/battle_kill.sh build/optimized/gatehold 300 8
	@for build in sanitize optimized; do \
		SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy bash tests/harness/determinism.sh \
			build/$$build/gatehold 10 120 >build/$$build/determinism.txt; \
		status=$$?; cat build/$$build/determinism.txt; [ $$status = 0 ] || exit 1; \
	done
	@diff <(grep final_hash build/sanitize/determinism.txt) \
		<(grep final_hash build/optimized/determinism.txt) >/dev/null || \
		{ echo "the sanitizer and optimised builds play different battles"; exit 1; }
	@echo "determinism: the sanitizer and optimised builds agree on every hash"
	@GATEHOLD_MEMORY_SECONDS=1800 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		build/optimized/tests/gatehold_tests --gtest_filter='LongBattle.*' --gtest_brief=1

bench: setup
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@programs=$$(find build/bench/bench -maxdepth 1 -name 'bench_*' -type f -executable | sort); \
	[ -n "$$programs" ] || { echo "make bench: no benchmark was built"; exit 1; }; \
	failed=""; for program in $$programs; do "$$program" || failed="$$failed $$(basename $$program)"; done; \
	[ -z "$$failed" ] || { echo "make bench: failed:$$failed"; exit 1; }

# The browser build: build/web is a static site (index.html, gatehold.js/.wasm/.data). The
# libraries are built once into build/web-deps and reused.
web: setup
	@JOBS=$(JOBS) bash scripts/web/build.sh

serve-web: web
	@node scripts/web/serve.js build/web 8016

# The browser test alone (make test runs it too).
web-test: web
	@JOBS=$(JOBS) bash scripts/web/test.sh

clean:
	@rm -rf build
