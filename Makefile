# The build is described by CMake; this file only drives it.
BUILD ?= build
JOBS ?= $(shell nproc)
# The host programs and tests are built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the build's default); SANITIZE=OFF builds
# them plain.
SANITIZE_OPTION = $(if $(SANITIZE),-DTESSMORA_SANITIZE=$(SANITIZE))
# The scenarios run side by side, on DOSBox each with its own X server, on
# DOSBox-X each in its own node process, on FreeDOS each in its own QEMU:
# one more than the processors free at the start (tools/scenario_workers.py
# says why), or SCENARIO_WORKERS=N.
SCENARIO_WORKERS ?= $(shell python3 tools/scenario_workers.py)
# make fuzz: seconds each fuzzer worker runs, and workers in all.
FUZZ_SECONDS ?= 600
FUZZ_WORKERS ?= $(JOBS)
# make web: the port the page is served on. The browser keeps the best list
# by the page's address, so it stays the same from run to run.
WEB_PORT ?= 8437
# The Debian packages the build installs when missing: make play and make
# web ask for the smaller sets they need (see tools/ensure_packages.sh).
PACKAGES ?= test

.PHONY: all deps lint host bestlist dos wasm fuzzers host-checks scenarios web-tests test fuzz \
	play web bench dist clean

all: host dos

deps:
	@sh tools/ensure_packages.sh $(PACKAGES)

# The sources' form: C++ by clang-format, shell scripts by shellcheck, the
# Python by flake8 and the JavaScript by eslint (.flake8, eslint.config.mjs).
lint: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
	git ls-files -z '*.sh' .ci/run | xargs -0 shellcheck
	flake8
	npx --no-install eslint --max-warnings 0 .

host: deps
	cmake -S . -B $(BUILD)/host -DCMAKE_BUILD_TYPE=RelWithDebInfo $(SANITIZE_OPTION)
	cmake --build $(BUILD)/host -j $(JOBS)

# The host tool alone, plain: $(BUILD)/bestlist/tools/bestlist, with no
# more than a C++ compiler and CMake installed.
bestlist: PACKAGES = bestlist
bestlist: deps
	cmake -S . -B $(BUILD)/bestlist -DCMAKE_BUILD_TYPE=Release -DTESSMORA_BESTLIST_ONLY=ON
	cmake --build $(BUILD)/bestlist -j $(JOBS)

dos: deps
	cmake -S . -B $(BUILD)/dos -DCMAKE_TOOLCHAIN_FILE=cmake/dos_toolchain.cmake
	cmake --build $(BUILD)/dos -j $(JOBS)

# The browser page's best-list check: bestlist check's C++ as WebAssembly.
wasm: deps
	cmake -S . -B $(BUILD)/wasm -DCMAKE_TOOLCHAIN_FILE=cmake/wasm_toolchain.cmake
	cmake --build $(BUILD)/wasm -j $(JOBS)

# The libFuzzer targets over the simulated PC, built with clang.
fuzzers: deps
	cmake -S tests/fuzz -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)/fuzz -j $(JOBS)

# The host tests over the simulated PC and a few seconds of each fuzzer.
host-checks: host fuzzers
	ctest --test-dir $(BUILD)/host --output-on-failure -j $(JOBS)
	sh tests/fuzz/run_fuzzers.sh $(BUILD)/fuzz 3 3

# The scenarios on the three engines, DOSBox, DOSBox-X and FreeDOS under
# QEMU (skipped, saying why, where FreeDOS's files are missing). pytest
# ends with 5 when it found no scenario at all: that fails here like any
# other status.
scenarios: dos
	@TESSMORA_BUILD=$(BUILD) PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -m pytest tests/dos \
		-n $(SCENARIO_WORKERS); \
	status=$$?; \
	if [ $$status -eq 5 ]; then echo "No scenario was found in tests/dos." >&2; fi; \
	exit $$status

# make web's page in headless Chromium; then playing, keeping the list,
# the page's controls and more than one window again in Firefox ESR, in a
# window on Xvfb.
FIREFOX_WEB_TESTS = tests/web/play_in_browser.test.mjs tests/web/kept_at_once.test.mjs \
	tests/web/page_controls.test.mjs tests/web/refused_storage.test.mjs \
	tests/web/two_windows.test.mjs
web-tests: dos wasm bestlist
	TESSMORA_BUILD=$(BUILD) node --test --test-concurrency=$(SCENARIO_WORKERS) tests/web/; \
	chromium=$$?; \
	TESSMORA_BROWSER=firefox TESSMORA_BUILD=$(BUILD) node --test \
		--test-concurrency=$(SCENARIO_WORKERS) $(FIREFOX_WEB_TESTS) || exit 1; \
	exit $$chromium

# All of them: the scenarios and the browser tests, with host-checks beside
# them in the idle scheduling class (tools/run_tests.sh).
test: dos wasm bestlist
	+@MAKE='$(MAKE)' sh tools/run_tests.sh $(BUILD)

fuzz: fuzzers
	sh tests/fuzz/run_fuzzers.sh $(BUILD)/fuzz $(FUZZ_SECONDS) $(FUZZ_WORKERS)

# A refusal of the settings (status 3) has said all there is to say, in one
# line: make adds none of its own.
play:
	@sh tools/play.sh $(BUILD) || [ $$? -eq 3 ]

# The page, the player and its DOSBox backend with the programs just built,
# served on 127.0.0.1 until Ctrl+C.
web:
	@sh tools/web.sh $(BUILD) $(WEB_PORT)

# Every figure on every engine in one table; fails when a target is missed.
bench: dos
	@PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 bench/launcher_bench.py $(BUILD)

# The archive a player copies onto a DOS PC and the FreeDOS package, in
# dist/, from the DOS build the tests run; prints their SHA-256.
dist: dos
	@PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 release/build_archives.py $(BUILD)/dos dist

clean:
	rm -rf $(BUILD)
