# Thin wrapper around CMake/Ninja. Extra configure flags: make CMAKE_FLAGS=-D...

BUILD        := build
ASAN_BUILD   := build-asan
CMAKE_FLAGS  ?=
JOBS         ?= $(shell nproc 2>/dev/null || echo 4)
CTEST_TIMEOUT ?= 600
CTEST        = ctest --output-on-failure -j$(JOBS) --timeout $(CTEST_TIMEOUT)

# Configure $(1) with flags $(2) when it is not configured yet or CMAKE_FLAGS is set.
define configure
	@if [ ! -f $(1)/build.ninja ] || [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
		echo "cmake -S . -B $(1) -G Ninja $(2) $(CMAKE_FLAGS)"; \
		cmake -S . -B $(1) -G Ninja $(2) $(CMAKE_FLAGS); \
	fi
endef

.PHONY: all deps play test sanitize bench clean

all: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	cmake --build $(BUILD) -j$(JOBS)

deps:
	@tools/deps.sh

# Status 3: no display; the game has said so and how to run a replay instead.
play: all
	@status=0; $(BUILD)/quorvane $(ARGS) || status=$$?; [ $$status -eq 0 ] || [ $$status -eq 3 ] || exit $$status

test: all
	$(CTEST) --test-dir $(BUILD)

sanitize: deps
	$(call configure,$(ASAN_BUILD),-DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	$(CTEST) --test-dir $(ASAN_BUILD)

bench: all
	@set -e; for b in $(BUILD)/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b"; fi; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
