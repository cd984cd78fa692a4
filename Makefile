# Mobtown: the three everyday commands. Each installs what is missing, then builds into build/.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
SANITIZE_BUILD ?= build-sanitize

.PHONY: play test bench fuzz build deps clean format-check lint sanitize

# Runs $(1) under xvfb-run when there is no display, so that the window tests draw; else as it is.
with_display = if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then \
	  xvfb-run -a -s "-screen 0 1280x1024x24" $(1); else $(1); fi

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

# clang-tidy over the whole tree (.clang-tidy; docs/checks.md).
lint: build
	@JOBS=$(JOBS) bash scripts/lint $(BUILD)

# The format, the tests (the window tests need a display: under xvfb-run when there is none,
# else they skip and say why), and clang-tidy over what changed.
test: build
	@bash scripts/check-format
	@$(call with_display,ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS))
	@if command -v clang-tidy >/dev/null 2>&1; then JOBS=$(JOBS) bash scripts/lint --changed $(BUILD); \
	else echo "lint: skipped, clang-tidy is not installed (scripts/install-deps installs it)"; fi

# The whole suite again in a build with the address and undefined-behaviour sanitizers.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) $(CMAKE_FLAGS) -DMOBTOWN_SANITIZE=ON -DMOBTOWN_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@$(call with_display,ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS))

# The sandbox benchmark draws with GL: under xvfb-run when there is no display.
bench: build
	@$(call with_display,bash scripts/run-benchmarks $(BUILD))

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
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
