# Mobtown: the three everyday commands. Each installs what is missing, then builds into build/.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test bench fuzz build deps clean format-check

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/mobtown $(ARGS)

# Every C++ file follows .clang-format; the check names the files that drift and the fix.
format-check: deps
	@bash scripts/check-format

# The window tests need a display: under xvfb-run when there is none, else they skip and say why.
test: build
	@bash scripts/check-format
	@if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS); \
	else \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS); \
	fi

# The sandbox benchmark draws with GL: under xvfb-run when there is no display.
bench: build
	@if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then \
	  xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run-benchmarks $(BUILD); \
	else \
	  bash scripts/run-benchmarks $(BUILD); \
	fi

# libFuzzer on every loader of outside input, FUZZ_SECONDS each (FUZZ_PARALLEL at a time), built
# with clang into its own folder. A finding is written to fuzz/regressions/, which make test replays.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
fuzz:
	@bash scripts/install-deps --fuzz
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOBTOWN_FUZZ_ENGINE=libfuzzer -DMOBTOWN_TESTS=OFF \
	  -DMOBTOWN_BENCH=OFF -DMOBTOWN_WERROR=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	bash scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
