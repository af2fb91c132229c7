# The build is described by CMake; this file only drives it.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps host dos test play clean

all: host dos

deps:
	@sh tools/ensure_packages.sh

host: deps
	cmake -S . -B $(BUILD)/host -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)/host -j $(JOBS)

dos: deps
	cmake -S . -B $(BUILD)/dos -DCMAKE_TOOLCHAIN_FILE=cmake/dos_toolchain.cmake
	cmake --build $(BUILD)/dos -j $(JOBS)

test: host
	ctest --test-dir $(BUILD)/host --output-on-failure -j $(JOBS)

play: dos
	@echo "The DOS build is not there yet: make play will start TESSMORA in DOSBox once it is."

clean:
	rm -rf $(BUILD)
