# Mobtown: the three everyday commands. Each installs what is missing, then builds into build/.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test bench build deps clean format-check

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

clean:
	rm -rf $(BUILD)
