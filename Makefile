# The build is described by CMake; this file only drives it.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps host dos test play bench clean

all: host dos

deps:
	@sh tools/ensure_packages.sh

host: deps
	cmake -S . -B $(BUILD)/host -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)/host -j $(JOBS)

dos: deps
	cmake -S . -B $(BUILD)/dos -DCMAKE_TOOLCHAIN_FILE=cmake/dos_toolchain.cmake
	cmake --build $(BUILD)/dos -j $(JOBS)

# Host tests first, then the scenarios in DOSBox. pytest ends with 5 when it
# found no scenario at all: that fails here like any other status.
test: host dos
	ctest --test-dir $(BUILD)/host --output-on-failure -j $(JOBS)
	@TESSMORA_BUILD=$(BUILD) PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -m pytest tests/dos; \
	status=$$?; \
	if [ $$status -eq 5 ]; then echo "No DOSBox scenario was found in tests/dos." >&2; fi; \
	exit $$status

play:
	@sh tools/play.sh $(BUILD)

bench: dos
	@PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 bench/memory_bench.py $(BUILD)

clean:
	rm -rf $(BUILD)
