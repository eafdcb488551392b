# The two set-up commands (play, test) and the benchmarks. Each installs what it is missing first, and
# only what it needs (Tools/install-deps COMMAND).
JOBS ?= $(shell nproc)

.PHONY: deps play test bench asan format

# --- command line and content tools: what each command installs and builds ---
deps:
	@Tools/install-deps play test bench

# With a display the player plays in a window (the save in the user's data folder); without one the bot
# plays the six shipped levels headless and prints what happens.
PLAY_ARGS = $(if $(DISPLAY)$(WAYLAND_DISPLAY),,--headless --autoplay --levels 6 --save-dir build/play-save)

play:
	@Tools/install-deps play
	cmake --preset release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF
	cmake --build --preset release --target zandor -j $(JOBS)
	build/release/App/zandor $(PLAY_ARGS)

test:
	@Tools/install-deps test
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

asan:
	@Tools/install-deps asan
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench:
	@Tools/install-deps bench
	cmake --preset release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=ON
	cmake --build --preset release -j $(JOBS)
	for b in build/release/Bench/*_bench; do Tools/with-display $$b; done

format:
	@Tools/install-deps format
	find App Engine Scripts Tests Bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i
# --- end of what each command installs and builds ---
