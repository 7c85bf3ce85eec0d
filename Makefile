# make run: install what is missing, build, start the launcher (which starts Tarvik).
# make test: install what is missing, build, run every test.
# PRESET names a configuration of CMakePresets.json: default (build/), asan (build-asan/), and
# the same two with warnings as errors for CI (ci, ci-asan).
PRESET ?= default
BUILD  := $(if $(findstring asan,$(PRESET)),build-asan,build)
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@sh .ci/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@./$(BUILD)/bin/bremolin

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do $$b; done

clean:
	rm -rf build build-asan
